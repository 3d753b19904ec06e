// Work files that outgrow the memory of the work files and move to disk, and the scratch areas
// they and the sorts use: the same bytes read back, kept under their names, removed on delete.
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "platform/in-memory.hpp"
#include "platform/platform.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;
namespace pf = platform;

namespace {
class WorkFilesOnDisk : public QaldoTest {
protected:
  void SetUp() override {
    QaldoTest::SetUp();
    pf::sizes().page = 64;
    pf::sizes().pages = 2;
  }
  static std::string record(int n, int length) {
    std::string r(static_cast<std::size_t>(length), static_cast<char>('a' + n % 26));
    std::string digits = std::to_string(n);
    r.replace(0, digits.size(), digits);
    return r;
  }
};
} // namespace

TEST_F(WorkFilesOnDisk, ADirectFileThatMovesReadsKeepsAndDeletesAsInMemory) {
  // Records of 30 bytes, the work files' memory 100 bytes: the fourth record moves the file.
  // Record 9 is skipped and reads as NUL bytes; record 2 is written again on disk.
  pf::sizes().workMemory = 100;
  for (bool keep : {true, false}) {
    freshRow();
    pf::sizes().workMemory = 100;
    pf::sizes().page = 64;
    pf::sizes().pages = 2;
    ASSERT_EQ(pf::openDirect(3, "SUNP.XXX", 30), 0);
    std::string expected;
    for (int n = 1; n <= 12; ++n) {
      if (n == 9) {
        expected.append(30, '\0');
        continue;
      }
      pf::writeDirect(3, n, record(n, 30).data());
      expected += record(n, 30);
      EXPECT_EQ(!pf::inMemory(3), n >= 4) << "record " << n;
    }
    pf::writeDirect(3, 2, "SHORT", 5, '*');
    expected.replace(30, 30, "SHORT" + std::string(25, '*'));
    EXPECT_EQ(pf::recordCount(3), 12);
    std::string buf(30, '?');
    for (int n = 1; n <= 12; ++n) {
      ASSERT_EQ(pf::readDirect(3, n, buf.data()), 0);
      EXPECT_EQ(buf, expected.substr(static_cast<std::size_t>(n - 1) * 30, 30)) << "record " << n;
    }
    EXPECT_EQ(pf::readDirect(3, 13, buf.data()), -1);
    ASSERT_EQ(pf::readDirect(3, 5, buf.data(), 3), 0);
    EXPECT_EQ(buf.substr(0, 3), "5ff");
    EXPECT_EQ(store.listing(), "MESS.LST\n"); // nothing under a name of its own shows
    EXPECT_EQ(pf::close(3, !keep), 0);
    if (keep)
      EXPECT_EQ(store.get("SUNP.XXX"), expected);
    else
      EXPECT_FALSE(store.exists("SUNP.XXX"));
    EXPECT_EQ(store.listing(), keep ? "MESS.LST\nSUNP.XXX\n" : "MESS.LST\n");
  }
}

TEST_F(WorkFilesOnDisk, TheLargestWorkFileInMemoryMoves) {
  // 200 bytes for all work files: the call file grows past them while the occurrence file is
  // small, so the call file moves and the occurrence file stays; the occurrence file grows on
  // until it alone passes the memory, and moves too. Both read back what was written.
  pf::sizes().workMemory = 200;
  ASSERT_EQ(pf::openDirect(10, "CALL.XXX", 40), 0);
  ASSERT_EQ(pf::openDirect(7, "VNME.XXX", 10), 0);
  pf::writeDirect(7, 1, record(1, 10).data());
  for (int n = 1; n <= 4; ++n)
    pf::writeDirect(10, n, record(n, 40).data());
  EXPECT_TRUE(pf::inMemory(10)); // 170 bytes in all
  pf::writeDirect(10, 5, record(5, 40).data());
  EXPECT_FALSE(pf::inMemory(10)); // 210 would pass: the call file moved
  EXPECT_TRUE(pf::inMemory(7));
  for (int n = 2; n <= 19; ++n)
    pf::writeDirect(7, n, record(n, 10).data());
  EXPECT_TRUE(pf::inMemory(7));
  // The sum is looked at each time a file has grown by an eighth of the memory: by 250 bytes
  // the occurrence file has been found past it.
  for (int n = 20; n <= 25; ++n)
    pf::writeDirect(7, n, record(n, 10).data());
  EXPECT_FALSE(pf::inMemory(7));
  std::string buf(40, ' ');
  ASSERT_EQ(pf::readDirect(10, 5, buf.data()), 0);
  EXPECT_EQ(buf, record(5, 40));
  ASSERT_EQ(pf::readDirect(7, 20, buf.data()), 0);
  EXPECT_EQ(buf.substr(0, 10), record(20, 10));
}

