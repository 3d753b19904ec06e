// The handler contract: keyword, assignment test, placement check and acceptance; LOCERR.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using Lines = std::vector<std::string>;

namespace {
class HandlerContract : public AnalysisTest {
protected:
  // Runs a handler on a normalised statement; LSTART as the driver would leave it.
  void run(const std::string &text, const std::function<void()> &h, bool started = false) {
    statement(text);
    LOGIC.LSTART = started;
    h();
  }
  int occurrencesOf(const std::string &name) {
    int n = 0;
    for (auto &r : occurrences())
      n += r.name == name;
    return n;
  }
  const std::string PLACEMENT =
      " ISN:     1 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT";
};
} // namespace

TEST_F(HandlerContract, LocerrReportsEachIsnOnce) {
  bool started = true;
  int isn = 4, count = 0;
  LOCERR(started, isn, count);
  LOCERR(started, isn, count); // the same statement again: nothing
  isn = 5;
  LOCERR(started, isn, count);
  bool stopped = false;
  int before = count;
  LOCERR(stopped, isn, count); // forgets ISN 5, writes nothing
  EXPECT_EQ(count, before);
  LOCERR(started, isn, count); // reported afresh
  EXPECT_EQ(count, 3);
  EXPECT_EQ(messages(),
            (Lines{" ISN:     4 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT",
                   " ISN:     5 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT",
                   " ISN:     5 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT"}));
}

TEST_F(HandlerContract, AssignmentsToNamesThatBeginWithAKeyword) {
  struct {
    const char *text;
    std::function<void()> handler;
    const char *name;
  } cases[] = {
      {"CONTINUEX=1", [] { STMT12(); }, "CONTINUEX"},
      {"ASSIGNX=2", [] { STMT02(); }, "ASSIGNX"},
      {"GOTOX=3", [] { STMT30(); }, "GOTOX"},
      {"ENTRYX=4", [] { STMT25(); }, "ENTRYX"},
      {"FUNCTIONS=5",
       [] {
         Chars<1> t{"F"};
         Chars<7> l{""};
         STMT29(t, l);
       },
       "FUNCTIONS"},
      {"SUBROUTINEX=1", [] { STMT54(); }, "SUBROUTINEX"},
      {"CALLX(2)=1",
       [] {
         bool c = false;
         STMT07(c, c);
       },
       "CALLX"},
      {"DATA1=5", [] { STMT13(); }, "DATA1"},
      {"REALX=1", [] { STMT46(); }, "REALX"},
      {"INTEGERK=1", [] { STMT35(); }, "INTEGERK"},
      {"BYTEX=1", [] { STMT06(); }, "BYTEX"},
      {"OPENX=1", [] { STMT39(); }, "OPENX"},
      {"PARAMETERX(1)=2", [] { STMT41(); }, "PARAMETERX"},
      {"DO10I=1", [] { STMT16(); }, "DO10I"},
      {"ENDWHILEX=1", [] { STMT21(); }, "ENDWHILEX"},
      {"BLOCKDATAX=1", [] { STMT05(); }, "BLOCKDATAX"},
      {"COMMONX=1", [] { STMT10(false); }, "COMMONX"},
  };
  for (auto &c : cases) {
    freshRow();
    putDimensioned("CALLX");
    putDimensioned("PARAMETERX");
    // After the first executable statement: the assignment test comes before the placement
    // check, so no placement message.
    run(c.text, c.handler, true);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_TRUE(LOGIC.LSTART) << c.text;
    EXPECT_EQ(occurrencesOf(c.name), 1) << c.text;
    EXPECT_TRUE(messages().empty()) << c.text;
  }
}

TEST_F(HandlerContract, StatementsThatAreNotAssignments) {
  struct {
    const char *text;
    std::function<void()> handler;
    const char *names; // the occurrences the handler's own analysis records
  } cases[] = {
      {"CALLS(A=1)",
       [] {
         bool c = false;
         STMT07(c, c);
       },
       "S "},                                 // "=" inside parentheses
      {"BYTEA/1=2/", [] { STMT06(); }, "A "}, // odd number of slashes before it
      {"DO10I=1,5", [] { STMT16(); }, "I "},  // a counted loop: its variable
      {"DATAA/1/,B/2/", [] { STMT13(); }, "A B "},
      {"OPEN(UNIT=1)", [] { STMT39(); }, ""},
      {"PARAMETER(N=5)", [] { STMT41(); }, "N N "}, // the value's scan and the handler's own
      {"CONTINUE", [] { STMT12(); }, ""},
  };
  for (auto &c : cases) {
    freshRow();
    run(c.text, c.handler);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_FALSE(LOGIC.LSTART) << c.text;
    // Not scanned as an assignment: what is recorded comes from the statement's own analysis.
    std::string names;
    for (auto &r : occurrences())
      names += r.name + " ";
    EXPECT_EQ(names, c.names) << c.text;
  }
}

