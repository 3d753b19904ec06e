#include "tests/support/fixture.hpp"

#include <cstdio>

#include "common/units.hpp"

namespace testing_support {

void QaldoTest::SetUp() {
  platform::forgetAll();
  qaldo::resetAllState();
  store.clear();
  console.clear();
  platform::install(&store, &clock, &console);
  store.put("MESS.LST", ""); // on disk, as a run's message file is after start-up
  ASSERT_EQ(platform::openText(UNIT::MESS, "MESS.LST", platform::Status::Unknown), 0);
}

void QaldoTest::TearDown() {
  platform::forgetAll();
  platform::installDefaults();
}

std::vector<std::string> QaldoTest::textRecords(int unit) {
  std::vector<std::string> out;
  // Read through a fresh view of the unit's content: rewind, read all, then leave the unit at
  // its end, where a writer expects it.
  platform::rewind(unit);
  std::string_view rec;
  while (platform::readText(unit, rec) == 0)
    out.emplace_back(rec);
  return out;
}

std::vector<std::string> QaldoTest::messages() { return textRecords(UNIT::MESS); }

} // namespace testing_support
