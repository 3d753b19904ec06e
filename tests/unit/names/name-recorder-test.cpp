// CHKNME and CHKSWS: validation, entries and type reconciliation, second entries, COMMON block
// names, intrinsic names, pre-pass kinds, structure fields and union members, the full table.
#include <cstdio>
#include <string>
#include <vector>

#include "names/names.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using testing_support::pad32;
using testing_support::Rec;
using testing_support::show;

namespace {
using Lines = std::vector<std::string>;

// The expected strings read name|statement|type|bits in hex|name length. The statement number is
// stored with 128 added, so statement 1 shows as 129 and statement 2 as 130. A COMMON block or
// subroutine name has the type "|", which gives three bars in a row, as in B|129|||8800|1.
class NameRecorder : public AnalysisTest {
protected:
  // Entries come back in the table's name order and occurrences in the order they were recorded,
  // so the two lists of one test can differ in order as well as in content.
  std::vector<std::string> table() { return show(allEntries()); }
  std::vector<std::string> vnme() { return show(occurrences()); }
  // Sets by hand the state inside a STRUCTURE statement at nesting level 1: JSTRUC is the level,
  // CSTRNM(1) the name that new fields are filed under, and JSTR(1) the running size in bytes.
  // Call it before recording fields, since it puts that size back to zero.
  void openStructure(const char *name) {
    putName(name, "?", 0xA000, 129);
    putStructure(name, 0);
    KOUNT.JSTRUC = 1;
    TABLES.CSTRNM(1).blank();
    TABLES.CSTRNM(1).sub(1, 32).assign(name);
    TABLES.JSTR(1) = 0;
    LOGIC.LSTRUC = true;
  }
  // A row holds the field name in characters 1 to 32, its structure in 33 to 64 and its type in 65
  // to 72; substr counts these from 0.
  std::vector<std::string> fields() {
    std::vector<std::string> out;
    for (int k = 1; k <= KOUNT.NVARST; ++k) {
      std::string_view r = TABLES.CVARST.view(k);
      out.push_back(testing_support::trimmed(r.substr(0, 32)) + "|" +
                    testing_support::trimmed(r.substr(32, 32)) + "|" +
                    testing_support::trimmed(r.substr(64, 8)));
    }
    return out;
  }
};
} // namespace

