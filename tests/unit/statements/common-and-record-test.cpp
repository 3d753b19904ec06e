// COMMON and RECORD: the block table, the header and member records of "COMM.XXX", the record
// table, the names they record and their messages.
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
// The tests feed one COMMON or RECORD statement at a time to its handler and compare what it
// leaves behind with expected text. common() and recordStatement() load the text and then call
// STMT10 or STMT47, which leave their results in the shared KOUNT, TABLES and LOGIC and in the
// records of UNIT::COMM. The helpers turn that state into short strings, walking each table by its
// counter. Counters and tables carry over from one statement to the next, so the table-driven
// tests call freshRow() before each row, while tests about several statements rely on the
// carry-over.
class CommonAndRecord : public AnalysisTest {
protected:
  void common(std::string_view text) {
    statement(text);
    STMT10(false);
  }
  void recordStatement(std::string_view text) {
    statement(text);
    STMT47();
  }
  // The block table as "NAME|LENGTH|HEADER"; blank COMMON's name shows as "".
  Lines blocks() {
    Lines out;
    // ICOMKT is the number of the last block entry, so the loop includes it; entries count from 1.
    for (int k = 1; k <= KOUNT.ICOMKT; ++k) {
      Slice e = TABLES.COMTBL(k);
      out.push_back(trimmed(e.view(BLKREC::NAME)) + "|" +
                    std::to_string(getI32(e, BLKREC::NAMELEN)) + "|" +
                    std::to_string(getI32(e, BLKREC::HEADER)));
    }
    return out;
  }
  // The records of "COMM.XXX" as "NAME|LENGTH WORD|TYPE".
  Lines records() {
    Lines out;
    char r[COMREC::LENGTH];
    // IREC11 is the number the next record will get, 1 while nothing is written, so the loop stops
    // before it.
    for (int k = 1; k < KOUNT.IREC11; ++k) {
      EXPECT_EQ(platform::readDirect(UNIT::COMM, k, r), 0);
      // A named block's header has its name length negated and "|" as its type, so block A reads
      // "A|-1||". Blank COMMON's header keeps a positive 6 and reads "|6||"; a member X reads
      // "X|1|R4".
      out.push_back(trimmed(std::string_view(r, 32)) + "|" +
                    std::to_string(getI32(r, COMREC::NAMELEN.first)) + "|" +
                    trimmed(std::string_view(r + 36, 8)));
    }
    return out;
  }
  // The record table as "STRUCTURE|VARIABLE|SIZE", the size "blank" when its word is blanks.
  Lines recordTable() {
    Lines out;
    for (int k = 1; k <= KOUNT.IRECD; ++k) {
      Slice e = TABLES.CRECTB(k);
      // The blank test has to come first: four blanks taken as an integer would show as 538976288
      // and not as a missing size.
      std::string size =
          e.sub(RVARREC::SIZE).isBlank() ? "blank" : std::to_string(getI32(e, RVARREC::SIZE));
      out.push_back(trimmed(e.view(RVARREC::STRUCT)) + "|" + trimmed(e.view(RVARREC::NAME)) + "|" +
                    size);
    }
    return out;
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

// Fits statements whose ISN is 1; a test that sets another ISN spells its message out.
std::string msg(const std::string &text) { return " ISN:     1" + text; }
const std::string ODD = msg(" TYPE STATEMENT DATA SPECIFICATIONS LACK BALANCED SLASHES");
} // namespace

// The third field of a block is the record number of its header, and members follow their header.
// In the first row A and X take records 1 and 2, B and Y 3 and 4, so blank COMMON's header is 5.
// The long name has 33 characters and is cut to 32 in the table, the header and the message alike.
TEST_F(CommonAndRecord, BlocksAndTheirRecords) {
  struct {
    const char *text;
    Lines blocks, records, messages;
  } cases[] = {
      {"COMMON/A/X,/B/Y(2),//Z",
       {"A|1|1", "B|1|3", "|6|5"},
       {"A|-1||", "X|1|R4", "B|-1||", "Y|1|R4", "|6||", "Z|1|R4"},
       {}},
      {"COMMONX,Y", {"|6|1"}, {"|6||", "X|1|R4", "Y|1|R4"}, {}},
      {"COMMON//X", {"|6|1"}, {"|6||", "X|1|R4"}, {}},
      // A slash at depth 0 begins the next block, with a comma or without.
      {"COMMON/A/X//Y", {"A|1|1", "|6|3"}, {"A|-1||", "X|1|R4", "|6||", "Y|1|R4"}, {}},
      {"COMMON/A/X(3)/B/Y", {"A|1|1", "B|1|3"}, {"A|-1||", "X|1|R4", "B|-1||", "Y|1|R4"}, {}},
      // A block name without its closing slash runs to the end of the statement.
      {"COMMON/EMPTY", {"EMPTY|5|1"}, {"EMPTY|-5||"}, {ODD}},
      // The last item is dimensioned when it ends with ")", a range among its bounds or not.
      {"COMMON/W/CNSAV(0:9)", {"W|1|1"}, {"W|-1||", "CNSAV|5|R4"}, {}},
      {"COMMON/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456/M",
       {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345|32|1"},
       {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345|-32||", "M|1|I4"},
       {msg(" VARIABLE NAME EXCEEDS 32 CHARACTERS: ABCDEFGHIJKLMNOPQRSTUVWXYZ012345")}},
  };
  for (auto &c : cases) {
    freshRow();
    common(c.text);
    // LEXEC is set even in the rows that draw a message.
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_EQ(blocks(), c.blocks) << c.text;
    EXPECT_EQ(records(), c.records) << c.text;
    EXPECT_EQ(trimmedMessages(), c.messages) << c.text;
  }
}

TEST_F(CommonAndRecord, TwoStatementsOfABlockEachWriteAHeaderAndBlankCommonIsOneBlock) {
  common("COMMON/A/X");
  // The test numbers the statements itself. Each writes one header and one member, hence headers
  // 1, 3, 5 and 7.
  KOUNT.ISN = 2;
  common("COMMONY");
  KOUNT.ISN = 3;
  common("COMMON/A/Z");
  KOUNT.ISN = 4;
  common("COMMON//W");
  EXPECT_EQ(blocks(), (Lines{"A|1|1", "|6|3", "A|1|5", "|6|7"}));
  // Every blank COMMON statement's entry has the same name field: the report joins them.
  EXPECT_EQ(TABLES.COMTBL.view(2).substr(0, 32), TABLES.COMTBL.view(4).substr(0, 32));
  EXPECT_EQ(records(),
            (Lines{"A|-1||", "X|1|R4", "|6||", "Y|1|R4", "A|-1||", "Z|1|R4", "|6||", "W|1|R4"}));
  std::vector<Rec> a = entries("A");
  // Block A is named in two statements but has one name entry. ASSERT ends the test before a[0]
  // could be read from an empty list.
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].type, "|");
  EXPECT_EQ(a[0].bits, UCBLK | UOWNSRC);
  EXPECT_EQ(entries("X")[0].bits, UCOMMN | UOWNSRC);
}

// The known types differ from the implicit ones where it matters: K is D8 against I4, and RV is I4
// against R4, so the record shows which source was used. A plain variable wins over a record
// variable of the same name.
TEST_F(CommonAndRecord, TheTypeOfAMember) {
  struct {
    const char *what;
    const char *text;
    std::vector<Rec> known; // name-table entries before the statement
    std::string record;     // the member's record
  } cases[] = {
      {"a name typed before", "COMMON/C/K", {{"K", -1, "D8", UOWNSRC, 1}}, "K|1|D8"},
      {"a new name: its implicit type", "COMMON/C/K", {}, "K|1|I4"},
      {"a member named like its block: the implicit type", "COMMON/N/N", {}, "N|1|I4"},
      {"a record variable", "COMMON/C/RV", {{"RV", -1, "?12", URECRD | UOWNSRC, 2}}, "RV|2|?12"},
      {"a record variable with a variable of its name beside it",
       "COMMON/C/RV",
       {{"RV", -1, "?12", URECRD | UOWNSRC, 2}, {"RV", -1, "I4", UOWNSRC, 2}},
       "RV|2|I4"},
      {"a structure name: the implicit type",
       "COMMON/C/S",
       {{"S", -1, "?89", USTRUC | UOWNSRC, 1}},
       "S|1|R4"},
  };
  for (auto &c : cases) {
    freshRow();
    for (const Rec &r : c.known)
      putName(r.name, r.type, r.bits);
    common(c.text);
    Lines r = records();
    // One header and one member are expected, and r[1] below is the member.
    ASSERT_EQ(r.size(), 2u) << c.what;
    EXPECT_EQ(r[1], c.record) << c.what;
    EXPECT_TRUE(messages().empty()) << c.what;
  }
}

TEST_F(CommonAndRecord, ANewMemberWithoutImplicitTypeGetsItsRecordAsWell) {
  // With the implicit table blank, X can get no type; its record is still written, with the type
  // field empty.
  for (int k = 1; k <= 27; ++k)
    TABLES.CIMPL(k).blank();
  common("COMMON/C/X");
  EXPECT_EQ(records(), (Lines{"C|-1||", "X|1|"}));
}

TEST_F(CommonAndRecord, AHeaderStaysUntypedWhenTheBlockNameIsAnUntypedName) {
  putName("B", "", UOWNSRC);
  common("COMMON/B/X");
  EXPECT_EQ(records(), (Lines{"B|-1|", "X|1|R4"}));
  // The record is read again in raw form because records() trims the type; the field must be eight
  // blanks, not the usual "|".
  char r[COMREC::LENGTH];
  platform::readDirect(UNIT::COMM, 1, r);
  EXPECT_EQ(std::string(r + 36, 8), "        ");
}

TEST_F(CommonAndRecord, AStatementFromAnIncludeFileRecordsNamesOnly) {
  // The text has three slashes, which would draw the ODD message outside an include file. The
  // names get their usage bits without UOWNSRC.
  LOGIC.LINCL = true;
  common("COMMON/A/X,Y/B");
  EXPECT_TRUE(blocks().empty());
  EXPECT_EQ(KOUNT.IREC11, 1);
  EXPECT_TRUE(messages().empty()); // not even the odd slash count
  EXPECT_EQ(entries("A")[0].bits, UCBLK);
  EXPECT_EQ(entries("X")[0].bits, UCOMMN);
  EXPECT_EQ(entries("B")[0].bits, UCBLK);
  EXPECT_TRUE(occurrences().empty());
}

// The first 200 statements fill the block table. One more block adds no entry and no records, yet
// its names are still entered and Y still counts as dimensioned.
TEST_F(CommonAndRecord, TheTwoHundredAndFirstBlock) {
  for (int k = 1; k <= 200; ++k)
    common("COMMON/B" + std::to_string(k) + "/X" + std::to_string(k));
  EXPECT_EQ(KOUNT.ICOMKT, 200);
  // Taken before the extra statement, so the later comparison shows that the record number did not
  // move.
  int written = KOUNT.IREC11;
  KOUNT.ISN = 7;
  common("COMMON/LAST/Y(4),Z");
  EXPECT_EQ(KOUNT.ICOMKT, 200);
  EXPECT_EQ(KOUNT.IREC11, written); // neither header nor member records
  EXPECT_EQ(trimmedMessages(), (Lines{" ISN:     7 MORE THAN 200 COMMON BLOCKS"}));
  EXPECT_EQ(entries("LAST")[0].bits, UCBLK | UOWNSRC);
  EXPECT_EQ(entries("Z")[0].bits, UCOMMN | UOWNSRC);
  EXPECT_NE(entries("Y")[0].bits & UDIMEN, 0);
}

// An item with bad syntax loses its own record but not those after it: P has none, Q has one. The
// dummy-dimension message sets the name right-aligned in 33 columns, so 31 blanks precede ZZ and
// 32 precede X.
TEST_F(CommonAndRecord, Messages) {
  struct {
    const char *text;
    Lines messages, records;
  } cases[] = {
      {"COMMON/F/P(2/3),Q",
       {msg(" COMMON STATEMENT HAS ILLEGAL SYNTAX: P(2/3),Q")},
       {"F|-1||", "Q|1|R4"}},
      // An unclosed declarator of the last item: the dimension step's message, and this one.
      {"COMMON/G/ZZ((10)",
       {msg(" DIMENSION SPECIFICATION LACKS BALANCED PARENTHESES"),
        msg(" DUMMY VARIABLE DIMENSIONING COMMON BLOCK" + std::string(31, ' ') + "ZZ")},
       {"G|-1||", "ZZ|2|R4"}},
      {"COMMON/G/ZZ(N",
       {msg(" DUMMY VARIABLE DIMENSIONING COMMON BLOCK" + std::string(31, ' ') + "ZZ")},
       {"G|-1||", "ZZ|2|R4"}},
      {"COMMON/G/X),Y",
       {msg(" DUMMY VARIABLE DIMENSIONING COMMON BLOCK" + std::string(32, ' ') + "X")},
       {"G|-1||", "X|1|R4"}},
  };
  for (auto &c : cases) {
    freshRow();
    common(c.text);
    EXPECT_EQ(trimmedMessages(), c.messages) << c.text;
    EXPECT_EQ(records(), c.records) << c.text;
  }
  // A last item led by an integer PARAMETER constant draws no message.
  freshRow();
  // The constant goes in after freshRow(), which starts the row with clean tables. In the ZZ(N row
  // above, N is no constant and the message appears.
  putParameter("N", 3);
  common("COMMON/G/N(");
  EXPECT_TRUE(messages().empty());
}

TEST_F(CommonAndRecord, AnAssignmentIsScannedOnce) {
  common("COMMONX=1");
  EXPECT_TRUE(LOGIC.LEXEC);
  EXPECT_TRUE(LOGIC.LSTART);
  EXPECT_TRUE(blocks().empty());
  std::vector<Rec> occ = occurrences();
  // A second scan of the same text would record COMMONX, and the constant 1, twice.
  ASSERT_EQ(occ.size(), 1u);
  EXPECT_EQ(occ[0].name, "COMMONX");
  EXPECT_EQ(integers(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 129}}));
}

