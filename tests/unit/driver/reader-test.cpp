// The source reader: tab expansion, record kinds, statement assembly with its record spans, the
// look-ahead protocol and the reader's messages.
#include <string>
#include <vector>

#include "common/source-records.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "driver/loop-internal.hpp"
#include "driver/reader-internal.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;
using testing_support::visible;

class Reader : public QaldoTest {
protected:
  void SetUp() override {
    QaldoTest::SetUp();
    KOUNT.NCOLS = 72;
    KOUNT.ICONT = 99;
    KOUNT.NLINES = 80;
    WERK.INPUT = 5;
    INFILE.JFILES = 1;
    ASSERT_EQ(platform::openText(UNIT::LIST, "L.PRT", platform::Status::New), 0);
  }
  void source(const std::string &text, int ncols = 72) {
    KOUNT.NCOLS = ncols;
    KOUNT.ICONT = ncols == 72 ? 99 : 51;
    store.put("S.FOR", text);
    ASSERT_EQ(platform::openText(UNIT::SOURCE, "S.FOR", platform::Status::Old), 0);
    first = false;
  }
  // The next statement as its text up to KB; the buffer is cleared before, as at the end of
  // every statement.
  std::string next() {
    if (WERK.KB > 0)
      STATE.CSTMT.sub(1, WERK.KB).blank();
    WERK.KB = 0;
    RDSTMT("S.FOR", first);
    return WERK.KB > 0 ? std::string(STATE.CSTMT.view(1, WERK.KB)) : std::string();
  }
  // The listing lines after the six lines of the first page's title and header.
  std::vector<std::string> listed() {
    std::vector<std::string> all = textRecords(UNIT::LIST);
    return all.size() > 6 ? std::vector<std::string>(all.begin() + 6, all.end())
                          : std::vector<std::string>{};
  }
  std::string trimmedText() {
    int last = WERK.KB > 0 ? STATE.CSTMT.sub(1, WERK.KB).lastNonBlank() : 0;
    return std::string(STATE.CSTMT.view(1, last));
  }
  bool first = false;
};

TEST_F(Reader, TabExpansion) {
  struct {
    const char *in, *out;
  } cases[] = {
      {"10\tX=1", "10    X=1"},         // the text after the tab starts in column 7
      {"\t1X=2", "      1X=2"},         // a digit after the tab is statement text
      {"\tA\tB", "      A B"},          // further tabs become blanks
      {"    \tY", "      Y"},           // tab in column 5
      {"12345\tZ", "12345 Z"},          // tab in column 6 is one blank
      {"      X\t=\t1", "      X = 1"}, // tabs from column 7 on are blanks
      {"\t", ""},
  };
  for (auto &c : cases) {
    Chars<72> rec;
    rec.assign(c.in);
    REMTAB(rec);
    EXPECT_EQ(std::string(rec.view(1, rec.lastNonBlank())), c.out) << visible(c.in);
  }
  // Text moved beyond the last column is dropped.
  Chars<72> full;
  full.assign(std::string("\t") + std::string(71, 'X'));
  REMTAB(full);
  EXPECT_EQ(std::string(full.view()), std::string(6, ' ') + std::string(66, 'X'));
}

TEST_F(Reader, SpansOfContinuationRecords) {
  struct {
    const char *name;
    std::string text;
    std::vector<std::pair<int, int>> spans;
  } cases[] = {
      {"one record", "      X=1\n      Y=2\n", {{1, 72}}},
      {"column-6 continuations",
       "      X=1\n     1+2\n     2+3\n      Y=1\n",
       {{1, 72}, {73, 138}, {139, 204}}},
      {"& continuations", "      X=1\n&+2\n&+3\n      Y=1\n", {{1, 72}, {73, 143}, {144, 214}}},
      {"& then column 6",
       "      X=1\n&+2\n     1+3\n      Y=1\n",
       {{1, 72}, {73, 143}, {144, 209}}},
      {"comments between",
       "      X=1\nC NOTE\n     1+2\n* MORE\n     2+3\n      Y=1\n",
       {{1, 72}, {73, 138}, {139, 204}}},
  };
  for (auto &c : cases) {
    freshRow();
    source(c.text);
    next();
    for (std::size_t k = 0; k < c.spans.size(); ++k) {
      EXPECT_EQ(TABLES.ICONTL(1, static_cast<int>(k + 1)), c.spans[k].first) << c.name << " " << k;
      EXPECT_EQ(TABLES.ICONTL(2, static_cast<int>(k + 1)), c.spans[k].second) << c.name << " " << k;
    }
    EXPECT_EQ(TABLES.ICONTL(1, static_cast<int>(c.spans.size() + 1)), 0) << c.name;
  }
}

