/*
 * Prepares a statement for the input-output analysers and turns what they leave behind into short
 * strings. SetUp opens the unit files, put() stores the statement and scan position, and after the
 * analyser has run the readers walk tables and direct-access files. How far they read depends on
 * the shared KOUNT counters, so they must be called before a reset.
 */
#include "tests/unit/lists/io-fixture.hpp"

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"

namespace io_test {
using testing_support::trimmed;

namespace {
void join(std::string &out, const std::string &item) {
  if (!out.empty())
    out += " ";
  out += item;
}
} // namespace

void IoTest::SetUp() {
  AnalysisTest::SetUp();
  // A failed ASSERT in SetUp keeps the test body from running without its files.
  ASSERT_EQ(platform::openDirect(UNIT::IUNT, "IUNT.XXX", RECL::IUNT), 0);
  ASSERT_EQ(platform::openDirect(UNIT::FUNT, "FUNT.XXX", RECL::FUNT), 0);
  KOUNT.ISN = 1;
  LOGIC.LSTART = true;
}

void IoTest::put(std::string_view text, int j) {
  std::string s(text);
  // The marker has to be in place before statement() receives the text.
  for (char &c : s)
    if (c == '\'')
      c = SYMBOL.CSYMCF;
  statement(s);
  WERK.J = j;
}

std::string IoTest::integerUnits() {
  std::string out = "IOUTC";
  for (int k = 1; k <= KOUNT.IOUTNC; ++k)
    out += " " + std::to_string(TABLES.IOUTC(k));
  char rec[IUNTREC::LENGTH];
  // IREC8 is the next free record number, hence "<"; IREC2 and IREC4 below are the last one
  // written, hence "<=".
  for (int k = 1; k < KOUNT.IREC8; ++k) {
    // EXPECT is needed because ASSERT works only in functions returning void.
    EXPECT_EQ(platform::readDirect(UNIT::IUNT, k, rec), 0);
    out += " " + std::to_string(unbiased(getI32(rec, IUNTREC::UNIT.first))) + "@" +
           std::to_string(unbiased(getI32(rec, IUNTREC::ISN.first))) + ":" +
           std::string(rec + IUNTREC::TEXT.first - 1, 2);
  }
  return out;
}

std::string IoTest::unitVariables() {
  std::string out = "COUTV";
  for (int k = 1; k <= KOUNT.IOUTNV; ++k)
    out += " " + trimmed(TABLES.COUTV.view(k));
  char rec[FUNTREC::LENGTH];
  for (int k = 1; k <= KOUNT.IREC2; ++k) {
    EXPECT_EQ(platform::readDirect(UNIT::FUNT, k, rec), 0);
    out += " " + trimmed(std::string_view(rec, 32)) + "@" +
           std::to_string(unbiased(getI32(rec, FUNTREC::ISN.first))) + "/" +
           std::to_string(unbiased(getI32(rec, FUNTREC::NAMELEN.first)));
  }
  return out;
}

std::string IoTest::names() {
  std::string out;
  for (const testing_support::Rec &r : occurrences())
    join(out, r.name + ":" + r.type + ((r.bits & USAGE::UARGMT) ? ":A" : ""));
  return out;
}

std::string IoTest::integerList() {
  std::string out;
  for (const auto &[value, isn] : integers())
    join(out, std::to_string(value) + "@" + std::to_string(unbiased(isn)));
  return out;
}

std::string IoTest::labels() {
  std::string out;
  char rec[SNUMREC::LENGTH];
  for (int k = 1; k <= KOUNT.IREC4; ++k) {
    EXPECT_EQ(platform::readDirect(UNIT::SNUM, k, rec), 0);
    join(out, std::to_string(unbiased(getI32(rec, SNUMREC::IIB.first))) + "@" +
                  std::to_string(unbiased(getI32(rec, SNUMREC::IISN.first))));
  }
  return out;
}

Lines IoTest::texts() {
  Lines out;
  for (std::string m : messages()) {
    // The prefix " ISN:     1" is 11 characters long; a message without it is kept whole.
    if (m.rfind(" ISN:", 0) == 0)
      m = m.substr(11);
    while (!m.empty() && m.back() == ' ')
      m.pop_back();
    out.push_back(m);
  }
  return out;
}

} // namespace io_test
