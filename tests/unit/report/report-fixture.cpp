/*
 * Prepares one program unit for the report and gives tests the means to fill its tables and files
 * and to read the result. Setup opens the work files and the listing and names the unit MAIN; the
 * filling methods then build fixed-column records and advance the shared KOUNT counters along with
 * them, since the report relies on those counters. The free functions build expected listing text
 * in the same column widths.
 */
#include "tests/unit/report/report-fixture.hpp"

#include "common/sorted-tables.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "platform/platform.hpp"

namespace report_test {

// Places each text at its 1-based column, filling gaps with blanks; a later piece overwrites an
// earlier one where they overlap. {3, "AB"} alone gives two blanks and "AB".
std::string cols(std::initializer_list<std::pair<int, std::string_view>> pieces) {
  std::string line;
  for (auto [col, text] : pieces) {
    std::size_t end = static_cast<std::size_t>(col - 1) + text.size();
    if (line.size() < end)
      line.resize(end, ' ');
    line.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  }
  return line;
}

// Right-aligns each number in six columns, so 12 becomes four blanks and "12". Values may have at
// most six characters, because the unsigned width subtraction cannot go below zero.
std::string isns(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) {
    std::string d = std::to_string(v);
    s += std::string(6 - d.size(), ' ') + d;
  }
  return s;
}

std::string isnRange(int first, int last) {
  std::string s;
  for (int v = first; v <= last; ++v) {
    std::string d = std::to_string(v);
    s += std::string(6 - d.size(), ' ') + d;
  }
  return s;
}

// Also cuts a text longer than n.
std::string padded(std::string_view s, std::size_t n) {
  std::string out(s);
  out.resize(n, ' ');
  return out;
}

const std::vector<std::string> VARIABLES_HEAD = {
    " USAGE: A - ARGUMENT, B - ENTRY, C - COMMON, D - DIMENSIONED, E - EQUIVALENCED, F - FUNCTION,",
    "        N - NAMELIST, P - PARAMETER, R - RECORD, S - SUBROUTINE, T - STRUCTURE, U - UNION",
    "  TYPE: A-BYTE, B-COMPLEX, C-CHARACTER, D-DBL PRECISION, E-DBL COMPLEX, I-INTEGER, "
    "L-LOGICAL, R-REAL",
    "0USAGE  TYPE    VAR NAME    INTERNAL STATEMENT NUMBERS (ISN)",
};

std::string heading(char cc, std::string_view unit, int page) {
  // Column 1 the carriage control, 2-61 the title, 62-93 the unit name, 8 blanks, "PAGE", I5.
  std::string page5 = std::to_string(page);
  page5 = std::string(5 - page5.size(), ' ') + page5;
  return std::string(1, cc) +
         "F O R T R A N  C R O S S  R E F E R E N C E  L I S T I N G: " + padded(unit, 32) +
         "        PAGE" + page5;
}

void ReportTest::SetUp() {
  QaldoTest::SetUp();
  SETUP(false);
  WKOPEN();
  ASSERT_EQ(platform::openText(UNIT::LIST, "T.PRT", platform::Status::New), 0);
  // The page length that NUPAGE tests against; the paging tests depend on 60.
  KOUNT.NLINES = 60;
  PDATA.CPGNME.assign("MAIN");
  KOUNT.IPGNME = 4;
}

void ReportTest::name(std::string_view n, std::string_view type, std::int32_t bits, int isn) {
  Chars<52> r;
  r.blank();
  r.sub(1, 32).assign(n);
  // -1 is stored as it is, without the bias given to real statement numbers.
  putI32(r, NAMREC::IWORK, isn == -1 ? -1 : biased(isn));
  r.sub(37, 44).assign(type);
  putI32(r, NAMREC::JBITS, bits);
  putI32(r, NAMREC::IVCNT, static_cast<std::int32_t>(n.size()));
  int ret = 0;
  TBLINS(ref(TABLES.CNAME), KOUNT.INAME, 52, 1, 32, r.view(), 1, 32, ret, CAP::NAMES);
  ASSERT_GT(ret, 0);
  // A present key keeps the first record: store the new one over it.
  TABLES.CNAME(ret).assign(r.view());
}

void ReportTest::occurrence(std::string_view n, std::string_view type, std::int32_t bits, int isn) {
  Chars<52> r;
  r.blank();
  r.sub(1, 32).assign(n);
  putI32(r, NAMREC::IWORK, biased(isn));
  r.sub(37, 44).assign(type);
  putI32(r, NAMREC::JBITS, bits);
  putI32(r, NAMREC::IVCNT, static_cast<std::int32_t>(n.size()));
  // IREC7 is the next free record number, so the write comes first and the increment after it.
  platform::writeDirect(UNIT::VNME, KOUNT.IREC7, r.data());
  KOUNT.IREC7 += 1;
}

void ReportTest::variable(std::string_view n, std::string_view type, std::int32_t bits,
                          std::initializer_list<int> isnList) {
  // An empty list still makes the entry, with statement number 1, but no occurrences.
  name(n, type, bits, isnList.size() ? *isnList.begin() : 1);
  for (int i : isnList)
    occurrence(n, type, bits, i);
}

void ReportTest::subprogram(std::string_view n, std::string_view type, std::int32_t bits) {
  Chars<56> r;
  r.blank();
  r.sub(1, 32).assign(n);
  r.sub(37, 44).assign(type);
  putI32(r.data(), 45, bits);
  int ret = 0;
  TABINS(ref(TABLES.CSUBTB), KOUNT.ISUBTB, 56, 1, 32, r.view(), 1, 32, ret, CAP::SUBPROGS);
  ASSERT_GT(ret, 0);
}

void ReportTest::message(std::string_view text) {
  platform::writeText(UNIT::MESS, text);
  // Keeps the message count in step with the text just written.
  KOUNT.IREC0 += 1;
}

std::vector<std::string> ReportTest::listing() { return textRecords(UNIT::LIST); }

// Gives each record as name/ISN, such as "A/3", in file order.
std::vector<std::string> ReportTest::occurrenceOrder() {
  std::vector<std::string> out;
  char r[52];
  for (int k = 1; platform::readDirect(UNIT::VNME, k, r) == 0; ++k) {
    std::string n(r, 32);
    n.erase(n.find_last_not_of(' ') + 1);
    out.push_back(n + "/" + std::to_string(unbiased(getI32(r, 33))));
  }
  return out;
}

// Returns the type of the first entry with this name, still padded to eight columns.
std::string ReportTest::entryType(std::string_view n) {
  for (int i = 1; i <= KOUNT.INAME; ++i)
    if (padded(n, 32) == TABLES.CNAME.view(i).substr(0, 32))
      return std::string(TABLES.CNAME.view(i).substr(36, 8));
  return "<none>";
}

} // namespace report_test
