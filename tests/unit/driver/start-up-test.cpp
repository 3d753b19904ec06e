// Start-up from the control cards: option columns, record width, the source list, the unit and
// listing names, and the stops of start-up.
#include <string>
#include <vector>

#include "common/units.hpp"
#include "driver/driver-state-internal.hpp"
#include "driver/driver.hpp"
#include "driver/file-names-internal.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

namespace {
// Copies the trimmed view into a string of its own, so that the expected names in the tables below
// can be written without the padding of the fixed-length fields.
std::string text(std::string_view field) { return std::string(trimmed(field)); }
} // namespace

// Writes a card file, runs the real start-up on it and lets each test look at what is left: the
// shared blocks (KOUNT, WERK, DRIVER, LOGIC, PDATA, INFILE), the files in the store and the units
// of the platform. That state is global, so a test that loops over rows has to reset it before
// each row and only then put its source files and call start(). The cards are, in order, the
// option record, the listing name (blank to have it derived) and the source names.
class StartUp : public QaldoTest {
protected:
  // Runs the start-up; a stop is caught and its status returned (RETURNED, -1, when start-up
  // returned).
  int start(const std::string &ccd) {
    // The cards must be in the store before startUp() looks for them. A stop can also end with
    // status 0 (an empty card file does), so only -1 tells that start-up ran through.
    store.put("QALDO.CCD", ccd);
    return stopStatus([] { startUp(); });
  }
  std::vector<std::string> messageLines() {
    // MESS is still open when start-up returned, and the lines are then read through messages();
    // when the unit is closed they are read from the stored file instead.
    return platform::isOpen(UNIT::MESS) ? messages() : storedLines("MESS.LST");
  }
};

// A width of 1 to 72 gives 72 columns and 99 continuations; blank, zero and anything above 72 give
// 132 and 51. Blanks inside the field are not read as zeros: "1  " would then be 100 and "7 2"
// would be 702, and both would give 132.
TEST_F(StartUp, RecordWidthAndContinuationCapacity) {
  struct {
    const char *columns5to7;
    int ncols, icont;
  } cases[] = {{"   ", 132, 51}, {"  0", 132, 51}, {"000", 132, 51}, {" 40", 72, 99},
               {"1  ", 72, 99},  {" 72", 72, 99},  {"072", 72, 99},  {" 73", 132, 51},
               {"100", 132, 51}, {"132", 132, 51}, {"999", 132, 51}, {"7 2", 72, 99}};
  for (auto &c : cases) {
    freshRow();
    store.put("A.FOR", "      END\n");
    // "FFF0" fills columns 1 to 4, so the row's text starts at column 5. The empty second card
    // leaves the listing name to be derived from A.FOR.
    ASSERT_EQ(start(std::string("FFF0") + c.columns5to7 + "\n\nA.FOR\n"), -1) << c.columns5to7;
    EXPECT_EQ(KOUNT.NCOLS, c.ncols) << c.columns5to7;
    EXPECT_EQ(KOUNT.ICONT, c.icont) << c.columns5to7;
  }
}

// Text output takes 0 or 1 in column 4 and reads a blank as 0; PostScript output, chosen by T in
// column 2, takes 1, 2 or 3. Another digit, or for PostScript a blank, is set to 1 with two
// message lines and the run goes on, unlike a character that is no digit, which stops it.
TEST_F(StartUp, ColumnFourIsCheckedAgainstTheOutputKind) {
  // This local name hides the text() helper inside this test.
  const std::vector<std::string> text{" CONTROL CARD ERROR: COLUMN 4 ERROR FOR TEXT OUTPUT.",
                                      " COLUMN 4 IS SET TO 1."};
  const std::vector<std::string> postscript{
      " CONTROL CARD ERROR: COLUMN 4 ERROR FOR POSTSCRIPIT OUTPUT.", " COLUMN 4 IS SET TO 1."};
  struct {
    const char *options;
    int isplit;
    std::vector<std::string> messages;
  } cases[] = {{"FF 5", 1, text},       {"FF 2", 1, text},       {"FF 0", 0, {}},
               {"FF 1", 1, {}},         {"FF  ", 0, {}},         {"FT 0", 1, postscript},
               {"FT 4", 1, postscript}, {"FT  ", 1, postscript}, {"FT 1", 1, {}},
               {"FT 2", 2, {}},         {"FT 3", 3, {}}};
  for (auto &c : cases) {
    freshRow();
    store.put("A.FOR", "      END\n");
    // Each options text is exactly four characters long, so the appended 072 lands in columns 5 to
    // 7. A shorter one would shift the width into column 4.
    ASSERT_EQ(start(std::string(c.options) + "072\n\nA.FOR\n"), -1) << c.options;
    EXPECT_EQ(WERK.ISPLIT, c.isplit) << c.options;
    EXPECT_EQ(messageLines(), c.messages) << c.options;
    // IREC0 counts the message lines written: 2 after a correction, 0 otherwise.
    EXPECT_EQ(KOUNT.IREC0, static_cast<int>(c.messages.size())) << c.options;
  }
}

