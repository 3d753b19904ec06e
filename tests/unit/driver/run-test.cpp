// The statement loop around the statements: the once-per-unit typing pass, the end of a unit,
// the restart of a unit cut short, a source file gone when its turn comes, and the listing's
// page accounting.
#include <string>
#include <vector>

#include "common/units.hpp"
#include "driver/driver-state-internal.hpp"
#include "driver/driver.hpp"
#include "driver/loop-internal.hpp"
#include "driver/reader-internal.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

class Run : public QaldoTest {
protected:
  int run(const std::string &ccd) {
    store.put("QALDO.CCD", ccd);
    return stopStatus([] { FMAIN(); });
  }
};

TEST_F(Run, ImplicitTypesAreGivenOnceAfterTheFirstExecutableStatement) {
  store.put("A.FOR", "      X=1\n      Y=2\n      END\n");
  store.put("QALDO.CCD", "FFF072\n\nA.FOR\n");
  startUp();
  UNITTOP();
  NEXTSTMT();
  TABLES.CNAME(1).assign("IVAR");
  TABLES.CNAME(2).assign("ZVAR");
  TABLES.CNAME(2).sub(37, 44).assign("C8");
  KOUNT.INAME = 2;
  // Before the first executable statement nothing is typed.
  NEXTSTMT();
  EXPECT_TRUE(TABLES.CNAME(1).sub(37, 44).isBlank());
  LOGIC.LSTART = true;
  NEXTSTMT();
  EXPECT_EQ(TABLES.CNAME(1).view(37, 44), "I4      ");
  EXPECT_EQ(TABLES.CNAME(2).view(37, 44), "C8      ");
  EXPECT_TRUE(DRIVER.L5);
  // The pass has run: a name recorded later keeps its blank type.
  TABLES.CNAME(3).assign("AVAR");
  KOUNT.INAME = 3;
  NEXTSTMT();
  EXPECT_TRUE(TABLES.CNAME(3).sub(37, 44).isBlank());
}

TEST_F(Run, RestartAfterAMissingEndKeepsTheUnitsMessages) {
  KOUNT.NLINES = 80;
  KOUNT.IREC0 = 2;
  KOUNT.ISN = 7;
  LOGIC.LENDS = true;
  LOGIC.LSTART = true;
  DRIVER.L5 = true;
  DRIVER.KH = 5;
  STATE.CSTMT.assign("X=1");
  EXPECT_EQ(STMTEND(), At::UNITTOP);
  EXPECT_EQ(KOUNT.IREC0, 2);
  EXPECT_EQ(KOUNT.ISN, 0);
  EXPECT_FALSE(LOGIC.LSTART);
  EXPECT_FALSE(LOGIC.LENDS);
  EXPECT_FALSE(DRIVER.L5);
  EXPECT_TRUE(STATE.CSTMT.sub(1, 5).isBlank());
}

TEST_F(Run, FullPageMarksTheNextReportHeading) {
  KOUNT.NLINES = 60;
  for (int nline : {59, 60, 61}) {
    PDATA.CFMTH(3) = '0';
    KOUNT.NLINE = nline;
    STMTEND();
    EXPECT_EQ(PDATA.CFMTH(3), nline >= 60 ? '1' : '0') << nline;
  }
}

// A source is read once at start-up and, while the inputs kept stay within their budget, analysed
// from what was read then; one read again when its turn comes must still be there.
TEST_F(Run, SourceGoneWhenItsTurnComes) {
  for (bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "kept" : "read again");
    freshRow();
    platform::sizes().keepBudget = kept ? platform::Sizes{}.keepBudget : 0;
    store.put("A.FOR", "      END\n");
    store.put("B.FOR", "      X = 1\n      END\n");
    store.put("QALDO.CCD", "FFF072\nRUN.LIS\nA.FOR\nB.FOR\n");
    startUp();
    store.remove("B.FOR");
    EXPECT_EQ(stopStatus([] { statementLoop(); }), kept ? testing_support::RETURNED : 1);
    std::vector<std::string> lines = kept ? textRecords(UNIT::LIST) : storedLines("RUN.LIS");
    ASSERT_GT(lines.size(), 6u);
    // The first file's listing and report are there in both cases.
    EXPECT_EQ(lines[6], "     1       END");
    int titlesOfB = 0;
    for (auto &l : lines)
      titlesOfB += l == "1LISTING OF THE FORTRAN PROGRAM IN FILE: B.FOR";
    if (kept) {
      EXPECT_EQ(console.text(), "");
      EXPECT_EQ(store.readsOf("B.FOR"), 1) << "read once, at start-up";
      EXPECT_EQ(titlesOfB, 1);
    } else {
      EXPECT_EQ(console.text(), " FILE NOT FOUND: B.FOR\nUNIT 5 INPUT FILE NOT FOUND\n");
      EXPECT_EQ(titlesOfB, 0);
    }
  }
}

