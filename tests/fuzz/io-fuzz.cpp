// libFuzzer target: statements of the input-output family through the driver's dispatch, and the
// unit's report with its input-output units sections.
#include "tests/fuzz/io-harness.hpp"
#include "tests/fuzz/targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  return fuzzing::fuzzOne(fuzz_io::runOne, data, size);
}