// Columns 1 to 3 set LPGNUM, LPS and LGLOBL. Lower case counts as upper case, and a blank or a
// card that ends early counts as false. The page length follows column 1 alone: 60 lines with T,
// 80 without.
TEST_F(StartUp, LogicalColumnsAndPageLength) {
  struct {
    const char *options;
    bool lpgnum, lps, lglobl;
    int nlines;
  } cases[] = {{"TFF", true, false, false, 60},  {"FTF", false, true, false, 80},
               {"FFT", false, false, true, 80},  {"tft", true, false, true, 60},
               {"   ", false, false, false, 80}, {"", false, false, false, 80}};
  for (auto &c : cases) {
    freshRow();
    store.put("A.FOR", "      END\n");
    // The row with empty options still has a first card, an empty line, and so start-up goes on
    // with the defaults; a card file with no lines at all stops instead.
    ASSERT_EQ(start(std::string(c.options) + "\n\nA.FOR\n"), -1) << c.options;
    EXPECT_EQ(DRIVER.LPGNUM, c.lpgnum) << c.options;
    EXPECT_EQ(DRIVER.LPS, c.lps) << c.options;
    EXPECT_EQ(LOGIC.LGLOBL, c.lglobl) << c.options;
    EXPECT_EQ(KOUNT.NLINES, c.nlines) << c.options;
    // The run-wide definition and call files exist only with the global check.
    EXPECT_EQ(platform::exists("SUNP.XXX"), c.lglobl) << c.options;
    EXPECT_EQ(platform::exists("CALL.XXX"), c.lglobl) << c.options;
  }
}

// A column that holds a character of the wrong kind ends the run with status 1 and is named on the
// console. A digit is wrong in the logical columns ("FF1"), a sign is wrong in the width
// ("FFF1-72"), and a tab does not pass for a blank ("FFF17\t2").
TEST_F(StartUp, OddOptionCharactersStopTheRun) {
  struct {
    const char *options;
    const char *console;
  } cases[] = {
      {"XFF", " CONTROL CARD ERROR: ILLEGAL CHARACTER IN COLUMN 1 OF THE OPTION RECORD\n"},
      {"F.F", " CONTROL CARD ERROR: ILLEGAL CHARACTER IN COLUMN 2 OF THE OPTION RECORD\n"},
      {"FF1", " CONTROL CARD ERROR: ILLEGAL CHARACTER IN COLUMN 3 OF THE OPTION RECORD\n"},
      {"FFFA", " CONTROL CARD ERROR: ILLEGAL CHARACTER IN COLUMN 4 OF THE OPTION RECORD\n"},
      {"FFF1-72", " CONTROL CARD ERROR: ILLEGAL CHARACTER IN COLUMN 5 OF THE OPTION RECORD\n"},
      {"FFF17\t2", " CONTROL CARD ERROR: ILLEGAL CHARACTER IN COLUMN 6 OF THE OPTION RECORD\n"},
  };
  for (auto &c : cases) {
    freshRow();
    store.put("A.FOR", "      END\n");
    EXPECT_EQ(start(std::string(c.options) + "\n\nA.FOR\n"), 1) << c.options;
    EXPECT_EQ(console.text(), std::string(c.console) + "QALDO CONTROL CARD ERROR\n");
    // The blank listing card would have led to A.PRT, so its absence shows that the stop leaves no
    // listing behind.
    EXPECT_FALSE(store.exists("A.PRT")) << c.options;
  }
}

