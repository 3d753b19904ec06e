// The unit layer over the memory store and the disk: text and direct-access files, positioning,
// inputs read whole or through a window, outputs under a name of their own, the stop and the
// end of a run by a fault.
#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/units.hpp"
#include "driver/driver.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/scratch-folder.hpp"

using testing_support::QaldoTest;
namespace pf = platform;

class Units : public QaldoTest {};

TEST_F(Units, TextReadsDropOneCarriageReturnAndPadTheBuffer) {
  store.put("A.FOR", "LINE1\r\n  X\r\r\nLAST");
  ASSERT_EQ(pf::openText(5, "A.FOR", pf::Status::Old), 0);
  Chars<8> buf;
  ASSERT_EQ(pf::readText(5, buf.all()), 0);
  EXPECT_EQ(std::string(buf.view()), "LINE1   ");
  std::string_view rec;
  ASSERT_EQ(pf::readText(5, rec), 0);
  EXPECT_EQ(rec, "  X\r");
  ASSERT_EQ(pf::readText(5, rec), 0);
  EXPECT_EQ(rec, "LAST");
  buf.assign("KEEP");
  EXPECT_EQ(pf::readText(5, buf.all()), -1);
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
  } cases[] = {{1, 3, 0, "ABC....."},  {1, 8, 0, "ABCDEFGH"},  {1, 0, 0, "........"},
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
  // Six megabytes each, so that the buffers grow many times.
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
    right +=
        pf::readDirect(7, n, back.data()) == 0 && back.substr(0, 8) == std::to_string(10000000 + n);
  EXPECT_EQ(right, 4000);
}

// Inputs larger than the largest one read whole are read through a window: records across the
// window's edges, a record longer than the window cut to it, a last record without its line end,
// and backspaces and returns to a position across the window.
TEST_F(Units, LargeInputsAreReadThroughAWindow) {
  pf::sizes().window = 16;
  pf::sizes().wholeLimit = 0;
  store.put("S", "ONE\r\nTWELVE-CHARS\n" + std::string(40, 'L') + "\nAFTER\nLAST");
  ASSERT_EQ(pf::openText(5, "S", pf::Status::Old), 0);
  std::string_view rec;
  std::vector<std::string> got;
  std::vector<std::uint64_t> at;
  for (at.push_back(pf::position(5)); pf::readText(5, rec) == 0; at.push_back(pf::position(5)))
    got.emplace_back(rec);
  EXPECT_EQ(got, (std::vector<std::string>{"ONE", "TWELVE-CHARS", std::string(16, 'L'), "AFTER",
                                           "LAST"}));
  // The positions are the offsets of the records.
  EXPECT_EQ(at, (std::vector<std::uint64_t>{0, 5, 18, 59, 65, 69}));
  pf::backspace(5); // over the end of the file
  pf::backspace(5);
  ASSERT_EQ(pf::readText(5, rec), 0);
  EXPECT_EQ(rec, "LAST");
  for (int i = 0; i < 3; ++i)
    pf::backspace(5);
  ASSERT_EQ(pf::readText(5, rec), 0);
  EXPECT_EQ(rec, std::string(16, 'L'));
  pf::reposition(5, at[1]);
  ASSERT_EQ(pf::readText(5, rec), 0);
  EXPECT_EQ(rec, "TWELVE-CHARS");
  EXPECT_NE(pf::writeText(5, "X"), 0) << "an input read through a window is read only";
}

