// NUPAGE and PAGEHEAD: the line and page accounting of the report and its page heading.
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"

// The caller is about to write ISTEP lines, heading included: they follow on this page after one
// empty line when they fit with a line to spare, otherwise they start a new page.
void NUPAGE(int ISTEP) {
  if (KOUNT.NLINE < KOUNT.NLINES && KOUNT.NLINE + ISTEP < KOUNT.NLINES) {
    PDATA.CFMTH(3) = '0';
    KOUNT.NLINE += ISTEP;
  } else {
    PDATA.CFMTH(3) = '1';
    KOUNT.NLINE = ISTEP;
    KOUNT.IPAGE += 1;
  }
}

// The heading is the quoted text of the format (its character 3 is the carriage control, 64-95
// the unit name), then 8 blanks, "PAGE" and the page number in five columns.
void PAGEHEAD() {
  LineBuf line(PDATA.CFMTH.view(3, 95));
  line.blanks(8).add("PAGE").addInt(KOUNT.IPAGE, 5);
  platform::writeText(UNIT::LIST, line);
}
