// Test support for the handlers that write label references: a unit as the per-unit reset leaves
// it with "SNUM.XXX" open, the executable part begun, and read-back of the references, the
// occurrences and the integer constants in plain values.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/analysis-fixture.hpp"

namespace labels_test {

class LabelsTest : public testing_support::AnalysisTest {
protected:
  void SetUp() override;

  // The label references 1 .. IREC4 as (label, ISN), the bias taken off.
  std::vector<std::pair<int, int>> references();
  // The eight bytes of reference record k.
  std::string referenceBytes(int k);
  // The occurrence records as "NAME TYPE", in the order written.
  std::vector<std::string> occurrenceList();
  // The integer constants as (value, ISN), and the real constants as (value, ISN).
  std::vector<std::pair<int, int>> integerList();
  std::vector<std::pair<double, int>> realList();
  // The statement text CSTMT(1:KB).
  std::string text();
};

} // namespace labels_test