TEST_F(HandlerContract, AHandlerDeclinesAnotherKeyword) {
  struct {
    const char *text;
    std::function<void()> handler;
  } cases[] = {
      {"DOUBLEX=1", [] { STMT18(); }},
      {"SUBROUTINE", [] { STMT44(); }},
      {"ENCODE(1,2,A)", [] { STMT45(true); }},
  };
  for (auto &c : cases) {
    freshRow();
    LOGIC.LEXEC = true;
    run(c.text, c.handler);
    EXPECT_FALSE(LOGIC.LEXEC) << c.text;
    EXPECT_TRUE(occurrences().empty()) << c.text;
  }
}

TEST_F(HandlerContract, DeclarationsAfterTheExecutablePart) {
  struct {
    const char *text;
    std::function<void()> handler;
    bool reported;
  } cases[] = {
      {"INTEGERK", [] { STMT35(); }, true},
      {"DIMENSIONA(10)", [] { STMT15(false); }, true},
      {"EXTERNALF", [] { STMT27(); }, true},
      {"PARAMETER(N=5)", [] { STMT41(); }, true},
      {"COMMON/B/X", [] { STMT10(false); }, false}, // COMMON makes no placement check
      {"SAVEA", [] { STMT50(false); }, true},
      {"SAVE", [] { STMT50(false); }, false}, // nothing follows: complete as it stands
  };
  for (auto &c : cases) {
    freshRow();
    run(c.text, c.handler, true);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_EQ(messages(), c.reported ? Lines{PLACEMENT} : Lines{}) << c.text;
  }
}

TEST_F(HandlerContract, TheDriversPlacementCheckAndTheHandlersMakeOneMessage) {
  // The driver checks before PROGRAM and BLOCK DATA, and the handler again.
  bool started = true;
  int isn = 1, count = 0;
  LOCERR(started, isn, count);
  run(
      "BLOCKDATA", [] { STMT05(); }, true);
  EXPECT_EQ(messages(), (Lines{PLACEMENT}));
}

// The assignment test against the plain rule, every character after the keyword walked: an "="
// anywhere, at depth 0, or after an even number of depth-0 slashes. Random statements of the
// characters that matter, with and without an "=", with the keyword taking 0 to 3 characters.
TEST_F(HandlerContract, TheAssignmentTestMatchesTheWalkOverTheWholeText) {
  using handler::Assignment;
  auto model = [](const std::string &text, Assignment test, int from) {
    if (test == Assignment::AnyCharacter)
      return static_cast<int>(text.size()) >= from;
    int depth = 0, slashes = 0;
    for (int i = from; i <= static_cast<int>(text.size()); ++i) {
      char c = text[static_cast<std::size_t>(i - 1)];
      if (c == '(')
        ++depth;
      else if (c == ')')
        --depth;
      else if (c == '/' && depth == 0)
        ++slashes;
      else if (c == '=' &&
               (test == Assignment::Anywhere || (test == Assignment::DepthZero && depth == 0) ||
                (test == Assignment::EvenSlashes && slashes % 2 == 0)))
        return true;
    }
    return false;
  };
  const std::string alphabet = "AB1(),/="; // the "=" last
  std::mt19937 random(18);
  int assignments = 0, withEquals = 0;
  for (int step = 0; step < 20000; ++step) {
    std::string text(static_cast<std::size_t>(random() % 24), 'A');
    // Every other text is drawn without the "=", and a quarter of those get one "=" put in.
    std::size_t letters = step % 2 == 0 ? alphabet.size() : alphabet.size() - 1;
    for (char &c : text)
      c = alphabet[random() % letters];
    if (step % 2 == 1 && !text.empty() && random() % 4 == 0)
      text[random() % text.size()] = '=';
    int keyword = static_cast<int>(random() % 4);
    auto test = static_cast<Assignment>(random() % 4);
    if (text.empty())
      text = "A"; // a statement holds one character at least
    statement(text);
    bool expected = model(text, test, 1 + keyword);
    EXPECT_EQ(handler::holds(test, keyword), expected)
        << text << " test " << static_cast<int>(test) << " keyword " << keyword;
    assignments += expected;
    withEquals += text.find('=') != std::string::npos;
  }
  // Both answers and both kinds of text were met often.
  EXPECT_GT(assignments, 2000);
  EXPECT_GT(withEquals, 8000);
}
