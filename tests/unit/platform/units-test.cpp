// The unit layer over the memory store: text and direct-access files, positioning, the stop.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/units.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;
namespace pf = platform;

class Units : public QaldoTest {};

TEST_F(Units, TextReadsDropOneCarriageReturnAndPadTheBuffer) {
  store.put("A.FOR", "LINE1\r\n  X\r\r\nLAST");
  ASSERT_EQ(pf::openText(5, "A.FOR", pf::Status::Old), 0);
  Chars<8> buf;
  ASSERT_EQ(pf::readText(5, buf), 0);
  EXPECT_EQ(std::string(buf.view()), "LINE1   ");
  std::string_view rec;
  ASSERT_EQ(pf::readText(5, rec), 0);
  EXPECT_EQ(rec, "  X\r");
  ASSERT_EQ(pf::readText(5, rec), 0);
  EXPECT_EQ(rec, "LAST");
  buf.assign("KEEP");
  EXPECT_EQ(pf::readText(5, buf), -1);
  EXPECT_EQ(std::string(buf.view()), "KEEP    ");
}

TEST_F(Units, BackspaceAfterEndOfFileStaysAtTheEnd) {
  store.put("S", "ONE\nTWO\n");
  ASSERT_EQ(pf::openText(5, "S", pf::Status::Old), 0);
  std::string_view rec;
  pf::readText(5, rec);
  pf::readText(5, rec);
  EXPECT_EQ(pf::readText(5, rec), -1);
  pf::backspace(5);
  EXPECT_EQ(pf::readText(5, rec), -1);
  pf::backspace(5);
  pf::backspace(5);
  ASSERT_EQ(pf::readText(5, rec), 0);
  EXPECT_EQ(rec, "TWO");
}

TEST_F(Units, WriteAfterRewindTruncatesAndEndfileCutsTheRest) {
  ASSERT_EQ(pf::openText(6, "L.PRT", pf::Status::New), 0);
  EXPECT_TRUE(pf::exists("L.PRT"));
  pf::writeText(6, "a");
  pf::writeText(6, "b");
  pf::writeText(6, "c");
  pf::rewind(6);
  std::string_view rec;
  pf::readText(6, rec);
  pf::endfile(6);
  pf::rewind(6);
  EXPECT_EQ(textRecords(6), (std::vector<std::string>{"a"}));
  pf::rewind(6);
  pf::writeText(6, "x");
  EXPECT_EQ(pf::close(6, false), 0);
  EXPECT_EQ(store.get("L.PRT"), "x\n");
}

TEST_F(Units, OpenStatusRules) {
  store.put("OLD", "");
  store.makeDirectory("DIR");
  EXPECT_NE(pf::openText(5, "MISSING", pf::Status::Old), 0);
  EXPECT_NE(pf::openText(5, "OLD", pf::Status::New), 0);
  EXPECT_NE(pf::openText(5, "DIR", pf::Status::Old), 0);
  EXPECT_NE(pf::openText(5, "", pf::Status::Unknown), 0);
  EXPECT_EQ(pf::openText(5, "OLD", pf::Status::Unknown), 0);
  EXPECT_FALSE(pf::isOpen(4));
  EXPECT_EQ(pf::close(4, true), 0);
}

TEST_F(Units, DirectRecordsReadPastTheEndLeaveTheBuffer) {
  ASSERT_EQ(pf::openDirect(UNIT::SNUM, "SNUM.XXX", 8), 0);
  EXPECT_TRUE(pf::exists("SNUM.XXX"));
  pf::writeDirect(UNIT::SNUM, 1, "AAAABBBB");
  pf::writeDirect(UNIT::SNUM, 3, "CCCCDDDD");
  EXPECT_EQ(pf::recordCount(UNIT::SNUM), 3);
  char buf[8];
  std::memcpy(buf, "........", 8);
  EXPECT_EQ(pf::readDirect(UNIT::SNUM, 4, buf), -1);
  EXPECT_EQ(std::string(buf, 8), "........");
  ASSERT_EQ(pf::readDirect(UNIT::SNUM, 3, buf), 0);
  EXPECT_EQ(std::string(buf, 8), "CCCCDDDD");
  pf::writeDirect(UNIT::SNUM, 1, "EEEEFFFF");
  ASSERT_EQ(pf::readDirect(UNIT::SNUM, 1, buf), 0);
  EXPECT_EQ(std::string(buf, 8), "EEEEFFFF");
  pf::close(UNIT::SNUM, true);
  EXPECT_FALSE(store.exists("SNUM.XXX"));
}

