// The normaliser's fuzz corpus replayed: every input keeps the statement and the tables within
// their bounds.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/normaliser-input.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

namespace {
class NormaliserCorpus : public QaldoTest {};
} // namespace

TEST_F(NormaliserCorpus, EveryInputStaysInBounds) {
  // The path is built from __FILE__, so the source tree must still be in place when the test runs.
  const auto dir = std::filesystem::path(__FILE__).parent_path() / "../../fuzz/normaliser-corpus";
  // Stops here because directory_iterator throws on a missing directory.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int inputs = 0;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) {
    // Binary mode keeps each byte as stored, without newline translation.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(fuzzing::normaliseOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()),
                                           bytes.size()))
        << entry.path();
    ++inputs;
  }
  // Without this floor an emptied corpus would pass unnoticed.
  EXPECT_GE(inputs, 7);
}