// With a blank listing card the source name is cut at its first dot, folders included, and the
// folder is dropped afterwards: a/b.c/PROG.FOR becomes a/b and then b, which names both the
// listing and the unit. With a given listing the unit name is what stands between the last
// separator and the last dot, so PROG.V2.FOR gives PROG.V2. For PostScript output a listing name
// that ends in .PS gets .PRT instead; only the final .PS counts, so X.PS.PS becomes X.PS.PRT and
// OUT.PSX stays.
TEST_F(StartUp, UnitAndListingNames) {
  struct {
    const char *listing, *source;
    bool lps;
    const char *finalListing, *unitName;
  } cases[] = {
      {"", "PROG.FOR", false, "PROG.PRT", "PROG"},
      {"", "src/PROG.FOR", false, "PROG.PRT", "PROG"},
      {"", "C:\\SRC\\PROG.FOR", false, "PROG.PRT", "PROG"},
      {"", "a/b.c/PROG.FOR", false, "b.PRT", "b"},
      {"", "PROG.V2.FOR", false, "PROG.PRT", "PROG"},
      {"OUT.LIS", "PROG.V2.FOR", false, "OUT.LIS", "PROG.V2"},
      {"OUT.LIS", "./A.FOR", false, "OUT.LIS", "A"},
      {"", "PROG", false, "PROG.PRT", "PROG"},
      {"", "src/PROG", false, "PROG.PRT", "PROG"},
      {"", "MY PROG.FOR", false, "MY PROG.PRT", "MY PROG"},
      {"", "lower.f", false, "lower.PRT", "lower"},
      {"OUT.PS", "A.FOR", true, "OUT.PRT", "A"},
      {"OUT.PS", "A.FOR", false, "OUT.PS", "A"},
      {"OUT.PSX", "A.FOR", true, "OUT.PSX", "A"},
      {"X.PS.PS", "A.FOR", true, "X.PS.PRT", "A"},
  };
  for (auto &c : cases) {
    freshRow();
    store.put(c.source, "      END\n");
    // Column 4 is 1 because both output kinds accept it, so neither kind has its options
    // corrected.
    std::string ccd =
        std::string(c.lps ? "FTF1" : "FFF1") + "072\n" + c.listing + "\n" + c.source + "\n";
    ASSERT_EQ(start(ccd), -1) << c.source;
    EXPECT_EQ(text(DRIVER.CLISTN.view()), c.finalListing) << c.source;
    EXPECT_TRUE(platform::exists(c.finalListing)) << c.source;
    EXPECT_EQ(text(PDATA.CPGNME.view()), c.unitName) << c.source;
    // The length counts blanks inside the name: MY PROG has 7 characters.
    EXPECT_EQ(KOUNT.IPGNME, static_cast<int>(std::string(c.unitName).size())) << c.source;
    // The heading format is put together from three pieces: columns 1 to 63 are fixed, 64 to 95
    // take the unit name and 96 to 111 are fixed again. The quote opened in column 2 is closed in
    // column 96, so the name stands inside the quoted text.
    EXPECT_EQ(text(PDATA.CFMTH.view(64, 95)), c.unitName) << c.source;
    EXPECT_EQ(PDATA.CFMTH.view(1, 63),
              "('1F O R T R A N  C R O S S  R E F E R E N C E  L I S T I N G: ");
    EXPECT_EQ(PDATA.CFMTH.view(96, 111), "',08X,'PAGE',I5)");
  }
}

// The unit name and its place in the heading format hold 32 characters, so a base of 40 is cut
// there, while the listing name keeps all 40 and adds .PRT.
TEST_F(StartUp, LongBaseNameIsCutInTheUnitFieldsOnly) {
  std::string base(40, 'B');
  store.put(base + ".FOR", "      END\n");
  ASSERT_EQ(start("FFF072\n\n" + base + ".FOR\n"), -1);
  EXPECT_EQ(text(PDATA.CPGNME.view()), base.substr(0, 32));
  EXPECT_EQ(KOUNT.IPGNME, 32);
  EXPECT_EQ(text(PDATA.CFMTH.view(64, 95)), base.substr(0, 32));
  // The closing quote must survive a name that fills its field; a name written past column 95
  // would overwrite it and break the format.
  EXPECT_EQ(PDATA.CFMTH(96), '\'');
  EXPECT_EQ(text(DRIVER.CLISTN.view()), base + ".PRT");
}

// With no dot to cut at, the whole name is the base, and the listing name grows to 84 characters.
// The listing field and the opening of the file must both take that length.
TEST_F(StartUp, EightyCharacterNameWithoutDotKeepsItsWholeBase) {
  std::string name(80, 'N');
  store.put(name, "      END\n");
  ASSERT_EQ(start("FFF072\n\n" + name + "\n"), -1);
  EXPECT_EQ(text(DRIVER.CLISTN.view()), name + ".PRT");
  EXPECT_TRUE(platform::exists(name + ".PRT"));
}

