// The unit layer over the memory store: text and direct-access files, positioning, the stop.
#include <cstring>
#include <string>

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