// A and B take the structure's size as their type, 12 giving "?12". Swapping which of them has
// bounds covers a dimensioned item both in last place and before a comma.
TEST_F(CommonAndRecord, RecordVariables) {
  struct {
    const char *text;
    Lines table;
    std::string typeA, typeB;
    bool aDimensioned, bDimensioned;
  } cases[] = {
      {"RECORD/S/A,B(3)", {"S|A|12", "S|B|12"}, "?12", "?12", false, true},
      {"RECORD/S/A(3),B", {"S|A|12", "S|B|12"}, "?12", "?12", true, false},
  };
  for (auto &c : cases) {
    freshRow();
    putStructure("S", 12);
    recordStatement(c.text);
    EXPECT_TRUE(messages().empty()) << c.text;
    EXPECT_EQ(recordTable(), c.table) << c.text;
    EXPECT_EQ(typeOf("A"), c.typeA) << c.text;
    EXPECT_EQ(typeOf("B"), c.typeB) << c.text;
    // The masked bits are reduced to a bool so that one comparison serves both the set and the
    // unset case.
    EXPECT_EQ((entries("A")[0].bits & UDIMEN) != 0, c.aDimensioned) << c.text;
    EXPECT_EQ((entries("B")[0].bits & UDIMEN) != 0, c.bDimensioned) << c.text;
    EXPECT_NE(entries("A")[0].bits & URECRD, 0) << c.text;
    EXPECT_EQ(typeOf("S"), "?12") << c.text;
    EXPECT_NE(entries("S")[0].bits & URECRD, 0) << c.text;
    EXPECT_FALSE(LOGIC.LREC) << c.text;
  }
}

