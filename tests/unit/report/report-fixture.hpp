// Test support for the report: a unit as the per-unit reset leaves it, with the listing open, and
// helpers that fill the name table, the occurrence file and the other tables directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "tests/support/fixture.hpp"

namespace report_test {

// A line built by columns: text placed at 1-based columns over blanks, as long as its last text.
std::string cols(std::initializer_list<std::pair<int, std::string_view>> pieces);
// Six-column ISN fields, one after the other.
std::string isns(std::initializer_list<int> values);
std::string isnRange(int first, int last);

class ReportTest : public testing_support::QaldoTest {
protected:
  void SetUp() override;

  // A name-table entry, inserted in name and type-field order; ISN -1 stores the word -1 (none).
  void name(std::string_view n, std::string_view type, std::int32_t bits, int isn = 1);
  // An occurrence record written at the next free record of "VNME.XXX".
  void occurrence(std::string_view n, std::string_view type, std::int32_t bits, int isn);
  // The entry and one occurrence per ISN.
  void variable(std::string_view n, std::string_view type, std::int32_t bits,
                std::initializer_list<int> isnList);
  void subprogram(std::string_view n, std::string_view type, std::int32_t bits); // CSUBTB
  void message(std::string_view text); // one line of "MESS.LST", counted in IREC0

  std::vector<std::string> listing(); // the records of the listing so far
  // The occurrence records "name/isn" in file order.
  std::vector<std::string> occurrenceOrder();
  std::string entryType(std::string_view n); // the first entry's type field
  std::string nameEntry(int pos) { return std::string(TABLES.CNAME.view(pos)); }
};

// The report's fixed lines.
extern const std::vector<std::string> VARIABLES_HEAD;          // legend and column heading
std::string heading(char cc, std::string_view unit, int page); // the page heading
std::string padded(std::string_view s, std::size_t n);

} // namespace report_test
