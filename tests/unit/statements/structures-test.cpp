// STRUCTURE, UNION and MAP and their ends: nesting depths, the sizes of structures, unions and
// maps, the structure table and the structure name's type, and their messages.
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "statements/statements.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using testing_support::Rec;
using testing_support::trimmed;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
// Feeds sequences of declarations to the statement handlers and checks the nesting depths, byte
// sizes and name entries that result. run() loads one statement and picks its handler; runAll()
// repeats this in order with no reset between, so open structures, unions and maps carry over
// until freshRow(). Sizes build up in the open level and pass outward at its end, a union passing
// on its largest map. The finished size is read back from the structure table and from the type of
// the structure's name.
class Structures : public AnalysisTest {
protected:
  // A statement through its handler as the driver dispatches it.
  void run(std::string_view text) {
    statement(text);
    // UNION must match exactly, but MAP is matched as a prefix so that MAPX=1 also reaches PMAP,
    // which has to tell the two apart. A text with no branch here fails the test.
    if (text.rfind("STRUCTURE", 0) == 0)
      STMT53();
    else if (text == "UNION")
      STMT56();
    else if (text.rfind("MAP", 0) == 0)
      PMAP();
    else if (text.rfind("END", 0) == 0)
      STMT21();
    else if (text.rfind("INTEGER", 0) == 0)
      STMT35();
    else if (text.rfind("REAL", 0) == 0)
      STMT46();
    else if (text.rfind("CHARACTER", 0) == 0)
      STMT08();
    else
      FAIL() << text;
  }
  void runAll(const std::vector<std::string> &texts) {
    for (const std::string &t : texts)
      run(t);
  }
  std::int32_t structureSize(std::string_view name) {
    // The lookup needs the name padded to 32 characters. The result -1 keeps a missing structure
    // apart from one whose stored size is 0.
    int k = searchStructure(testing_support::pad32(std::string(name)));
    return k > 0 ? getI32(TABLES.CSTR(k), Field{33, 36}) : -1;
  }
  std::string typeOf(std::string_view name) {
    std::vector<Rec> e = entries(name);
    return e.empty() ? "<none>" : e[0].type;
  }
  Lines trimmedMessages() {
    Lines out;
    for (const std::string &m : messages())
      out.push_back(trimmed(m));
    return out;
  }
};

std::string msg(const std::string &text) { return " ISN:     1" + text; }
} // namespace

TEST_F(Structures, SizesOfStructuresUnionsAndMaps) {
  // Nested sizes add up: OUTER has 4 for O1, 2 + 2 for INNER and 4 for O2, 12 in all. In a union
  // the largest map counts, so W is 4 from K alone.
  struct {
    const char *what;
    std::vector<std::string> statements;
    std::string structure;
    int size;
    Lines messages;
  } cases[] = {
      {"fields of 4, 8 x 10 and 5 bytes",
       {"STRUCTURE/S/", "INTEGER*4A", "REAL*8B(10)", "CHARACTER*5C", "ENDSTRUCTURE"},
       "S",
       89,
       {}},
      {"a union of maps of 8, 20 and 4 bytes counts its largest",
       {"STRUCTURE/U/", "UNION", "MAP", "REAL*8M1", "ENDMAP", "MAP", "CHARACTER*20M2", "ENDMAP",
        "MAP", "INTEGERM3", "ENDMAP", "ENDUNION", "ENDSTRUCTURE"},
       "U",
       20,
       {}},
      {"a union of one map",
       {"STRUCTURE/V/", "UNION", "MAP", "CHARACTER*12N1", "ENDMAP", "ENDUNION", "ENDSTRUCTURE"},
       "V",
       12,
       {msg(" UNION HAS LESS THAN 2 MAP DEFINITIONS")}},
      {"a nested structure counts in its parent",
       {"STRUCTURE/OUTER/", "INTEGERO1", "STRUCTURE/INNER/", "INTEGER*2I1,I2", "ENDSTRUCTURE",
        "REALO2", "ENDSTRUCTURE"},
       "OUTER",
       12,
       {}},
      {"fields before the first map add nothing",
       {"STRUCTURE/W/", "UNION", "INTEGERLOST", "MAP", "INTEGERK", "ENDMAP", "MAP", "ENDMAP",
        "ENDUNION", "ENDSTRUCTURE"},
       "W",
       4,
       {}},
  };
  for (auto &c : cases) {
    freshRow();
    runAll(c.statements);
    EXPECT_EQ(structureSize(c.structure), c.size) << c.what;
    EXPECT_EQ(typeOf(c.structure), "?" + std::to_string(c.size)) << c.what;
    EXPECT_EQ(trimmedMessages(), c.messages) << c.what;
    EXPECT_EQ(KOUNT.JSTRUC, 0) << c.what;
    EXPECT_EQ(KOUNT.JUNION, 0) << c.what;
    EXPECT_FALSE(LOGIC.LSTRUC) << c.what;
  }
  freshRow();
  // Stops with OUTER still open, so INNER's 2 + 2 bytes are checked while LSTRUC must stay on.
  runAll({"STRUCTURE/OUTER/", "INTEGERO1", "STRUCTURE/INNER/", "INTEGER*2I1,I2", "ENDSTRUCTURE"});
  EXPECT_EQ(structureSize("INNER"), 4);
  EXPECT_TRUE(LOGIC.LSTRUC);
}

