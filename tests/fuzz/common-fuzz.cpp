// libFuzzer target: the declarations of a program unit through the COMMON, RECORD, EQUIVALENCE,
// STRUCTURE, UNION and MAP handlers and the type statements, then the unit's report with its
// COMMON section, and the COMMON length check.
#include "tests/fuzz/common-harness.hpp"
#include "tests/fuzz/targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  return fuzzing::fuzzOne(fuzz_common::runOne, data, size);
}