TEST_F(Reader, BufferHoldsNinetyNineColumnSixContinuations) {
  std::string text = "      X=1\n";
  for (int k = 1; k <= 99; ++k)
    text += "     1+" + std::string(65, 'A') + "\n";
  source(text + "      END\n");
  next();
  EXPECT_EQ(TABLES.ICONTL(2, 100), 6606);
  EXPECT_EQ(WERK.KB, 6606);
  EXPECT_TRUE(messages().empty());
}

TEST_F(Reader, AmpersandContinuationsPastTheBufferAreListedNotAppended) {
  std::string text = "      X=1\n";
  for (int k = 1; k <= 95; ++k)
    text += "&" + std::to_string(k % 10) + "\n";
  source(text + "      END\n");
  next();
  // 72 + 92 x 71 = 6604: the 93rd would end at 6675.
  EXPECT_EQ(TABLES.ICONTL(2, 93), 72 + 92 * 71);
  EXPECT_EQ(TABLES.ICONTL(1, 94), 0);
  int continuations = 0;
  for (auto &l : listed())
    continuations += l.rfind("       &", 0) == 0;
  EXPECT_EQ(continuations, 95);
  EXPECT_TRUE(messages().empty());
}

TEST_F(Reader, ContinuationLimitPerWidth) {
  struct {
    int ncols, records;
    std::vector<std::string> messages;
  } cases[] = {
      {72, 99, {}},
      {72,
       101,
       {" ISN:     1 MORE THAN100 CONTINUATION RECORDS",
        " ISN:     1 MORE THAN101 CONTINUATION RECORDS"}},
      {132, 49, {}},
      {132, 50, {" ISN:     1 MORE THAN 50 CONTINUATION RECORDS"}},
  };
  for (auto &c : cases) {
    freshRow();
    std::string text = "      X=1\n";
    for (int k = 1; k <= c.records; ++k)
      text += "     1\n";
    source(text + "      Y=2\n", c.ncols);
    next();
    EXPECT_EQ(messages(), c.messages) << c.ncols << " " << c.records;
    EXPECT_EQ(next(),
              std::string("      Y=2") + std::string(static_cast<std::size_t>(c.ncols) - 9, ' '))
        << "the statement after the limit is read whole";
  }
}

TEST_F(Reader, EndLinesAndEndStatements) {
  struct {
    const char *record;
    bool endLine;   // LENDS and LWR set by the reader, nothing appended
    bool readAhead; // a record was read ahead behind it
  } cases[] = {
      {"      END", true, false},           {" END", true, false},
      {"                end", true, false}, {"   10 END", false, false},
      {"      End", false, false},          {"      ENDX", false, true},
      {"      E=1", false, true},           {"      END ! x", false, true},
      {"      E N D", false, true},         {"      eNd", false, false},
  };
  for (auto &c : cases) {
    freshRow();
    source(std::string(c.record) + "\n      NEXT\n");
    next();
    EXPECT_EQ(LOGIC.LENDS, c.endLine) << c.record;
    EXPECT_EQ(LOGIC.LWR, c.endLine) << c.record;
    EXPECT_EQ(READER.readAhead, c.readAhead) << c.record;
    EXPECT_EQ(KOUNT.ISN, 1) << c.record;
    if (c.endLine)
      EXPECT_EQ(WERK.KB, 0) << c.record;
    else
      EXPECT_EQ(trimmedText(), c.record) << c.record;
  }
}