TEST_F(WorkFilesOnDisk, RecordsTakenInPlaceBringAFileBackAndKeepItThere) {
  // The occurrence file moves, and comes back whole when its records are taken in place; it
  // then stays in memory past the work files' memory, which the call file gives way to.
  pf::sizes().workMemory = 100;
  ASSERT_EQ(pf::openDirect(7, "VNME.XXX", 30), 0);
  for (int n = 1; n <= 5; ++n)
    pf::writeDirect(7, n, record(n, 30).data());
  ASSERT_FALSE(pf::inMemory(7));
  const char *in = pf::records(7);
  ASSERT_NE(in, nullptr);
  EXPECT_TRUE(pf::inMemory(7));
  std::string all;
  for (int n = 1; n <= 5; ++n)
    all += record(n, 30);
  EXPECT_EQ(std::string(in, all.size()), all);
  ASSERT_EQ(pf::openDirect(10, "CALL.XXX", 30), 0);
  for (int n = 1; n <= 5; ++n) {
    pf::writeDirect(7, 5 + n, record(5 + n, 30).data());
    pf::writeDirect(10, n, record(n, 30).data());
  }
  EXPECT_TRUE(pf::inMemory(7));
  EXPECT_FALSE(pf::inMemory(10));
  EXPECT_EQ(store.listing(), "MESS.LST\n");
}

TEST_F(WorkFilesOnDisk, ATextFileMovesOnlyWhileItIsWritten) {
  // A record read from the message file stays valid while a direct-access file grows past the
  // work files' memory: the direct-access file moves, though the message file is larger.
  pf::sizes().workMemory = 100;
  for (int n = 1; n <= 4; ++n)
    ASSERT_EQ(pf::writeText(0, " MESSAGE LINE " + std::to_string(n)), 0);
  pf::rewind(0);
  std::string_view rec;
  ASSERT_EQ(pf::readText(0, rec), 0);
  ASSERT_EQ(pf::openDirect(4, "SNUM.XXX", 8), 0);
  for (int n = 1; n <= 8; ++n)
    pf::writeDirect(4, n, record(n, 8).data());
  EXPECT_FALSE(pf::inMemory(4));
  EXPECT_EQ(rec, " MESSAGE LINE 1");
  ASSERT_EQ(pf::readText(0, rec), 0);
  EXPECT_EQ(rec, " MESSAGE LINE 2");
}

TEST_F(WorkFilesOnDisk, ATextFileThatMovesReadsCutsKeepsAndDeletes) {
  // The message file passes 50 bytes with its fourth line and goes on as a stream: written,
  // read from its start, cut after its second line by a write there, kept or deleted.
  for (bool keep : {true, false}) {
    freshRow();
    pf::sizes().workMemory = 50;
    pf::sizes().window = 16;
    std::vector<std::string> lines;
    for (int n = 1; n <= 9; ++n) {
      lines.push_back(" MESSAGE LINE " + std::to_string(n));
      ASSERT_EQ(pf::writeText(0, lines.back()), 0);
    }
    EXPECT_EQ(messages(), lines);
    pf::rewind(0);
    std::string_view rec;
    ASSERT_EQ(pf::readText(0, rec), 0);
    ASSERT_EQ(pf::readText(0, rec), 0);
    ASSERT_EQ(pf::writeText(0, " LAST"), 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{lines[0], lines[1], " LAST"}));
    pf::rewind(0);
    ASSERT_EQ(pf::readText(0, rec), 0);
    pf::endfile(0);
    EXPECT_EQ(messages(), (std::vector<std::string>{lines[0]}));
    EXPECT_EQ(pf::close(0, !keep), 0);
    if (keep)
      EXPECT_EQ(store.get("MESS.LST"), lines[0] + "\n");
    else
      EXPECT_FALSE(store.exists("MESS.LST"));
  }
}

TEST_F(WorkFilesOnDisk, AScratchAreaHoldsWhatWasWrittenInMemoryAndOnDisk) {
  // The same writes, in memory throughout and with the area on disk after 100 bytes through a
  // cache of two 64-byte pages: every read gives the bytes written, NUL where none were.
  for (std::size_t memory : {std::size_t{1} << 20, std::size_t{100}, std::size_t{0}}) {
    pf::Scratch area("SORT.TMP", memory);
    std::string expected;
    std::mt19937 random(7);
    for (int step = 0; step < 400; ++step) {
      std::size_t at = random() % 900, n = 1 + random() % 150;
      if (step % 3 == 0) {
        std::string bytes(n, static_cast<char>('A' + step % 26));
        area.write(at, bytes.data(), n);
        if (expected.size() < at + n)
          expected.resize(at + n, '\0');
        expected.replace(at, n, bytes);
      } else {
        std::string got(n, '?');
        area.read(at, got.data(), n);
        std::string want = at < expected.size() ? expected.substr(at, n) : "";
        want.resize(n, '\0');
        ASSERT_EQ(got, want) << "memory " << memory << ", step " << step;
      }
    }
    EXPECT_EQ(area.size(), expected.size());
    EXPECT_EQ(area.inMemory() != nullptr, memory > expected.size());
    EXPECT_EQ(store.listing(), "MESS.LST\n");
    EXPECT_TRUE(area.keep());
    EXPECT_EQ(store.get("SORT.TMP"), expected) << "memory " << memory;
    store.remove("SORT.TMP");
  }
}

TEST_F(WorkFilesOnDisk, AScratchAreaWhoseDiskFailsEndsTheRunAsExhaustedMemory) {
  store.failWritesAfter(100);
  pf::Scratch area("SORT.TMP", 0);
  std::string bytes(64, 'x');
  EXPECT_THROW(
      {
        for (int k = 0; k < 10; ++k)
          area.write(static_cast<std::uint64_t>(k) * 64, bytes.data(), bytes.size());
      },
      std::bad_alloc);
}
