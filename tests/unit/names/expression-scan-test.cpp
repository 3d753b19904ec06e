// The expression scan's first pass: the names of a range, where each ends, the "=" it remembers,
// the entries it makes and which names hold only name characters, against a plain model of the
// pass; and a name with "#" in it is still reported by the recorder.
#include <random>
#include <string>
#include <vector>

#include "names/expression-scan-internal.hpp"
#include "names/names.hpp"
#include "tests/support/analysis-fixture.hpp"

using names_detail::ExpressionScan;
using testing_support::AnalysisTest;
using Lines = std::vector<std::string>;

namespace {

class ExpressionScanNames : public AnalysisTest {};

// The first pass as the statement says it, one character at a time through the checked reads.
struct ModelName {
  int first, last;
};
struct Model {
  std::vector<ModelName> names;
  int IEQ = 0;
  bool tooMany = false;
};
Model modelNames(Slice t, int J1, int J2, bool everyEquals) {
  Model m;
  auto nameChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  };
  int s = J1;
  for (int p = J1; p <= J2; ++p) {
    char c = t(p);
    if (!(c >= 'A' && c <= 'Z') && c != '_') {
      if (everyEquals && c == '=')
        m.IEQ = p;
      continue;
    }
    if ((c == 'D' || c == 'E') && names_detail::exponentLetter(t, p, s, J2))
      continue;
    if (m.names.size() == ExpressionScan::MAX_NAMES) {
      m.tooMany = true;
      return m;
    }
    int q = p;
    while (q <= J2) {
      char d = t(q);
      bool hash = d == '#' && (t.peek(q - 1) == '#' || t.peek(q + 1) == '#');
      if (!nameChar(d) && !hash)
        break;
      ++q;
    }
    m.names.push_back({p, q - 1});
    if (q > J2)
      return m;
    if (t(q) == '=')
      m.IEQ = q;
    p = q;
    s = q + 1;
  }
  return m;
}

// A random statement text: names, long names, constants with exponents, "#" alone and in
// pairs, "=" and the other operators, and a marker byte.
std::string randomText(std::mt19937 &random) {
  static const std::vector<std::string> pieces = {
      "A",    "X1", "D",  "E", "DE$",  "_Z",  "K9_Z", "1.5E+3", "2.D-1", "3E",
      "1.E5", "7",  "##", "#", "C##1", "A#B", "=",    "+",      "-",     "*",
      "/",    "(",  ")",  ",", ":",    ".",   " ",    "%",      "\xCD"};
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::string text;
  std::size_t pieceCount = 1 + pick(pick(8) == 0 ? 400 : 25);
  for (std::size_t k = 0; k < pieceCount; ++k) {
    if (pick(40) == 0)
      text += std::string(30 + pick(10), static_cast<char>('A' + pick(26)));
    else
      text += pieces[pick(pieces.size())];
  }
  return text;
}

} // namespace

TEST_F(ExpressionScanNames, RandomTextsGiveTheNamesOfThePlainPass) {
  std::mt19937 random(31);
  int hashNames = 0, longNames = 0, fullScans = 0;
  for (int round = 0; round < 4000; ++round) {
    freshRow();
    std::string text = randomText(random);
    statement(text);
    Slice t = STATE.CSTMT.all().sub(1, static_cast<int>(text.size()));
    int n = t.len();
    int J1 = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
    int J2 = J1 + static_cast<int>(random() % static_cast<unsigned>(n - J1 + 1));
    bool everyEquals = random() % 2 == 0;
    Model m = modelNames(t, J1, J2, everyEquals);

    ExpressionScan scan(t, J1, J2);
    scan.names(everyEquals);
    std::string where = "\"" + text + "\" " + std::to_string(J1) + ":" + std::to_string(J2);
    ASSERT_EQ(scan.IVARKT, static_cast<int>(m.names.size())) << where;
    EXPECT_EQ(scan.IEQ, m.IEQ) << where;
    EXPECT_EQ(messages(),
              m.tooMany ? Lines({" ISN:     1 MORE THAN 50 VARIABLES IN AN EXPRESSION"}) : Lines())
        << where;
    fullScans += m.tooMany;
    for (int k = 1; k <= scan.IVARKT; ++k) {
      const ModelName &e = m.names[static_cast<std::size_t>(k - 1)];
      ASSERT_EQ(scan.first(k), e.first) << where << " name " << k;
      ASSERT_EQ(scan.last(k), e.last) << where << " name " << k;
      std::string name(t.view(e.first, e.last));
      Slice entry = scan.entry(k);
      EXPECT_EQ(entry.view(NAMREC::NAME), testing_support::pad32(name.substr(0, 32))) << where;
      EXPECT_EQ(getI32(entry, NAMREC::IVCNT), e.last - e.first + 1) << where;
      EXPECT_EQ(getI32(entry, NAMREC::IWORK), biased(KOUNT.ISN)) << where;
      EXPECT_EQ(getI32(entry, NAMREC::JBITS), 0) << where;
      EXPECT_TRUE(entry.sub(NAMREC::CTYLEN).isBlank()) << where;
      bool hash = name.find('#') != std::string::npos;
      EXPECT_EQ(scan.known(k).nameChars, !hash) << where << " name " << name;
      hashNames += hash;
      longNames += name.size() > 32;
    }
  }
  // The texts reach the cases that matter: names with "#", names over 32 characters and the
  // fifty-name limit.
  EXPECT_GT(hashNames, 100);
  EXPECT_GT(longNames, 100);
  EXPECT_GT(fullScans, 5);
}

// The scan passes no name with "#" as one of name characters only: the recorder reports it, and
// the pseudo-name of a literal is entered without an occurrence record.
TEST_F(ExpressionScanNames, NamesWithHashesAreStillCheckedByTheRecorder) {
  statement("X=A##B+C##001+Y");
  EXPR(1, 15, false, STATE.CSTMT.all());
  EXPECT_EQ(messages(),
            Lines({" ISN:     1 ILLEGAL VARIABLE NAME: " + testing_support::pad32("A##B")}));
  Lines written;
  for (const auto &r : occurrences())
    written.push_back(r.name);
  EXPECT_EQ(written, Lines({"X", "Y"}));
  EXPECT_TRUE(entries("A##B").empty());
  EXPECT_EQ(entries("C##001").size(), 1u);
}