TEST_F(Units, DirectRecordWrittenInPartIsFilledToItsLength) {
  // A new record past the end, one rewritten in place, the whole record given and none of it;
  // a length outside the record writes nothing.
  ASSERT_EQ(pf::openDirect(UNIT::SNUM, "SNUM.XXX", 8), 0);
  pf::writeDirect(UNIT::SNUM, 2, "ABCxxxxx", 3, ' ');
  pf::writeDirect(UNIT::SNUM, 3, "12345678", 8, '-');
  pf::writeDirect(UNIT::SNUM, 4, "zzzzzzzz", 0, '*');
  pf::writeDirect(UNIT::SNUM, 3, "QRxxxxxx", 2, '.');
  pf::writeDirect(UNIT::SNUM, 1, "LONGLONGX", 9, ' ');
  pf::writeDirect(UNIT::SNUM, 1, "NEGATIVE", -1, ' ');
  EXPECT_EQ(pf::recordCount(UNIT::SNUM), 4);
  char buf[8];
  struct {
    int record;
    const char *bytes;
  } cases[] = {{1, "\0\0\0\0\0\0\0\0"}, {2, "ABC     "}, {3, "QR......"}, {4, "********"}};
  for (auto &c : cases) {
    ASSERT_EQ(pf::readDirect(UNIT::SNUM, c.record, buf), 0);
    EXPECT_EQ(std::string(buf, 8), std::string(c.bytes, 8)) << c.record;
  }
  pf::close(UNIT::SNUM, true);
}

TEST_F(Units, DirectRecordReadInPartLeavesTheRestOfTheBuffer) {
  ASSERT_EQ(pf::openDirect(UNIT::SNUM, "SNUM.XXX", 8), 0);
  pf::writeDirect(UNIT::SNUM, 1, "ABCDEFGH");
  struct {
    int record, length, status;
    const char *after;
  } cases[] = {{1, 3, 0, "ABC....."}, {1, 8, 0, "ABCDEFGH"}, {1, 0, 0, "........"},
               {2, 3, -1, "........"}, {0, 3, -1, "........"}, {1, 9, 9, "........"},
               {1, -1, 9, "........"}};
  for (auto &c : cases) {
    char buf[8];
    std::memcpy(buf, "........", 8);
    EXPECT_EQ(pf::readDirect(UNIT::SNUM, c.record, buf, c.length), c.status) << c.length;
    EXPECT_EQ(std::string(buf, 8), c.after) << c.record << " " << c.length;
  }
  pf::close(UNIT::SNUM, true);
}

TEST_F(Units, StopClosesEveryUnitWithKeepAndReportsStatus) {
  ASSERT_EQ(pf::openText(6, "OUT", pf::Status::New), 0);
  pf::writeText(6, "kept");
  try {
    pf::stop("SOMETHING FAILED");
    FAIL();
  } catch (const pf::RunStop &s) {
    EXPECT_EQ(s.status, 1);
  }
  EXPECT_EQ(store.get("OUT"), "kept\n");
  EXPECT_FALSE(pf::isOpen(6));
  try {
    pf::stop(pf::NORMAL_STOP);
  } catch (const pf::RunStop &s) {
    EXPECT_EQ(s.status, 0);
  }
  EXPECT_EQ(console.text(), "SOMETHING FAILED\nQALDO ENDED NORMALLY\n");
}

TEST_F(Units, NewFilesReachTheStoreOnlyWhenKept) {
  ASSERT_EQ(pf::openDirect(UNIT::VNME, "VNME.XXX", 52), 0);
  ASSERT_EQ(pf::openText(6, "EMPTY.LST", pf::Status::New), 0);
  EXPECT_FALSE(store.exists("VNME.XXX"));
  EXPECT_TRUE(pf::exists("VNME.XXX"));
  EXPECT_NE(pf::openText(8, "EMPTY.LST", pf::Status::New), 0) << "an open file exists";
  pf::close(UNIT::VNME, true);
  EXPECT_FALSE(pf::exists("VNME.XXX"));
  EXPECT_FALSE(store.exists("VNME.XXX"));
  pf::close(6, false); // kept though nothing was written
  EXPECT_TRUE(store.exists("EMPTY.LST"));
  EXPECT_EQ(store.get("EMPTY.LST"), "");
  // Deleting an open file by name closes its unit.
  ASSERT_EQ(pf::openText(6, "GONE.LST", pf::Status::New), 0);
  EXPECT_TRUE(pf::removeFile("GONE.LST"));
  EXPECT_FALSE(pf::isOpen(6));
  EXPECT_FALSE(pf::exists("GONE.LST"));
}

