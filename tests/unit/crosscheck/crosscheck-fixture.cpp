/*
 * Builds call and definition records in memory and hands them to the work files that the
 * cross-unit checks read. Both builders start from a blank record of the layout's full length,
 * then lay padded text and 32-bit words at positions counted from 1. The argument entries follow
 * one another from the layout's first argument position. A test passes the finished record to
 * define or use, which advance separate counters in KOUNT and write under the new number.
 */
#include "tests/unit/crosscheck/crosscheck-fixture.hpp"

#include "common/records.hpp"
#include "common/units.hpp"
#include "lists/lists.hpp"
#include "platform/platform.hpp"

namespace crosscheck_test {
namespace {
// Shorter text is padded and longer text cut to width, so the record never changes length: "R4" in
// a field of 8 becomes R4 and six blanks.
void put(std::string &rec, int first, std::string_view text, int width) {
  std::string field(static_cast<std::size_t>(width), ' ');
  field.replace(0, text.size() < field.size() ? text.size() : field.size(),
                text.substr(0, field.size()));
  rec.replace(static_cast<std::size_t>(first - 1), field.size(), field);
}
void putWord(std::string &rec, int first, std::int32_t v) { putI32(rec.data(), first, v); }

void putArgs(std::string &rec, int first, const std::vector<Arg> &args) {
  int at = first;
  for (const Arg &a : args) {
    // Within an entry the name takes 32 bytes, the type 8, and the two words stand at offsets 40
    // and 44.
    put(rec, at, a.name, 32);
    put(rec, at + 32, a.type, 8);
    putWord(rec, at + 40, a.bits);
    putWord(rec, at + 44, static_cast<std::int32_t>(a.name.size()));
    at += ARGREC::LENGTH;
  }
}
} // namespace

std::string definition(std::string_view name, int isn, std::int32_t kind,
                       const std::vector<Arg> &dummies, std::string_view type) {
  std::string rec(CDEFREC::LENGTH, ' ');
  put(rec, 1, name, 32);
  // Only the ISN is stored biased; the kind, lengths and argument count go in as they are.
  putWord(rec, CDEFREC::ISND.first, biased(isn));
  put(rec, CDEFREC::CTYLEN.first, type, 8);
  putWord(rec, CDEFREC::IDBSW.first, kind);
  putWord(rec, CDEFREC::IDVLEN.first, static_cast<std::int32_t>(name.size()));
  putWord(rec, CDEFREC::IDNARG.first, static_cast<std::int32_t>(dummies.size()));
  putArgs(rec, CDEFREC::IDARG.first, dummies);
  return rec;
}

std::string call(std::string_view name, std::string_view unit, int isn, std::int32_t kind,
                 const std::vector<Arg> &actuals, std::string_view type) {
  std::string rec(CUSEREC::LENGTH, ' ');
  put(rec, 1, name, 32);
  putWord(rec, CUSEREC::ISNU.first, biased(isn));
  put(rec, CUSEREC::CTYLEN.first, type, 8);
  putWord(rec, CUSEREC::ICBSW.first, kind);
  putWord(rec, CUSEREC::IQVLEN.first, static_cast<std::int32_t>(name.size()));
  put(rec, CUSEREC::CALLER.first, unit, 32);
  putWord(rec, CUSEREC::ICVLEN.first, static_cast<std::int32_t>(unit.size()));
  putWord(rec, CUSEREC::ICNARG.first, static_cast<std::int32_t>(actuals.size()));
  putArgs(rec, CUSEREC::ICARG.first, actuals);
  return rec;
}

void CrossCheckTest::SetUp() {
  QaldoTest::SetUp();
  globalCheck();
  ASSERT_EQ(platform::openText(UNIT::LIST, "LIST.PRT", platform::Status::Unknown), 0);
}

void CrossCheckTest::define(const std::string &record) {
  KOUNT.IREC3 += 1;
  // Only a pointer is passed on, so the record must have its full length.
  platform::writeDirect(UNIT::SUNP, KOUNT.IREC3, record.data());
}

void CrossCheckTest::use(const std::string &record) {
  KOUNT.IREC10 += 1;
  platform::writeDirect(UNIT::CALL, KOUNT.IREC10, record.data());
}

std::vector<std::string> CrossCheckTest::listing() { return textRecords(UNIT::LIST); }

} // namespace crosscheck_test