// An output reaches its name only when it is kept: until then a file of that name stays as it
// was, and a dropped output leaves the name untouched. A folder or a device at the name is no
// output; a stop gives an output its name.
TEST_F(Units, OutputsAreGivenTheirNameWhenKept) {
  pf::sizes().window = 8; // the records go out in several writes
  store.put("L.PRT", "OLD\n");
  ASSERT_EQ(pf::createOutput(6, "L.PRT"), 0);
  for (const char *r : {"first", "second", "third"})
    EXPECT_EQ(pf::writeText(6, r), 0);
  EXPECT_EQ(store.get("L.PRT"), "OLD\n");
  EXPECT_EQ(textRecords(6), (std::vector<std::string>{"first", "second", "third"}));
  pf::rewind(6);
  std::string_view rec;
  pf::readText(6, rec);
  pf::endfile(6);
  EXPECT_EQ(textRecords(6), std::vector<std::string>{"first"});
  pf::writeText(6, "again");
  EXPECT_EQ(pf::flush(6), 0);
  EXPECT_EQ(pf::close(6, false), 0);
  EXPECT_EQ(store.get("L.PRT"), "first\nagain\n");

  ASSERT_EQ(pf::createOutput(6, "L.PRT"), 0);
  pf::writeText(6, "dropped");
  EXPECT_EQ(pf::close(6, true), 0);
  EXPECT_EQ(store.get("L.PRT"), "first\nagain\n");

  store.makeDirectory("DIR");
  store.makeDevice("NODE");
  EXPECT_EQ(pf::createOutput(6, "DIR"), 3);
  EXPECT_EQ(pf::createOutput(6, "NODE"), 3);

  ASSERT_EQ(pf::createOutput(7, "S.PS"), 0);
  pf::writeText(7, "kept");
  EXPECT_THROW(pf::stop("STOPPED"), pf::RunStop);
  EXPECT_EQ(store.get("S.PS"), "kept\n");
}

// A write that fails (a full disk) is remembered: the output is never given its name, and its
// flush and close report it; a stop names every file it cannot keep and ends with status 1, a
// normal stop without its text.
TEST_F(Units, AnOutputThatCannotBeWrittenIsNotGivenItsName) {
  pf::sizes().window = 8;
  store.put("L.PRT", "OLD\n");
  store.failWritesAfter(10);
  ASSERT_EQ(pf::createOutput(6, "L.PRT"), 0);
  int failed = 0;
  for (int i = 0; i < 4; ++i)
    failed += pf::writeText(6, "RECORD") != 0;
  EXPECT_EQ(failed, 2) << "the third record found no room for the second";
  EXPECT_NE(pf::flush(6), 0);
  EXPECT_NE(pf::close(6, false), 0);
  EXPECT_EQ(store.get("L.PRT"), "OLD\n");

  ASSERT_EQ(pf::createOutput(6, "M.PRT"), 0);
  pf::writeText(6, "TOO MUCH");
  try {
    pf::stop(pf::NORMAL_STOP);
    FAIL();
  } catch (const pf::RunStop &s) {
    EXPECT_EQ(s.status, 1);
  }
  EXPECT_EQ(console.text(), " CANNOT WRITE FILE M.PRT\n");
  EXPECT_FALSE(store.exists("M.PRT"));
}

// No input is ever one of the run's outputs: a name reserved as an output, however it is spelt,
// cannot be opened to be read, and the output open under it is dropped, so that a stop does not
// give it the name.
TEST_F(Units, NoInputIsAnOutput) {
  store.put("L.PRT", "INPUT\n");
  store.put("A.INC", "X\n");
  pf::reserveOutput("L.PRT");
  ASSERT_EQ(pf::createOutput(6, "L.PRT"), 0);
  pf::writeText(6, "listing");
  EXPECT_EQ(pf::openText(14, "./L.PRT", pf::Status::Old), pf::IS_AN_OUTPUT);
  EXPECT_FALSE(pf::isOpen(6));
  EXPECT_EQ(pf::openText(15, "A.INC", pf::Status::Old), 0);
  EXPECT_THROW(pf::stop("STOPPED"), pf::RunStop);
  EXPECT_EQ(store.get("L.PRT"), "INPUT\n");
}

