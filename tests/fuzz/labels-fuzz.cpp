// libFuzzer target: a unit's statements through the dispatch, the handlers that refer to labels
// and the unit's report.
#include "tests/fuzz/labels-harness.hpp"
#include "tests/fuzz/targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  return fuzzing::fuzzOne(fuzz_labels::runOne, data, size);
}
