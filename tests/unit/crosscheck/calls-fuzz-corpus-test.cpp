// Replays the committed corpus of the calls fuzz target: every input must run through without an
// internal check failing.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/fuzz/calls-harness.hpp"

TEST(CallsFuzzCorpus, EveryInputRunsThrough) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(__FILE__).parent_path() / "../../fuzz/corpus/calls";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int inputs = 0;
  for (const auto &entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzz_calls::runOne(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    ++inputs;
  }
  EXPECT_GE(inputs, 10);
  platform::forgetAll();
  platform::installDefaults();
}