// Small inputs are read once: kept when they are closed, they serve the next open of their name
// while the inputs kept stay within their budget; others are read again, and a deleted one is
// gone.
TEST_F(Units, SmallInputsAreReadOnce) {
  pf::sizes().keepBudget = 150;
  store.put("A", std::string(100, 'a'));
  store.put("B", std::string(100, 'b'));
  EXPECT_TRUE(pf::isFile("A"));
  std::string_view rec;
  for (const char *name : {"A", "A", "A", "B", "B"}) {
    ASSERT_EQ(pf::openText(5, name, pf::Status::Old), 0) << name;
    ASSERT_EQ(pf::readText(5, rec), 0) << name;
    EXPECT_EQ(rec, std::string(100, name[0] == 'A' ? 'a' : 'b')) << name;
    pf::close(5, false);
  }
  EXPECT_EQ(store.readsOf("A"), 1);
  EXPECT_EQ(store.readsOf("B"), 2) << "no room beside A";
  EXPECT_TRUE(pf::removeFile("A"));
  EXPECT_EQ(pf::openText(5, "A", pf::Status::Old), 4);
}

// Only files and links are ever removed.
TEST_F(Units, FoldersAndDevicesAreNeverRemoved) {
  store.makeDirectory("DIR");
  store.makeDevice("NODE");
  EXPECT_FALSE(pf::removeFile("DIR"));
  EXPECT_FALSE(pf::removeFile("NODE"));
  EXPECT_TRUE(store.isDirectory("DIR"));
  EXPECT_TRUE(store.exists("NODE"));
  EXPECT_EQ(pf::openText(5, "NODE", pf::Status::Old), 3);
  EXPECT_FALSE(pf::isFile("NODE"));
}

// A fault of the run itself (exhausted memory, any other exception, a broken internal check)
// ends it with its console line and a stop, status 1, leaving what a stop leaves.
TEST_F(Units, FaultsEndTheRunLikeAStop) {
  auto begin = [] {
    pf::createOutput(6, "L.PRT");
    pf::writeText(6, "partial");
    pf::openText(2, "W.LST", pf::Status::New);
    pf::writeText(2, "work");
  };
  static void (*opening)() = nullptr;
  opening = begin;
  struct {
    void (*program)();
    std::string console;
  } cases[] = {
      {[] {
         opening();
         throw std::bad_alloc();
       },
       " NOT ENOUGH MEMORY\nQALDO INTERNAL ERROR\n"},
      {[] {
         opening();
         throw std::length_error("basic_string::_M_create");
       },
       " INTERNAL ERROR: basic_string::_M_create\nQALDO INTERNAL ERROR\n"},
      {[] {
         opening();
         QALDO_CHECK(KOUNT.ISN == -99);
       },
       " INTERNAL CHECK FAILED: KOUNT.ISN == -99 AT "},
  };
  for (auto &c : cases) {
    freshRow();
    const pf::RunStop end = pf::run(c.program);
    EXPECT_EQ(end.status, 1);
    EXPECT_TRUE(end.fault);
    EXPECT_EQ(console.text().substr(0, c.console.size()), c.console);
    EXPECT_EQ(console.text().substr(console.text().size() - 21), "QALDO INTERNAL ERROR\n");
    EXPECT_EQ(store.get("L.PRT"), "partial\n");
    EXPECT_EQ(store.get("W.LST"), "work\n");
  }
}

namespace {
struct Folder : testing_support::ScratchFolder {
  Folder() : ScratchFolder("qaldo-disk") {}
};
} // namespace

