// RBLANK: compaction, the parenthesis balance and a trailing comment; the literal pseudo-names
// of CALL statements under the global check, across statements and at their limits.
#include <algorithm>
#include <iterator>
#include <random>
#include <string>

#include "common/record-layouts.hpp"
#include "driver/driver.hpp"
#include "normalise/steps-internal.hpp"
#include "tests/unit/normalise/normalise-fixture.hpp"

using normalise_test::NormaliserTest;
using Lines = std::vector<std::string>;

namespace {
class BlankRemoval : public NormaliserTest {
protected:
  // Puts text in the buffer, KF at from and KB at its end, and runs RBLANK.
  std::string compact(std::string_view text, int from, bool &comment, int &balance) {
    STATE.CSTMT.blank();
    STATE.CSTMT.sub(1, static_cast<int>(text.size())).assign(text);
    WERK.KF = from;
    WERK.KB = static_cast<int>(text.size());
    RBLANK(comment, false, 0, balance);
    return std::string(STATE.CSTMT.view(1, static_cast<int>(text.size())));
  }
  // Name-table entries: name, ISN word, type field, usage word, name length.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int k = 1; k <= KOUNT.INAME; ++k) {
      Slice r = TABLES.CNAME(k);
      std::string type(r.view(37, 44));
      type.erase(type.find_last_not_of(' ') + 1);
      std::string name(r.view(1, 32));
      name.erase(name.find_last_not_of(' ') + 1);
      out.push_back(name + "|" + std::to_string(getI32(r, NAMREC::IWORK)) + "|" + type + "|" +
                    std::to_string(getI32(r, NAMREC::JBITS)) + "|" +
                    std::to_string(getI32(r, NAMREC::IVCNT)));
    }
    return out;
  }
};
} // namespace