TEST_F(NameRecorder, DeclaredNameAndItsLaterUseShareOneEntry) {
  LOGIC.LFORCE = true; // REAL X
  record("X", "R4", 0x8000);
  // LFORCE marks a declaration, whose type is binding. It must be off again before the use in
  // statement 2 is recorded.
  LOGIC.LFORCE = false;
  KOUNT.ISN = 2; // X=1
  LOGIC.LSTART = true;
  statement("X=1");
  // The last argument is the column just after the name, here that of the "=" in X=1.
  record("X", "R4", 0x8000, 2);
  EXPECT_EQ(table(), Lines({"X|129|R4|8000|1"}));
  EXPECT_EQ(vnme(), Lines({"X|129|R4|8000|1", "X|130|R4|8000|1"}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(NameRecorder, DeclarationRetypesACommonMember) {
  putCommonBlock("B"); // COMMON /B/ X
  record("B", "|", 0x8800);
  record("X", "", 0x2);
  KOUNT.ISN = 2; // INTEGER X
  LOGIC.LFORCE = true;
  record("X", "I4", 0x8000);
  // The declaration changes the entry from R4 to I4 but leaves its statement number and COMMON bit
  // (0x2) alone. The occurrence already written for statement 1 stays R4, and the new one has no
  // COMMON bit.
  EXPECT_EQ(table(), Lines({"B|129|||8800|1", "X|129|I4|8002|1"}));
  EXPECT_EQ(vnme(), Lines({"B|129|||8800|1", "X|129|R4|8002|1", "X|130|I4|8000|1"}));
}

TEST_F(NameRecorder, OccurrenceTakesTheTypeItsEntryWasDeclaredWith) {
  putName("X", "I4", 0x8000, 129);
  KOUNT.ISN = 2;
  record("X", "R4", 0x8000);
  EXPECT_EQ(table(), Lines({"X|129|I4|8000|1"}));
  EXPECT_EQ(vnme(), Lines({"X|130|I4|8000|1"}));
  // The work record also ends with the entry's I4 in its type field, so a caller that reads CWORK
  // afterwards sees the reconciled type and not the R4 it passed in.
  EXPECT_EQ(STATE.CWORK.view(37, 44), "I4      ");
}

TEST_F(NameRecorder, CommonBlockNameAndVariableOfTheSameNameKeepTwoEntries) {
  putCommonBlock("X"); // COMMON /X/ A
  record("X", "|", 0x8800);
  record("A", "", 0x2);
  KOUNT.ISN = 2; // X=A
  LOGIC.LSTART = true;
  statement("X=A");
  record("X", "R4", 0x8000, 2);
  // The variable gets its own entry in front of the block's, which keeps type "|" and bits 8800. A
  // search by name alone therefore meets two rows for X.
  EXPECT_EQ(table(), Lines({"A|129|R4|8002|1", "X|130|R4|8000|1", "X|129|||8800|1"}));
  EXPECT_EQ(vnme(), Lines({"X|129|||8800|1", "A|129|R4|8002|1", "X|130|R4|8000|1"}));
}

TEST_F(NameRecorder, DimensionedOccurrenceWithItsOwnTypeMakesASecondEntry) {
  putName("A", "R4", 0x8000, 129);
  KOUNT.ISN = 2;
  record("A", "I4", 0x28000);
  // The new I4 entry goes in front of the old one. The old entry keeps R4 and statement 129 but
  // gains the dimensioned bit: 8000 with 20000 gives 28000.
  EXPECT_EQ(table(), Lines({"A|130|I4|28000|1", "A|129|R4|28000|1"}));
  EXPECT_EQ(vnme(), Lines({"A|130|I4|28000|1"}));
}

TEST_F(NameRecorder, SubroutineNameGivenADataTypeBecomesAFunction) {
  record("S", "|", 0x8200); // CALL S
  KOUNT.ISN = 2;            // REAL S
  LOGIC.LFORCE = true;
  record("S", "R4", 0x8000);
  // In the entry the subroutine bit 0x200 gives way to the function bit 0x400 and "|" to R4, while
  // statement 129 stays. The occurrences are not rewritten: the first still says 8200, and the
  // second has neither bit.
  EXPECT_EQ(table(), Lines({"S|129|R4|8400|1"}));
  EXPECT_EQ(vnme(), Lines({"S|129|||8200|1", "S|130|R4|8000|1"}));
}

TEST_F(NameRecorder, NewIntrinsicNamesTakeTheFunctionsType) {
  struct {
    const char *name;
    int bits;
    const char *type;
    bool message;
  } cases[] = {
      {"SIN", 0x8000, "R?", true}, // SIN=1.0: used as a variable
      {"SIN", 0x400, "R?", false}, // a function reference
      {"CDABS", 0x400, "E16", false},   {"CHAR", 0x400, "C1", false},
      {"CONJG", 0x400, "B?", false},    {"IAND", 0x400, "L?", false},
      {"ERF", 0x400, "R4", false},      {"ERFC", 0x400, "D8", false},
      {"LEN_TRIM", 0x400, "I4", false}, {"ZSQRT", 0x8000, "E16", true},
  };
  for (auto &c : cases) {
    freshRow();
    putName("A", "R4", 0x8000); // the intrinsic rule is not applied to a unit's first name
    statement(std::string(c.name) + "=1.0");
    // The column passed is that of the "=", for example 4 for SIN and 9 for LEN_TRIM. The R4
    // passed in must give way to the function's own type.
    record(c.name, "R4", c.bits, static_cast<int>(std::string(c.name).size()) + 1);
    ASSERT_EQ(entries(c.name).size(), 1u) << c.name;
    Rec e = entries(c.name)[0];
    EXPECT_EQ(e.type, c.type) << c.name;
    // The recorder adds 0x8000 and the intrinsic bit 0x10000 to what it was given: 0x400 becomes
    // 0x18400, and 0x8000 becomes 0x18000.
    EXPECT_EQ(e.bits, c.bits | 0x18000) << c.name;
    Lines expected;
    if (c.message)
      expected.push_back(" ISN:     1 INTRINSIC FUNCTION NAME USED AS A VARIABLE: " +
                         pad32(c.name));
    EXPECT_EQ(messages(), expected) << c.name;
  }
}

// The name table is empty here, so SIN must get its type, bits and message without any earlier
// entry to lean on.
TEST_F(NameRecorder, FirstNameOfAUnitGetsTheIntrinsicRule) {
  statement("SIN=1.0");
  record("SIN", "R4", 0x8000, 4);
  EXPECT_EQ(messages(),
            Lines({" ISN:     1 INTRINSIC FUNCTION NAME USED AS A VARIABLE: " + pad32("SIN")}));
  EXPECT_EQ(table(), Lines({"SIN|129|R?|18000|3"}));
}

TEST_F(NameRecorder, DimensionedIntrinsicAssignedGetsTheMessageOnce) {
  putName("A", "R4", 0x8000, 129);
  putDimensioned("SIN");
  statement("SIN=1.0");
  record("SIN", "R4", 0x8000, 4);
  EXPECT_EQ(messages(),
            Lines({" ISN:     1 INTRINSIC FUNCTION NAME USED AS A VARIABLE: " + pad32("SIN")}));
  EXPECT_EQ(table(), Lines({"A|129|R4|8000|1", "SIN|129|R?|18000|3"}));
}

TEST_F(NameRecorder, PrePassKindDecidesTheSubprogramBits) {
  putSubprogram("F", 0x500);  // ENTRY and FUNCTION: an ENTRY only
  putSubprogram("G", 0x200);  // SUBROUTINE
  putSubprogram("H", 0x8000); // none of the kinds
  record("F", "R4", 0x400);
  record("G", "R4", 0x100400); // a dummy argument keeps its own kind
  record("H", "R4", 0x400);
  // F came in with the function bit 0x400 and ends with 0x100 instead, because its pre-pass kind
  // 0x500 includes ENTRY. G's dummy-argument bit 0x100000 shields its 0x400 from the pre-pass kind
  // 0x200.
  EXPECT_EQ(table(), Lines({"F|129|R4|8100|1", "G|129|R4|108400|1", "H|129|R4|8400|1"}));
}

// An occurrence that meets its name's entry of the same type gives the entry the kinds it
// lacks: COMMON, RECORD, dimensioned, argument, EQUIVALENCE, UNION, NAMELIST, structure field.
// A subprogram of the pre-pass takes no argument bit; a dummy argument's entry (UARGLS) keeps
// the bit it has.
TEST_F(NameRecorder, AnEntryTakesTheKindsItLacks) {
  struct {
    std::int32_t entryBits;
    bool subprogram; // the name is in the pre-pass table
    std::int32_t occurrenceBits;
    const char *entry;
  } cases[] = {
      {0x8000, false, 0x1A, "A|129|R4|801A|1"},     // COMMON, EQUIVALENCE, NAMELIST
      {0x8000, false, 0x20064, "A|129|R4|28064|1"}, // RECORD, UNION, field, dimensioned
      {0x8000, false, 0x80, "A|129|R4|8080|1"},     // an argument
      {0x108000, false, 0x80, "A|129|R4|108080|1"}, // a dummy argument, an argument
      {0x108000, true, 0x80, "A|129|R4|108000|1"},  // not for a subprogram of the run
      {0x108080, true, 0x80, "A|129|R4|108080|1"},  // what it has, it keeps
      {0x800A, false, 0x2, "A|129|R4|800A|1"},      // nothing lacking
      {0x8000, false, 0x1000, "A|129|R4|8000|1"},   // a NAMELIST group bit is no kind
  };
  for (auto &c : cases) {
    freshRow();
    putName("A", "R4", c.entryBits, 129);
    // The pre-pass kind 0x400 serves only to mark A as a subprogram here; it does not turn up in
    // the expected entry bits.
    if (c.subprogram)
      putSubprogram("A", 0x400);
    record("A", "R4", c.occurrenceBits);
    EXPECT_EQ(table(), Lines({c.entry})) << std::hex << c.entryBits << " " << c.occurrenceBits;
  }
}

TEST_F(NameRecorder, OccurrenceInAnArgumentListIsMarkedInItsRecordOnly) {
  LOGIC.LCALL = true;
  record("A", "R4", 0x80);
  // The entry gets 0x8000 with the argument bit 0x80. With LCALL on, the occurrence also carries
  // 0x100000, which gives 108080.
  EXPECT_EQ(table(), Lines({"A|129|R4|8080|1"}));
  EXPECT_EQ(vnme(), Lines({"A|129|R4|108080|1"}));
}

TEST_F(NameRecorder, StructureFieldsAreEnteredAndSized) {
  openStructure("S");
  LOGIC.LFORCE = true;
  record("A", "I2", 0x8000);
  record("B", "C10", 0x8000);
  record("C", "C(*)", 0x8000);
  // I2 adds 2 bytes, C10 adds 10, and C(*) adds nothing because its length is open, so the total
  // is 12.
  EXPECT_EQ(TABLES.JSTR(1), 12);
  EXPECT_EQ(fields(), Lines({"A|S|I2", "B|S|C10", "C|S|C(*)"}));
  EXPECT_EQ(table(),
            Lines({"A|129|I2|8040|1", "B|129|C10|8040|1", "C|129|C(*)|8040|1", "S|129|?|A000|1"}));
}

TEST_F(NameRecorder, UnionMembersCountInTheirMapNotInTheStructure) {
  openStructure("S");
  LOGIC.LFORCE = true;
  KOUNT.JUNION = 1;
  // JUNION is the union level and JMAP the current map in it. Lengths go to MAPLEN(union, map): D
  // and F give 4 + 2 = 6 in map 1, and E gives 8 in map 2.
  MUS.JMAP(1) = 1;
  record("D", "I4", 0x8000);
  record("F", "I2", 0x8000);
  MUS.JMAP(1) = 2;
  record("E", "R8", 0x8000);
  EXPECT_EQ(MUS.MAPLEN(1, 1), 6);
  EXPECT_EQ(MUS.MAPLEN(1, 2), 8);
  EXPECT_EQ(TABLES.JSTR(1), 0);
  EXPECT_EQ(fields(), Lines({"D|S|I4", "E|S|R8", "F|S|I2"}));
  EXPECT_EQ(vnme(), Lines({"D|129|I4|8060|1", "F|129|I2|8060|1", "E|129|R8|8060|1"}));
}

TEST_F(NameRecorder, FieldWithTheTypeOfAnExistingNameSharesItsEntry) {
  putName("X", "R4", 0x8000, 129);
  openStructure("S");
  KOUNT.ISN = 2;
  LOGIC.LFORCE = true;
  record("X", "R4", 0x8000);
  EXPECT_EQ(entries("X").size(), 1u);
  // The field bit 0x40 that the recorder adds by itself reaches the occurrence only; the shared
  // entry stays 8000. The field is still filed under S and its 4 bytes counted.
  EXPECT_EQ(show(entries("X")[0]), "X|129|R4|8000|1");
  EXPECT_EQ(vnme(), Lines({"X|130|R4|8040|1"}));
  EXPECT_EQ(fields(), Lines({"X|S|R4"}));
  EXPECT_EQ(TABLES.JSTR(1), 4);
}

TEST_F(NameRecorder, SizesAreNotAddedBeyondTheNestingTables) {
  openStructure("S");
  LOGIC.LFORCE = true;
  // Levels and map numbers past the tables must not be used as subscripts. The fields are still
  // entered, with a blank structure name, and the three names are S, A and B.
  KOUNT.JSTRUC = 21;
  KOUNT.JUNION = 21;
  record("A", "I4", 0x8000);
  KOUNT.JUNION = 1;
  MUS.JMAP(1) = 25;
  record("B", "I4", 0x8000);
  EXPECT_EQ(fields(), Lines({"A||I4", "B||I4"}));
  EXPECT_EQ(KOUNT.INAME, 3);
}

TEST_F(NameRecorder, FullFieldTableReportsEveryFurtherField) {
  openStructure("S");
  LOGIC.LFORCE = true;
  // Setting the count is enough to make the table look full without filling 1000 rows.
  KOUNT.NVARST = 1000;
  record("A", "I4", 0x8000);
  record("B", "I4", 0x8000);
  const std::string full =
      " ISN:     1 MORE THAN 1000 VARIABLES ARE DEFINED IN STRUCTURE STATEMENTS";
  EXPECT_EQ(messages(), Lines({full, full}));
  EXPECT_EQ(TABLES.JSTR(1), 8); // the sizes still count
}

TEST_F(NameRecorder, FullNameTableWritesBothLinesAndStillTheOccurrence) {
  char name[8];
  for (int k = 1; k <= 4000; ++k) {
    std::snprintf(name, sizeof name, "N%04d", k);
    putName(name, "R4", 0x8000, 129);
  }
  record("ZNEW");
  record("ZNEXT");
  record("N0001", "R4", 0x8000);
  const Lines two = {" TABLE FULL: TBLINS", " ISN:     1 MORE THAN 4000 VARIABLE NAMES USED"};
  // Each new name gives both lines, and N0001 gives none because its entry is found in the full
  // table. All three still leave an occurrence.
  EXPECT_EQ(messages(), Lines({two[0], two[1], two[0], two[1]}));
  EXPECT_EQ(KOUNT.INAME, 4000);
  EXPECT_EQ(KOUNT.IREC0, 4);
  EXPECT_EQ(vnme(), Lines({"ZNEW|129|R4|8000|4", "ZNEXT|129|R4|8000|5", "N0001|129|R4|8000|5"}));
}

TEST_F(NameRecorder, ValidationOfNames) {
  const std::string long33 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456";
  struct {
    std::string name;
    bool incl;
    const char *message; // nullptr: none
    bool entered;
  } cases[] = {
      {long33, false, " VARIABLE NAME EXCEEDS 32 CHARACTERS: ", false},
      {long33, true, nullptr, false},
      {"A$B", false, nullptr, true},
      {"A-B", false, " ILLEGAL VARIABLE NAME: ", false},
      {"A-B", true, " ILLEGAL VARIABLE NAME: ", false},
      {"A.B", true, " ILLEGAL VARIABLE NAME: ", false},
      {"A#B", false, " ILLEGAL VARIABLE NAME: ", false},
      {"1AB", false, " ILLEGAL VARIABLE NAME: ", false},
      {"1AB", true, nullptr, true},
      {"aB", false, " ILLEGAL VARIABLE NAME: ", false},
      {"\xCF", false, " ILLEGAL VARIABLE NAME: ", false},
      {"C##001", false, nullptr, true},
      {"_X", false, nullptr, true},
  };
  for (auto &c : cases) {
    freshRow();
    LOGIC.LINCL = c.incl;
    // A marker value: recording must hand WERK.I back unchanged on every path, including those
    // that reject the name.
    WERK.I = 77;
    record(c.name, "", 0);
    Lines expected;
    if (c.message)
      expected.push_back(" ISN:     1" + std::string(c.message) + pad32(c.name.substr(0, 32)));
    EXPECT_EQ(messages(), expected) << c.name;
    EXPECT_EQ(KOUNT.INAME, c.entered ? 1 : 0) << c.name;
    // Only names entered from the unit's own source, pseudo-names excepted, leave a record.
    bool written = c.entered && !c.incl && c.name != "C##001";
    EXPECT_EQ(KOUNT.IREC7, written ? 2 : 1) << c.name;
    EXPECT_EQ(getI32(STATE.CWORK, NAMREC::JBITS), 0) << c.name;
    EXPECT_EQ(WERK.I, 77) << c.name;
  }
}

TEST_F(NameRecorder, NameSeenOnlyInIncludeFilesIsNotReportedUntilUsedOutside) {
  // An entry made inside an INCLUDE file has statement -1 and no usage bits. The first use outside
  // fills in 130 and 8000 in that same entry, so Y does not get a second one.
  LOGIC.LINCL = true;
  record("Y");
  EXPECT_EQ(table(), Lines({"Y|-1|R4|0|1"}));
  EXPECT_TRUE(vnme().empty());
  LOGIC.LINCL = false;
  KOUNT.ISN = 2;
  record("Y", "R4", 0);
  EXPECT_EQ(table(), Lines({"Y|130|R4|8000|1"}));
  EXPECT_EQ(vnme(), Lines({"Y|130|R4|8000|1"}));
}

TEST_F(NameRecorder, BlankNameIsIgnored) {
  WERK.I = 5;
  record("", "R4", 0x8000);
  EXPECT_EQ(KOUNT.INAME, 0);
  EXPECT_EQ(KOUNT.IREC7, 1);
  // The bits passed in were 0x8000, so a zero here shows that the work record's bits are cleared
  // even when the name is skipped.
  EXPECT_EQ(getI32(STATE.CWORK, NAMREC::JBITS), 0);
  EXPECT_EQ(WERK.I, 5);
}

// Bits count from 0 at the low end, so the merge mask is 0x3FFFE. In the third case 0x40 takes in
// 0x2 and gives 0x42, while 0x40000 (bit 18) and 0x100000 (bit 20) are dropped. Bits outside the
// mask that the first argument already has, such as 0x80000001, stay.
TEST(UsageBitMerge, OnlyBitsOneToSeventeenAreMerged) {
  struct {
    std::uint32_t j, k, expected;
  } cases[] = {
      {0, 0xFFFFFFFF, 0x3FFFE},
      {0x80000001, 0x1, 0x80000001},
      {0x40, 0x40000 | 0x100000 | 0x2, 0x42},
      {0x8000, 0x20000, 0x28000},
  };
  for (auto &c : cases) {
    auto j = static_cast<std::int32_t>(c.j);
    CHKSWS(j, static_cast<std::int32_t>(c.k));
    EXPECT_EQ(static_cast<std::uint32_t>(j), c.expected) << std::hex << c.j << " " << c.k;
  }
}