// Files on disk are read whole or through their window whatever their size: empty, shorter and
// longer than one read, and exactly at the sizes where a read fills its room.
TEST(DiskFiles, TextFilesAreReadWhole) {
  Folder folder;
  for (bool windowed : {false, true}) {
    platform::installDefaults();
    if (windowed) {
      pf::sizes().window = 4096;
      pf::sizes().wholeLimit = 0;
    }
    for (std::size_t lines : {0u, 1u, 7u, 8191u, 8192u, 8193u, 30000u}) {
      // Eight bytes a line: "Lnnnnnn\n"; 8192 lines fill 65536 bytes.
      std::string text;
      for (std::size_t i = 0; i < lines; ++i) {
        std::string n = std::to_string(i);
        text += "L" + std::string(6 - n.size(), '0') + n + "\n";
      }
      const std::string name = folder / ("F" + std::to_string(lines) + (windowed ? "W" : ""));
      std::ofstream(name, std::ios::binary) << text;
      ASSERT_EQ(pf::openText(5, name, pf::Status::Old), 0) << lines;
      std::size_t read = 0;
      std::string_view rec;
      bool inOrder = true;
      while (pf::readText(5, rec) == 0) {
        inOrder = inOrder && rec == std::string_view(text).substr(read * 8, 7);
        ++read;
      }
      EXPECT_EQ(read, lines) << windowed;
      EXPECT_TRUE(inOrder) << lines << " " << windowed;
      pf::close(5, false);
    }
  }
  platform::installDefaults();
}

// A record without a line end longer than the largest input read whole costs no more memory
// than the window: only the window's part of it is kept.
TEST(DiskFiles, AHugeRecordIsReadInBoundedMemory) {
  Folder folder;
  platform::installDefaults();
  folder.write("HUGE", std::string(3u << 20, 'x') + "\nNEXT");
  ASSERT_EQ(pf::openText(5, folder / "HUGE", pf::Status::Old), 0);
  std::string_view rec;
  ASSERT_EQ(pf::readText(5, rec), 0);
  EXPECT_EQ(rec.size(), pf::Sizes{}.window);
  ASSERT_EQ(pf::readText(5, rec), 0);
  EXPECT_EQ(rec, "NEXT");
  EXPECT_EQ(pf::readText(5, rec), -1);
  pf::close(5, false);
}

// A pipe is not waited for, a device is not read, and only files and links are removed;
// nothing is written through a link, and an output replaces a link at its name.
TEST(DiskFiles, PipesDevicesAndLinks) {
  Folder folder;
  platform::installDefaults();
  const std::string pipe = folder / "PIPE";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(pf::openText(5, pipe, pf::Status::Old), 3);
  EXPECT_FALSE(pf::isFile(pipe));
  EXPECT_FALSE(pf::removeFile(pipe));
  EXPECT_EQ(pf::createOutput(6, pipe), 3);
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_EQ(pf::openText(5, "/dev/zero", pf::Status::Old), 3);
  EXPECT_FALSE(pf::isFile("/dev/zero"));

  folder.write("TARGET", "TARGET\n");
  ASSERT_EQ(::symlink("TARGET", (folder / "LINK").c_str()), 0);
  EXPECT_TRUE(pf::removeFile(folder / "LINK"));
  EXPECT_EQ(folder.read("TARGET"), "TARGET\n");
  // A work file whose name is a dangling link is not written through it.
  ASSERT_EQ(::symlink("MADE", (folder / "WORK").c_str()), 0);
  ASSERT_EQ(pf::openText(13, folder / "WORK", pf::Status::New), 0);
  EXPECT_NE(pf::close(13, false), 0);
  // Outputs replace the links at their names, dangling or not.
  ASSERT_EQ(::symlink("TARGET", (folder / "OUT").c_str()), 0);
  ASSERT_EQ(::symlink("GONE", (folder / "OUT2").c_str()), 0);
  for (const char *out : {"OUT", "OUT2"}) {
    ASSERT_EQ(pf::createOutput(6, folder / out), 0);
    pf::writeText(6, "new");
    EXPECT_EQ(pf::close(6, false), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(folder / out)) << out;
    EXPECT_EQ(folder.read(out), "new\n");
  }
  EXPECT_EQ(folder.read("TARGET"), "TARGET\n");
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"OUT", "OUT2", "PIPE", "TARGET", "WORK"}));
  platform::installDefaults();
}

