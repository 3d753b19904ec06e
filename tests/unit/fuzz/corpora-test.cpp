// Every fuzz target's committed corpus replayed: each input must run without a fault and keep
// the target's invariants.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/fuzz/calls-harness.hpp"
#include "tests/fuzz/common-harness.hpp"
#include "tests/fuzz/expression-harness.hpp"
#include "tests/fuzz/io-harness.hpp"
#include "tests/fuzz/labels-harness.hpp"
#include "tests/fuzz/normaliser-harness.hpp"
#include "tests/fuzz/reader-harness.hpp"
#include "tests/fuzz/run-harness.hpp"
#include "tests/fuzz/targets.hpp"

// Replays the stored inputs of the eight fuzz targets as an ordinary test, one folder per target,
// and passes the bytes of each file to runsClean. A new target needs a row in the table and a
// folder with at least one input.
TEST(FuzzCorpora, EveryInputOfEveryTargetRunsClean) {
  namespace fs = std::filesystem;
  const struct {
    const char *name;
    fuzzing::Target target;
  } targets[] = {{"calls", fuzz_calls::runOne},      {"common", fuzz_common::runOne},
                 {"expression", fuzz_names::runOne}, {"io", fuzz_io::runOne},
                 {"labels", fuzz_labels::runOne},    {"normaliser", fuzz_normaliser::runOne},
                 {"reader", fuzz_reader::runOne},    {"run", fuzz_run::runOne}};
  // Resolved from the path of this source file, so the working directory of the test does not
  // matter as long as that path is absolute.
  const fs::path root = fs::path(__FILE__).parent_path() / "../../fuzz/corpus";
  for (const auto &t : targets) {
    const fs::path dir = root / t.name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int inputs = 0;
    for (const auto &entry : fs::directory_iterator(dir)) {
      // Binary mode keeps line ends and control characters as stored.
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      EXPECT_TRUE(fuzzing::runsClean(t.target, reinterpret_cast<const std::uint8_t *>(bytes.data()),
                                     bytes.size()))
          << entry.path();
      ++inputs;
    }
    // Without this check an empty folder would pass with nothing run.
    EXPECT_GT(inputs, 0) << t.name << ": an empty corpus";
  }
  platform::forgetAll();
  platform::installDefaults();
}
