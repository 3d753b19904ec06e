// The subprogram-name pre-pass: which records give a name, with which kind and type.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/record-layouts.hpp"
#include "driver/driver.hpp"
#include "driver/pre-pass-internal.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

// Each source text is stored as a file, its name entered in the input file table, and the pre-pass
// run over the lot; the table it fills is then read back as plain entries and compared. Entries
// come back in table order, so the comparisons check sorting too. The table outlives a change of
// unit, so a test with several cases calls freshRow() before each scan. The last tests leave the
// table aside and hold the fast keyword test against a slow, obvious search, first on chosen texts
// and then on random ones.
class PrePass : public QaldoTest {
protected:
  void SetUp() override {
    QaldoTest::SetUp();
    KOUNT.NCOLS = 72;
    SETUP(false);
  }
  // The files become F1.FOR, F2.FOR and so on; n is raised before it is used, so the table is
  // filled from index 1 and n ends as the file count that SUBTBL takes.
  void scan(const std::vector<std::string> &files) {
    int n = 0;
    for (auto &content : files) {
      std::string name = "F" + std::to_string(++n) + ".FOR";
      store.put(name, content);
      INFILE.CFILEB(n).assign(name);
    }
    SUBTBL(INFILE.CFILEB, n);
  }
  struct Entry {
    std::string name, type;
    int kind, length;
    // Lets EXPECT_EQ compare whole vectors of entries.
    bool operator==(const Entry &o) const {
      return name == o.name && type == o.type && kind == o.kind && length == o.length;
    }
  };
  // Rows count from 1 to ISUBTB. The name is in columns 1-32 and the type in 37-44, both
  // blank-padded.
  std::vector<Entry> entries() {
    std::vector<Entry> out;
    for (int i = 1; i <= KOUNT.ISUBTB; ++i) {
      Slice e = TABLES.CSUBTB(i);
      // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
      // is an empty string.
      auto trim = [](std::string_view s) {
        return std::string(s.substr(0, s.find_last_not_of(' ') + 1));
      };
      out.push_back({trim(e.view(1, 32)), trim(e.view(37, 44)), getI32(e, NAMREC::JBITS),
                     getI32(e, NAMREC::IVCNT)});
    }
    return out;
  }
};

namespace {
constexpr int E = USAGE::UENTRY, S = USAGE::USUBR, F = USAGE::UFUNC;
}

