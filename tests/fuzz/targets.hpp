// What every fuzz target shares: a target takes one input and returns false when the code under
// test broke one of the target's invariants; a failed internal check or an exhausted allocation
// ends the input as a fault. The libFuzzer entry points and the unit test that replays the
// committed corpora (tests/fuzz/corpus/<target>/) run the targets the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/platform.hpp"

namespace fuzzing {

using Target = bool (*)(const std::uint8_t *data, std::size_t size);

// True when the target ran the input without a fault and kept its invariants.
inline bool runsClean(Target target, const std::uint8_t *data, std::size_t size) {
  try {
    return target(data, size);
  } catch (const platform::RunStop &s) {
    return !s.fault;
  }
}

// The libFuzzer entry: a fault or a broken invariant aborts, so that the fuzzer keeps the input.
inline int fuzzOne(Target target, const std::uint8_t *data, std::size_t size) {
  if (!runsClean(target, data, size))
    std::abort();
  return 0;
}

} // namespace fuzzing