TEST_F(Units, DeletedNamesStayAbsentUntilTheRunKeepsAFileOfThatName) {
  char rec[4] = {'A', 'B', 'C', 'D'}, buf[4] = {};
  // A file from an earlier run, deleted by name.
  store.put("OLD.XXX", "WXYZ");
  EXPECT_TRUE(pf::exists("OLD.XXX"));
  EXPECT_TRUE(pf::removeFile("OLD.XXX"));
  EXPECT_FALSE(pf::exists("OLD.XXX"));
  EXPECT_FALSE(pf::isFile("OLD.XXX"));
  EXPECT_EQ(pf::openText(6, "OLD.XXX", pf::Status::Old), 4);
  ASSERT_EQ(pf::openDirect(7, "OLD.XXX", 4), 0);
  EXPECT_EQ(pf::recordCount(7), 0) << "created anew, not the deleted content";
  pf::writeDirect(7, 1, rec);
  EXPECT_EQ(pf::close(7, false), 0);
  EXPECT_EQ(store.get("OLD.XXX"), "ABCD");
  EXPECT_TRUE(pf::exists("OLD.XXX"));
  ASSERT_EQ(pf::openDirect(7, "OLD.XXX", 4), 0);
  ASSERT_EQ(pf::readDirect(7, 1, buf), 0);
  EXPECT_EQ(std::string(buf, 4), "ABCD");
  // A work file created and deleted within the run, then kept under the same name.
  ASSERT_EQ(pf::openText(8, "W.LST", pf::Status::New), 0);
  pf::close(8, true);
  EXPECT_FALSE(pf::exists("W.LST"));
  ASSERT_EQ(pf::openText(8, "W.LST", pf::Status::New), 0) << "absent, so it can be new again";
  pf::writeText(8, "kept");
  pf::close(8, false);
  EXPECT_TRUE(pf::isFile("W.LST"));
  EXPECT_EQ(pf::openText(8, "W.LST", pf::Status::New), 5) << "kept, so it exists";
  // An open file deleted by name.
  ASSERT_EQ(pf::openText(9, "V.LST", pf::Status::New), 0);
  EXPECT_TRUE(pf::removeFile("V.LST"));
  EXPECT_FALSE(pf::exists("V.LST"));
  ASSERT_EQ(pf::openText(9, "V.LST", pf::Status::Unknown), 0);
  pf::writeText(9, "again");
  pf::close(9, false);
  EXPECT_EQ(store.get("V.LST"), "again\n");
}

TEST_F(Units, LargeFilesKeepEveryRecordThroughTheirGrowth) {
  // Six megabytes each, so that the buffers move to larger pages more than once.
  auto text = [](int k) { return "RECORD " + std::to_string(k) + std::string(50, 'x'); };
  ASSERT_EQ(pf::openText(6, "BIG.LST", pf::Status::New), 0);
  for (int k = 1; k <= 100000; ++k)
    pf::writeText(6, text(k));
  pf::rewind(6);
  std::string_view rec;
  int same = 0, k = 0;
  while (pf::readText(6, rec) == 0)
    same += rec == text(++k);
  EXPECT_EQ(same, 100000);
  EXPECT_EQ(pf::close(6, false), 0);
  // "RECORD ", fifty x and the newline are 58 bytes a record; the numbers 1 to 100000 have
  // 488895 digits.
  EXPECT_EQ(store.get("BIG.LST").size(), 100000u * 58 + 488895u);

  constexpr int LEN = 1532;
  ASSERT_EQ(pf::openDirect(7, "BIG.XXX", LEN), 0);
  std::string r(LEN, ' '), back(LEN, '\0');
  for (int n = 1; n <= 4000; ++n) {
    r.replace(0, 8, std::to_string(10000000 + n));
    pf::writeDirect(7, n, r.data());
  }
  EXPECT_EQ(pf::recordCount(7), 4000);
  int right = 0;
  for (int n = 1; n <= 4000; ++n)
    right += pf::readDirect(7, n, back.data()) == 0 && back.substr(0, 8) == std::to_string(10000000 + n);
  EXPECT_EQ(right, 4000);
}

// Files on disk are read whole whatever their size: empty, shorter and longer than one read,
// and exactly at the sizes where a read fills its room.
TEST(DiskFiles, TextFilesAreReadWhole) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qaldo-disk-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  platform::installDefaults();
  for (std::size_t lines : {0, 1, 7, 8191, 8192, 8193, 30000}) {
    // Eight bytes a line: "Lnnnnnn\n"; 8192 lines fill 65536 bytes.
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
      std::string n = std::to_string(i);
      text += "L" + std::string(6 - n.size(), '0') + n + "\n";
    }
    const std::string name = (folder / ("F" + std::to_string(lines))).string();
    std::ofstream(name, std::ios::binary) << text;
    ASSERT_EQ(pf::openText(5, name, pf::Status::Old), 0) << lines;
    std::size_t read = 0;
    std::string_view rec;
    bool inOrder = true;
    while (pf::readText(5, rec) == 0) {
      inOrder = inOrder && rec == std::string_view(text).substr(read * 8, 7);
      ++read;
    }
    EXPECT_EQ(read, lines);
    EXPECT_TRUE(inOrder) << lines;
    pf::close(5, false);
  }
  std::filesystem::remove_all(folder);
}
