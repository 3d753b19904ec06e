// libFuzzer target: any bytes as the records of one statement, through the normaliser.
#include <cstdlib>

#include "platform/platform.hpp"
#include "tests/fuzz/normaliser-input.hpp"

namespace {
platform::MemoryStore store;
platform::CapturingConsole console;
platform::FixedClock fixedClock{{2026, 12, 26, 9, 5, 7, 0}};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  store.clear();
  platform::install(&store, &fixedClock, &console);
  if (!fuzzing::normaliseOneInput(data, size))
    std::abort();
  console.clear();
  return 0;
}
