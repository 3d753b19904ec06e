/*
 * Builds the state of one program unit by hand, so that an analyser can be tested without the
 * statement reader. SetUp brings the shared counters, work areas and direct files to the start of
 * a unit; a test then loads a statement, fills the tables it needs, runs the code under test and
 * reads tables or files back as plain Rec values. The helpers share the global STATE, WERK, KOUNT
 * and TABLES, so the order of calls matters: stage stamps whatever KOUNT.ISN holds at that moment,
 * and COMMON records take their numbers in call order.
 */
#include "tests/support/analysis-fixture.hpp"

#include <cstdio>

#include "common/sorted-tables.hpp"
#include "common/units.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"

namespace testing_support {

// Gives an empty string for an empty or all-blank field, where find_last_not_of finds nothing.
std::string trimmed(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

// Numbers come back as stored: an ISN that was written with its bias of 128 is not unbiased here,
// so ISN 1 may show as 129.
Rec readRec(std::string_view r) {
  Rec out;
  out.name = trimmed(r.substr(0, 32));
  out.isn = getI32(r.data(), NAMREC::IWORK.first);
  out.type = trimmed(r.substr(36, 8));
  out.bits = getI32(r.data(), NAMREC::JBITS.first);
  out.len = getI32(r.data(), NAMREC::IVCNT.first);
  return out;
}

std::string show(const Rec &r) {
  // The cast makes negative bits print as eight hex digits, -1 as FFFFFFFF.
  char bits[16];
  std::snprintf(bits, sizeof bits, "%X", static_cast<unsigned>(r.bits));
  return r.name + "|" + std::to_string(r.isn) + "|" + r.type + "|" + bits + "|" +
         std::to_string(r.len);
}

std::vector<std::string> show(const std::vector<Rec> &v) {
  std::vector<std::string> out;
  for (const Rec &r : v)
    out.push_back(show(r));
  return out;
}

std::string pad32(std::string s) {
  // A name above 32 characters is cut, not only a short one padded.
  s.resize(32, ' ');
  return s;
}

void AnalysisTest::SetUp() {
  // A failed assertion in SetUp keeps the test body from running, so no test starts without its
  // work files.
  QaldoTest::SetUp();
  // What the per-unit reset leaves for a new unit.
  STATE.CWORK.blank();
  // Blanks are not zero: a blanked four-byte field would read as 0x20202020 and show usage bits
  // that nobody set.
  putI32(STATE.CWORK, NAMREC::JBITS, 0);
  STATE.CSTMT.blank();
  TABLES.CNAME.blankAll();
  TABLES.CPARAM.blankAll();
  for (int k = 1; k <= 27; ++k)
    TABLES.CIMPL(k).assign(k >= 9 && k <= 14 ? "I4" : "R4");
  // These hold the next record number to write, so 1 means an empty file.
  KOUNT.IREC7 = 1;
  KOUNT.IREC8 = 1;
  KOUNT.IREC11 = 1;
  KOUNT.ISN = 1;
  ASSERT_EQ(platform::openDirect(UNIT::VNME, "VNME.XXX", RECL::VNME), 0);
  ASSERT_EQ(platform::openDirect(UNIT::COMM, "COMM.XXX", RECL::COMM), 0);
  ASSERT_EQ(platform::openDirect(UNIT::SNUM, "SNUM.XXX", RECL::SNUM), 0);
}

void AnalysisTest::statement(std::string_view text) {
  // Clears the tail of a longer statement loaded before.
  STATE.CSTMT.blank();
  STATE.CSTMT.all().sub(1, static_cast<int>(text.size())).assign(text);
  WERK.KF = 1;
  WERK.KB = static_cast<int>(text.size());
}

void AnalysisTest::stage(std::string_view name, std::string_view type, std::int32_t bits, int na) {
  STATE.CWORK.blank();
  putI32(STATE.CWORK, NAMREC::JBITS, 0);
  STATE.CWORK.sub(1, 32).assign(name);
  putI32(STATE.CWORK, NAMREC::IVCNT, static_cast<std::int32_t>(name.size()));
  putI32(STATE.CWORK, NAMREC::IWORK, biased(KOUNT.ISN));
  STATE.CWORK.sub(37, 44).assign(type);
  putI32(STATE.CWORK, NAMREC::JBITS, bits);
  WERK.NA = na;
}

void AnalysisTest::record(std::string_view name, std::string_view type, std::int32_t bits, int na) {
  stage(name, type, bits, na);
  CHKNME(STATE.CSTMT.all());
}

void AnalysisTest::putName(std::string_view name, std::string_view type, std::int32_t bits,
                           std::int32_t isn) {
  char rec[52];
  Slice r(rec, 52);
  r.blank();
  r.sub(1, 32).assign(name);
  putI32(rec, NAMREC::IWORK.first, isn);
  r.sub(37, 44).assign(type);
  putI32(rec, NAMREC::JBITS.first, bits);
  putI32(rec, NAMREC::IVCNT.first, static_cast<std::int32_t>(name.size()));
  int ret = 0;
  TBLINS(ref(TABLES.CNAME), KOUNT.INAME, 52, 1, 32, r.view(), 1, 32, ret, CAP::NAMES);
  // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
  // on.
  ASSERT_GT(ret, 0);
}

// Compares trimmed names, so pass the name without trailing blanks. One name can give several
// entries.
std::vector<Rec> AnalysisTest::entries(std::string_view name) {
  std::vector<Rec> out;
  for (const Rec &r : allEntries())
    if (r.name == name)
      out.push_back(r);
  return out;
}

std::vector<Rec> AnalysisTest::allEntries() {
  std::vector<Rec> out;
  for (int k = 1; k <= KOUNT.INAME; ++k)
    out.push_back(readRec(TABLES.CNAME.view(k)));
  return out;
}

std::vector<Rec> AnalysisTest::occurrences() {
  std::vector<Rec> out;
  char buf[52];
  // IREC7 is one past the last record written; at 1 the result is empty.
  for (int k = 1; k < KOUNT.IREC7; ++k) {
    EXPECT_EQ(platform::readDirect(UNIT::VNME, k, buf), 0) << "record " << k;
    out.push_back(readRec(std::string_view(buf, 52)));
  }
  return out;
}

void AnalysisTest::putCommonBlock(std::string_view name) {
  KOUNT.ICOMKT += 1;
  Slice e = TABLES.COMTBL(KOUNT.ICOMKT);
  e.blank();
  e.sub(1, 32).assign(name);
  putI32(e, Field{33, 36}, static_cast<std::int32_t>(name.size()));
  // Links the table entry to its header record, so it must be taken before IREC11 moves on. With
  // IREC11 at 1, block "BLK" gets length 3 and record 1 here, the header holds -3, and IREC11
  // becomes 2.
  putI32(e, Field{37, 40}, KOUNT.IREC11);
  // The block header record of "COMM.XXX".
  char rec[44];
  Slice r(rec, 44);
  r.blank();
  r.sub(1, 32).assign(name);
  // The negative length and the "|" set a header apart from the records of putCommonRecord, whose
  // length is positive.
  putI32(rec, 33, -static_cast<std::int32_t>(name.size()));
  r.sub(37, 44).assign("|");
  platform::writeDirect(UNIT::COMM, KOUNT.IREC11, rec);
  KOUNT.IREC11 += 1;
}

// The record does not name its block; only its place after the header ties them, so call
// putCommonBlock first, then this for its variables before the next block.
void AnalysisTest::putCommonRecord(std::string_view name, std::string_view type) {
  char rec[44];
  Slice r(rec, 44);
  r.blank();
  r.sub(1, 32).assign(name);
  putI32(rec, 33, static_cast<std::int32_t>(name.size()));
  r.sub(37, 44).assign(type);
  platform::writeDirect(UNIT::COMM, KOUNT.IREC11, rec);
  KOUNT.IREC11 += 1;
}

void AnalysisTest::putSubprogram(std::string_view name, std::int32_t bits) {
  char rec[56];
  Slice r(rec, 56);
  r.blank();
  r.sub(1, 32).assign(name);
  putI32(rec, NAMREC::IWORK.first, -1);
  putI32(rec, NAMREC::JBITS.first, bits);
  putI32(rec, NAMREC::IVCNT.first, static_cast<std::int32_t>(name.size()));
  int ret = 0;
  TABINS(ref(TABLES.CSUBTB), KOUNT.ISUBTB, 56, 1, 32, r.view(), 1, 32, ret, CAP::SUBPROGS);
  ASSERT_GT(ret, 0);
}

// Characters 45-68 and 73-96 stay blank, not zero. The ISN goes in without the bias, unlike in
// putParameter.
void AnalysisTest::putDimensioned(std::string_view name, int elements) {
  char rec[104];
  Slice r(rec, 104);
  r.blank();
  r.sub(1, 32).assign(name);
  putI32(rec, 33, static_cast<std::int32_t>(name.size()));
  putI32(rec, 37, 1);
  putI32(rec, 41, elements);
  putI32(rec, 69, 1);
  putI32(rec, 97, elements);
  putI32(rec, 101, KOUNT.ISN);
  int ret = 0;
  TABINS(ref(TABLES.CDIM), KOUNT.JDIM, 104, 1, 32, r.view(), 1, 32, ret, CAP::DIMS);
  ASSERT_GT(ret, 0);
}

void AnalysisTest::putStructure(std::string_view name, std::int32_t size) {
  char rec[36];
  Slice r(rec, 36);
  r.blank();
  r.sub(1, 32).assign(name);
  putI32(rec, 33, size);
  int ret = 0;
  TABINS(ref(TABLES.CSTR), KOUNT.ISTRUC, 36, 1, 32, r.view(), 1, 32, ret, CAP::STRUCTS);
  ASSERT_GT(ret, 0);
}

void AnalysisTest::putRecordVar(std::string_view var, std::string_view structure,
                                std::int32_t size) {
  char rec[68];
  Slice r(rec, 68);
  r.blank();
  r.sub(1, 32).assign(structure);
  r.sub(33, 64).assign(var);
  putI32(rec, 65, size);
  int ret = 0;
  // The key is the variable in 33-64, not the structure name that begins the record.
  TABINS(ref(TABLES.CRECTB), KOUNT.IRECD, 68, 33, 64, r.view(), 33, 64, ret, CAP::STRUCTS);
  ASSERT_GT(ret, 0);
}

void AnalysisTest::putField(std::string_view field, std::string_view structure,
                            std::string_view type) {
  char rec[72];
  Slice r(rec, 72);
  r.blank();
  r.sub(1, 32).assign(field);
  r.sub(33, 64).assign(structure);
  r.sub(65, 72).assign(type);
  int ret = 0;
  // The key spans field and structure, so two structures can each have a field of the same name.
  TABINS(ref(TABLES.CVARST), KOUNT.NVARST, 72, 1, 64, r.view(), 1, 64, ret, CAP::STRUCTS);
  ASSERT_GT(ret, 0);
}

void AnalysisTest::putParameter(std::string_view name, std::int32_t value) {
  char rec[52];
  Slice r(rec, 52);
  r.blank();
  r.sub(1, 32).assign(name);
  putI32(rec, 33, biased(KOUNT.ISN));
  r.sub(37, 44).assign("I4");
  // The value sits where a NAMREC record has its usage bits, so the two layouts are not
  // interchangeable.
  putI32(rec, 45, value);
  putI32(rec, 49, static_cast<std::int32_t>(name.size()));
  int ret = 0;
  TABINS(ref(TABLES.CPARAM), KOUNT.IP, 52, 1, 32, r.view(), 1, 32, ret, CAP::NAMES);
  ASSERT_GT(ret, 0);
}

void AnalysisTest::putExternal(std::string_view name) {
  char rec[32];
  Slice r(rec, 32);
  r.assign(name);
  int ret = 0;
  TABINS(ref(TABLES.CEXTNL), KOUNT.IEXTNL, 32, 1, 32, r.view(), 1, 32, ret, CAP::EXTERNALS);
  ASSERT_GT(ret, 0);
}

std::vector<std::pair<std::int32_t, std::int32_t>> AnalysisTest::integers() {
  std::vector<std::pair<std::int32_t, std::int32_t>> out;
  // The counter may exceed the table's capacity; the limit keeps the loop inside the table.
  int n = KOUNT.ICONI < CAP::INTCONSTS ? KOUNT.ICONI : CAP::INTCONSTS;
  for (int k = 1; k <= n; ++k)
    out.emplace_back(TABLES.ICONIT(1, k), TABLES.ICONIT(2, k));
  return out;
}

std::vector<std::pair<double, std::int32_t>> AnalysisTest::reals() {
  std::vector<std::pair<double, std::int32_t>> out;
  int n = KOUNT.ICONF < CAP::REALCONSTS ? KOUNT.ICONF : CAP::REALCONSTS;
  for (int k = 1; k <= n; ++k)
    out.emplace_back(TABLES.FCONFT(k), TABLES.JCONFT(k));
  return out;
}

} // namespace testing_support