TEST_F(BlankRemoval, Compaction) {
  struct {
    const char *text;
    int from;
    const char *after;
    int kb, balance;
    bool comment;
  } cases[] = {
      {"A B  C ( D ) ) (", 1, "ABC(D))(        ", 8, 0, false},
      {"X = (A + B", 1, "X=(A+B    ", 6, 1, false},
      {"X=Y!COMMENT", 1, "X=Y        ", 3, 0, true},
      {"X = Y ! A ( B", 1, "X=Y          ", 3, 0, true},
      // Text before the start of the compaction is not kept.
      {"  9   X = 1", 7, "X=1        ", 3, 0, false},
      {"       ", 1, "       ", 7, 0, false}, // a statement of blanks keeps its end
      // Longer statements: text moved by fewer than eight places or by more, a comment after
      // a long run without blanks, a blank late in the text, many parentheses together.
      {"      SUBROUTINE CLARTG(F,G,CS,SN,R)", 7, "SUBROUTINECLARTG(F,G,CS,SN,R)       ", 29, 0,
       false},
      {"  99       ABCDEFGHIJ(KLMNOP)QR", 12, "ABCDEFGHIJ(KLMNOP)QR           ", 20, 0, false},
      {"ABCDEFGH(IJ!K(LMN", 1, "ABCDEFGH(IJ      ", 11, 1, true},
      {"ABCDEFGHIJKLMNOPQRSTUVW XYZ(1)", 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ(1) ", 29, 0, false},
      {"((((((((A))", 1, "((((((((A))", 11, 6, false},
  };
  for (auto &c : cases) {
    bool comment = false;
    int balance = -99;
    EXPECT_EQ(compact(c.text, c.from, comment, balance), c.after) << c.text;
    EXPECT_EQ(WERK.KB, c.kb) << c.text;
    EXPECT_EQ(balance, c.balance) << c.text;
    EXPECT_EQ(comment, c.comment) << c.text;
    EXPECT_EQ(WERK.KC, 1) << c.text;
  }
}

namespace {
// The compaction taken a character at a time: each character from `from` on moves to the next
// place written unless it is a blank, a "!" blanks the rest, and the places before `from` that
// the text did not reach become blank.
struct Compacted {
  std::string buffer;
  int kb, balance;
  bool comment;
};
Compacted compactModel(std::string buffer, int from, int kb) {
  const int end = std::min(kb, static_cast<int>(buffer.size()));
  int w = 1, depth = 0;
  bool comment = false;
  auto at = [&](int i) -> char & { return buffer[static_cast<std::size_t>(i - 1)]; };
  for (int r = from; r <= end; ++r) {
    const char c = at(r);
    if (c == '!') {
      comment = true;
      for (int x = r; x <= end; ++x)
        at(x) = BLANK;
      break;
    }
    depth += (c == '(') - (c == ')');
    at(r) = BLANK;
    at(w) = c;
    w += c != BLANK;
  }
  for (int x = w; x < from && x <= static_cast<int>(buffer.size()); ++x)
    at(x) = BLANK;
  int last = std::min(kb, static_cast<int>(buffer.size()));
  while (last > 0 && at(last) == BLANK)
    --last;
  return {buffer, last > 0 ? last : kb, depth, comment};
}
} // namespace

TEST_F(BlankRemoval, CompactionAgreesWithACharacterAtATime) {
  // Runs of text and of blanks of every length, parentheses, comments and markers, from and KB
  // anywhere in or after the text.
  constexpr char ALPHABET[] = {' ', ' ', ' ', ' ', '(',    ')',   '!',
                               'A', 'Z', '1', '=', '\xCF', '\xA0'};
  std::mt19937 rng(5);
  for (int round = 0; round < 5000; ++round) {
    const int length = static_cast<int>(rng() % 90);
    std::string text(static_cast<std::size_t>(length), BLANK);
    const bool sparseComments = rng() % 2 == 0;
    for (char &c : text) {
      const bool run = rng() % 3 != 0; // repeat the last character: long runs of one kind
      c = run && &c != text.data() ? *(&c - 1) : ALPHABET[rng() % sizeof ALPHABET];
      if (c == '!' && sparseComments && rng() % 8 != 0)
        c = 'B';
    }
    const int from = 1 + static_cast<int>(rng() % 12);
    const int kb =
        length == 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(length + 3)) - 1;
    std::string buffer = text + std::string(24, BLANK);

    STATE.CSTMT.blank();
    STATE.CSTMT.sub(1, static_cast<int>(buffer.size())).assign(buffer);
    WERK.KF = from;
    WERK.KB = kb;
    bool comment = false;
    int balance = -99;
    RBLANK(comment, false, 0, balance);

    const Compacted want = compactModel(buffer, from, kb);
    const std::string where =
        "text \"" + text + "\" from " + std::to_string(from) + " kb " + std::to_string(kb);
    ASSERT_EQ(std::string(STATE.CSTMT.view(1, static_cast<int>(buffer.size()))), want.buffer)
        << where;
    ASSERT_TRUE(STATE.CSTMT.sub(static_cast<int>(buffer.size()) + 1, CAP::STMTLEN).isBlank())
        << where;
    ASSERT_EQ(WERK.KB, want.kb) << where;
    ASSERT_EQ(balance, want.balance) << where;
    ASSERT_EQ(comment, want.comment) << where;
  }
}

