// The integer, real and character constants sections: the value fields, the literal's columns,
// the grouping of equal values, the counts handed to the statistics, and each section's paging.
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "tests/unit/report/report-fixture.hpp"

using namespace report_test;
using Lines = std::vector<std::string>;

namespace {
const std::string INTEGER_TITLE = " INTEGER CONSTANTS  (EXCLUDES CONSTANTS IN FORMAT STATEMENTS)";
const std::string REAL_TITLE = " REAL CONSTANTS  (DOUBLE PRECISION IS SHOWN AS SINGLE PRECISION)";
const std::string CHARACTER_TITLE = " CHARACTER CONSTANTS";
const std::string VALUE_HEAD = "0  VALUE         INTERNAL STATEMENT NUMBERS";
const std::string LITERAL_HEAD = "0  LITERAL         INTERNAL STATEMENT NUMBERS";

std::string isnList(const std::vector<int> &v) {
  std::string s;
  for (int i : v) {
    std::string d = std::to_string(i);
    s += std::string(6 - d.size(), ' ') + d;
  }
  return s;
}
std::vector<int> range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i)
    v.push_back(i);
  return v;
}
std::string rightIn(const std::string &s, std::size_t width) {
  return std::string(width - s.size(), ' ') + s;
}

class ConstantsSections : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    PDATA.CFMTH.sub(64, 95).assign("MAIN");
    KOUNT.IPAGE = 1;
    KOUNT.NLINE = 10;
  }
  // The tables and the literal file as the report driver hands them over: sorted.
  void integer(std::int32_t value, int isn) {
    KOUNT.ICONI += 1;
    TABLES.ICONIT(1, KOUNT.ICONI) = value;
    TABLES.ICONIT(2, KOUNT.ICONI) = biased(isn);
  }
  void real(double value, int isn) {
    KOUNT.ICONF += 1;
    TABLES.FCONFT(KOUNT.ICONF) = value;
    TABLES.JCONFT(KOUNT.ICONF) = isn;
  }
  void literal(const std::string &text, int isn) {
    Chars<SLITREC::LENGTH> r;
    r.blank();
    r.sub(SLITREC::CLIT).assign(text);
    putI32(r, SLITREC::ILOC1, biased(static_cast<std::int32_t>(text.size())));
    putI32(r, SLITREC::ILOC2, biased(isn));
    putI32(r, SLITREC::ILOC3, 0);
    KOUNT.ILIT += 1;
    platform::writeDirect(UNIT::SLIT, KOUNT.ILIT, r.data());
  }
  Lines printc() {
    PRINTC();
    return written();
  }
  Lines printf(int &count) {
    PRINTF(count);
    return written();
  }
  Lines printl(int &count) {
    PRINTL(count);
    return written();
  }
  Lines written() {
    platform::endfile(UNIT::LIST);
    return listing();
  }
  static Lines section(char cc, int page, const std::string &title, const std::string &columns,
                       const Lines &body) {
    Lines out = {heading(cc, "MAIN", page), title, columns};
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
  static Lines join(Lines a, const Lines &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

// A value line of the integer section: the value in columns 2-11, the ISNs from column 13.
std::string integerLine(const std::string &field, const std::vector<int> &isns) {
  return " " + field + " " + isnList(isns);
}
std::string realLine(const std::string &field, const std::vector<int> &isns) {
  return " " + rightIn(field, 16) + " " + isnList(isns);
}
} // namespace

TEST_F(ConstantsSections, IntegerValueFieldsOfTenAndElevenColumns) {
  struct Row {
    std::int32_t value;
    std::string field;
  } rows[] = {
      {0, "         0"},
      {-7, "        -7"},
      {2147483647, "2147483647"},
      {-999999999, "-999999999"},
      // Eleven columns do not fit: the field shows asterisks.
      {-1000000000, "**********"},
      {-2147483647 - 1, "**********"},
  };
  for (const Row &r : rows) {
    freshRow();
    integer(r.value, 3);
    EXPECT_EQ(printc(), section('0', 1, INTEGER_TITLE, VALUE_HEAD, {integerLine(r.field, {3})}))
        << r.value;
    EXPECT_EQ(KOUNT.ICONI, 1);
  }
}

TEST_F(ConstantsSections, RealValueFields) {
  struct Row {
    double value;
    std::string field;
  } rows[] = {
      {0.0, "0.0000000E+000"},
      {-0.0, "0.0000000E+000"},
      {2.5, "0.2500000E+001"},
      {-2.5, "-0.2500000E+001"},
      {0.1, "0.1000000E+000"},
      {-1.0e-5, "-0.1000000E-004"},
      // The eight-byte value, never made four-byte.
      {1.0e300, "0.1000000E+301"},
      {1.0e-300, "0.1000000E-299"},
      // Seven digits, ties to even, a carry raising the exponent.
      {1234568.5, "0.1234568E+007"},
      {1234567.5, "0.1234568E+007"},
      {0.99999999, "0.1000000E+001"},
      {123.456, "0.1234560E+003"},
      // The limits of an eight-byte real.
      {1.7976931348623157e308, "0.1797693E+309"},
      {-2.2250738585072014e-308, "-0.2225074E-307"},
      {4.9406564584124654e-324, "0.4940656E-323"},
  };
  for (const Row &r : rows) {
    freshRow();
    real(r.value, 12);
    int count = -1;
    EXPECT_EQ(printf(count), section('0', 1, REAL_TITLE, VALUE_HEAD, {realLine(r.field, {12})}))
        << r.value;
    EXPECT_EQ(count, 1);
  }
}

TEST_F(ConstantsSections, EqualValuesShareALineAndCountOnce) {
  // 1, 1, 2: two values; the statistics line shows 2.
  integer(-3, 9);
  integer(0, 4);
  integer(1, 2);
  integer(1, 5);
  integer(2, 5);
  EXPECT_EQ(printc(), section('0', 1, INTEGER_TITLE, VALUE_HEAD,
                              {integerLine("        -3", {9}), integerLine("         0", {4}),
                               integerLine("         1", {2, 5}), integerLine("         2", {5})}));
  EXPECT_EQ(KOUNT.ICONI, 4);

  freshRow();
  integer(7, 3);
  integer(7, 8);
  printc();
  EXPECT_EQ(KOUNT.ICONI, 1);

  // 1.5 and 1.5D0 are one eight-byte value; two reals alike in their first seven digits are two.
  freshRow();
  real(1.5, 3);
  real(1.5, 6);
  real(2.00000001, 7);
  real(2.00000002, 8);
  int count = 0;
  EXPECT_EQ(printf(count),
            section('0', 1, REAL_TITLE, VALUE_HEAD,
                    {realLine("0.1500000E+001", {3, 6}), realLine("0.2000000E+001", {7}),
                     realLine("0.2000000E+001", {8})}));
  EXPECT_EQ(count, 3);
}

TEST_F(ConstantsSections, ContinuationLinesOfIntegersAndReals) {
  // 18 ISNs fit on an integer's line; the 19th goes to a continuation line at column 13.
  for (int isn = 1; isn <= 19; ++isn)
    integer(5, isn);
  EXPECT_EQ(printc(),
            section('0', 1, INTEGER_TITLE, VALUE_HEAD,
                    {integerLine("         5", range(1, 18)), std::string(12, ' ') + "    19"}));
  // 17 fit on a real's line; the 18th follows 18 blanks.
  freshRow();
  for (int isn = 1; isn <= 18; ++isn)
    real(2.5, isn);
  int count = 0;
  EXPECT_EQ(printf(count),
            section('0', 1, REAL_TITLE, VALUE_HEAD,
                    {realLine("0.2500000E+001", range(1, 17)), std::string(18, ' ') + "    18"}));
}

TEST_F(ConstantsSections, AValueInMoreThanAThousandStatementsListsAllItsIsns) {
  for (int isn = 1; isn <= 1500; ++isn)
    integer(42, isn);
  PDATA.ISNW.fill(-5);
  Lines body = {integerLine("        42", range(1, 18))};
  for (int first = 19; first <= 1500; first += 18)
    body.push_back(std::string(12, ' ') + isnList(range(first, std::min(first + 17, 1500))));
  KOUNT.NLINES = 100000; // no page break in the way
  EXPECT_EQ(printc(), section('0', 1, INTEGER_TITLE, VALUE_HEAD, body));
  EXPECT_EQ(KOUNT.ICONI, 1);
  // Nothing is collected into the ISN list, so nothing is written past it.
  for (int i = 1; i <= CAP::ISNLIST; ++i)
    ASSERT_EQ(PDATA.ISNW(i), -5);
}

TEST_F(ConstantsSections, AfterTheRealTableOverflowedItsStoredEntriesAreListed) {
  for (int k = 1; k <= CAP::REALCONSTS; ++k)
    real(k <= 3000 ? 1.0 : 2.0, k);
  KOUNT.ICONF = CAP::REALCONSTS + 1;
  KOUNT.NLINES = 100000;
  int count = 0;
  Lines out = printf(count);
  EXPECT_EQ(count, 2);
  // The value 2.0 lists the ISNs 3001 to 4000, the last of them the table's last entry.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), std::string(18, ' ') + isnList(range(3987, 4000)));
}

// Where the literal's ISNs begin and how many stand on its line, for literals of L characters,
// their delimiters included.
TEST_F(ConstantsSections, LiteralColumnAndIsnsPerLine) {
  struct Row {
    int L, column, perLine;
  } rows[] = {{3, 12, 19},  {9, 12, 18},  {10, 18, 18}, {16, 18, 17}, {17, 24, 16},
              {47, 54, 11}, {52, 54, 11}, {76, 78, 7},  {80, 84, 6}};
  for (const Row &r : rows) {
    freshRow();
    const std::string text = "'" + std::string(static_cast<std::size_t>(r.L - 2), 'Q') + "'";
    const int n = r.perLine + 2; // one line full, two ISNs on the next
    for (int isn = 1; isn <= n; ++isn)
      literal(text, isn);
    int count = 0;
    const std::string first = " " + text +
                              std::string(static_cast<std::size_t>(r.column - 2 - r.L), ' ') +
                              isnList(range(1, r.perLine));
    const std::string second = std::string(11, ' ') + isnList(range(r.perLine + 1, n));
    EXPECT_EQ(printl(count), section('0', 1, CHARACTER_TITLE, LITERAL_HEAD, {first, second}))
        << r.L;
    EXPECT_EQ(count, 1);
  }
}

TEST_F(ConstantsSections, LiteralsAreListedOnceEach) {
  // In the file's sorted order: by length, then text, then ISN. The same literal twice in one
  // statement lists that statement once; two literals whose first ten characters agree are two.
  literal("'A'", 3);
  literal("'A'", 9);
  literal("'A'", 9);
  literal("'B'", 7);
  literal("'AB'", 4);
  literal("'ABCDEFGHIJK'", 5);
  literal("'ABCDEFGHIJL'", 6);
  int count = 0;
  EXPECT_EQ(printl(count), section('0', 1, CHARACTER_TITLE, LITERAL_HEAD,
                                   {" 'A'" + std::string(7, ' ') + isnList({3, 9}),
                                    " 'B'" + std::string(7, ' ') + isnList({7}),
                                    " 'AB'" + std::string(6, ' ') + isnList({4}),
                                    " 'ABCDEFGHIJK'" + std::string(3, ' ') + isnList({5}),
                                    " 'ABCDEFGHIJL'" + std::string(3, ' ') + isnList({6})}));
  EXPECT_EQ(count, 5);
}

TEST_F(ConstantsSections, ALiteralOfManyRecordsListsEveryIsn) {
  for (int isn = 1; isn <= 1200; ++isn)
    literal("'X'", isn);
  KOUNT.NLINES = 100000;
  int count = 0;
  Lines out = printl(count);
  EXPECT_EQ(count, 1);
  // 19 on the literal's line, then lines of 18.
  ASSERT_EQ(out.size(), 3u + 1u + (1200u - 19u + 17u) / 18u);
  EXPECT_EQ(out.back(), std::string(11, ' ') + isnList(range(1190, 1200)));
}

TEST_F(ConstantsSections, IntegerPageBreaks) {
  // A value line near the page's end breaks the page while further values follow: the page's
  // lines are then counted from 4.
  KOUNT.NLINE = 50; // the section starts at 55
  for (int v = 1; v <= 3; ++v)
    integer(v, v);
  Lines out = printc();
  EXPECT_EQ(out, join(section('0', 1, INTEGER_TITLE, VALUE_HEAD, {integerLine("         1", {1})}),
                      section('1', 2, INTEGER_TITLE, VALUE_HEAD,
                              {integerLine("         2", {2}), integerLine("         3", {3})})));
  EXPECT_EQ(KOUNT.NLINE, 6);
  EXPECT_EQ(KOUNT.IPAGE, 2);

  // Once the walk has reached the table's last entry the look-ahead no longer holds: only a full
  // page breaks it.
  freshRow();
  KOUNT.NLINE = 51; // the section starts at 56
  integer(1, 1);
  integer(1, 2);
  integer(2, 3);
  out = printc();
  EXPECT_EQ(out, section('0', 1, INTEGER_TITLE, VALUE_HEAD,
                         {integerLine("         1", {1, 2}), integerLine("         2", {3})}));
  EXPECT_EQ(KOUNT.NLINE, 58);

  // No page of headings alone after the section's last line, although the page is full.
  freshRow();
  KOUNT.NLINE = 54; // the section starts at 59
  for (int isn = 1; isn <= 3; ++isn)
    integer(8, isn);
  out = printc();
  EXPECT_EQ(out,
            section('0', 1, INTEGER_TITLE, VALUE_HEAD, {integerLine("         8", {1, 2, 3})}));
  EXPECT_EQ(KOUNT.NLINE, 60);
  EXPECT_EQ(KOUNT.IPAGE, 1);

  // A table of two entries is written without page checks, a full page after its first line too.
  freshRow();
  KOUNT.NLINE = 54;
  integer(1, 1);
  integer(2, 1);
  out = printc();
  EXPECT_EQ(out, section('0', 1, INTEGER_TITLE, VALUE_HEAD,
                         {integerLine("         1", {1}), integerLine("         2", {1})}));
}

TEST_F(ConstantsSections, RealPageBreaks) {
  // Five lines from the page's end a line is followed by a new page through NUPAGE, its lines
  // counted from 5.
  KOUNT.NLINE = 48; // the section starts at 53
  for (int v = 1; v <= 4; ++v)
    real(v, v);
  int count = 0;
  Lines out = printf(count);
  EXPECT_EQ(out, join(section('0', 1, REAL_TITLE, VALUE_HEAD,
                              {realLine("0.1000000E+001", {1}), realLine("0.2000000E+001", {2})}),
                      section('1', 2, REAL_TITLE, VALUE_HEAD,
                              {realLine("0.3000000E+001", {3}), realLine("0.4000000E+001", {4})})));
  EXPECT_EQ(KOUNT.NLINE, 7);

  // Two different values: no check at all, though the first line ends five lines from the end.
  freshRow();
  KOUNT.NLINE = 52; // the section starts at 57
  real(1.0, 1);
  real(2.0, 1);
  out = printf(count);
  EXPECT_EQ(out, section('0', 1, REAL_TITLE, VALUE_HEAD,
                         {realLine("0.1000000E+001", {1}), realLine("0.2000000E+001", {1})}));
  EXPECT_EQ(KOUNT.IPAGE, 1);

  // No page of headings alone after the section's last line.
  freshRow();
  KOUNT.NLINE = 47; // the section starts at 52, its last line at 55
  for (int v = 1; v <= 3; ++v)
    real(v, 1);
  out = printf(count);
  EXPECT_EQ(out.size(), 6u);
  EXPECT_EQ(KOUNT.NLINE, 55);
  EXPECT_EQ(KOUNT.IPAGE, 1);
}

TEST_F(ConstantsSections, CharacterPageBreaks) {
  // After a literal that another follows, the section's own check: its lines counted from 5.
  KOUNT.NLINE = 48; // the section starts at 53
  literal("'A'", 1);
  literal("'B'", 2);
  literal("'C'", 3);
  int count = 0;
  Lines out = printl(count);
  const std::string pad(7, ' ');
  EXPECT_EQ(out,
            join(section('0', 1, CHARACTER_TITLE, LITERAL_HEAD,
                         {" 'A'" + pad + isnList({1}), " 'B'" + pad + isnList({2})}),
                 section('1', 2, CHARACTER_TITLE, LITERAL_HEAD, {" 'C'" + pad + isnList({3})})));
  EXPECT_EQ(KOUNT.NLINE, 6);

  // Before a continuation line, the check through NUPAGE.
  freshRow();
  KOUNT.NLINE = 49; // the section starts at 54
  for (int isn = 1; isn <= 40; ++isn)
    literal("'Z'", isn);
  out = printl(count);
  EXPECT_EQ(out, join(section('0', 1, CHARACTER_TITLE, LITERAL_HEAD,
                              {" 'Z'" + pad + isnList(range(1, 19))}),
                      section('1', 2, CHARACTER_TITLE, LITERAL_HEAD,
                              {std::string(11, ' ') + isnList(range(20, 37)),
                               std::string(11, ' ') + isnList(range(38, 40))})));
  EXPECT_EQ(KOUNT.NLINE, 7);

  // Two records of one literal: no check after its only line.
  freshRow();
  KOUNT.NLINE = 54;
  literal("'Q'", 1);
  literal("'Q'", 2);
  out = printl(count);
  EXPECT_EQ(out, section('0', 1, CHARACTER_TITLE, LITERAL_HEAD, {" 'Q'" + pad + isnList({1, 2})}));
  EXPECT_EQ(KOUNT.IPAGE, 1);
}
