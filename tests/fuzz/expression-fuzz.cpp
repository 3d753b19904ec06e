// libFuzzer target: arbitrary statements through the expression scanner, the
// constant-expression evaluator, the reference builders and the FORMAT check.
#include "tests/fuzz/expression-harness.hpp"
#include "tests/fuzz/targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  return fuzzing::fuzzOne(fuzz_names::runOne, data, size);
}
