// Test support for the input-output analysers and handlers: a unit in its executable part with
// the unit, label and occurrence files open, and what a statement left behind read back as short
// texts that a table of cases can hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/analysis-fixture.hpp"

namespace io_test {

using Lines = std::vector<std::string>;

class IoTest : public testing_support::AnalysisTest {
protected:
  void SetUp() override;

  // The statement in normalised form ("'" stands for a literal marker, "." in a number stays)
  // with the scan position WERK.J at j.
  void put(std::string_view text, int j = 1);

  // "IOUTC 5 10" then one "unit@isn:text" per "IUNT.XXX" record, values without the bias.
  std::string integerUnits();
  // "COUTV LU X" then one "name@isn/length" per "FUNT.XXX" record.
  std::string unitVariables();
  // The occurrences of "VNME.XXX" as "NAME:TYPE", with ":A" for the argument bit.
  std::string names();
  // The integer constants as "value@isn".
  std::string integerList();
  // The label references of "SNUM.XXX" as "label@isn".
  std::string labels();
  // The message texts, the " ISN:" part and trailing blanks taken off.
  Lines texts();
};

} // namespace io_test