TEST_F(Reader, RecordsAndTheirListing) {
  struct {
    const char *name;
    std::string text;
    std::vector<std::string> listing, messages;
  } cases[] = {
      {"comment letters are listed without ISN",
       "C A\nc b\n* c\n$ d\n! e\nD f\nd g\nX h\nx i\n      Y=1\n",
       {"       C A", "       c b", "       * c", "       $ d", "       ! e", "       D f",
        "       d g", "       X h", "       x i", "     1       Y=1"},
       {}},
      {"illegal column 1",
       "#BAD\nP X\nEND\n      Y=1\n",
       {"       #BAD", "       P X", "       END", "     1       Y=1"},
       {" COLUMN 1 OF FORTRAN RECORD IS AN ILLEGAL CHARACTER", "     #BAD" + std::string(68, ' '),
        " COLUMN 1 OF FORTRAN RECORD IS AN ILLEGAL CHARACTER", "     P X" + std::string(69, ' '),
        " COLUMN 1 OF FORTRAN RECORD IS AN ILLEGAL CHARACTER", "     END" + std::string(69, ' ')}},
      {"labelled continuation",
       "      X=\n   101\n&    2\n&\n", // "&" with column 6 blank is fine
       {"     1       X=", "          101", "       &    2", "       &"},
       {" ISN:     1 COLUMNS 1-5 MUST BE BLANK IN CONTINUATION RECORDS",
        " ISN:     1 COLUMNS 1-5 MUST BE BLANK IN CONTINUATION RECORDS"}},
      {"column 6 zero continues", "      X=\n     01\n", {"     1       X=", "            01"}, {}},
      {"form feed goes to the messages",
       "      X=1\n\f\n      Y=2\n",
       {"     1       X=1", "     2       Y=2"},
       {"\f" + std::string(71, ' ')}},
      {"blank record is listed and ends the statement",
       "      X=1\n\n     1+2\n",
       {"     1       X=1", "       ", "            1+2"},
       {}},
      {"continuation first in the file",
       "     1A=1\n      B=2\n",
       {"            1A=1", "     1       B=2"},
       {}},
      {"labelled line alone gets an ISN",
       "   10\n      X=1\n",
       {"     1    10", "     2       X=1"},
       {}},
  };
  for (auto &c : cases) {
    freshRow();
    source(c.text);
    for (int i = 0; i < 8 && !LOGIC.LEND; ++i)
      next();
    EXPECT_EQ(listed(), c.listing) << c.name;
    EXPECT_EQ(messages(), c.messages) << c.name;
  }
}

// A comment record is listed as read up to the record width: trailing blanks dropped, text past
// the width cut, a tab kept as it stands, columns past 80 on a second line.
TEST_F(Reader, CommentRecordsAreListedToTheRecordWidth) {
  struct {
    int ncols;
    std::string text;
    std::vector<std::string> listing;
  } cases[] = {
      {72, "C   X   \n", {"       C   X"}},
      {72, "C" + std::string(80, 'A') + "\n", {"       C" + std::string(71, 'A')}},
      {72, "C\tX\n", {"       C\tX"}},
      {72, "*\r\n", {"       *"}},
      {132,
       "*" + std::string(99, 'B') + "\n",
       {"       *" + std::string(79, 'B'), "       " + std::string(20, 'B')}},
      {132,
       "c" + std::string(140, 'Z') + "\n",
       {"       c" + std::string(79, 'Z'), "       " + std::string(52, 'Z')}},
  };
  for (auto &c : cases) {
    freshRow();
    source(c.text + "      Y=1\n", c.ncols);
    next();
    std::vector<std::string> want = c.listing;
    want.push_back("     1       Y=1");
    EXPECT_EQ(listed(), want) << visible(c.text);
  }
}

// A blank record is a comment line when the next record that is neither blank nor a comment
// (a form-feed record is passed over like one) continues the statement; otherwise it ends the
// statement and reaches the driver as an empty one.
TEST_F(Reader, BlankRecordsBeforeAContinuationAreCommentLines) {
  const std::string x = "      X=1+" + std::string(62, ' '); // the first record, 72 columns
  struct {
    const char *name;
    std::string text;
    std::vector<std::string> statements, listing, messages;
  } cases[] = {
      {"one blank record",
       "      X=1+\n\n     &2\n      Y=3\n",
       {x + "2", "      Y=3"},
       {"     1       X=1+", "       ", "            &2", "     2       Y=3"},
       {}},
      {"blanks and a comment",
       "      X=1+\n\nC NOTE\n\n     &2\n",
       {x + "2"},
       {"     1       X=1+", "       ", "       C NOTE", "       ", "            &2"},
       {}},
      {"blank and a form feed",
       "      X=1+\n\n\f\n&2\n",
       {x + "2"},
       {"     1       X=1+", "       ", "       &2"},
       {"\f" + std::string(71, ' ')}},
      {"blank before the next statement",
       "      X=1\n\n      Y=2\n",
       {"      X=1", "", "      Y=2"},
       {"     1       X=1", "       ", "     2       Y=2"},
       {}},
      {"blanks and a comment before the next statement",
       "      X=1\n\n\nC C\n      Y=2\n",
       {"      X=1", "", "", "      Y=2"},
       {"     1       X=1", "       ", "       ", "       C C", "     2       Y=2"},
       {}},
      {"blank at the end of the file",
       "      X=1+\n\n",
       {"      X=1+", ""},
       {"     1       X=1+", "       "},
       {}},
      // A tab before a digit makes no continuation.
      {"blank before a tab and a digit",
       "      X=1+\n\n\t2\n",
       {"      X=1+", "", "      2"},
       {"     1       X=1+", "       ", "     2       2"},
       {}},
  };
  for (auto &c : cases) {
    freshRow();
    source(c.text);
    std::vector<std::string> got;
    for (int i = 0; i < 8; ++i) {
      next();
      if (LOGIC.LEND)
        break;
      got.push_back(trimmedText());
    }
    EXPECT_EQ(got, c.statements) << c.name;
    EXPECT_EQ(listed(), c.listing) << c.name;
    EXPECT_EQ(messages(), c.messages) << c.name;
  }
}

