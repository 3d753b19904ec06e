// INCLUDE statements and the end of INCLUDE files: the reader's state after each path of the
// INCLUDE handler and of the end of a file, the names looked for, the two stops, and whole runs
// over INCLUDE files of every odd kind.
#include <string>
#include <string_view>
#include <vector>

#include "common/state.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "normalise/normalise.hpp"
#include "platform/platform.hpp"
#include "statements/statements.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;
using testing_support::RETURNED;

namespace {
// What the reader goes on from after an INCLUDE statement or the end of an INCLUDE file.
struct ReaderState {
  int depth, unit;
  std::string lookAhead; // STATE.CREC(1:72) without its trailing blanks
  int status;            // WERK.IEOF
  bool fromInclude, executable;
  int isn;
  bool operator==(const ReaderState &) const = default;
};
std::ostream &operator<<(std::ostream &os, const ReaderState &s) {
  return os << "{depth " << s.depth << ", unit " << s.unit << ", \"" << s.lookAhead << "\", status "
            << s.status << (s.fromInclude ? ", INCLUDE file" : ", main file")
            << (s.executable ? ", executable part" : "") << ", ISN " << s.isn << "}";
}

std::string trimmed(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

class IncludeFiles : public QaldoTest {
protected:
  void SetUp() override {
    QaldoTest::SetUp();
    SETUP(false);
    WKOPEN();
    KOUNT.NCOLS = 72;
    KOUNT.ICONT = 99;
    WERK.INPUT = 5;
    INFILE.CFILEB(1).assign("MAIN.FOR");
    INFILE.JFILES = 1;
  }
  // The main file's look-ahead record and the unit as the statement before the INCLUDE left them.
  void mainFile(std::string_view lookAhead, int status, int isn, bool executable) {
    STATE.CREC.blank();
    STATE.CREC.assign(lookAhead);
    WERK.IEOF = status;
    KOUNT.ISN = isn;
    LOGIC.LSTART = executable;
  }
  // The statement written from column 7 of one record (of 132 columns when it is longer than
  // 72), normalised and handed to the INCLUDE handler.
  void include(std::string_view text) {
    STATE.CSTMT.assign("      " + std::string(text));
    if (text.size() > 66)
      KOUNT.NCOLS = 132;
    TABLES.ICONTL.fill(0);
    TABLES.ICONTL(1, 1) = 1;
    TABLES.ICONTL(2, 1) = KOUNT.NCOLS;
    WERK.KB = KOUNT.NCOLS;
    std::int32_t iret = 0;
    COMPRS(iret);
    WERK.KF = 1;
    STMT33();
  }
  // The end of the INCLUDE file read last, as the reader meets it.
  void endOfFile() {
    WERK.IEOF = -1;
    STATE.CREC.blank();
    STATE.CREC.sub(7, 9).assign("END");
    EINCL();
  }
  ReaderState state() const {
    return {KOUNT.JINCL,  WERK.INPUT, trimmed(STATE.CREC.view(1, 72)), WERK.IEOF, LOGIC.LINCL,
            LOGIC.LSTART, KOUNT.ISN};
  }
  std::string implicitOf(char letter) const { return trimmed(TABLES.CIMPL.view(letter - 'A' + 1)); }
  int run(const std::string &source) {
    store.put("QALDO.CCD", "FFF072\n\nMAIN.FOR\n");
    store.put("MAIN.FOR", source);
    return stopStatus([] { FMAIN(); });
  }
  std::vector<std::string> listingLines() { return storedLines("MAIN.PRT"); }
  int count(const std::vector<std::string> &lines, std::string_view text) {
    int n = 0;
    for (const std::string &l : lines)
      n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};
} // namespace

TEST_F(IncludeFiles, EachLevelAndItsEndLeaveTheReaderAsTheEnclosingFileHadIt) {
  store.put("A.INC", "C     SKIPPED\n\n\tINTEGER I\n      INCLUDE 'B.INC'\n");
  store.put("B.INC", "      REAL R\n");
  mainFile("      X = 1", 0, 4, true);

  include("INCLUDE 'A.INC'");
  EXPECT_TRUE(LOGIC.LEXEC);
  // The first record that is neither blank nor a C comment, its tab expanded to column 7.
  EXPECT_EQ(state(), (ReaderState{1, 14, "      INTEGER I", 0, true, true, 4}));
  EXPECT_EQ(trimmed(STATE.CSREC.view(1).substr(0, 72)), "      X = 1");

  // The look-ahead record of A.INC, its last, was the end of that file.
  LOGIC.LSTART = false;
  STATE.CREC.blank();
  STATE.CREC.sub(7, 9).assign("END");
  WERK.IEOF = -1;
  include("INCLUDE 'B.INC'");
  EXPECT_EQ(state(), (ReaderState{2, 15, "      REAL R", 0, true, false, 4}));

  // IMPLICIT in an INCLUDE file is not analysed, but whatever changed the table is undone.
  TABLES.CIMPL(24).assign("L1");
  endOfFile();
  // Back in A.INC with its end of file: the reader ends A.INC in turn.
  EXPECT_EQ(state(), (ReaderState{1, 14, "      END", -1, true, false, 4}));
  EXPECT_EQ(implicitOf('X'), "R4");
  EINCL();
  // Back in the main file, the executable part as it was at the outermost INCLUDE statement.
  EXPECT_EQ(state(), (ReaderState{0, 5, "      X = 1", 0, false, true, 4}));
  EXPECT_FALSE(LOGIC.LEND || LOGIC.LWR || LOGIC.LENDS);
}

TEST_F(IncludeFiles, AnIncludeAsTheMainFilesLastRecordEndsTheFileAfterIt) {
  store.put("A.INC", "      INTEGER I\n");
  mainFile("", -1, 3, false);
  include("INCLUDE 'A.INC'");
  EXPECT_EQ(state(), (ReaderState{1, 14, "      INTEGER I", 0, true, false, 3}));
  endOfFile();
  EXPECT_EQ(state(), (ReaderState{0, 5, "", -1, false, false, 3}));
}

TEST_F(IncludeFiles, AFileOfCommentsAndBlankRecordsIsClosedAtOnce) {
  struct Row {
    int status; // of the main file's look-ahead record
    std::string lookAhead;
  } rows[] = {{0, "      Y = 2"}, {-1, ""}};
  for (const Row &r : rows) {
    freshRow();
    store.put("E.INC", "C     ONLY\n\nc     COMMENTS\n   \n");
    mainFile(r.lookAhead, r.status, 7, true);
    include("INCLUDE 'E.INC'");
    EXPECT_TRUE(LOGIC.LEXEC);
    EXPECT_EQ(state(), (ReaderState{0, 5, r.lookAhead, r.status, false, true, 7})) << r.status;
    EXPECT_FALSE(platform::isOpen(14));
    EXPECT_TRUE(messages().empty());
  }
}

TEST_F(IncludeFiles, TheSeventhLevelIsRefused) {
  store.put("SEVEN.INC", "      INTEGER I\n");
  mainFile("      INCLUDE 'SEVEN.INC'", 0, 2, false);
  LOGIC.LINCL = true;
  WERK.INPUT = 19;
  KOUNT.JINCL = 6;
  WERK.KISN = 2;
  include("INCLUDE 'SEVEN.INC'");
  EXPECT_TRUE(LOGIC.LEXEC);
  EXPECT_EQ(state(), (ReaderState{6, 19, "      INCLUDE 'SEVEN.INC'", 0, true, false, 2}));
  EXPECT_EQ(messages(),
            std::vector<std::string>{" ISN:     2 MORE THAN 6 NESTED INCLUDE STATEMENTS"});
  EXPECT_FALSE(platform::isOpen(20));
}

TEST_F(IncludeFiles, AnArgumentThatIsNoLiteralOpensNothing) {
  for (std::string_view text : {"INCLUDE", "INCLUDE DEFS", "INCLUDE (1)"}) {
    freshRow();
    mainFile("      Z = 3", 0, 5, false);
    include(text);
    EXPECT_TRUE(LOGIC.LEXEC) << text;
    EXPECT_EQ(state(), (ReaderState{0, 5, "      Z = 3", 0, false, false, 5})) << text;
    EXPECT_EQ(messages(), std::vector<std::string>{" ISN:     5 INCLUDE ARGUMENT NOT A LITERAL"})
        << text;
  }
}

TEST_F(IncludeFiles, TheNameLookedForAndTheStops) {
  struct Row {
    std::string firstSource, statement, file;
    int status;
    std::vector<std::string> console;
  } rows[] = {
      // The first source file's folder is put in front of a name without one.
      {"src/MAIN.FOR", "INCLUDE 'DEFS.INC'", "src/DEFS.INC", RETURNED, {}},
      {"src\\MAIN.FOR", "INCLUDE 'DEFS.INC'", "src\\DEFS.INC", RETURNED, {}},
      {"MAIN.FOR", "INCLUDE 'DEFS.INC'", "DEFS.INC", RETURNED, {}},
      // A name with a folder of its own is used as written.
      {"src/MAIN.FOR", "INCLUDE 'lib/X.INC'", "lib/X.INC", RETURNED, {}},
      {"src/MAIN.FOR", "INCLUDE 'D:\\LIB\\X.INC'", "D:\\LIB\\X.INC", RETURNED, {}},
      // Folder and name of 79 characters open; of 80 the run stops, the file there or not.
      {std::string(75, 'f') + "/M.F", "INCLUDE 'ABC'", std::string(75, 'f') + "/ABC", RETURNED, {}},
      {std::string(75, 'f') + "/M.F",
       "INCLUDE 'ABCD'",
       std::string(75, 'f') + "/ABCD",
       1,
       {" ISN:     6 INCLUDE FILE NAME EXCEEDS 80 CHARACTERS", " ABCD",
        "QALDO CAN NOT PROCESS FILE NAME"}},
      {"MAIN.FOR",
       "INCLUDE '" + std::string(80, 'N') + "'",
       std::string(80, 'N'),
       1,
       {" ISN:     6 INCLUDE FILE NAME EXCEEDS 80 CHARACTERS", " " + std::string(80, 'N'),
        "QALDO CAN NOT PROCESS FILE NAME"}},
      // The name looked for, folder included, for a file that is not there.
      {"src/MAIN.FOR",
       "INCLUDE 'NONE.INC'",
       "",
       1,
       {" ISN:     6 INCLUDE FILE NOT FOUND", " src/NONE.INC", "QALDO REQUIRES A MISSING FILE"}},
      {"src/MAIN.FOR",
       "INCLUDE ''",
       "",
       1,
       {" ISN:     6 INCLUDE FILE NOT FOUND", " src/", "QALDO REQUIRES A MISSING FILE"}},
  };
  for (const Row &r : rows) {
    freshRow();
    INFILE.CFILEB(1).assign(r.firstSource);
    if (!r.file.empty())
      store.put(r.file, "      INTEGER N\n");
    mainFile("      END", 0, 6, false);
    const int status = stopStatus([&] { include(r.statement); });
    EXPECT_EQ(status, r.status) << r.statement;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < console.text().size();) {
      std::size_t nl = console.text().find('\n', at);
      lines.push_back(console.text().substr(at, nl - at));
      at = nl + 1;
    }
    EXPECT_EQ(lines, r.console) << r.statement;
    if (status == RETURNED) {
      EXPECT_EQ(platform::unitName(14), r.file);
      EXPECT_EQ(trimmed(STATE.CREC.view(1, 72)), "      INTEGER N") << r.statement;
    }
  }
}

TEST_F(IncludeFiles, ALogicalIfGoverningAnIncludeOpensNothing) {
  EXPECT_EQ(run("      L = .TRUE.\n      IF (L) INCLUDE 'NONE.INC'\n      END\n"), 0);
  EXPECT_EQ(console.text(), "QALDO ENDED NORMALLY\n");
}

TEST_F(IncludeFiles, OddIncludeFilesEndTheRunNormally) {
  struct Row {
    std::string name, content;
    std::string message; // one message line the unit's block must show, or none
  } rows[] = {
      {"binary bytes", std::string("\x01\x02\xff\xfe\x00\x80\n\x9f\x0c\x1b", 10), ""},
      {"only continuation lines", "     1X = 1\n     &Y = 2\n     2Z = 3\n", ""},
      {"CRLF line ends", "      INTEGER K\r\n      REAL R\r\n", ""},
      {"tabs", "\tINTEGER K\n1\tREAL R\n", ""},
      {"an END line", "      END\n      INCLUDE NOT\n", "INCLUDE ARGUMENT NOT A LITERAL"},
      {"an empty file", "", ""},
      {"itself", "      INCLUDE 'I.INC'\n", "MORE THAN 6 NESTED INCLUDE STATEMENTS"},
  };
  for (const Row &r : rows) {
    freshRow();
    store.put("I.INC", r.content);
    EXPECT_EQ(run("      PROGRAM P\n      INCLUDE 'I.INC'\n      X = 1.5\n      END\n"), 0)
        << r.name;
    std::vector<std::string> listing = listingLines();
    // The main file goes on after the INCLUDE statement, and nothing of the file is listed.
    EXPECT_EQ(count(listing, "     3       X = 1.5"), 1) << r.name;
    EXPECT_EQ(count(listing, "   0.1500000E+001      3"), 1) << r.name;
    EXPECT_EQ(count(listing, "STATISTICS FOR ROUTINE: P "), 1) << r.name;
    if (!r.message.empty()) {
      EXPECT_EQ(count(listing, " ISN:     2 " + r.message), 1) << r.name;
    }
  }
}

TEST_F(IncludeFiles, DeclarationsAfterTheFirstExecutableStatementDrawOneMessage) {
  store.put("D.INC", "      INTEGER I\n      REAL R\n      LOGICAL L\n");
  EXPECT_EQ(run("      X = 1\n      INCLUDE 'D.INC'\n      Y = 2\n      END\n"), 0);
  std::vector<std::string> listing = listingLines();
  EXPECT_EQ(count(listing, " ISN:     2 THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT"),
            1);
  EXPECT_EQ(count(listing, "     3       Y = 2"), 1);
}

TEST_F(IncludeFiles, UnitsFullOfConstantsAndLiterals) {
  // 2000 integer, 4000 real and 2000 literal records in one unit, and reals near the limits.
  std::string source = "      PROGRAM P\n";
  for (int k = 1; k <= 2000; ++k)
    source += "      I = " + std::to_string(k) + "\n";
  for (int k = 1; k <= 4000; ++k)
    source += "      X = " + std::to_string(k) + ".5\n";
  for (int k = 1; k <= 2000; ++k)
    source += "      C = 'L" + std::to_string(k % 700) + "'\n";
  source += "      X = 1.7976931348623157D308\n      X = 2.2250738585072014D-308\n";
  source += "      X = 4.9D-324\n      X = 1D400\n      END\n";
  EXPECT_EQ(run(source), 0);
  std::vector<std::string> listing = listingLines();
  // The integers fill their table and the reals overflow theirs: one message each.
  EXPECT_EQ(count(listing, "MORE THAN 4000 FLOATING NUMBERS OCCUR IN THE PROGRAM"), 1);
  EXPECT_EQ(
      count(listing, "INTEGER CONSTANTS: 2000; REAL CONSTANTS: 4000; CHARACTER CONSTANTS:  700"),
      1);
  for (const std::string &l : listing)
    ASSERT_LE(l.size(), 133u);
}