// Names are the same name when they are after lexical normalisation, with or without a folder
// in them: against the normalisation of the standard library over every name of up to four
// characters made of "a", "b", "." and "/".
TEST(DiskFiles, SameNamesAreEqualAfterLexicalNormalisation) {
  std::vector<std::string> names{""};
  for (std::size_t from = 0; names[from].size() < 4; ++from)
    for (char c : std::string_view("ab./"))
      names.push_back(names[from] + c);
  int same = 0;
  for (const std::string &a : names)
    for (const std::string &b : names) {
      const bool model = !a.empty() && !b.empty() &&
                         std::filesystem::path(a).lexically_normal() ==
                             std::filesystem::path(b).lexically_normal();
      same += model;
      ASSERT_EQ(pf::sameName(a, b), model) << '"' << a << "\" \"" << b << '"';
    }
  EXPECT_GT(same, static_cast<int>(names.size())); // names other than themselves among them
}

// An output given its name replaces the file there: another link to the old file keeps the old
// bytes, a file named like the output's own names is not touched, and nothing is left beside
// the name. A folder that took the name while the output was written is not replaced: the output
// cannot be kept and leaves nothing.
TEST(DiskFiles, AnOutputReplacesTheFileAtItsNameAndLeavesNothingBeside) {
  Folder folder;
  platform::installDefaults();
  folder.write("OUT", "OLD\n");
  ASSERT_EQ(::link((folder / "OUT").c_str(), (folder / "OTHER").c_str()), 0);
  folder.write("OUT~1", "NOT OURS\n");
  ASSERT_EQ(pf::createOutput(6, folder / "OUT"), 0);
  pf::writeText(6, "new");
  EXPECT_EQ(pf::flush(6), 0);
  EXPECT_EQ(folder.read("OUT"), "OLD\n");
  EXPECT_EQ(pf::close(6, false), 0);
  EXPECT_EQ(folder.read("OUT"), "new\n");
  EXPECT_EQ(folder.read("OTHER"), "OLD\n");
  EXPECT_EQ(folder.read("OUT~1"), "NOT OURS\n");
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"OTHER", "OUT", "OUT~1"}));

  ASSERT_EQ(pf::createOutput(6, folder / "LATE"), 0);
  pf::writeText(6, "late");
  ASSERT_TRUE(std::filesystem::create_directory(folder / "LATE"));
  folder.write("LATE/INSIDE", "IN\n");
  EXPECT_NE(pf::close(6, false), 0);
  EXPECT_EQ(folder.read("LATE/INSIDE"), "IN\n");
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"LATE", "OTHER", "OUT", "OUT~1"}));
  platform::installDefaults();
}

// A full disk while the listing is written: the run says so on the console and ends with
// status 1; the listing is not given its name (the old file of that name stays as it was) and
// nothing else is left of it.
TEST(DiskFiles, AListingThatCannotBeWrittenStopsTheRun) {
  Folder folder;
  folder.write("QALDO.CCD", "FFF072\nL.PRT\nA.FOR\n");
  std::string source;
  for (int i = 0; i < 3000; ++i)
    source += "      X = " + std::to_string(i) + "\n";
  folder.write("A.FOR", source + "      END\n");
  folder.write("L.PRT", "OLD\n");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int out = ::open((folder / "console").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::chdir(folder.path.c_str()) != 0)
      ::_exit(125);
    ::dup2(out, 1);
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit { 100000, 100000 };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    qaldo::resetAllState();
    platform::installDefaults();
    const pf::RunStop end = pf::run(FMAIN);
    std::fflush(stdout);
    ::_exit(end.status);
  }
  int st = 0;
  ASSERT_EQ(::waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 1);
  EXPECT_EQ(folder.read("console"), " CANNOT WRITE FILE L.PRT\n");
  EXPECT_EQ(folder.read("L.PRT"), "OLD\n");
  EXPECT_EQ(folder.entries(),
            (std::vector<std::string>{"A.FOR", "DIAG.LST", "L.PRT", "QALDO.CCD", "console"}));
}