// A record taken as a statement with nothing read after it (an END line or an END statement)
// is taken once: when the unit does not end there, the next call reads on.
TEST_F(Reader, ARecordIsNeverTakenTwice) {
  for (const char *end : {"      END", "   10 END", "      End"}) {
    freshRow();
    source(std::string(end) + "\n      X=1\n");
    next();
    EXPECT_EQ(trimmedText(), LOGIC.LENDS ? "" : end) << end;
    EXPECT_EQ(KOUNT.ISN, 1) << end;
    LOGIC.LENDS = LOGIC.LWR = false; // the unit goes on
    next();
    EXPECT_EQ(trimmedText(), "      X=1") << end;
    EXPECT_EQ(KOUNT.ISN, 2) << end;
  }
}

TEST_F(Reader, ControlBytesAndLongLinesStayInTheirBuffers) {
  std::string line = "      X='";
  line.push_back('\0');
  line += "\x01\xff'";
  source(line + std::string(5000, 'Y') + "\n" + std::string(3000, '\t') + "\n      Z=1\n");
  std::string s = next();
  ASSERT_EQ(s.size(), 72u);
  EXPECT_EQ(s[9], '\0');
  EXPECT_EQ(s[11], '\xff');
  EXPECT_EQ(s.substr(13), std::string(59, 'Y'));
  next(); // a record of tabs only is blank
  EXPECT_EQ(trimmedText(), "");
  next();
  EXPECT_EQ(trimmedText(), "      Z=1");
}

TEST_F(Reader, EndOfFileEndsTheUnit) {
  source("      X=1\n");
  next();
  EXPECT_FALSE(LOGIC.LEND);
  EXPECT_EQ(WERK.IEOF, -1); // the look-ahead met the end
  next();
  EXPECT_TRUE(LOGIC.LEND);
  EXPECT_TRUE(LOGIC.LWR);
  EXPECT_EQ(trimmedText(), "");
  EXPECT_EQ(listed(), std::vector<std::string>{"     1       X=1"});
}

TEST_F(Reader, EmptyFileListsNothing) {
  source("");
  next();
  EXPECT_TRUE(LOGIC.LEND);
  EXPECT_TRUE(LOGIC.LWR);
  EXPECT_TRUE(textRecords(UNIT::LIST).empty());
}

TEST_F(Reader, FreshReadAtTheStartOfAUnitUnlessARecordWaits) {
  // After an END line nothing was read ahead: the next unit reads its first record fresh.
  source("      END\n      A=1\n      B=2\n");
  next();
  KOUNT.ISN = 0;
  LOGIC.LENDS = LOGIC.LWR = false;
  next();
  EXPECT_EQ(trimmedText(), "      A=1");
  // After an END statement the reader did not know, the record read ahead starts the next
  // unit: it is not dropped by the fresh read of a new unit, nor by a restart.
  freshRow();
  source("      END ! x\n      A=1\n      B=2\n");
  next();
  KOUNT.ISN = 0;
  next();
  EXPECT_EQ(trimmedText(), "      A=1");
  EXPECT_EQ(KOUNT.ISN, 1);
  first = false; // a restart of the unit
  KOUNT.ISN = 0;
  next();
  EXPECT_EQ(trimmedText(), "      B=2");
}

TEST_F(Reader, IncludeFileRecords) {
  // Records of an INCLUDE file: not listed, no ISN; only C, c and * are comments there; a
  // comment is handed over as an empty statement; a D record is a statement; blank records
  // are skipped.
  source("      X=1\n");
  next();
  store.put("I.INC", "C COMMENT\n\n      A=1\nD B=2\n#BAD\n      C=3\n");
  ASSERT_EQ(platform::openText(14, "I.INC", platform::Status::Old), 0);
  LOGIC.LINCL = true;
  WERK.INPUT = 14;
  std::int32_t count = 0;
  GETRCD(count, STATE.CREC, "S.FOR");
  std::vector<std::string> got;
  for (int i = 0; i < 4; ++i) {
    next();
    got.push_back(trimmedText());
  }
  EXPECT_EQ(got, (std::vector<std::string>{"", "      A=1", "D B=2", "      C=3"}));
  EXPECT_EQ(KOUNT.ISN, 1);
  EXPECT_EQ(listed(), std::vector<std::string>{"     1       X=1"});
  EXPECT_TRUE(messages().empty());
}

