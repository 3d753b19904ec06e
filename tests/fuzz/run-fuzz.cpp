// libFuzzer target: a whole run, from the control cards through the reader, the dispatch, the
// reports, the global check and the PostScript conversion, with its files in memory.
#include "tests/fuzz/run-harness.hpp"
#include "tests/fuzz/targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  return fuzzing::fuzzOne(fuzz_run::runOne, data, size);
}
