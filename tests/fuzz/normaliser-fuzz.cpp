// libFuzzer target: any bytes as the records of one statement, through the normaliser.
#include "tests/fuzz/normaliser-harness.hpp"
#include "tests/fuzz/targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  return fuzzing::fuzzOne(fuzz_normaliser::runOne, data, size);
}