// The type field's eight columns cut REAL*123456789 to R1234567, and forty letters of a name are
// cut to 32, with the length recorded as 32. A function without a type gets one from its first
// letter: KOUNT gives I4, X gives R4.
TEST_F(PrePass, RecordsThatGiveAName) {
  struct {
    std::string record;
    std::vector<Entry> found;
  } cases[] = {
      {"      SUBROUTINE ABC(X, Y)", {{"ABC", "", S, 3}}},
      {"      SUBROUTINE MY_SUB", {{"MY_SUB", "", S, 6}}},
      {"      SUBROUTINE ABC (X)", {{"ABC", "", S, 3}}},
      {"      SUBROUTINE CONT(A,", {{"CONT", "", S, 4}}}, // the header goes on on the next record
      {"      ENTRY E2(A)", {{"E2", "", E, 2}}},
      {"      ENTRY E3", {{"E3", "", E, 2}}},
      {"      ENTRY = 5", {}},
      {"      REAL*8 FUNCTION DF(X)", {{"DF", "R8", F, 2}}},
      {"      FUNCTION KOUNT(N)", {{"KOUNT", "I4", F, 5}}},
      {"      FUNCTION X(N)", {{"X", "R4", F, 1}}},
      {"      CHARACTER*12 FUNCTION CF(S)", {{"CF", "C12", F, 2}}},
      {"      COMPLEX*16 FUNCTION ZF(S)", {{"ZF", "B16", F, 2}}},
      {"      CHARACTER*(*) FUNCTION CF(S)", {}},
      {"      INTEGER FUNCTION RI(N)", {{"RI", "I4", F, 2}}},
      {"      DOUBLE PRECISION FUNCTION DP(X)", {{"DP", "D8", F, 2}}},
      {"      DOUBLE COMPLEX FUNCTION DC(X)", {{"DC", "E16", F, 2}}},
      {"      LOGICAL FUNCTION LF()", {{"LF", "L4", F, 2}}},
      {"      CHARACTER FUNCTION CH*8(S)", {{"CH", "C8", F, 2}}},
      {"      REAL*123456789 FUNCTION BIG()", {{"BIG", "R1234567", F, 3}}},
      {"      subroutine low", {{"LOW", "", S, 3}}},
      {"      Function Af(x)", {{"AF", "R4", F, 2}}},
      {"      eNtRy En", {{"EN", "", E, 2}}},
      {"      SUBROUTINE S2(X) ! comment (", {{"S2", "", S, 2}}},
      {"      PRINT *, '!', 'SUBROUTINE X'", {}},
      {"      CALL SUBROUTINE(X)", {}},
      {"      X = FUNCTION(1)", {}},
      {"      PRINT *, 'FUNCTION'", {}},
      {"      SUBROUTINE", {}},
      {"      FUNCTION (X)", {}},
      {"C     SUBROUTINE OLD", {}},
      {"     &SUBROUTINE CONTD", {}},
      {"     1SUBROUTINE CONTD", {}},
      {"\tSUBROUTINE TAB", {}},
      {"      SUBROUTINE " + std::string(40, 'L'), {{std::string(32, 'L'), "", S, 32}}},
  };
  for (auto &c : cases) {
    freshRow();
    scan({c.record + "\n"});
    auto got = entries();
    EXPECT_EQ(got.size(), c.found.size()) << c.record;
    // The loop stops at the shorter list, because a size mismatch above does not end the test.
    for (std::size_t i = 0; i < got.size() && i < c.found.size(); ++i) {
      EXPECT_EQ(got[i].name, c.found[i].name) << c.record;
      EXPECT_EQ(got[i].type, c.found[i].type) << c.record;
      EXPECT_EQ(got[i].kind, c.found[i].kind) << c.record;
      EXPECT_EQ(got[i].length, c.found[i].length) << c.record;
    }
  }
}

// INIT is a subroutine in the first file and a function in the second; the subroutine entry stays.
// ALPHA is met last but listed first.
TEST_F(PrePass, FirstDefinitionWinsAcrossFilesAndTheTableIsSorted) {
  scan({"      SUBROUTINE INIT\n      END\n      FUNCTION ZED(X)\n      END\n",
        "      REAL FUNCTION INIT(X)\n      END\n      ENTRY ALPHA\n"});
  EXPECT_EQ(entries(),
            (std::vector<Entry>{{"ALPHA", "", E, 5}, {"INIT", "", S, 4}, {"ZED", "R4", F, 3}}));
  EXPECT_EQ(WERK.IEOF, -1);
  EXPECT_FALSE(platform::isOpen(5));
}

TEST_F(PrePass, FullTableStopsThePass) {
  std::string text;
  // Adding 10000 gives every number five digits, so name order is number order and S10001 sorts
  // first. The 1001st name is the one too many.
  for (int i = 1; i <= 1001; ++i)
    text += "      SUBROUTINE S" + std::to_string(10000 + i) + "\n";
  scan({text, "      SUBROUTINE AAA\n"});
  EXPECT_EQ(KOUNT.ISUBTB, 1000);
  EXPECT_EQ(messages(), std::vector<std::string>{" SUBPROGRAM NAME TABLE FULL"});
  EXPECT_EQ(entries().front().name, "S10001"); // the second file was not scanned
  EXPECT_FALSE(platform::isOpen(5));
}

