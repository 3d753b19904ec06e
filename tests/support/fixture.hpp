// Test fixture: clean shared state, an in-memory store with a fixed clock and a captured console,
// and "MESS.LST" open on unit 0 so that messages can be read back.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/state.hpp"
#include "platform/platform.hpp"
#include "tests/support/visible.hpp"

namespace testing_support {

class QaldoTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The records written to "MESS.LST" so far, in order.
  std::vector<std::string> messages();
  // The records of a text unit that is open, from its start; the unit's position is kept.
  std::vector<std::string> textRecords(int unit);

  platform::MemoryStore store;
  platform::CapturingConsole console;
  platform::FixedClock clock{{2026, 12, 26, 9, 5, 7, 42}};
};


} // namespace testing_support
