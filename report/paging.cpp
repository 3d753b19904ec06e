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
    PDATA.CFMTH(HEADING::CARRIAGE) = '0';
    KOUNT.NLINE += ISTEP;
  } else {
    PDATA.CFMTH(HEADING::CARRIAGE) = '1';
    KOUNT.NLINE = ISTEP;
    KOUNT.IPAGE += 1;
  }
}

// The heading is the quoted text of the format, from its carriage control to the end of the unit
// name, then 8 blanks, "PAGE" and the page number in five columns.
void PAGEHEAD() {
  LineBuf line(PDATA.CFMTH.view(HEADING::CARRIAGE, HEADING::UNIT_NAME.last));
  line.blanks(8).add("PAGE").addInt(KOUNT.IPAGE, 5);
  platform::writeText(UNIT::LIST, line);
}