TEST_F(Run, UnitsFilesAndTheStopText) {
  store.put("A.FOR", "      CONTINUE\n      END\n      CONTINUE\n      END\n");
  store.put("B.FOR", "      CONTINUE\n");
  EXPECT_EQ(run("FFT072\nRUN.LIS\nA.FOR\nB.FOR\n"), 0);
  EXPECT_EQ(console.text(), "QALDO ENDED NORMALLY\n");
  EXPECT_EQ(store.listing(), "A.FOR\nB.FOR\nDIAG.LST\nQALDO.CCD\nRUN.LIS\n");
  int titles = 0;
  for (auto &l : storedLines("RUN.LIS"))
    titles += l.rfind("1LISTING OF THE FORTRAN PROGRAM IN FILE: ", 0) == 0;
  EXPECT_EQ(titles, 3);
}

TEST_F(Run, ListingLineForms) {
  ASSERT_EQ(platform::openText(UNIT::LIST, "L.PRT", platform::Status::New), 0);
  KOUNT.NCOLS = 132;
  KOUNT.NLINES = 80;
  struct {
    int isn;
    bool numbered;
    std::string record;
    std::vector<std::string> lines;
  } cases[] = {
      {3, true, "   10 FORMAT(I5)", {"     3    10 FORMAT(I5)"}},
      {3, false, "C", {"       C"}},
      {100000, true, "      X=1", {" *****       X=1"}},
      {1,
       false,
       std::string(100, 'A'),
       {"       " + std::string(80, 'A'), "       " + std::string(20, 'A')}},
      {1, true, std::string(85, 'B'), {"     1 " + std::string(80, 'B'), "       BBBBB"}},
  };
  WRSTMT(false, "L.FOR"); // the first page's title and header
  for (auto &c : cases) {
    std::size_t before = textRecords(UNIT::LIST).size();
    KOUNT.ISN = c.isn;
    STATE.CREC.blank();
    STATE.CREC.assign(c.record);
    WRSTMT(c.numbered, "L.FOR");
    std::vector<std::string> all = textRecords(UNIT::LIST);
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.lines)
        << c.record;
  }
}

TEST_F(Run, EndWordWhileABareEndIsPending) {
  ASSERT_EQ(platform::openText(UNIT::LIST, "L.PRT", platform::Status::New), 0);
  KOUNT.NCOLS = 72;
  KOUNT.NLINES = 80;
  struct {
    const char *record;
    int isn;
    bool listed, lends;
  } cases[] = {
      {"      END", 1, false, false},   {"      END", 2, true, true},
      {"      end ! x", 2, true, true}, {"      ENDX", 2, true, false},
      {"   10 END", 1, false, false},   {"      END DO", 2, true, true},
  };
  WRSTMT(false, "L.FOR");
  for (auto &c : cases) {
    std::size_t before = textRecords(UNIT::LIST).size();
    LOGIC.LZEND = true;
    LOGIC.LENDS = false;
    KOUNT.ISN = c.isn;
    STATE.CREC.blank();
    STATE.CREC.assign(c.record);
    WRSTMT(true, "L.FOR");
    EXPECT_EQ(textRecords(UNIT::LIST).size() - before, c.listed ? 1u : 0u) << c.record;
    EXPECT_EQ(LOGIC.LENDS, c.lends) << c.record;
  }
}

TEST_F(Run, NothingOfTheStatementBeforeAnEndLineIsSeenAgain) {
  // A FORMAT statement is done before its end is remembered; the END line after it appends
  // nothing. Neither may leave the FORMAT's text to be normalised again under END's ISN.
  store.put("F.FOR", "      CONTINUE\n 9999 FORMAT( 1X, A, ' M =', I5, ', N =', I5, ', NB =', I4,\n"
                     "     $      I2, ', test ', I2 )\n      END\n");
  EXPECT_EQ(run("FFF072\n\nF.FOR\n"), 0);
  for (auto &line : storedLines("F.PRT"))
    EXPECT_EQ(line.find("ISN:     3"), std::string::npos) << line;
}
