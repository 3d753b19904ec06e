// libFuzzer target: arbitrary argument lists through the CALL, ENTRY, EXTERNAL and INTRINSIC
// handlers with the cross-unit check on, then the check of definitions against calls.
#include "tests/fuzz/calls-harness.hpp"
#include "tests/fuzz/targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  return fuzzing::fuzzOne(fuzz_calls::runOne, data, size);
}
