// libFuzzer target: arbitrary statements through the expression scanner, the constant-expression
// evaluator, the reference builders and the FORMAT check.
#include "tests/fuzz/expression-harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz_names::runOne(data, size);
  return 0;
}
