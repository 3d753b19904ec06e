// The writers of the records several analysers write: where each record goes, its bytes, and
// what is written for a statement from an INCLUDE file.
#include <string>

#include "common/record-writers.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

namespace {
// Drives the shared record writers against direct files in the fixture's in-memory store and reads
// each record back by number. The counters in KOUNT decide where a record goes: IREC4, ILIT and
// IREC3 hold the last record written, while IREC7 holds the next free one. Each test sets the
// counters and flags it depends on before it calls a writer.
class RecordWriters : public QaldoTest {
protected:
  void SetUp() override {
    // The base set-up installs the store and resets the state, so it must run before the files are
    // opened.
    QaldoTest::SetUp();
    ASSERT_EQ(platform::openDirect(UNIT::SNUM, "SNUM.XXX", RECL::SNUM), 0);
    ASSERT_EQ(platform::openDirect(UNIT::SLIT, "SLIT.XXX", RECL::SLIT), 0);
    ASSERT_EQ(platform::openDirect(UNIT::VNME, "VNME.XXX", RECL::VNME), 0);
    ASSERT_EQ(platform::openDirect(UNIT::SUNP, "SUNP.XXX", RECL::SUNP), 0);
  }
  // length must cover the unit's whole record, since readDirect is given no buffer size.
  std::string record(int unit, int k, int length) {
    std::string r(static_cast<std::size_t>(length), '\0');
    EXPECT_EQ(platform::readDirect(unit, k, r.data()), 0) << "record " << k;
    return r;
  }
  // pos counts bytes from 1, so the second word of a record is at 5.
  static std::int32_t word(const std::string &r, int pos) { return getI32(r.data(), pos); }
};
} // namespace

TEST_F(RecordWriters, LabelReferenceHoldsTheLabelAndTheIsnEachPlus128) {
  KOUNT.ISN = 5;
  writeLabelReference(10);
  KOUNT.ISN = 6;
  writeLabelReference(10); // a label referred to again gives a record of its own
  EXPECT_EQ(KOUNT.IREC4, 2);
  std::string r = record(UNIT::SNUM, 1, 8);
  // 10 + 128 = 138 for the label and 5 + 128 = 133 for the ISN.
  EXPECT_EQ(word(r, 1), 138);
  EXPECT_EQ(word(r, 5), 133);
  r = record(UNIT::SNUM, 2, 8);
  EXPECT_EQ(word(r, 1), 138);
  EXPECT_EQ(word(r, 5), 134);
}

TEST_F(RecordWriters, NothingIsWrittenForAStatementFromAnIncludeFile) {
  KOUNT.ISN = 3;
  // One ordinary write first, so that the counts of 1 below show the later call added nothing.
  writeLabelReference(20);
  LOGIC.LINCL = true;
  writeLabelReference(30);
  char lit[92];
  Slice(lit, 92).assign("'A'");
  EXPECT_FALSE(writeLiteral(lit));
  EXPECT_EQ(KOUNT.IREC4, 1);
  EXPECT_EQ(KOUNT.ILIT, 0);
  EXPECT_EQ(platform::recordCount(UNIT::SNUM), 1);
  EXPECT_EQ(platform::recordCount(UNIT::SLIT), 0);
}

TEST_F(RecordWriters, LiteralGoesToTheRecordAfterTheLastWritten) {
  KOUNT.ILIT = 4; // written by others before
  char lit[92];
  Slice(lit, 92).assign("'AB'");
  putI32(lit, 81, 132);
  EXPECT_TRUE(writeLiteral(lit));
  EXPECT_EQ(KOUNT.ILIT, 5);
  std::string r = record(UNIT::SLIT, 5, 92);
  EXPECT_EQ(r.substr(0, 4), "'AB'");
  EXPECT_EQ(word(r, 81), 132);
}

TEST_F(RecordWriters, OccurrenceGoesToTheNextFreeRecord) {
  // With 1 as the next free record, two writes fill records 1 and 2 and leave 3.
  KOUNT.IREC7 = 1;
  char rec[52];
  Slice(rec, 52).assign("X");
  writeOccurrence(rec);
  Slice(rec, 52).assign("Y");
  writeOccurrence(rec);
  EXPECT_EQ(KOUNT.IREC7, 3);
  EXPECT_EQ(record(UNIT::VNME, 1, 52).substr(0, 2), "X ");
  EXPECT_EQ(record(UNIT::VNME, 2, 52).substr(0, 2), "Y ");
}

TEST_F(RecordWriters, DefinitionGoesToTheRecordAfterTheLastWritten) {
  Chars<1496> d;
  d.blank();
  d.sub(1, 3).assign("SUB");
  writeDefinition(d);
  d.sub(1, 3).assign("FUN");
  writeDefinition(d);
  EXPECT_EQ(KOUNT.IREC3, 2);
  EXPECT_EQ(record(UNIT::SUNP, 1, 1496).substr(0, 4), "SUB ");
  EXPECT_EQ(record(UNIT::SUNP, 2, 1496).substr(0, 4), "FUN ");
}
