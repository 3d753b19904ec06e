// PRINTC, PRINTF and PRINTL: the integer, real and character constants sections. Each lists every
// distinct value or literal of the unit once, in the order the report sorted its table or file,
// with the ISNs of the statements that hold it, and hands back how many it listed. The ISNs of one
// value are read from the sorted table or file as they are printed, so a value in any number of
// statements lists them all.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "report/section-line-internal.hpp"

namespace {
constexpr std::string_view INTEGER_TITLE =
    " INTEGER CONSTANTS  (EXCLUDES CONSTANTS IN FORMAT STATEMENTS)";
constexpr std::string_view REAL_TITLE =
    " REAL CONSTANTS  (DOUBLE PRECISION IS SHOWN AS SINGLE PRECISION)";
constexpr std::string_view CHARACTER_TITLE = " CHARACTER CONSTANTS";
constexpr std::string_view VALUE_COLUMNS = "0  VALUE         INTERNAL STATEMENT NUMBERS";
constexpr std::string_view LITERAL_COLUMNS = "0  LITERAL         INTERNAL STATEMENT NUMBERS";

// The lines a section reserves before its first value: the page heading (after an empty line),
// the title, and the column heading after an empty line.
constexpr int SECTION_LINES = 5;

// Integer constants: the value in columns 2-11, up to 18 ISNs from column 13 on every line.
constexpr int INTEGER_WIDTH = 10, INTEGER_ISNS = 13, INTEGERS_PER_LINE = 18;
// After a page break of the integer section its lines are counted from 4.
constexpr int INTEGER_PAGE_LINES = 4;
// How near the page's end an integer line may come while further values follow.
constexpr int INTEGER_LOOK_AHEAD = 4;
// Real constants: the value in columns 2-17, up to 17 ISNs from column 19 on every line.
constexpr int REAL_WIDTH = 16, REAL_ISNS = 19, REALS_PER_LINE = 17;
// Character constants: the literal from column 2; the ISNs of a continuation line from column 12.
constexpr int LITERAL_CONTINUATION = 12, LITERALS_PER_CONTINUATION = 18;

void headings(std::string_view title, std::string_view columns) {
  PAGEHEAD();
  platform::writeText(UNIT::LIST, title);
  platform::writeText(UNIT::LIST, columns);
}

// The section's heading lines on a page of their own, its lines then counted from lines.
void ownPage(std::string_view title, std::string_view columns, int lines) {
  PDATA.CFMTH(HEADING::CARRIAGE) = '1';
  KOUNT.IPAGE += 1;
  headings(title, columns);
  KOUNT.NLINE = lines;
}

// The page is full but for the section's heading lines: a new page through NUPAGE.
bool nearTheEnd() {
  return KOUNT.NLINE >= KOUNT.NLINES || KOUNT.NLINE + SECTION_LINES >= KOUNT.NLINES;
}

void writeLine(report::SectionLine &line) {
  line.write();
  KOUNT.NLINE += 1;
  line = report::SectionLine();
  line.put(1, " ");
}

// The lines of one value of a numeric section: its first line holds the value and perLine ISNs
// from column at, each further line perLine more ISNs from the same column. after(line, last) is
// called after every line written, with whether it was the value's last line.
template <typename IsnOf, typename After>
void valueLines(report::SectionLine &line, int first, int last, int at, int perLine, IsnOf isnOf,
                After after) {
  int onLine = 0;
  bool valueLine = true;
  for (int k = first; k <= last; ++k) {
    line.isn(at + 6 * onLine, isnOf(k));
    if (++onLine < perLine && k < last)
      continue;
    writeLine(line);
    after(valueLine, k == last);
    valueLine = false;
    onLine = 0;
  }
}

// The real value as its field shows it: a minus sign when negative, "0.", seven significant
// digits, "E" and the signed exponent in three digits; zero of either sign as 0.0000000E+000.
// The digits are those "%.6e" gives the eight-byte value (ties to even). A value that is not a
// number, or infinite, shows as "%.6e" shows it.
void realText(double v, char (&out)[REAL_WIDTH]) {
  std::memset(out, BLANK, sizeof out);
  char text[24];
  int n = 0;
  if (v == 0.0) {
    n = std::snprintf(text, sizeof text, "0.0000000E+000");
  } else if (!std::isfinite(v)) {
    n = std::snprintf(text, sizeof text, "%.6e", v);
  } else {
    char e[24]; // d.dddddde, the exponent's sign and at least two digits
    std::snprintf(e, sizeof e, "%.6e", std::fabs(v));
    const int exponent = std::atoi(e + 9) + 1;
    n = std::snprintf(text, sizeof text, "%s0.%c%.6sE%c%03d", v < 0 ? "-" : "", e[0], e + 2,
                      exponent < 0 ? '-' : '+', std::abs(exponent));
  }
  if (n > REAL_WIDTH)
    n = REAL_WIDTH;
  std::memcpy(out + REAL_WIDTH - n, text, static_cast<std::size_t>(n));
}

// Where the ISNs of a literal of length L begin, and how many its line holds.
int literalIsnColumn(int L) { return L <= 9 ? 12 : 18 + 6 * ((L - 11) / 6); }
int literalIsnsOnLine(int L) { return (118 - L) / 6; }
} // namespace

