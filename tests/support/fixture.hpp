// Test fixture: clean shared state, an in-memory store with a fixed clock and a captured console,
// and "MESS.LST" open on unit 0 so that messages can be read back; a fresh start for each row of a
// table of cases; the run-wide files of the global check; and the status of the run's stop.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/state.hpp"
#include "platform/in-memory.hpp"
#include "tests/support/visible.hpp"

namespace testing_support {

// What stopStatus gives when the run did not stop.
inline constexpr int RETURNED = -1;

class QaldoTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Each row of a table of cases starts as the test did: the fixture torn down and set up again.
  void freshRow() {
    TearDown();
    SetUp();
  }

  // The global check on (control card column 3), with its run-wide definition and call files
  // open as the start-up opens them.
  void globalCheck();

  // Runs f and gives the exit status of the run's stop, or RETURNED when f returned.
  template <typename F> int stopStatus(F &&f) {
    try {
      std::forward<F>(f)();
    } catch (const platform::RunStop &s) {
      return s.status;
    }
    return RETURNED;
  }

  // The records written to "MESS.LST" so far, in order.
  std::vector<std::string> messages();
  // The records of a text unit that is open, from its start; the unit's position is kept.
  std::vector<std::string> textRecords(int unit);
  // The lines of a file of the store (one per newline).
  std::vector<std::string> storedLines(const std::string &name);

  platform::MemoryStore store;
  platform::CapturingConsole console;
  platform::FixedClock clock{{2026, 12, 26, 9, 5, 7, 42}};
};

} // namespace testing_support
