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

void QaldoTest::globalCheck() {
  LOGIC.LGLOBL = true;
  ASSERT_EQ(platform::openDirect(UNIT::SUNP, "SUNP.XXX", RECL::SUNP), 0);
  ASSERT_EQ(platform::openDirect(UNIT::CALL, "CALL.XXX", RECL::CALL), 0);
}

std::vector<std::string> QaldoTest::storedLines(const std::string &name) {
  std::vector<std::string> out;
  std::string all = store.get(name);
  for (std::size_t at = 0; at < all.size();) {
    std::size_t nl = all.find('\n', at);
    if (nl == std::string::npos)
      nl = all.size();
    out.push_back(all.substr(at, nl - at));
    at = nl + 1;
  }
  return out;
}

} // namespace testing_support
