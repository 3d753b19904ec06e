/*
 * Prepares a unit with an open label-reference file and turns what the handlers wrote into plain
 * values. Setup zeroes the record count, the handlers advance it, and the read-back walks the
 * direct-access file from record 1 up to that count. Stored numbers have their bias removed on the
 * way out, except in the raw record bytes.
 */
#include "tests/unit/statements/labels-fixture.hpp"

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"

namespace labels_test {

void LabelsTest::SetUp() {
  AnalysisTest::SetUp();
  ASSERT_EQ(platform::openDirect(UNIT::SNUM, "SNUM.XXX", RECL::SNUM), 0);
  KOUNT.IREC4 = 0;
  KOUNT.ISN = 1;
  LOGIC.LSTART = true; // the driver marks the executable part as begun before these handlers
}

std::vector<std::pair<int, int>> LabelsTest::references() {
  std::vector<std::pair<int, int>> out;
  for (int k = 1; k <= KOUNT.IREC4; ++k) {
    std::string r = referenceBytes(k);
    out.emplace_back(unbiased(getI32(r.data(), SNUMREC::IIB.first)),
                     unbiased(getI32(r.data(), SNUMREC::IISN.first)));
  }
  return out;
}

std::string LabelsTest::referenceBytes(int k) {
  std::string r(RECL::SNUM, '\0');
  EXPECT_EQ(platform::readDirect(UNIT::SNUM, k, r.data()), 0);
  return r;
}

std::vector<std::string> LabelsTest::occurrenceList() {
  std::vector<std::string> out;
  for (const testing_support::Rec &r : occurrences())
    out.push_back(r.name + " " + r.type);
  return out;
}

std::vector<std::pair<int, int>> LabelsTest::integerList() {
  std::vector<std::pair<int, int>> out;
  for (const auto &[value, isn] : integers())
    out.emplace_back(value, unbiased(isn));
  return out;
}

std::vector<std::pair<double, int>> LabelsTest::realList() { return reals(); }

std::string LabelsTest::text() {
  // A length of zero is answered here, so no view of columns 1 to 0 is asked for.
  return WERK.KB > 0 ? std::string(STATE.CSTMT.view(1, WERK.KB)) : std::string();
}

} // namespace labels_test