TEST_F(PrePass, NamesStayKnownInLaterUnits) {
  scan({"      SUBROUTINE KEEP\n"});
  SETUP(true);
  SETUP(false);
  EXPECT_EQ(entries(), (std::vector<Entry>{{"KEEP", "", S, 4}}));
}

namespace {
// The keyword test as plainly as it can be said: one of the words at some place, in any case.
bool holdsKeywordModel(std::string_view t) {
  // The bound adds from to the word's length instead of subtracting from the text's, since an
  // unsigned difference would wrap for a text shorter than the word.
  for (std::string_view word : {"ENTRY", "FUNCTION", "SUBROUTINE"})
    for (std::size_t from = 0; from + word.size() <= t.size(); ++from) {
      bool same = true;
      for (std::size_t k = 0; k < word.size() && same; ++k) {
        char c = t[from + k];
        same = (c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c) == word[k];
      }
      if (same)
        return true;
    }
  return false;
}
} // namespace

// The keyword test looks at one character in five: a keyword is found wherever it starts,
// whatever its case, up to the last column; a keyword cut short or broken is not.
TEST(PrePassKeywords, FoundWhereverTheyStand) {
  struct Case {
    std::string_view text;
    bool holds;
  };
  // The rows with zero to five X before ENTRY start it at each position modulo five.
  const Case cases[] = {{"", false},
                        {"ENTR", false},
                        {"ENTRY", true},
                        {"entry", true},
                        {"X ENTRY", true},
                        {"XENTRY", true},
                        {"XXENTRY", true},
                        {"XXXENTRY", true},
                        {"XXXXENTRY", true},
                        {"XXXXXENTRY", true},
                        {"ENT RY", false},
                        {"FUNCTIO", false},
                        {"REAL FUNCTION F(X)", true},
                        {"REAL FuNcTiOn F(X)", true},
                        {"SUBROUTIN", false},
                        {"     SUBROUTINE", true},
                        {"CALL SUBROUTINEX", true},
                        {"SUBROUTINEENTR", true},
                        {"X = ENTRYPOINT", true},
                        {"END", false},
                        {"FUNCTIONS", true}};
  for (const Case &c : cases) {
    EXPECT_EQ(holdsSubprogramKeyword(c.text), c.holds) << c.text;
    // The model is checked on the same table, as the random test relies on it.
    EXPECT_EQ(holdsKeywordModel(c.text), c.holds) << c.text;
  }
}

// Against the plain search over random texts rich in the keywords' letters, with keywords in
// random case planted at every offset, whole or cut short.
TEST(PrePassKeywords, AgreeWithThePlainSearch) {
  // A fixed seed repeats the same texts in every run.
  std::mt19937 random(18);
  const std::string letters = "ENTRYFUCIOSBentryfucisob ()=*'0123XZ";
  const std::string_view words[] = {"ENTRY", "FUNCTION", "SUBROUTINE"};
  int found = 0;
  for (int round = 0; round < 200000; ++round) {
    std::string t(random() % 80, ' ');
    for (char &c : t)
      c = letters[random() % letters.size()];
    if (random() % 2 && !t.empty()) {
      std::string word(words[random() % 3]);
      // One word in three loses up to all but one of its letters: ENTRY keeps one to five.
      word.resize(word.size() - (random() % 3 == 0 ? random() % word.size() : 0));
      // The planted words are all capitals, so adding 32 gives the small letter.
      for (char &c : word)
        if (random() % 2)
          c = static_cast<char>(c + 32);
      // The extra one in the modulus lets the word also go at the very end.
      t.insert(random() % (t.size() + 1), word);
    }
    const bool holds = holdsKeywordModel(t);
    found += holds;
    ASSERT_EQ(holdsSubprogramKeyword(t), holds) << t;
  }
  // About half the rounds plant a word and two thirds of those stay whole, some 66000 of 200000,
  // so the bound leaves room for chance.
  EXPECT_GT(found, 50000); // the planted keywords were found, not only their absence
}