// A card with a blank in column 1 ends the list even when more names follow it: S3.FOR is not read
// in the second and third rows. After ten names reading stops without looking for an end, so the
// card unit stays open, and the eleventh name, MISSING.FOR, does not cause the stop that a missing
// source would.
TEST_F(StartUp, SourceListEndsAtBlankColumnOneOrAfterTen) {
  for (int i = 1; i <= 11; ++i)
    store.put("S" + std::to_string(i) + ".FOR", "      END\n");
  std::string ten;
  for (int i = 1; i <= 10; ++i)
    ten += "S" + std::to_string(i) + ".FOR\n";
  struct {
    std::string list;
    int count;
    bool ccdStaysOpen;
  } cases[] = {{"S1.FOR\nS2.FOR\n", 2, false},
               {"S1.FOR\n S2.FOR\nS3.FOR\n", 1, false},
               {"S1.FOR\n\nS3.FOR\n", 1, false},
               {ten, 10, true},
               {ten + "MISSING.FOR\n", 10, true}};
  for (auto &c : cases) {
    // The reset is done by hand here because the sources were put before the loop and are needed
    // by each row; only the S1.PRT of the row before is taken away.
    store.remove("S1.PRT");
    qaldo::resetAllState();
    platform::forgetAll();
    ASSERT_EQ(start("FFF072\n\n" + c.list), -1) << c.list;
    EXPECT_EQ(DRIVER.INFILE, c.count) << c.list;
    EXPECT_EQ(platform::isOpen(UNIT::CCD), c.ccdStaysOpen) << c.list;
    for (int i = 1; i <= c.count; ++i)
      EXPECT_EQ(text(INFILE.CFILEB.view(i)), "S" + std::to_string(i) + ".FOR");
  }
}

// OUT.LIS is given and the global check is off, so SUNP and CALL stay closed. CCD is closed
// because the single source name was followed by the end of the cards.
TEST_F(StartUp, FilesOpenAfterStartUp) {
  store.put("A.FOR", "      END\n");
  ASSERT_EQ(start("FFF072\nOUT.LIS\nA.FOR\n"), -1);
  for (int unit : {UNIT::MESS, UNIT::FUNT, UNIT::SNUM, UNIT::SOURCE, UNIT::LIST, UNIT::VNME,
                   UNIT::IUNT, UNIT::SLIT, UNIT::COMM, UNIT::EQUI, UNIT::DIAG})
    EXPECT_TRUE(platform::isOpen(unit)) << unit;
  for (int unit : {UNIT::CCD, UNIT::SUNP, UNIT::CALL})
    EXPECT_FALSE(platform::isOpen(unit)) << unit;
  EXPECT_EQ(platform::unitName(UNIT::SOURCE), "A.FOR");
  EXPECT_EQ(platform::unitName(UNIT::LIST), "OUT.LIS");
  EXPECT_EQ(platform::recordLength(UNIT::VNME), 52);
  EXPECT_EQ(platform::recordLength(UNIT::SLIT), 92);
  EXPECT_EQ(INFILE.JFILES, 1);
  EXPECT_EQ(text(DRIVER.CFILEN.view()), "A.FOR");
  // The per-unit reset ran before the control cards were read.
  EXPECT_EQ(KOUNT.IREC7, 1);
  EXPECT_EQ(std::string(TABLES.CIMPL.view(9)), "I4      ");
  EXPECT_EQ(std::string(TABLES.CIMPL.view(27)), "R4      ");
}

