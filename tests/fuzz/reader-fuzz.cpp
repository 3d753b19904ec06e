// libFuzzer target: any bytes as a source file, through the record and statement readers and
// the listing.
#include "tests/fuzz/reader-harness.hpp"
#include "tests/fuzz/targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  return fuzzing::fuzzOne(fuzz_reader::runOne, data, size);
}
