// Placing the listing on pages: carriage control (CARCTL), page start (HEADPR), page numbers and
// the "%%Page:" line (PAGENM), and the character count of a text line (NUMCNV).
#include "common/state.hpp"
#include "common/text.hpp"
#include "platform/platform.hpp"
#include "postscript/writer-state-internal.hpp"

namespace {
int JPAGE = 0; // odd pages started in this conversion
qaldo::ResetHook resetJpage{[] { JPAGE = 0; }};

constexpr std::string_view MORE_EVEN = "% MORE THAN 10,000 EVEN NUMBERED PAGES";
constexpr std::string_view MORE_ODD = "% MORE THAN 10,000  PAGES";

int digitCount(int v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

float halfFraction(int page) { return page % 2 != 0 ? 0.5f : 0.0f; }

int firstLineY() { return PAGEST.IHEADY - 2 * PAGEST.IDELTA; }
} // namespace

// " " goes to the next line; "0" leaves one blank line first, or starts a new page when that
// blank line would cross the bottom margin; "1" and form feed start a new page. Any other
// character goes to the next line, as " " does.
void CARCTL(Slice CDATA2) {
  switch (CDATA2(1)) {
  case '0':
    PAGEST.JY -= PAGEST.IDELTA;
    if (PAGEST.JY < PAGEST.IBMAR || PAGEST.JY <= 0)
      HEADPR();
    else
      PAGEST.IXCNT -= 1;
    break;
  case '1':
  case '\f':
    HEADPR();
    break;
  default:
    break;
  }
}

// Page start: the previous page of the same file ends with "showpage", then come the
// "%%Page:" line, the setfont line and, for a landscape page, the two rotation lines. The
// position moves to the first line of the new page and NPAGE to the next page number.
void HEADPR() {
  bool even = PAGEST.NPAGE % 2 == 0;
  PAGEST.IOUT = PAGEST.LSPLIT && even ? PAGEST.JOUT : PSUNIT::MAIN;
  bool holdsPage = PAGEST.IOUT == PSUNIT::MAIN ? PAGEST.L2 : PAGEST.KPAGE > 0;
  if (holdsPage)
    platform::writeText(PAGEST.IOUT, FMTS.CF107);
  Chars<8> CI8WK1;
  PAGENM(CI8WK1);
  platform::writeText(PAGEST.IOUT, FMTS.CF104.view());
  PAGEST.JY = firstLineY();
  PAGEST.JX = PAGEST.ILMAR + 1;
  PAGEST.IXCNT = PAGEST.IMAXL;
  LineBuf font;
  font.add('/').add(PAGEST.CFONT.view(1, PAGEST.ILENF)).add(" findfont ");
  font.add(PAGEST.CPOINT.view()).add(" scalefont setfont");
  platform::writeText(PAGEST.IOUT, font);
  if (PAGEST.LORIE) {
    platform::writeText(PAGEST.IOUT, FMTS.CF101_ROTATE);
    LineBuf translate;
    translate.addInt(PAGEST.IPSIZE(2), 5).add(FMTS.CF101_TRANSLATE);
    platform::writeText(PAGEST.IOUT, translate);
  }
  PAGEST.L2 = true;
  PAGEST.LPAGE = true;
  PAGEST.NPAGE += 1;
  PAGEST.FEVEN = halfFraction(PAGEST.NPAGE);
}

// The "%%Page:" line: the label (the page number) from column 9 and, after one blank, the
// ordinal (the page's place in its own file) right-justified in a field as wide as the label.
// From page 10,000 on both are left blank. Pages past the 10,000th of their parity put a comment
// line into the file before their "%%Page:" line.
void PAGENM(Chars<8> &CI8WK1) {
  PAGEST.FEVEN = halfFraction(PAGEST.NPAGE);
  bool even = PAGEST.FEVEN == 0.0f;
  int ordinal;
  if (even) {
    PAGEST.KPAGE += 1;
    if (PAGEST.KPAGE > PSCAP::SAVED_PAGES)
      platform::writeText(PAGEST.IOUT, MORE_EVEN);
    ordinal = PAGEST.KPAGE;
  } else {
    JPAGE += 1;
    if (JPAGE > PSCAP::SAVED_PAGES)
      platform::writeText(PAGEST.IOUT, MORE_ODD);
    ordinal = JPAGE;
  }
  if (!PAGEST.LSPLIT)
    ordinal = PAGEST.NPAGE;
  FMTS.CF104.assign("%%Page: ");
  formatInt(PAGEST.NPAGE, CI8WK1);
  if (PAGEST.NPAGE < PSCAP::LABEL_LIMIT) {
    int width = digitCount(PAGEST.NPAGE);
    formatInt(PAGEST.NPAGE, FMTS.CF104.sub(9, 8 + width));
    formatInt(ordinal, FMTS.CF104.sub(10 + width, 9 + 2 * width));
  }
  if (even && PAGEST.KPAGE <= PSCAP::SAVED_PAGES)
    CFMTWK.CPAGE(PAGEST.KPAGE).assign(FMTS.CF104.view(1, 16));
}

void NUMCNV() {
  if (CFMTWK.IE == 0)
    CFMTWK.IE = 1;
  formatInt(CFMTWK.IE, CFMTWK.CFMT2.sub(5, 7));
}

int shownCount() {
  int n = 0;
  for (int i = 5; i <= 7; ++i)
    if (isDigit(CFMTWK.CFMT2(i)))
      n = n * 10 + (CFMTWK.CFMT2(i) - '0');
  return n;
}
