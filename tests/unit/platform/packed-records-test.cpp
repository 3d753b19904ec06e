// Direct-access work files of long records held packed: every read gives the bytes a file of
// whole records gives, through rewrites, skipped records, records taken in place, a move to
// disk and a keep.
#include <random>
#include <string>
#include <vector>

#include "platform/in-memory.hpp"
#include "platform/platform.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;
namespace pf = platform;

namespace {
class PackedRecords : public QaldoTest {};

// The model: the records held whole, one string each; a record skipped is NUL bytes.
struct WholeRecords {
  std::size_t length;
  std::vector<std::string> records;
  void write(int n, const std::string &given, char fill) {
    auto k = static_cast<std::size_t>(n);
    if (records.size() < k)
      records.resize(k, std::string(length, '\0'));
    std::string &r = records[k - 1];
    r = given;
    r.resize(length, fill);
  }
  std::string all() const {
    std::string out;
    for (const std::string &r : records)
      out += r;
    return out;
  }
};

// Record text drawn so that its tail is often blank or the fill, and sometimes ends in bytes
// that only look like a fill (a blank before a NUL, a NUL before a blank).
std::string drawnText(std::mt19937 &random, std::size_t most) {
  std::size_t n = random() % (most + 1);
  std::string t(n, ' ');
  for (char &c : t) {
    const auto pick = random() % 10;
    c = pick < 4 ? ' ' : pick == 4 ? '\0' : pick == 5 ? '*' : static_cast<char>('A' + pick);
  }
  if (n > 0 && random() % 3 == 0)
    t.back() = random() % 2 ? ' ' : '\0';
  return t;
}
} // namespace

TEST_F(PackedRecords, EveryReadGivesWhatWholeRecordsGive) {
  // Records of 1100 bytes, written whole or short with a fill of blanks, "*" or NUL bytes, over
  // records 1..40 in any order (so that records are skipped and written again, longer and
  // shorter than before), read whole, in part and past the end. Rows: the file stays in memory
  // packed; its records are taken in place halfway (it is held whole from then on); it moves to
  // disk halfway. Each row ends with a keep that stores exactly the records held whole.
  constexpr int LENGTH = 1100;
  enum class Halfway { Nothing, TakenInPlace, MovesToDisk };
  const char fills[] = {' ', '*', '\0'};
  for (Halfway halfway : {Halfway::Nothing, Halfway::TakenInPlace, Halfway::MovesToDisk})
    for (unsigned seed = 1; seed <= 6; ++seed) {
      freshRow();
      pf::sizes().workMemory = std::size_t{1} << 20;
      std::mt19937 random(seed);
      ASSERT_EQ(pf::openDirect(10, "CALL.XXX", LENGTH), 0);
      EXPECT_TRUE(pf::heldPacked(10));
      WholeRecords model{LENGTH, {}};
      std::string buf(LENGTH, '?');
      for (int step = 1; step <= 600; ++step) {
        if (step == 300 && halfway == Halfway::TakenInPlace) {
          const char *in = pf::records(10);
          ASSERT_NE(in, nullptr);
          EXPECT_EQ(std::string(in, model.records.size() * LENGTH), model.all()) << seed;
          EXPECT_FALSE(pf::heldPacked(10));
        }
        if (step == 300 && halfway == Halfway::MovesToDisk) {
          // The memory of one record: the file moves once it has grown on by a step.
          pf::sizes().workMemory = LENGTH;
          for (int k = 0; k < 100 && pf::inMemory(10); ++k) {
            const int next = static_cast<int>(model.records.size()) + 1;
            pf::writeDirect(10, next, "MOVES", 5, ' ');
            model.write(next, "MOVES", ' ');
          }
          EXPECT_FALSE(pf::inMemory(10));
          EXPECT_FALSE(pf::heldPacked(10));
        }
        const int n = static_cast<int>(random() % 40) + 1;
        switch (random() % 4) {
        case 0: { // whole, its tail drawn
          std::string r = drawnText(random, LENGTH);
          r.resize(LENGTH, ' ');
          pf::writeDirect(10, n, r.data());
          model.write(n, r, ' ');
          break;
        }
        case 1: { // short, with a fill
          std::string r = drawnText(random, LENGTH);
          const char fill = fills[random() % 3];
          pf::writeDirect(10, n, r.data(), static_cast<int>(r.size()), fill);
          model.write(n, r, fill);
          break;
        }
        case 2: { // whole
          buf.assign(LENGTH, '?');
          const int got = pf::readDirect(10, n, buf.data());
          if (static_cast<std::size_t>(n) > model.records.size()) {
            EXPECT_EQ(got, -1) << "record " << n;
            EXPECT_EQ(buf, std::string(LENGTH, '?')) << "record " << n << " touched";
          } else {
            ASSERT_EQ(got, 0) << "record " << n;
            EXPECT_EQ(buf, model.records[static_cast<std::size_t>(n - 1)]) << "record " << n;
          }
          break;
        }
        default: { // its first bytes, the rest of the buffer untouched
          buf.assign(LENGTH, '?');
          const auto part = static_cast<std::size_t>(random() % (LENGTH + 1));
          const int got = pf::readDirect(10, n, buf.data(), static_cast<int>(part));
          if (static_cast<std::size_t>(n) > model.records.size()) {
            EXPECT_EQ(got, -1) << "record " << n;
          } else {
            ASSERT_EQ(got, 0) << "record " << n;
            std::string want = model.records[static_cast<std::size_t>(n - 1)].substr(0, part);
            want.resize(LENGTH, '?');
            EXPECT_EQ(buf, want) << "record " << n << ", " << part << " bytes";
          }
          break;
        }
        }
        ASSERT_EQ(pf::recordCount(10), static_cast<int>(model.records.size())) << step;
      }
      EXPECT_EQ(pf::close(10, false), 0);
      EXPECT_EQ(store.get("CALL.XXX"), model.all()) << "seed " << seed;
    }
}

TEST_F(PackedRecords, OnlyTheRunsOwnFilesOfLongRecordsArePacked) {
  // A file the run creates with records of a kilobyte or more is packed; one of shorter records,
  // or one that was there before the run, holds its records whole.
  store.put("OLD.XXX", std::string(2048, 'x'));
  struct Case {
    const char *name;
    int length;
    bool packed;
  } cases[] = {
      {"NEW.XXX", 1024, true},
      {"NEW.XXX", 1023, false},
      {"NEW.XXX", 52, false},
      {"OLD.XXX", 1024, false},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(pf::openDirect(4, c.name, c.length), 0);
    EXPECT_EQ(pf::heldPacked(4), c.packed) << c.name << " " << c.length;
    EXPECT_TRUE(pf::inMemory(4));
    pf::close(4, std::string(c.name) == "NEW.XXX");
  }
}

TEST_F(PackedRecords, RewritesInPlaceNeverOutgrowTheRecordsHeldWhole) {
  // One record of 1024 bytes written again and again, each time longer than before: its
  // stored bytes would grow without end; the file is held whole once they pass its records.
  ASSERT_EQ(pf::openDirect(4, "NEW.XXX", 1024), 0);
  for (int k = 1; k <= 1024; ++k) {
    std::string r(static_cast<std::size_t>(k), 'r');
    pf::writeDirect(4, 1, r.data(), k, ' ');
  }
  EXPECT_FALSE(pf::heldPacked(4));
  std::string buf(1024, '?');
  ASSERT_EQ(pf::readDirect(4, 1, buf.data()), 0);
  EXPECT_EQ(buf, std::string(1024, 'r'));
  EXPECT_EQ(pf::recordCount(4), 1);
}