void PRINTC() {
  NUPAGE(SECTION_LINES);
  headings(INTEGER_TITLE, VALUE_COLUMNS);
  const int m = KOUNT.ICONI < CAP::INTCONSTS ? KOUNT.ICONI : CAP::INTCONSTS;
  // A table of one or two entries is written without page checks.
  const bool checks = m > 2;
  int distinct = 0;
  report::SectionLine line;
  line.put(1, " ");
  for (int a = 1; a <= m;) {
    const std::int32_t value = TABLES.ICONIT(1, a);
    int b = a;
    while (b < m && TABLES.ICONIT(1, b + 1) == value)
      ++b;
    distinct += 1;
    char field[INTEGER_WIDTH];
    formatInt(value, Slice(field, INTEGER_WIDTH));
    line.put(2, std::string_view(field, INTEGER_WIDTH));
    // While the walk has not reached the table's last entry, a line leaves room for more.
    const bool more = b + 1 < m;
    valueLines(
        line, a, b, INTEGER_ISNS, INTEGERS_PER_LINE,
        [](int k) { return unbiased(TABLES.ICONIT(2, k)); },
        [&](bool valueLine, bool lastLine) {
          if (!checks || (lastLine && b == m))
            return; // no page of headings alone after the section's last line
          const bool full = valueLine ? KOUNT.NLINE >= KOUNT.NLINES : KOUNT.NLINE > KOUNT.NLINES;
          if (full || (more && KOUNT.NLINE + INTEGER_LOOK_AHEAD >= KOUNT.NLINES))
            ownPage(INTEGER_TITLE, VALUE_COLUMNS, INTEGER_PAGE_LINES);
        });
    a = b + 1;
  }
  if (distinct > 0)
    KOUNT.ICONI = distinct;
}

void PRINTF(int &IFNUM) {
  IFNUM = 0;
  NUPAGE(SECTION_LINES);
  headings(REAL_TITLE, VALUE_COLUMNS);
  const int m = KOUNT.ICONF < CAP::REALCONSTS ? KOUNT.ICONF : CAP::REALCONSTS;
  // A table of two different values is written without a check.
  const bool checks = !(m == 2 && TABLES.FCONFT(1) != TABLES.FCONFT(2));
  report::SectionLine line;
  line.put(1, " ");
  for (int a = 1; a <= m;) {
    const double value = TABLES.FCONFT(a);
    int b = a;
    while (b < m && TABLES.FCONFT(b + 1) == value)
      ++b;
    IFNUM += 1;
    char field[REAL_WIDTH];
    realText(value, field);
    line.put(2, std::string_view(field, REAL_WIDTH));
    valueLines(
        line, a, b, REAL_ISNS, REALS_PER_LINE, [](int k) { return TABLES.JCONFT(k); },
        [&](bool, bool lastLine) {
          if (!checks || (lastLine && b == m) || !nearTheEnd())
            return; // no page of headings alone after the section's last line
          NUPAGE(SECTION_LINES);
          headings(REAL_TITLE, VALUE_COLUMNS);
        });
    a = b + 1;
  }
}

void PRINTL(int &INUM) {
  NUPAGE(SECTION_LINES);
  headings(CHARACTER_TITLE, LITERAL_COLUMNS);
  INUM = 0;
  // The literal being listed: its text, length, last ISN, and where its line stands.
  char text[SLITREC::CLIT.len()];
  int length = 0, lastIsn = 0, onLine = 0, perLine = 0, at = 0;
  report::SectionLine line;
  Chars<SLITREC::LENGTH> &rec = WERK.CLITWK;
  for (KOUNT.IREC9 = 1; KOUNT.IREC9 <= KOUNT.ILIT; ++KOUNT.IREC9) {
    if (platform::readDirect(UNIT::SLIT, KOUNT.IREC9, rec.data()) != 0)
      break;
    int L = unbiased(getI32(rec, SLITREC::ILOC1));
    L = L < 3 ? 3 : L > SLITREC::CLIT.len() ? SLITREC::CLIT.len() : L;
    const std::int32_t isn = unbiased(getI32(rec, SLITREC::ILOC2));
    const char *literal = rec.data() + SLITREC::CLIT.first - 1;
    const bool same =
        INUM > 0 && L == length && std::memcmp(literal, text, static_cast<std::size_t>(L)) == 0;
    if (same && isn == lastIsn)
      continue; // a literal written twice in one statement is listed with that ISN once
    if (same && onLine == perLine) {
      writeLine(line);
      if (nearTheEnd()) {
        NUPAGE(SECTION_LINES);
        headings(CHARACTER_TITLE, LITERAL_COLUMNS);
      }
      onLine = 0;
      perLine = LITERALS_PER_CONTINUATION;
      at = LITERAL_CONTINUATION;
    }
    if (!same) {
      if (INUM > 0) {
        writeLine(line);
        // Another literal follows: the section's own page check.
        if (nearTheEnd())
          ownPage(CHARACTER_TITLE, LITERAL_COLUMNS, SECTION_LINES);
      }
      INUM += 1;
      length = L;
      std::memcpy(text, literal, static_cast<std::size_t>(L));
      line = report::SectionLine();
      line.put(1, " ");
      line.put(2, std::string_view(text, static_cast<std::size_t>(L)));
      onLine = 0;
      perLine = literalIsnsOnLine(L);
      at = literalIsnColumn(L);
    }
    line.isn(at + 6 * onLine, isn);
    onLine += 1;
    lastIsn = isn;
  }
  if (INUM > 0)
    writeLine(line);
}