TEST_F(Structures, TheEndOfAStructureRecordsItsNameAgainWithItsSize) {
  runAll({"STRUCTURE/S/", "INTEGERA"});
  KOUNT.ISN = 3;
  run("ENDSTRUCTURE");
  std::vector<Rec> occ = occurrences();
  // Two for S, at its opening and its end, with A between them.
  ASSERT_EQ(occ.size(), 3u);
  EXPECT_EQ(occ[0].name, "S");
  EXPECT_EQ(occ[0].bits, USTRUC | UOWNSRC);
  EXPECT_EQ(occ[2].name, "S");
  EXPECT_EQ(occ[2].type, "?4");
  // Inside an INCLUDE file no occurrence is written.
  freshRow();
  LOGIC.LINCL = true;
  runAll({"STRUCTURE/S/", "INTEGERA", "ENDSTRUCTURE"});
  EXPECT_TRUE(occurrences().empty());
  EXPECT_EQ(typeOf("S"), "?4");
}

TEST_F(Structures, TwoStructuresOfOneNameShareTheEntryTheLaterSizes) {
  runAll({"STRUCTURE/S/", "INTEGERA", "ENDSTRUCTURE", "STRUCTURE/S/", "REAL*8B", "INTEGERC",
          "ENDSTRUCTURE"});
  // The second S reuses the table row, and its 8 + 4 bytes replace the first 4 instead of adding
  // up to 16.
  EXPECT_EQ(KOUNT.ISTRUC, 1);
  EXPECT_EQ(structureSize("S"), 12);
}

TEST_F(Structures, AStructureNameWithoutClosingSlash) {
  run("STRUCTURE/S");
  EXPECT_EQ(trimmedMessages(), (Lines{msg(" STRUCTURE NAME LACKS CLOSING SLASH")}));
  // The depth still rises, so a later ENDSTRUCTURE has something to close, but no table row is
  // made.
  EXPECT_EQ(KOUNT.JSTRUC, 1);
  EXPECT_TRUE(LOGIC.LSTRUC);
  EXPECT_EQ(KOUNT.ISTRUC, 0);
  // In an INCLUDE file the rest of the statement is the name.
  freshRow();
  LOGIC.LINCL = true;
  run("STRUCTURE/S");
  EXPECT_TRUE(messages().empty());
  // 0 and not -1: the row exists but has no fields yet.
  EXPECT_EQ(structureSize("S"), 0);
}

TEST_F(Structures, DepthsPastTheTablesAndEndsWithoutOpener) {
  // Twenty-one structures: the 21st records its name and nothing else; every END pairs.
  std::vector<std::string> open;
  for (int d = 1; d <= 21; ++d)
    open.push_back("STRUCTURE/S" + std::to_string(d) + "/");
  runAll(open);
  EXPECT_EQ(KOUNT.JSTRUC, 21);
  EXPECT_EQ(KOUNT.ISTRUC, 20);
  EXPECT_EQ(entries("S21").size(), 1u);
  // The 21st structure has no table row, so these 4 bytes reach no outer structure and S20 and S1
  // stay at 0.
  run("INTEGERDEEP");
  for (int d = 1; d <= 21; ++d)
    run("ENDSTRUCTURE");
  EXPECT_EQ(KOUNT.JSTRUC, 0);
  EXPECT_FALSE(LOGIC.LSTRUC);
  EXPECT_EQ(structureSize("S20"), 0);
  EXPECT_EQ(structureSize("S1"), 0);

  // Twenty-one unions, and twenty-one maps in the outermost.
  freshRow();
  run("STRUCTURE/U/");
  for (int d = 1; d <= 21; ++d)
    run("UNION");
  EXPECT_EQ(KOUNT.JUNION, 21);
  // Closes all but the outermost union, so that the maps below are counted in JMAP(1).
  for (int d = 1; d <= 20; ++d)
    run("ENDUNION");
  for (int m = 1; m <= 21; ++m)
    runAll({"MAP", "INTEGERF" + std::to_string(m), "ENDMAP"});
  EXPECT_EQ(MUS.JMAP(1), 21);
  runAll({"ENDUNION", "ENDSTRUCTURE"});
  // Each map holds one INTEGER of 4 bytes; the largest counts, not the sum of 84.
  EXPECT_EQ(structureSize("U"), 4);

  // Ends and maps without opener: the placement check only, no depth below 0.
  freshRow();
  // Needed for the placement message, which comes once for the three statements.
  LOGIC.LSTART = true;
  runAll({"MAP", "ENDUNION", "ENDSTRUCTURE"});
  EXPECT_EQ(KOUNT.JUNION, 0);
  EXPECT_EQ(KOUNT.JSTRUC, 0);
  EXPECT_EQ(trimmedMessages(),
            (Lines{msg(" THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT")}));
}

TEST_F(Structures, MapCountsOnlyForExactlyMap) {
  runAll({"STRUCTURE/S/", "UNION"});
  // An assignment to MAPX is executable and leaves the map count alone. MAPX(2) is neither a map
  // nor an assignment, so LEXEC ends up off.
  run("MAPX=1");
  EXPECT_TRUE(LOGIC.LEXEC);
  EXPECT_EQ(MUS.JMAP(1), 0);
  ASSERT_EQ(occurrences().back().name, "MAPX");
  run("MAPX(2)");
  EXPECT_FALSE(LOGIC.LEXEC);
  EXPECT_EQ(MUS.JMAP(1), 0);
  run("MAP");
  EXPECT_EQ(MUS.JMAP(1), 1);
}

TEST_F(Structures, ANegativeSizeIsStoredAsZero) {
  run("STRUCTURE/S/");
  // Put in by hand for the structure just opened; its end must then store 0 both in the table and
  // in the name's type.
  TABLES.JSTR(1) = -5;
  run("ENDSTRUCTURE");
  EXPECT_EQ(structureSize("S"), 0);
  EXPECT_EQ(typeOf("S"), "?0");
}
