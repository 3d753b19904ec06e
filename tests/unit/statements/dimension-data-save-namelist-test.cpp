// DIMENSION and VIRTUAL, DATA, SAVE and VOLATILE, NAMELIST: the entities and names each declares
// or records, with their usage, and the statements' own messages.
#include <functional>
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "statements/statements.hpp"
#include "tests/support/analysis-fixture.hpp"

using namespace testing_support;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
std::string at1(const std::string &text) { return " ISN:     1" + text; }

class Declarations : public AnalysisTest {
protected:
  void run(const std::string &text) {
    statement(text);
    if (text.rfind("DIMENSION", 0) == 0)
      STMT15(false);
    else if (text.rfind("VIRTUAL", 0) == 0)
      STMT15(true);
    else if (text.rfind("DATA", 0) == 0)
      STMT13();
    else if (text.rfind("SAVE", 0) == 0)
      STMT50(false);
    else if (text.rfind("VOLATILE", 0) == 0)
      STMT50(true);
    else
      STMT38();
  }
  // Every entry as "NAME:TYPE:usage bits in hexadecimal".
  std::string names() {
    std::string out;
    for (const Rec &r : allEntries()) {
      char bits[16];
      std::snprintf(bits, sizeof bits, "%X", static_cast<unsigned>(r.bits));
      out += (out.empty() ? "" : " ") + r.name + ":" + r.type + ":" + bits;
    }
    return out;
  }
};
} // namespace

TEST_F(Declarations, Statements) {
  struct {
    const char *text;
    const char *names;
    int arrays;
    Lines messages;
  } cases[] = {
      {"DIMENSIONA(10),B(2,3)", "A:R4:28000 B:R4:28000", 2, {}},
      {"VIRTUALA(5)", "A:R4:28000", 1, {}},
      {"DIMENSIONA(10),B(2", "A:R4:28000", 1, {}}, // the last entity does not balance
      {"DATAA/1/,B/2/", "A:R4:8000 B:R4:8000", 0, {}},
      {"DATAA/1", "A:R4:8000", 0, {}}, // one slash: no message
      {"DATAA/1/,B/2",
       "A:R4:8000 B:R4:8000",
       0,
       {at1(" DATA SPECIFICATION LACKS BALANCED SLASHES")}},
      {"DATAA,B/1,2/", "A:R4:8000 B:R4:8000", 0, {}},
      {"SAVE", "", 0, {}},
      {"SAVE/BLK/,X", "BLK:|:8800 X:R4:8000", 0, {}},
      {"VOLATILE/BLK/,X", "BLK:|:8800 X:R4:8000", 0, {}},
      {"SAVEX,1Y,Z",
       "X:R4:8000",
       0,
       {at1(" VARIABLE OR BLOCK COMMON NAME DOES NOT FOLLOW SAVE STATEMENT")}},
      {"NAMELIST/G1/A,B/G2/C", "A:R4:8010 B:R4:8010 C:R4:8010 G1:|:9000 G2:|:9000", 0, {}},
      {"NAMELIST/G/", "G:|:9000", 0, {}},
      {"NAMELISTG", "", 0, {at1(" NAMELIST GROUP NAME LACKS MATCHING SLASHES")}},
      {"NAMELIST/G/A/H", "", 0, {at1(" NAMELIST GROUP NAME LACKS MATCHING SLASHES")}},
  };
  for (auto &c : cases) {
    freshRow();
    run(c.text);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_FALSE(LOGIC.LFORCE) << c.text;
    EXPECT_EQ(names(), c.names) << c.text;
    EXPECT_EQ(KOUNT.JDIM, c.arrays) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
    EXPECT_EQ(getI32(STATE.CWORK, NAMREC::JBITS), 0) << c.text;
  }
}

// An implied-DO group goes to the item-list analysis and its values to the declaration analysis.
TEST_F(Declarations, ImpliedDoGroupsOfData) {
  putName("A", "R4", UDIMEN | UOWNSRC, 129);
  putDimensioned("A");
  run("DATA(A(I),I=1,3)/1,2,3/,B/4/");
  std::vector<std::int32_t> constants;
  for (auto &p : integers())
    constants.push_back(p.first);
  EXPECT_EQ(constants, std::vector<std::int32_t>({1, 3, 2, 4}));
  EXPECT_EQ(names(), "A:R4:28000 B:R4:8000 I:I4:8000");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(WERK.KB, 28); // the group's end given back
}

// A DATA statement is an assignment when its "=" stands at depth 0 and the statement has no even,
// non-zero number of slashes; so are the others with an "=" after the keyword.
TEST_F(Declarations, Assignments) {
  for (const char *text : {"DIMENSIONX=1", "DATAX=1", "DATAX(1)=3", "SAVEX=1", "NAMELISTX=1"}) {
    freshRow();
    putDimensioned("DATAX");
    run(text);
    EXPECT_TRUE(LOGIC.LSTART) << text;
    EXPECT_EQ(KOUNT.JDIM, 1) << text;
  }
  freshRow();
  run("DATAX/1/,Y/2=3/");
  EXPECT_FALSE(LOGIC.LSTART);
  EXPECT_EQ(names(), "X:R4:8000 Y:R4:8000");
}

// After the first executable statement: the placement message, and the statement is analysed.
TEST_F(Declarations, AfterTheExecutablePart) {
  for (const char *text : {"DIMENSIONA(2)", "DATAA/1/", "SAVEA", "NAMELIST/G/A"}) {
    freshRow();
    LOGIC.LSTART = true;
    run(text);
    EXPECT_EQ(messages(), Lines({at1(" THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT")}))
        << text;
    EXPECT_EQ(entries("A").size(), 1u) << text;
  }
}

// A CALL of a known subroutine leaves LFORCE set for the rest of its statement; the driver clears
// it before the next one, and DATA before each entity, so a DATA statement keeps known types.
TEST_F(Declarations, DataKeepsKnownTypes) {
  putName("Y", "I4", UOWNSRC, 129);
  LOGIC.LFORCE = true;
  run("DATAY/2/");
  EXPECT_EQ(names(), "Y:I4:8000");
}