// The statement buffer is blanked beyond a new statement's first record only as far as text was
// noted in it (STATE.cstmtUsed); everything beyond that must be blank already.
TEST_F(Reader, TextNotedBeyondTheRecordsIsBlankedForTheNextStatement) {
  source("      Z = 1.0 +\n"
         "     1    2.0 +\n"
         "     2    3.0\n"
         "      W = 1\n"
         "      V = 2\n");
  next();
  EXPECT_EQ(TABLES.ICONTL(2, 3), 72 + 66 + 66);
  EXPECT_EQ(STATE.cstmtUsed, TABLES.ICONTL(2, 3));
  // A step that writes text past the statement notes it; next() blanks only CSTMT(1:KB).
  STATE.CSTMT(300) = 'X';
  STATE.CSTMT(CAP::STMTLEN) = 'Y';
  noteStatementText(CAP::STMTLEN);
  next();
  EXPECT_EQ(trimmedText(), "      W = 1");
  EXPECT_EQ(STATE.cstmtUsed, 72);
  EXPECT_TRUE(READER.blankTail);
  EXPECT_TRUE(STATE.CSTMT.sub(73, CAP::STMTLEN).isBlank());
  next();
  EXPECT_EQ(trimmedText(), "      V = 2");
  EXPECT_TRUE(STATE.CSTMT.sub(73, CAP::STMTLEN).isBlank());
}

// Over whole runs, after every step of the statement loop, no text stands in the statement
// buffer beyond STATE.cstmtUsed.
class StatementBuffer : public QaldoTest {
protected:
  // Runs the source files with the option record given, checking the buffer after every step;
  // gives the number of steps made.
  int runChecked(const std::string &options, const std::vector<std::string> &files) {
    std::string ccd = options + "\nRUN.LIS\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string name = "F" + std::to_string(i + 1) + ".FOR";
      store.put(name, files[i]);
      ccd += name + "\n";
    }
    store.put("QALDO.CCD", ccd);
    int steps = 0;
    const int status = stopStatus([&] {
      startUp();
      for (At at = At::UNITTOP; at != At::RUNEND; ++steps) {
        const At from = at;
        at = step(at);
        ASSERT_LE(STATE.CSTMT.lastNonBlank(), STATE.cstmtUsed)
            << "after step " << static_cast<int>(from) << ", ISN " << KOUNT.ISN;
      }
    });
    EXPECT_EQ(status, testing_support::RETURNED);
    return steps;
  }
};

// Each statement's analysis writes past its records or moves its text: the pseudo-names of a
// CALL's literals under the global check, Hollerith fields that grow by their doubled
// apostrophes (one with a literal left open after it, so that no blank removal follows), a
// governed statement moved to the front, an asterisk length taken out, a malformed dotted word,
// continuation records, an INCLUDE file's comment handed over as a statement.
TEST_F(StatementBuffer, HoldsNoTextBeyondWhatWasNoted) {
  // Nineteen empty literals: their pseudo-names take the compact text to 139 characters.
  std::string call = "      CALL F(''";
  for (int i = 2; i <= 19; ++i)
    call += ",''";
  call += ")";
  ASSERT_EQ(call.size(), 70u);
  const std::string program = "      SUBROUTINE S(X)\n" + call + "\n" +
                              "      CALL G(3HA'B, 5H'''''," + std::string(34, ' ') + "3H'''\n" +
                              "      CALL H(5H'''''," + std::string(46, ' ') + "'OPEN\n" +
                              "      DATA Q/70HAB/\n"
                              "      IF (X .GT. 0.0) Y = 2.0 +\n"
                              "     1  3.0\n"
                              "      DOUBLE PRECISION*8 D\n"
                              "      Y = X .QQ. 2.0\n"
                              "      Z = 1.0 +\n"
                              "     1    2.0 +\n"
                              "     2    3.0\n"
                              "      INCLUDE 'I.INC'\n"
                              "      W = 1\n"
                              "      END\n";
  for (const char *options : {"FFT 072", "FFF 072", "TFT 132"}) {
    SCOPED_TRACE(options);
    freshRow();
    store.put("I.INC", "C A COMMENT OF THE INCLUDE FILE\n      V = 1\n");
    EXPECT_GT(runChecked(options, {program, "      X = 1\n      END\n"}), 40);
  }
}