TEST_F(BlankRemoval, CompactionAgreesWithACharacterAtATimeWhereverTheTextStands) {
  // Every pattern of blanks in a word, in the first and in a later word, with the statement
  // ending anywhere in the second, text standing after its end (which stays), and the start of
  // the compaction anywhere in the first; then random text ending at the buffer's last place.
  for (int pattern = 0; pattern < 256; ++pattern)
    for (int from = 1; from <= 9; from += 4)
      for (int kb = 9; kb <= 16; ++kb) {
        std::string buffer(static_cast<std::size_t>(CAP::STMTLEN), BLANK);
        for (int i = 0; i < 24; ++i)
          buffer[static_cast<std::size_t>(i)] = static_cast<char>('A' + i);
        for (int i = 0; i < 8; ++i)
          if ((pattern >> i) & 1) {
            buffer[static_cast<std::size_t>(i)] = BLANK;
            buffer[static_cast<std::size_t>(i + 8)] = BLANK;
          }
        STATE.CSTMT.assign(buffer);
        WERK.KF = from;
        WERK.KB = kb;
        bool comment = false;
        int balance = 0;
        RBLANK(comment, false, 0, balance);
        const Compacted want = compactModel(buffer, from, kb);
        ASSERT_EQ(std::string(STATE.CSTMT.view(1, CAP::STMTLEN)), want.buffer)
            << "pattern " << pattern << " from " << from << " kb " << kb;
        ASSERT_EQ(WERK.KB, want.kb) << "pattern " << pattern << " from " << from << " kb " << kb;
      }

  constexpr char ALPHABET[] = {' ', ' ', ' ', '(', ')', '!', 'A', '1', '\xCF'};
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    const int length = 1 + static_cast<int>(rng() % 40);
    const int base = CAP::STMTLEN - length;
    std::string buffer(static_cast<std::size_t>(CAP::STMTLEN), 'Q');
    for (int i = base; i < CAP::STMTLEN; ++i)
      buffer[static_cast<std::size_t>(i)] = ALPHABET[rng() % sizeof ALPHABET];
    const int from = base + 1 + static_cast<int>(rng() % 12);
    const int kb = base + static_cast<int>(rng() % static_cast<unsigned>(length + 1));
    STATE.CSTMT.assign(buffer);
    WERK.KF = from;
    WERK.KB = kb;
    bool comment = false;
    int balance = -99;
    RBLANK(comment, false, 0, balance);
    const Compacted want = compactModel(buffer, from, kb);
    const std::string where = "text \"" + buffer.substr(static_cast<std::size_t>(base)) +
                              "\" from " + std::to_string(from) + " kb " + std::to_string(kb);
    ASSERT_EQ(std::string(STATE.CSTMT.view(1, CAP::STMTLEN)), want.buffer) << where;
    ASSERT_EQ(WERK.KB, want.kb) << where;
    ASSERT_EQ(balance, want.balance) << where;
    ASSERT_EQ(comment, want.comment) << where;
  }
}

TEST_F(BlankRemoval, NormalisedTextIsAsAFurtherRemovalWouldLeaveIt) {
  // Statements of names, blanks, parentheses, dotted words (operators, misspelt ones and
  // others), real constants, literals and comments: once normalised, a further blank removal
  // changes nothing, and the statement is reported unbalanced exactly when that removal counts
  // unbalanced parentheses.
  constexpr const char *PIECES[] = {"A",   "B1",    " ",    "  ",    "(",      ")",
                                    "=",   ",",     ".EQ.", ".and.", ".TRUE.", ".AND",
                                    "EQ.", ".XYZ.", "1.5",  "'X(Y'", "+",      "!C)"};
  const std::string UNBALANCED = " ISN:     1 UNBALANCED PARENTHESES";
  std::mt19937 rng(9);
  int unbalancedSeen = 0, dottedSeen = 0;
  for (int round = 0; round < 3000; ++round) {
    freshRow();
    std::string body = "X =";
    while (body.size() < 60 && rng() % 12 != 0)
      body += PIECES[rng() % std::size(PIECES)];
    load({"      " + body});
    normalise();
    const int kb = WERK.KB;
    const std::string after(STATE.CSTMT.view(1, CAP::STMTLEN));
    dottedSeen += after.find(SYMBOL.CSYMCD) != std::string::npos;

    WERK.KF = 1;
    bool comment = false;
    int balance = 0;
    RBLANK(comment, false, 0, balance);
    ASSERT_EQ(std::string(STATE.CSTMT.view(1, CAP::STMTLEN)), after) << body;
    ASSERT_EQ(WERK.KB, kb) << body;
    const Lines said = messages();
    const bool reported = std::find(said.begin(), said.end(), UNBALANCED) != said.end();
    ASSERT_EQ(reported, balance != 0) << body;
    unbalancedSeen += reported;
  }
  // Both kinds of statement were made often.
  EXPECT_GT(unbalancedSeen, 300);
  EXPECT_GT(dottedSeen, 300);
}