// Without a known structure the type is a bare "?" and the size word stays blank. With no slashes
// at all the structure name is empty and no message appears. With one slash, SR4 serves as both
// the structure name in the message and the variable, and no table entry is made.
TEST_F(CommonAndRecord, RecordStatementsThatNameNoKnownStructure) {
  struct {
    const char *text;
    Lines messages, table;
    std::string variable;
  } cases[] = {
      {"RECORD/NOSUCH/R",
       {msg(" LENGTH NOT DEFINED FOR STRUCTURE: NOSUCH")},
       {"NOSUCH|R|blank"},
       "R"},
      {"RECORDR5", {}, {"|R5|blank"}, "R5"},
      {"RECORD/SR4",
       {msg(" STRUCTURE NAME NOT ENCAPSULATED BY SLASHES"), ODD,
        msg(" LENGTH NOT DEFINED FOR STRUCTURE: SR4")},
       {},
       "SR4"},
  };
  for (auto &c : cases) {
    freshRow();
    recordStatement(c.text);
    EXPECT_TRUE(LOGIC.LEXEC) << c.text;
    EXPECT_EQ(trimmedMessages(), c.messages) << c.text;
    EXPECT_EQ(recordTable(), c.table) << c.text;
    EXPECT_EQ(typeOf(c.variable), "?") << c.text;
    EXPECT_NE(entries(c.variable)[0].bits & URECRD, 0) << c.text;
  }
}

// Three slashes make the handler give up before it enters anything, although S is known and the
// statement still counts as taken.
TEST_F(CommonAndRecord, ARecordStatementWithMoreThanTwoSlashesRecordsNothing) {
  putStructure("S", 12);
  recordStatement("RECORD/S/A,/T/B");
  EXPECT_TRUE(LOGIC.LEXEC);
  EXPECT_EQ(trimmedMessages(), (Lines{msg(" MORE THAN TWO SLASHES IN A RECORD STATEMENT")}));
  EXPECT_EQ(KOUNT.IRECD, 0);
  // putStructure() adds no name entry, so zero here covers S as well as A and B.
  EXPECT_EQ(KOUNT.INAME, 0);
}

TEST_F(CommonAndRecord, ARecordVariableInsideAUnion) {
  putStructure("S", 12);
  // A nonzero JUNION is what marks the variable with UUNION; it is set by hand, as no UNION
  // statement is run.
  KOUNT.JUNION = 1;
  recordStatement("RECORD/S/U");
  EXPECT_NE(entries("U")[0].bits & UUNION, 0);
}