// Each row gives the cards, the files present and the exact status, console text and messages.
// Without a second card the input counts as empty and the stop is normal, status 0; with a listing
// card but no source it is an error. Clashes are sought among the final names, after derivation
// and renaming: B.PS becomes B.PRT and then meets the source B.PRT. The PostScript files count as
// well: listing L.PRT clashes with a source LO.PS or LE.PS under option 2 and LR.PS under option
// 3.
TEST_F(StartUp, StopsOfStartUp) {
  struct {
    const char *name;
    std::string ccd;
    std::vector<std::string> files; // present before the run
    int status;
    std::string console;
    std::vector<std::string> messages;
  } cases[] = {
      {"only the option record",
       "FFF072\n",
       {},
       0,
       "QALDO ENDED NORMALLY\n",
       {" INPUT FILE EMPTY"}},
      {"empty file", "", {}, 0, "QALDO ENDED NORMALLY\n", {" INPUT FILE EMPTY"}},
      {"missing source",
       "FFF072\n\nA.FOR\nB.FOR\n",
       {"A.FOR"},
       1,
       " FILE NOT FOUND: B.FOR\nUNIT 5 INPUT FILE NOT FOUND\n",
       {}},
      {"source is a folder",
       "FFF072\n\nDIR\n",
       {},
       1,
       " FILE NOT FOUND: DIR\nUNIT 5 INPUT FILE NOT FOUND\n",
       {}},
      {"empty source list",
       "FFF072\nOUT.LIS\n",
       {},
       1,
       "NO INPUT FILE NAME\n",
       {" NO FILE SPECIFIED"}},
      {"name without base",
       "FFF072\n\n.FOR\n",
       {".FOR"},
       1,
       "NO INPUT FILE NAME\n",
       {" NO FILE SPECIFIED"}},
      {"first dot at column 1",
       "FFF072\n\n../SRC/A.FOR\n",
       {"../SRC/A.FOR"},
       1,
       "NO INPUT FILE NAME\n",
       {" NO FILE SPECIFIED"}},
      {"empty base after folder",
       "FFF072\n\nsrc/.FOR\n",
       {"src/.FOR"},
       1,
       "NO INPUT FILE NAME\n",
       {" NO FILE SPECIFIED"}},
      {"given listing is a source",
       "FFF072\nA.FOR\nA.FOR\n",
       {"A.FOR"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"given listing is a later source",
       "FFF072\nB.FOR\nA.FOR\nB.FOR\n",
       {"A.FOR", "B.FOR"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"same file spelt two ways",
       "FFF072\n./A.FOR\nA.FOR\n",
       {"A.FOR"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"derived listing is a source",
       "FFF072\n\nX.FOR\nX.PRT\n",
       {"X.FOR", "X.PRT"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"renamed listing is a source",
       "FTF1072\nB.PS\nA.FOR\nB.PRT\n",
       {"A.FOR", "B.PRT"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"listing is the message file",
       "FFF072\nMESS.LST\nA.FOR\n",
       {"A.FOR"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"listing is a work file",
       "FFF072\nSNUM.XXX\nA.FOR\n",
       {"A.FOR"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"listing is the control cards",
       "FFF072\nQALDO.CCD\nA.FOR\n",
       {"A.FOR"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"listing is DIAG.LST",
       "FFF072\nDIAG.LST\nA.FOR\n",
       {"A.FOR"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"listing is a folder",
       "FFF072\nOUTDIR\nA.FOR\n",
       {"A.FOR"},
       1,
       " FILE CAN NOT BE OPENED: OUTDIR\nQALDO CAN NOT OPEN A FILE\n",
       {}},
      {"listing is a device",
       "FFF072\nNODE\nA.FOR\n",
       {"A.FOR"},
       1,
       " FILE CAN NOT BE OPENED: NODE\nQALDO CAN NOT OPEN A FILE\n",
       {}},
      {"the PostScript file is the source",
       "FTF1072\n\nB.PS\n",
       {"B.PS"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"the odd-page file is a later source",
       "FTF2072\nL.PRT\nA.FOR\nLO.PS\n",
       {"A.FOR", "LO.PS"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"the even-page file is a source",
       "FTF2072\nL.PRT\nLE.PS\n",
       {"LE.PS"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
      {"the reversed file is a source",
       "FTF3072\nL.PRT\nLR.PS\n",
       {"LR.PS"},
       1,
       " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL\n",
       {" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"}},
  };
  for (auto &c : cases) {
    freshRow();
    // The folders and the device are made for each row, whether its cards name them or not, so the
    // check of OUTDIR at the end of the loop holds for all rows.
    store.makeDirectory("DIR");
    store.makeDirectory("OUTDIR");
    store.makeDevice("NODE");
    for (auto &f : c.files)
      store.put(f, "      END\n");
    EXPECT_EQ(start(c.ccd), c.status) << c.name;
    EXPECT_EQ(console.text(), c.console) << c.name;
    EXPECT_EQ(messageLines(), c.messages) << c.name;
    // No source is ever replaced or removed.
    for (auto &f : c.files)
      EXPECT_EQ(store.get(f), "      END\n") << c.name << ": " << f;
    // The diagnostic file exists after each of these stops, including those that come before any
    // source name has been read.
    EXPECT_TRUE(store.exists("DIAG.LST")) << c.name;
    EXPECT_TRUE(store.isDirectory("OUTDIR")) << c.name;
  }
}
