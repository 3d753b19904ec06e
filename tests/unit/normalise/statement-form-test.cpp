// The compact form a statement reaches the handlers in: labels, the DATA, FORMAT and CALL
// tests, parentheses, INCLUDE arguments, and statements passed on as they stand; the kinds of
// character that decide which steps are made.
#include <algorithm>
#include <random>
#include <string_view>

#include "common/record-layouts.hpp"
#include "normalise/normalise.hpp"
#include "normalise/steps-internal.hpp"
#include "tests/unit/normalise/normalise-fixture.hpp"

using normalise_test::Literal;
using normalise_test::NormaliserTest;
using Labels = std::vector<std::pair<std::int32_t, std::int32_t>>;
using Lines = std::vector<std::string>;

namespace {
class StatementForm : public NormaliserTest {};
} // namespace

TEST_F(StatementForm, AssignmentWithLiteralConcatenation) {
  load({"      X = 'AB''C' // Y"});
  EXPECT_EQ(normalise(), "X=<CF>//Y");
  EXPECT_EQ(literals(), (std::vector<Literal>{{"'AB''C'", 7, 1, 11}}));
  EXPECT_EQ(KOUNT.ILIT, 1);
  EXPECT_EQ(KOUNT.IREC9, 1);
  EXPECT_EQ(CHECK.ILITCT, 1);
  EXPECT_EQ(getI32(WERK.CLITWK, SLITREC::ILOC1), 135); // the length word as it is stored
  EXPECT_FALSE(LOGIC.LFOR);
  EXPECT_EQ(iret, 0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(StatementForm, LogicalIfWithOperatorsAndConstant) {
  load({"      IF (A .EQ. B .AND. .NOT. L) Y = .TRUE."});
  EXPECT_EQ(normalise(), "IF(A<CD>B<CD><CD>L)Y=<CD>");
  EXPECT_TRUE(literals().empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(StatementForm, RadixLiteralsKeepTheirPrefix) {
  load({"      Z = Z'1F' + B'101'"});
  EXPECT_EQ(normalise(), "Z=<CF>+<CF>");
  EXPECT_EQ(literals(), (std::vector<Literal>{{"Z'1F'", 5, 1, 11}, {"B'101'", 6, 1, 19}}));
}

TEST_F(StatementForm, LabelledFormatWithHollerith) {
  KOUNT.ISN = 4;
  load({"  100 FORMAT (1X, 5HHELLO)"});
  EXPECT_EQ(normalise(), "FORMAT(1X,<CF>)");
  EXPECT_TRUE(LOGIC.LFOR);
  EXPECT_EQ(labels(), (Labels{{100, 4}}));
  EXPECT_EQ(literals(), (std::vector<Literal>{{"'HELLO'", 7, 4, 19}}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(StatementForm, LabelForms) {
  struct {
    const char *record;
    const char *compact;
    Labels labels;
    Lines messages;
  } cases[] = {
      {"10    CONTINUE", "CONTINUE", {{10, 1}}, {}},
      {"12345 X=1", "X=1", {{12345, 1}}, {}},
      {"    7 GO TO 10", "GOTO10", {{7, 1}}, {}},
      // A blank between the digits of a label whose column 1 is blank.
      {"  1 0 CONTINUE", "CONTINUE", {}, {" ISN:     1 ILLEGAL STATEMENT NUMBER"}},
      {" 1A2  X=1", "X=1", {}, {" ISN:     1 ILLEGAL STATEMENT NUMBER"}},
      // Column 1 not blank: the label ends at the first blank, the rest of the field is no text.
      {"1 0   CONTINUE", "CONTINUE", {{1, 1}}, {}},
      {"1   0 X=1", "X=1", {{1, 1}}, {}},
      // Only the digits make the label.
      {"12.3  X=1", "X=1", {{12, 1}}, {}},
      // A digit in column 7 (where a tab puts the text) is statement text.
      {"      10 X=1", "10X=1", {}, {}},
      // A letter, "_", "$" or "#" in the label field of an END written from column 7 is
      // reported and the field blanked: the statement is the END at which the reader has
      // ended the unit. Before other statements the field is left as it is.
      {"    W END", "END", {}, {" ISN:     1 ILLEGAL STATEMENT NUMBER"}},
      {" _    end", "END", {}, {" ISN:     1 ILLEGAL STATEMENT NUMBER"}},
      {"  $   END", "END", {}, {" ISN:     1 ILLEGAL STATEMENT NUMBER"}},
      {"   #  End", "END", {}, {" ISN:     1 ILLEGAL STATEMENT NUMBER"}},
      {" W1   END", "END", {}, {" ISN:     1 ILLEGAL STATEMENT NUMBER"}},
      {"   10 END", "END", {{10, 1}}, {}},
      {"    W X=1", "WX=1", {}, {}},
      {"    W END X", "WENDX", {}, {}},
  };
  for (auto &c : cases) {
    freshRow();
    load({c.record});
    EXPECT_EQ(normalise(), c.compact) << c.record;
    EXPECT_EQ(labels(), c.labels) << c.record;
    EXPECT_EQ(messages(), c.messages) << c.record;
  }
}

TEST_F(StatementForm, LabelsInIncludeFilesAreNotRecorded) {
  LOGIC.LINCL = true;
  load({"   20 X = 'AB'"});
  EXPECT_EQ(normalise(), "X=<CF>");
  EXPECT_TRUE(labels().empty());
  EXPECT_TRUE(literals().empty());
  EXPECT_EQ(CHECK.ILITCT, 1);
  // The illegal label is reported there too.
  load({"  1 2 X = 1"});
  EXPECT_EQ(normalise(), "X=1");
  EXPECT_EQ(messages(), Lines{" ISN:     1 ILLEGAL STATEMENT NUMBER"});
  // An END in an INCLUDE file ends no unit: a letter before it stays statement text.
  load({"    W END"});
  EXPECT_EQ(normalise(), "WEND");
  EXPECT_EQ(messages(), Lines{" ISN:     1 ILLEGAL STATEMENT NUMBER"});
}

TEST_F(StatementForm, LabelTableStopsAtItsCapacity) {
  KOUNT.MNUM = 999;
  load({"   50 CONTINUE"});
  normalise();
  EXPECT_EQ(KOUNT.MNUM, 1000);
  EXPECT_EQ(TABLES.ISNUM(1, 1000), 50);
  load({"   60 CONTINUE"});
  EXPECT_EQ(normalise(), "CONTINUE");
  EXPECT_EQ(KOUNT.MNUM, 1000);
  EXPECT_EQ(TABLES.ISNUM(1, 1000), 50);
}

TEST_F(StatementForm, FormatTest) {
  struct {
    const char *record;
    const char *compact;
    bool format;
    Lines messages;
  } cases[] = {
      {"      FORMAT(I5)",
       "FORMAT(I5)",
       true,
       {" ISN:     1 FORMAT STATEMENT HAS NO STATEMENT NUMBER"}},
      {"      format(i5)",
       "FORMAT(i5)",
       true,
       {" ISN:     1 FORMAT STATEMENT HAS NO STATEMENT NUMBER"}},
      {"   10 FORMAT(1X,'A=B')", "FORMAT(1X,<CF>)", true, {}},
      {"      FORMAT(I) = 3", "FORMAT(I)=3", false, {}},
      {"      FORMATX = 3", "FORMATX=3", false, {}},
      {"      X = Y*FORMAT(1)",
       "X=Y*FORMAT(1)",
       true,
       {" ISN:     1 FORMAT LACKS A LEFT BOUNDING PARENTHESIS: X=Y*FORMA"}},
      {"      PRINT 10, X", "PRINT10,X", false, {}},
  };
  for (auto &c : cases) {
    freshRow();
    load({c.record});
    EXPECT_EQ(normalise(), c.compact) << c.record;
    EXPECT_EQ(LOGIC.LFOR, c.format) << c.record;
    EXPECT_EQ(messages(), c.messages) << c.record;
  }
}

TEST_F(StatementForm, FormatFlagIsClearedForTheNextStatement) {
  load({"   10 FORMAT(I5)"});
  normalise();
  EXPECT_TRUE(LOGIC.LFOR);
  load({"      X = 1"});
  normalise();
  EXPECT_FALSE(LOGIC.LFOR);
}

TEST_F(StatementForm, CallTestDecidesTheFourthWordOfTheRecords) {
  // In a CALL statement the fourth word is 0, elsewhere the literal's position.
  struct {
    const char *record;
    bool call;
  } cases[] = {
      {"      CALL SUB('X')", true},    {"      IF (L) CALL SUB('X')", true},
      {"      call sub('x')", true},    {"      CALLX = 'X'", false},
      {"      CALL(3) = 'X'", false},   {"      Y = F('X')", false},
      {"      CALL S(A(1)='X')", true},
  };
  for (auto &c : cases) {
    freshRow();
    load({c.record});
    normalise();
    auto lits = literals();
    ASSERT_EQ(lits.size(), 1u) << c.record;
    EXPECT_EQ(lits[0].position == 0, c.call) << c.record;
  }
}

TEST_F(StatementForm, UnbalancedParentheses) {
  struct {
    const char *record;
    bool include;
    int isn;
    Lines messages;
  } cases[] = {
      {"      X = (A + B", false, 1, {" ISN:     1 UNBALANCED PARENTHESES"}},
      {"      X = A + B)", false, 1, {" ISN:     1 UNBALANCED PARENTHESES"}},
      {"      X = F('(')", false, 1, {}}, // parentheses inside literals do not count
      {"      X = (A + B", true, 1, {}},
      {"      X = (A + B", false, 0, {}},
      {"   10 FORMAT((I5)", false, 1, {}},
  };
  for (auto &c : cases) {
    freshRow();
    LOGIC.LINCL = c.include;
    KOUNT.ISN = c.isn;
    load({c.record});
    normalise();
    EXPECT_EQ(messages(), c.messages) << c.record;
  }
}

TEST_F(StatementForm, IncludeWithLiteralNamesTheFile) {
  load({"      INCLUDE 'DEFS.INC'"});
  EXPECT_EQ(normalise(), "INCLUDE<CF>");
  EXPECT_EQ(iret, 0);
  EXPECT_EQ(KOUNT.JINCL, 1);
  EXPECT_EQ(std::string(TABLES.CIFILE(1).view()), "DEFS.INC" + std::string(72, ' '));
  // Small letters: the keyword is recognised, the name is kept as written.
  load({"      include 'a.inc'"});
  EXPECT_EQ(normalise(), "INCLUDE<CF>");
  EXPECT_EQ(KOUNT.JINCL, 2);
  EXPECT_EQ(std::string(TABLES.CIFILE(2).view()), "a.inc" + std::string(75, ' '));
  EXPECT_TRUE(messages().empty());
}

TEST_F(StatementForm, IncludeWithoutLiteralIsReported) {
  load({"      INCLUDE DEFS"});
  EXPECT_EQ(normalise(), "INCLUDE<CE>   ");
  EXPECT_EQ(iret, 1);
  EXPECT_EQ(KOUNT.JINCL, 0);
  EXPECT_EQ(messages(), Lines{" ISN:     1 INCLUDE ARGUMENT NOT A LITERAL"});
  // Also inside an INCLUDE file.
  LOGIC.LINCL = true;
  load({"      INCLUDE X"});
  EXPECT_EQ(normalise(), "INCLUDE<CE>");
  EXPECT_EQ(messages().size(), 2u);
  // With no argument at all the marker still ends the statement.
  load({"      INCLUDE"});
  EXPECT_EQ(normalise(), "INCLUDE<CE>");
  EXPECT_EQ(WERK.KB, 8);
}

TEST_F(StatementForm, IncludeNamesStopAtTheTableCapacity) {
  KOUNT.JINCL = CAP::DEPTH;
  load({"      INCLUDE 'MORE.INC'"});
  EXPECT_EQ(normalise(), "INCLUDE<CF>");
  EXPECT_EQ(KOUNT.JINCL, CAP::DEPTH);
}

TEST_F(StatementForm, StatementsWithoutAStartCharacter) {
  // A blank statement keeps its end and stays blank.
  load({""});
  EXPECT_EQ(normalise(), std::string(72, ' '));
  EXPECT_EQ(WERK.KB, 72);
  // "$" or "#" before any letter: passed on as it stands.
  load({"  $X = 'A' .EQ. B"});
  EXPECT_EQ(normalise(), "  $X = 'A' .EQ. B");
  EXPECT_TRUE(literals().empty());
  load({"  # 1"});
  EXPECT_EQ(normalise(), "  # 1");
  EXPECT_TRUE(messages().empty());
}

TEST_F(StatementForm, KeywordsWrittenWithBlanksAreJoined) {
  struct {
    const char *record, *compact;
  } cases[] = {
      {"      GO TO 10", "GOTO10"}, {"      BLOCK DATA INIT", "BLOCKDATAINIT"},
      {"      END DO", "ENDDO"},    {"      DOUBLE PRECISION X", "DOUBLEPRECISIONX"},
      {"      end if", "ENDIF"},    {"      go to (10, 20), i", "GOTO(10,20),i"},
  };
  for (auto &c : cases) {
    load({c.record});
    EXPECT_EQ(normalise(), c.compact) << c.record;
  }
}

TEST_F(StatementForm, HeldKindsNameEveryKindInTheRange) {
  // Each kind's characters, their neighbours in the byte order and the same bytes with the high
  // bit set, in some statements among long runs of blanks; first and last anywhere in or around
  // the text.
  struct Kind {
    std::uint16_t bit;
    std::string_view characters;
  };
  constexpr Kind KINDS[] = {
      {kinds::QUOTE, "'\""},   {kinds::COMMENT, "!"},       {kinds::SLASH, "/"},
      {kinds::STAR, "*"},      {kinds::LETTER_H, "Hh"},     {kinds::LETTER_C, "Cc"},
      {kinds::DOT, "."},       {kinds::BRACKET, "["},       {kinds::EQUALS, "="},
      {kinds::LETTER_F, "Ff"}, {kinds::DIGIT, "0123456789"}};
  constexpr std::string_view HELD = "'\"!/*HhCc.[=Ff0123456789";
  constexpr std::string_view OTHERS =
      "&# ),GIBDEgibde-+]<>:\xA7\xAE\xC8\xE8\xC3\xDB\xBD\xC6\xB0\xB9";
  std::mt19937 rng(11);
  for (int round = 0; round < 20000; ++round) {
    std::string text(rng() % 40, ' ');
    const bool blankRuns = round % 2 == 0;
    for (char &c : text)
      if (!(blankRuns && rng() % 8 < 7))
        c = rng() % 4 == 0 ? HELD[rng() % HELD.size()] : OTHERS[rng() % OTHERS.size()];
    STATE.CSTMT.blank();
    STATE.CSTMT.sub(1, static_cast<int>(text.size()) + 1).assign(text);
    const int first = static_cast<int>(rng() % 44) - 1, last = static_cast<int>(rng() % 44) - 1;
    std::uint16_t want = 0;
    for (int p = std::max(first, 1); p <= last; ++p)
      for (const Kind &k : KINDS)
        if (k.characters.find(STATE.CSTMT(p)) != std::string_view::npos)
          want |= k.bit;
    ASSERT_EQ(normaliser::heldKinds(first, last), want)
        << "text \"" << text << "\" from " << first << " to " << last;
  }
}

namespace {
// Everything a step leaves behind that a later step or the listing sees.
struct StepOutcome {
  std::string text;
  int kb;
  int first, delimiterCount, slashCount;
  char kind;
  bool commentFirst;
  std::vector<int> delimiters, slashes;
  int hollerith, literal, literalLength;
  bool format, dotted;
  Lines messages;
  std::vector<Literal> literals;
  bool operator==(const StepOutcome &) const = default;
};
} // namespace

TEST_F(StatementForm, StepsLeftOutForWantOfTheirCharactersWouldChangeNothing) {
  // The survey, the Hollerith conversion, the literals and the dotted operators made on
  // statements of pieces that hold some of the characters they act on: told the statement's
  // kinds, each step gives what it gives when told that the statement may hold every kind.
  // The first pieces hold digits, the next three delimiters, the rest neither: a quarter of
  // the statements are made of the last kind alone, a quarter of those and the delimiters.
  constexpr const char *PIECES[] = {
      "H1",   "2HAB", "3HA'", "1.5", "4h,,,", "*2H", "'X'",    "\"Y",  "'H'",      "HA",
      "A",    " ",    "(",    ")",   ",",     "=",   "*",      "/",    "!Z",       "[Q]",
      ".EQ.", ".AND", "CALL", "C",   "X*Y",   "F",   "FORMAT", "DATA", "INTEGER*", "INTEGER"};
  constexpr std::size_t QUOTED = 6, PLAIN = 9;
  std::mt19937 rng(13);
  int left = 0, made = 0, starsOnly = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string body;
    const std::size_t from = round % 4 == 0 ? PLAIN : round % 4 == 1 ? QUOTED : 0;
    while (body.size() < 50 && rng() % 8 != 0)
      body += PIECES[from + rng() % (std::size(PIECES) - from)];
    StepOutcome outcome[2];
    for (int told = 0; told < 2; ++told) {
      freshRow();
      load({"      " + body});
      WERK.KB = normaliser::lastNonBlankAtOrBefore(WERK.KB);
      normaliser::startLiterals();
      normaliser::startPseudoNames();
      static DelimiterSurvey survey;
      StatementFacts f{.survey = survey};
      f.data = body.starts_with("DATA");
      f.format = body.starts_with("FORMAT");
      if (told == 1)
        f.held = normaliser::heldKinds(1, WERK.KB);
      StepOutcome &o = outcome[told];
      normaliser::surveyDelimiters(f);
      o.first = survey.first;
      o.kind = survey.kind;
      o.commentFirst = survey.commentFirst;
      o.delimiterCount = survey.delimiterCount;
      o.slashCount = survey.slashCount;
      for (int k = 1; k <= survey.delimiterCount; ++k)
        o.delimiters.push_back(survey.delimiters(k));
      for (int k = 1; k <= survey.slashCount; ++k)
        o.slashes.push_back(survey.slashes(k));
      o.hollerith = static_cast<int>(normaliser::convertHolleriths(f));
      DELCOM();
      o.literal = static_cast<int>(normaliser::extractLiterals(f, o.literalLength));
      bool comment = false;
      int balance = 0;
      WERK.KF = 7;
      RBLANK(comment, false, o.literalLength, balance);
      o.dotted = f.holds(kinds::DOT) && normaliser::replaceDottedOperators();
      o.format = f.format;
      o.text = text();
      o.kb = WERK.KB;
      o.messages = messages();
      o.literals = literals();
      if (told == 1)
        starsOnly += f.holds(kinds::STAR) && f.holds(kinds::LETTER_H) &&
                     !f.holds(kinds::DIGIT | kinds::QUOTE);
      if (told == 1)
        left += !f.holds(kinds::QUOTE | kinds::COMMENT | kinds::SLASH) +
                !f.holds(kinds::STAR | kinds::LETTER_H) +
                !f.holds(kinds::QUOTE | kinds::COMMENT | kinds::BRACKET) + !f.holds(kinds::DOT);
      made += told == 1 && f.held != normaliser::heldKinds(1, CAP::STMTLEN);
    }
    ASSERT_TRUE(outcome[0] == outcome[1]) << body;
  }
  // Steps were left out often, and often with characters the steps had taken out of the text.
  EXPECT_GT(left, 2000);
  EXPECT_GT(made, 200);
  // Statements whose H's the Hollerith scan passes over were made too.
  EXPECT_GT(starsOnly, 100);
}

TEST_F(StatementForm, AStatementWithoutAnEndIsCompactedToTheColumnCount) {
  // KB 0 with text standing in the buffer: the blank removal and the dotted operators act on the
  // columns up to the record length.
  load({"      X = A .EQ. B"});
  WERK.KB = 0;
  EXPECT_EQ(normalise(), "X=A<CD>B");
}
