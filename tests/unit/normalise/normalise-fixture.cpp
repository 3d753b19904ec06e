/*
 * Lays source records into the statement buffer, runs COMPRS on them and turns what it leaves into
 * values a test can compare. Loading sets the text, the span table and KB but leaves KOUNT alone,
 * so a test that wants another ISN sets it itself. The compact text is read up to the KB that
 * COMPRS leaves, while literals and labels cover the statements so far, not just the last.
 */
#include "tests/unit/normalise/normalise-fixture.hpp"

#include <ostream>

#include "common/units.hpp"
#include "normalise/normalise.hpp"
#include "platform/platform.hpp"

namespace normalise_test {

std::ostream &operator<<(std::ostream &os, const Literal &l) {
  return os << "{" << testing_support::visible(l.text) << " len " << l.length << " isn " << l.isn
            << " at " << l.position << "}";
}

void NormaliserTest::SetUp() {
  QaldoTest::SetUp();
  KOUNT.NCOLS = 72;
  KOUNT.ISN = 1;
  // 80 characters of text and three words of four bytes, at 81, 85 and 89, make 92.
  ASSERT_EQ(platform::openDirect(UNIT::SLIT, "SLIT.XXX", 92), 0);
}

void NormaliserTest::load(const std::vector<std::string> &records) {
  STATE.CSTMT.blank();
  TABLES.ICONTL.fill(0);
  int next = 1, k = 0;
  for (const auto &raw : records) {
    std::string rec = raw.substr(0, 72);
    rec.resize(72, ' ');
    int from = 1;
    if (k > 0)
      from = rec[0] == '&' ? 2 : 7;
    // The first record fills 1 to 72; a second one fills 73 to 138 when taken from column 7, or 73
    // to 143 after "&".
    const int first = next, last = next + 72 - from;
    if (last > CAP::STMTLEN)
      continue; // as the reader does, a record that does not fit is not appended
    ++k;
    STATE.CSTMT.sub(first, last)
        .assign(std::string_view(rec).substr(static_cast<std::size_t>(from - 1)));
    TABLES.ICONTL(1, k) = first;
    TABLES.ICONTL(2, k) = last;
    WERK.KB = last;
    next = last + 1;
  }
}

void NormaliserTest::loadText(std::string_view text) {
  std::vector<std::string> records;
  records.push_back("      " + std::string(text.substr(0, 66)));
  for (std::size_t at = 66; at < text.size(); at += 66)
    records.push_back("     1" + std::string(text.substr(at, 66)));
  load(records);
}

std::string NormaliserTest::text() {
  if (WERK.KB < 1)
    return "";
  return testing_support::visible(STATE.CSTMT.view(1, WERK.KB));
}

std::string NormaliserTest::normalise() {
  COMPRS(iret);
  return text();
}

std::vector<Literal> NormaliserTest::literals() {
  std::vector<Literal> out;
  char rec[92];
  // The file is read until a record is missing, so no count is needed.
  for (int n = 1; platform::readDirect(UNIT::SLIT, n, rec) == 0; ++n) {
    std::string t(rec, 80);
    t.erase(t.find_last_not_of(' ') + 1);
    out.push_back({t, unbiased(getI32(rec, 81)), unbiased(getI32(rec, 85)), getI32(rec, 89)});
  }
  return out;
}

std::vector<std::pair<std::int32_t, std::int32_t>> NormaliserTest::labels() {
  std::vector<std::pair<std::int32_t, std::int32_t>> out;
  for (int k = 1; k <= KOUNT.MNUM; ++k)
    out.emplace_back(TABLES.ISNUM(1, k), TABLES.ISNUM(2, k));
  return out;
}

} // namespace normalise_test