TEST_F(BlankRemoval, PseudoNamesForCallLiterals) {
  LOGIC.LGLOBL = true;
  load({"      CALL SUB('AB', X, 'CDEFG')"});
  EXPECT_EQ(normalise(), "CALLSUB(C##001,X,C##002)");
  // Each name carries the length of its own literal.
  EXPECT_EQ(names(), (Lines{"C##001|-1|C2|0|6", "C##002|-1|C5|0|6"}));
  EXPECT_EQ(literals().size(), 2u);
  // The count goes on over later statements and units: the per-unit reset leaves it alone.
  SETUP(true);
  KOUNT.ISN = 1;
  load({"      CALL T(1HQ)"});
  EXPECT_EQ(normalise(), "CALLT(C##003)");
  EXPECT_EQ(names(), (Lines{"C##003|-1|C1|0|6"}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(BlankRemoval, LiteralsKeepTheirMarkers) {
  struct {
    const char *record;
    bool global;
    const char *compact;
  } cases[] = {
      {"      CALL SUB('AB', X, 'CDEFG')", false, "CALLSUB(<CF>,X,<CF>)"},
      {"      X = F('AB')", true, "X=F(<CF>)"},
      {"      CALLX = 'AB'", true, "CALLX=<CF>"},
  };
  for (auto &c : cases) {
    freshRow();
    LOGIC.LGLOBL = c.global;
    load({c.record});
    EXPECT_EQ(normalise(), c.compact) << c.record;
    EXPECT_EQ(KOUNT.INAME, 0) << c.record;
  }
}

TEST_F(BlankRemoval, NoPseudoNameAfterThe999th) {
  LOGIC.LGLOBL = true;
  for (int i = 1; i <= 999; ++i) {
    load({"      CALL S('A')"});
    normalise();
  }
  EXPECT_EQ(KOUNT.INAME, 999);
  EXPECT_EQ(std::string(TABLES.CNAME(999).view(1, 6)), "C##999");
  load({"      CALL S('A', 'B')"});
  EXPECT_EQ(normalise(), "CALLS(<CF>,<CF>)");
  EXPECT_EQ(KOUNT.INAME, 999);
  // Once per literal, although blank removal runs twice over the statement.
  EXPECT_EQ(messages(), (Lines{" ISN:     1 MORE THAN 1000 LITERALS IN CALL STATEMENTS",
                               " ISN:     1 MORE THAN 1000 LITERALS IN CALL STATEMENTS"}));
}

TEST_F(BlankRemoval, PseudoNamesStopWhereTheBufferEnds) {
  LOGIC.LGLOBL = true;
  // 6600 characters of text with three literals: two names fit, the third stays a marker.
  const std::string head = "CALLS('A','B','C',";
  loadText(head + std::string(6600 - head.size() - 1, 'X') + ")");
  const std::string out = normalise();
  EXPECT_EQ(out.substr(0, 26), "CALLS(C##001,C##002,<CF>,X");
  EXPECT_EQ(WERK.KB, 6604);
  EXPECT_EQ(KOUNT.INAME, 2);
  EXPECT_TRUE(messages().empty());
}

TEST_F(BlankRemoval, FullNameTableKeepsThePseudoName) {
  LOGIC.LGLOBL = true;
  KOUNT.INAME = CAP::NAMES;
  load({"      CALL S('A')"});
  EXPECT_EQ(normalise(), "CALLS(C##001)");
  EXPECT_EQ(messages(), Lines{" TABLE FULL: TBLINS"});
}
