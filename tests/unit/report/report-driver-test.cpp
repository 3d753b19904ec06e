// The report driver's own steps: paging, completing the name table and the occurrence file, the
// definition record, the orderings before each section and the state it leaves.
#include <cstring>

#include "common/units.hpp"
#include "platform/platform.hpp"
#include "platform/store-internal.hpp"
#include "report/report.hpp"
#include "tests/unit/report/report-fixture.hpp"

using namespace report_test;
using namespace USAGE;
using Lines = std::vector<std::string>;

namespace {
// Each test fills the name table, the work files and the counters by hand, runs LIST once for one
// program unit, and then reads the same tables and files back. The helpers here read or write
// records by fixed, 1-based columns, so they must follow the record layouts exactly.
class ReportDriver : public ReportTest {
protected:
  // One record of the occurrence file as the tests compare it: name and type without trailing
  // blanks, the usage word as stored, and the statement number with its bias removed.
  struct Occ {
    std::string name, type;
    std::int32_t bits;
    int isn;
    bool operator==(const Occ &) const = default;
  };
  // Reads from record 1 until readDirect gives a nonzero status, so the result also proves how
  // many records the file holds.
  std::vector<Occ> occurrences() {
    std::vector<Occ> out;
    char r[52];
    for (int k = 1; platform::readDirect(UNIT::VNME, k, r) == 0; ++k) {
      std::string n(r, 32), t(r + 36, 8);
      n.erase(n.find_last_not_of(' ') + 1);
      // For a blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
      // string is erased and a blank type compares equal to "".
      t.erase(t.find_last_not_of(' ') + 1);
      out.push_back({n, t, getI32(r, 45), unbiased(getI32(r, 33))});
    }
    return out;
  }
  // A record of "SNUM.XXX" or "IUNT.XXX": two biased words.
  void pairRecord(int unit, int n, std::int32_t a, std::int32_t b) {
    // The two words fill columns 1-4 and 5-8; the rest of the buffer stays blank.
    char r[40];
    std::memset(r, ' ', sizeof r);
    putI32(r, 1, biased(a));
    putI32(r, 5, biased(b));
    platform::writeDirect(unit, n, r);
  }
  std::vector<std::pair<int, int>> pairRecords(int unit) {
    std::vector<std::pair<int, int>> out;
    char r[40];
    for (int k = 1; platform::readDirect(unit, k, r) == 0; ++k)
      out.emplace_back(unbiased(getI32(r, 1)), unbiased(getI32(r, 5)));
    return out;
  }
  // Finds the first statistics heading and returns the line that many lines below it: 0 is the
  // heading itself, 2 the line with the constant counts. The search starts at index 1 to skip the
  // carriage control. An offset past the listing throws from at().
  std::string statisticsLine(int which) {
    Lines l = listing();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].size() > 22 && l[i].substr(1, 22) == "STATISTICS FOR ROUTINE")
        return l.at(i + static_cast<std::size_t>(which));
    return "<none>";
  }
};
} // namespace

// With the fixture's 60 lines to a page, a section stays only if line + step is below 60. 52 + 7 =
// 59 stays with '0'; 53 + 7 = 60 starts page 2 with '1', and the line counter then restarts at the
// step, 7, not at 0.
TEST_F(ReportDriver, NupageKeepsTheSectionOnThePageOnlyWithALineToSpare) {
  struct {
    int line, step;
    char cc;
    int nextLine, page;
  } cases[] = {
      {10, 7, '0', 17, 1}, {52, 7, '0', 59, 1}, {53, 7, '1', 7, 2},
      {60, 1, '1', 1, 2},  {0, 7, '0', 7, 1},   {59, 0, '0', 59, 1},
  };
  for (auto &c : cases) {
    KOUNT.NLINE = c.line;
    KOUNT.IPAGE = 1;
    NUPAGE(c.step);
    EXPECT_EQ(PDATA.CFMTH(3), c.cc) << c.line << "+" << c.step;
    EXPECT_EQ(KOUNT.NLINE, c.nextLine) << c.line << "+" << c.step;
    EXPECT_EQ(KOUNT.IPAGE, c.page) << c.line << "+" << c.step;
  }
}

TEST_F(ReportDriver, PageHeadingCarriesTheUnitNameAndPageNumber) {
  PDATA.CPGNME.assign("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456");
  KOUNT.IPGNME = 32;
  // The page counts as full, so the first section must begin a new one; that is why the statistics
  // line carries '1' in column 1.
  KOUNT.NLINE = 60;
  KOUNT.IPAGE = 123;
  LIST();
  Lines l = listing();
  ASSERT_EQ(l.size(), 3u);
  // A full page: the statistics start a new one without a heading; the name in 32 columns.
  EXPECT_EQ(l[0], "1STATISTICS FOR ROUTINE: ABCDEFGHIJKLMNOPQRSTUVWXYZ123456");
  EXPECT_EQ(PDATA.CFMTH.view(64, 95), "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456");
  KOUNT.IPAGE = 12345;
  // PAGEHEAD is called directly here, without NUPAGE before it, so the carriage control and the
  // page number it prints are set by hand. 12345 fills all five digits of the page field.
  PDATA.CFMTH(3) = '1';
  PAGEHEAD();
  EXPECT_EQ(listing().back(), heading('1', "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456", 12345));
  // 1 carriage control, 60 title, 32 name, 8 blanks, 4 for "PAGE" and 5 digits make 110.
  EXPECT_EQ(listing().back().size(), 110u);
}

// Under the default implicit rules ARR begins with a real letter and gets R4, KF with an integer
// letter and gets I4. Q already has a type, which must not be replaced although the name is
// dimensioned.
TEST_F(ReportDriver, DimensionedNamesAndFunctionsWithoutLengthGetTheirImplicitType) {
  name("ARR", "", UDIMEN | UOWNSRC, 1);
  name("KF", "", UFUNC | UOWNSRC, 2);
  name("Q", "C(*)", UDIMEN | UOWNSRC, 3);
  name("X", "", UOWNSRC, 4); // neither dimensioned nor a function: stays untyped
  LIST();
  EXPECT_EQ(entryType("ARR"), "R4      ");
  EXPECT_EQ(entryType("KF"), "I4      ");
  EXPECT_EQ(entryType("Q"), "C(*)    ");
  EXPECT_EQ(entryType("X"), "        ");
}

TEST_F(ReportDriver, OccurrencesTakeTheTypeAndUsageOfTheirEntry) {
  name("A", "I4", UOWNSRC | UARGMT, 1);
  name("B", "I4", UOWNSRC, 2);
  name("C", "|", UCBLK | UOWNSRC, 3);
  name("F", "I4", USFLD | UOWNSRC, 4);
  name("F", "R4", USFLD | UUNION | UOWNSRC, 4);
  // Written without UUNION but expected back with it: the usage word comes from the R4 entry for
  // F, not from the record. The records are also written in descending name order, so the same
  // check shows that they are sorted.
  occurrence("F", "R4", USFLD | UOWNSRC, 4);
  occurrence("D", "", UOWNSRC, 5); // a name without an entry stays as written
  occurrence("C", "", UOWNSRC, 3);
  occurrence("B", "R4", UOWNSRC, 2);
  occurrence("A", "", UOWNSRC, 1);
  LIST();
  EXPECT_EQ(occurrences(), (std::vector<Occ>{{"A", "I4", UOWNSRC | UARGMT, 1},
                                             {"B", "I4", UOWNSRC, 2},
                                             {"C", "|", UCBLK | UOWNSRC, 3},
                                             {"D", "", UOWNSRC, 5},
                                             {"F", "R4", USFLD | UUNION | UOWNSRC, 4}}));
}

// Both A records must come back with their own type. Taking the first entry met would turn one of
// them into the other and merge the two variables in the listing.
TEST_F(ReportDriver, SeveralEntriesOfOneNameEachKeepTheirOccurrences) {
  // A search by the name alone would meet either entry; the record's own type field decides.
  name("A", "I4", UOWNSRC, 1);
  name("A", "R4", UOWNSRC, 2);
  name("B", "I4", UOWNSRC, 3);
  occurrence("A", "I4", UOWNSRC, 1);
  occurrence("A", "R4", UOWNSRC, 2);
  occurrence("B", "I4", UOWNSRC, 3);
  occurrence("B", "R4", UOWNSRC, 4); // a type no entry has: the only entry's
  LIST();
  EXPECT_EQ(occurrences(), (std::vector<Occ>{{"A", "I4", UOWNSRC, 1},
                                             {"A", "R4", UOWNSRC, 2},
                                             {"B", "I4", UOWNSRC, 3},
                                             {"B", "I4", UOWNSRC, 4}}));
}

// The occurrence file is aligned in place while it is in memory and record by record once it
// has moved to disk: the same records and the same listing either way.
TEST_F(ReportDriver, OccurrencesAreAlignedAlikeInMemoryAndOnDisk) {
  // The order is name, then type, then statement number, all after alignment: A I4 with ISN 6
  // stands before A R4 with ISN 2. The A records written with a blank type become I4, and B
  // written as R4 becomes I4, so sorting before aligning could give another order.
  const std::vector<Occ> expected = {{"A", "I4", UOWNSRC | UARGMT, 1},
                                     {"A", "I4", UOWNSRC | UARGMT, 6},
                                     {"A", "R4", UOWNSRC, 2},
                                     {"B", "I4", UOWNSRC, 3},
                                     {"B", "I4", UOWNSRC, 4},
                                     {"C", "|", UCBLK | UOWNSRC, 3},
                                     {"D", "", UOWNSRC, 5},
                                     {"F", "R4", USFLD | UUNION | UOWNSRC, 4}};
  Lines listed[2];
  for (bool moved : {false, true}) {
    freshRow();
    std::size_t memory = platform::sizes().workMemory;
    // A work memory of 0 sends the file to disk. It has to be set after freshRow and before the
    // first occurrence is written; the assertion below confirms where the file ended up before
    // LIST runs.
    platform::sizes().workMemory = moved ? 0 : memory;
    name("A", "I4", UOWNSRC | UARGMT, 1);
    name("A", "R4", UOWNSRC, 2);
    name("B", "I4", UOWNSRC, 3);
    name("C", "|", UCBLK | UOWNSRC, 3);
    name("F", "I4", USFLD | UOWNSRC, 4);
    name("F", "R4", USFLD | UUNION | UOWNSRC, 4);
    occurrence("F", "R4", USFLD | UOWNSRC, 4);
    occurrence("D", "", UOWNSRC, 5);
    occurrence("C", "", UOWNSRC, 3);
    occurrence("B", "R4", UOWNSRC, 4);
    occurrence("A", "R4", UOWNSRC, 2);
    occurrence("B", "I4", UOWNSRC, 3);
    occurrence("A", "", UOWNSRC, 1);
    occurrence("A", "", UOWNSRC, 6);
    ASSERT_EQ(platform::inMemory(UNIT::VNME), !moved);
    LIST();
    // Put back before the checks, so that the next round and later tests start from the usual
    // size.
    platform::sizes().workMemory = memory;
    EXPECT_EQ(occurrences(), expected) << (moved ? "on disk" : "in memory");
    listed[moved] = listing();
  }
  // The two rounds differ only in where the file was held, so even the printed text must be
  // identical.
  EXPECT_EQ(listed[0], listed[1]);
}

// With a single record neither sorting nor alignment takes place: the entry has type I4 and
// UARGMT, yet the record keeps its blank type and its plain usage word.
TEST_F(ReportDriver, OneOccurrenceRecordKeepsWhatItWasWrittenWith) {
  name("X", "I4", UOWNSRC | UARGMT, 1);
  occurrence("X", "", UOWNSRC, 1);
  LIST();
  EXPECT_EQ(occurrences(), (std::vector<Occ>{{"X", "", UOWNSRC, 1}}));
}

// Two records are not sorted but compared once by name and exchanged if needed. Equal names stay
// as written even when their statement numbers descend, 5 then 3, and with only one name table
// entry there is no exchange at all, so B stays before A.
TEST_F(ReportDriver, TwoOccurrenceRecordsAreOrderedByNameOnly) {
  struct {
    const char *name;
    std::vector<std::string> entries;
    std::vector<Occ> written, after;
  } cases[] = {
      {"two names exchanged",
       {"A", "B"},
       {{"B", "I4", UOWNSRC, 1}, {"A", "I4", UOWNSRC, 2}},
       {{"A", "I4", UOWNSRC, 2}, {"B", "I4", UOWNSRC, 1}}},
      {"one name keeps its order",
       {"X"},
       {{"X", "I4", UOWNSRC, 5}, {"X", "I4", UOWNSRC, 3}},
       {{"X", "I4", UOWNSRC, 5}, {"X", "I4", UOWNSRC, 3}}},
      {"one entry: no exchange",
       {"A"},
       {{"B", "I4", UOWNSRC, 1}, {"A", "I4", UOWNSRC, 2}},
       {{"B", "I4", UOWNSRC, 1}, {"A", "I4", UOWNSRC, 2}}},
  };
  for (auto &c : cases) {
    // Each row needs empty tables and files; entries or records of the row before would change the
    // counts that select the two-record path.
    freshRow();
    for (auto &e : c.entries)
      name(e, "I4", UOWNSRC, 1);
    for (auto &o : c.written)
      occurrence(o.name, o.type, o.bits, o.isn);
    LIST();
    EXPECT_EQ(occurrences(), c.after) << c.name;
  }
}

// The record has a 56-byte head (name, statement number, type, usage, name length, dummy count)
// followed by slots of 48 bytes, one for each dummy. LIST must fill in the types, usage words and
// counts from the name table and write the result as one record.
TEST_F(ReportDriver, DefinitionRecordCompletedFromTheNameTable) {
  globalCheck();
  LOGIC.LTEST = true;
  PDATA.CPGNME.assign("SUB");
  KOUNT.IPGNME = 3;
  // The table: the entries searched for, placed so that the search for E meets its "|" entry.
  name("A", "I4", UARGMT | UARGLS | UOWNSRC, 1);
  // A and B carry UARGLS, and their usage words in the record stay 0; D and E lack it and receive
  // the whole usage word of their entry.
  name("B", "C(*)", UARGMT | UARGLS | UOWNSRC, 1);
  name("D", "|", UARGMT | UEXTRN | UOWNSRC, 1);
  name("E", "R8", UARGMT | UDIMEN | UOWNSRC, 1);
  name("E", "|", UARGMT | UOWNSRC, 1);
  // These names are part of the placing described above: adding or removing an entry can move the
  // search to the other E and leave the "|" case untested.
  for (const char *n : {"V", "W", "X", "Y", "Z"})
    name(n, "I4", UOWNSRC, 2);
  // The record as the header analysis left it: the dummies with usage word 0.
  Chars<1496> &d = CHECK.CDEF;
  d.blank();
  d.sub(1, 32).assign("SUB");
  putI32(d, Field{33, 36}, biased(1));
  d.sub(37, 44).assign("|");
  putI32(d, Field{45, 48}, USUBR | UOWNSRC);
  // Slot k starts at column 57 + (k - 1) * 48, and holds the name in 32 columns, the type in 8,
  // then the usage word and the name length. For k = 2 these begin at columns 105, 137, 145 and
  // 149. The 1496 columns have room for 30 slots.
  auto dummy = [&](int k, std::string_view n, std::string_view type) {
    int at = 57 + (k - 1) * 48;
    d.sub(at, at + 31).assign(n);
    d.sub(at + 32, at + 39).assign(type);
    putI32(d.data(), at + 40, 0);
    putI32(d.data(), at + 44, static_cast<std::int32_t>(n.size()));
  };
  // R4 is deliberately wrong for A, B, D and E, so a type left uncorrected by LIST shows up below.
  dummy(1, "A", "R4");
  dummy(2, "B", "R4");
  dummy(3, "C##STM", "");
  dummy(4, "D", "R4");
  dummy(5, "E", "R4");
  dummy(6, "Q", "");
  KOUNT.NARGM = 6;
  LIST();
  ASSERT_EQ(KOUNT.IREC3, 1);
  char rec[1496];
  ASSERT_EQ(platform::readDirect(UNIT::SUNP, 1, rec), 0);
  std::string_view r(rec, 1496);
  std::string isnWord(4, '\0');
  // Encoded by the same routines as the record, so the head can be compared as plain bytes.
  putI32(isnWord.data(), 1, biased(1));
  EXPECT_EQ(r.substr(0, 44), padded("SUB", 32) + isnWord + padded("|", 8));
  EXPECT_EQ(getI32(rec, 49), 3); // name length
  EXPECT_EQ(getI32(rec, 53), 6); // dummy count
  // The offset is zero-based, one less than the column used when the slot was written: slot 1
  // starts at offset 56.
  auto entry = [&](int k) {
    return std::string(r.substr(static_cast<std::size_t>(56 + (k - 1) * 48), 48));
  };
  auto expected = [](std::string_view n, std::string_view type, std::int32_t bits,
                     std::int32_t len) {
    std::string e = padded(n, 32) + padded(type, 8) + std::string(8, '\0');
    putI32(e.data(), 41, bits);
    putI32(e.data(), 45, len);
    return e;
  };
  EXPECT_EQ(entry(1), expected("A", "I4", 0, 1)) << "type from the entry, usage as written";
  EXPECT_EQ(entry(2), expected("B", "C(*)", 0, 1)) << "an assumed length gives the whole field";
  EXPECT_EQ(entry(3), expected("C##STM", "R4", 0, 6)) << "no entry: implicit type";
  EXPECT_EQ(entry(4), expected("D", "|", UARGMT | UEXTRN | UOWNSRC, 1)) << "no data type";
  EXPECT_EQ(entry(5), expected("E", "R8", UARGMT | UDIMEN | UOWNSRC, 1)) << "typed entry before";
  EXPECT_EQ(entry(6), expected("Q", "R4", 0, 1)) << "no entry: implicit type";
  // The slot after the last dummy must still be blank, which shows that completion stops at the
  // count of 6.
  EXPECT_EQ(entry(7), std::string(48, ' '));
  // The report leaves the dummy count of the unit's record at 0.
  EXPECT_EQ(getI32(CHECK.CDEF, Field{53, 56}), 0);
}

// A record is written only if the global check is on, the unit is a subprogram and it is not block
// data. Each of the last three rows breaks one of these conditions.
TEST_F(ReportDriver, WhichUnitsWriteADefinitionRecord) {
  struct {
    const char *name;
    bool global, subprogram;
    const char *unit;
    int records;
  } cases[] = {
      {"subroutine without dummies", true, true, "S", 1},
      {"block data", true, true, "BLOCK DATA", 0},
      {"main program", true, false, "MAIN", 0},
      {"no global check", false, true, "S", 0},
  };
  for (auto &c : cases) {
    freshRow();
    LOGIC.LGLOBL = c.global;
    LOGIC.LTEST = c.subprogram;
    // Opened in every row, including those that write nothing, so that the record count can be
    // asked for in each.
    ASSERT_EQ(platform::openDirect(UNIT::SUNP, "SUNP.XXX", RECL::SUNP), 0);
    PDATA.CPGNME.assign(c.unit);
    CHECK.CDEF.blank();
    CHECK.CDEF.sub(1, 32).assign(c.unit);
    KOUNT.NARGM = 0;
    LIST();
    EXPECT_EQ(KOUNT.IREC3, c.records) << c.name;
    EXPECT_EQ(platform::recordCount(UNIT::SUNP), c.records) << c.name;
    if (c.records == 1) {
      char rec[1496];
      platform::readDirect(UNIT::SUNP, 1, rec);
      // CDEF was blanked above, and four blanks are not a zero word, so LIST itself must have
      // stored this 0. The length checked next is that of "S".
      EXPECT_EQ(getI32(rec, 53), 0) << c.name;
      EXPECT_EQ(getI32(rec, 49), 1) << c.name;
    }
  }
}

TEST_F(ReportDriver, RecordSizesAndFunctionsWithoutType) {
  // With no implicit type for any letter, FN cannot be given one: its type stays blank and a
  // message with its statement number, 7, is issued.
  for (int i = 1; i <= 27; ++i)
    TABLES.CIMPL(i).blank(); // IMPLICIT NONE
  name("FN", "", UFUNC | UOWNSRC, 7);
  name("RV", "?", URECRD | UOWNSRC, 2);
  name("RW", "?", URECRD | UOWNSRC, 3);
  // Adds a row to the record table, keyed by the variable name in columns 33-64, with the size
  // word in 65-68. A null size leaves that word as four blanks, which must be taken as no size
  // known and not as a number.
  auto recordVar = [](std::string_view var, const char *size) {
    Chars<68> r;
    r.blank();
    r.sub(1, 32).assign("STR");
    r.sub(33, 64).assign(var);
    if (size)
      putI32(r.data(), 65, std::atoi(size));
    int ret = 0;
    TABINS(ref(TABLES.CRECTB), KOUNT.IRECD, 68, 33, 64, r.view(), 33, 64, ret, CAP::STRUCTS);
  };
  recordVar("RV", "24");
  recordVar("RW", nullptr); // size word still blank
  LIST();
  // The size is appended to the "?" of the record's type, giving "?24"; without a size the "?"
  // stands alone.
  EXPECT_EQ(entryType("RV"), "?24     ");
  EXPECT_EQ(entryType("RW"), "?       ");
  EXPECT_EQ(entryType("FN"), "        ");
  EXPECT_EQ(messages(), (Lines{" ISN:     7 UNDEFINED TYPE FOR VARIABLE: " + padded("FN", 32)}));
}

// The flags and counters start with values other than those expected afterwards, so that each
// check proves a reset. If they were carried over, the next unit would begin with this unit's page
// number or dummy count.
TEST_F(ReportDriver, LeavesTheStateReadyForTheNextUnit) {
  LOGIC.LSTART = true;
  LOGIC.LZEND = true;
  KOUNT.IPAGE = 3;
  putI32(CHECK.CDEF, Field{53, 56}, 5);
  PDATA.CPGNME.assign("NEXT");
  LIST();
  EXPECT_FALSE(LOGIC.LSTART);
  EXPECT_FALSE(LOGIC.LZEND);
  EXPECT_EQ(KOUNT.IPAGE, 1);
  EXPECT_EQ(getI32(CHECK.CDEF, Field{53, 56}), 0);
  EXPECT_EQ(PDATA.CFMTH.view(64, 95), padded("NEXT", 32));
}

// With exactly two entries each table has its own single comparison in place of a sort, and the
// tables do not agree on ties. All pairs but the equal labels in the label reference file are
// stored in the wrong order.
TEST_F(ReportDriver, TablesOfTwoAreOrderedByOneComparison) {
  // The first words are equal, so the second decides: 9 and 3 must change places.
  TABLES.ISNUM(1, 1) = 10, TABLES.ISNUM(2, 1) = 9;
  TABLES.ISNUM(1, 2) = 10, TABLES.ISNUM(2, 2) = 3;
  KOUNT.MNUM = 2;
  pairRecord(UNIT::SNUM, 1, 10, 4);
  pairRecord(UNIT::SNUM, 2, 10, 2); // equal labels: left in place
  KOUNT.IREC4 = 2;
  TABLES.IOUTC(1) = 6, TABLES.IOUTC(2) = 5;
  KOUNT.IOUTNC = 2;
  pairRecord(UNIT::IUNT, 1, 6, 1);
  pairRecord(UNIT::IUNT, 2, 5, 2);
  // This counter holds the next free record number, 3 after two records, whereas IREC4 above and
  // IREC2 below hold the number of records.
  KOUNT.IREC8 = 3;
  TABLES.COUTV(1).assign("UB"), TABLES.COUTV(2).assign("UA");
  KOUNT.IOUTNV = 2;
  char f[40];
  std::memset(f, ' ', 40);
  std::memcpy(f, "UB", 2);
  platform::writeDirect(UNIT::FUNT, 1, f);
  std::memcpy(f, "UA", 2);
  platform::writeDirect(UNIT::FUNT, 2, f);
  KOUNT.IREC2 = 2;
  TABLES.ICONIT(1, 1) = 7, TABLES.ICONIT(2, 1) = biased(3);
  TABLES.ICONIT(1, 2) = 5, TABLES.ICONIT(2, 2) = biased(1);
  KOUNT.ICONI = 2;
  // The value and its statement number live in two parallel arrays, so an exchange must move both:
  // 1.5 has to arrive together with 9.
  TABLES.FCONFT(1) = 2.5, TABLES.JCONFT(1) = 4;
  TABLES.FCONFT(2) = 1.5, TABLES.JCONFT(2) = 9;
  KOUNT.ICONF = 2;
  // The text starts in column 1, followed by its length at 81, the statement number at 85 and the
  // record's own number at 89.
  auto literal = [](int n, std::string_view text, int isn) {
    char r[92];
    std::memset(r, ' ', 92);
    std::memcpy(r, text.data(), text.size());
    putI32(r, 81, biased(static_cast<std::int32_t>(text.size())));
    putI32(r, 85, biased(isn));
    putI32(r, 89, n); // the fourth word stays with its record number
    platform::writeDirect(UNIT::SLIT, n, r);
  };
  literal(1, "'AB'", 3);
  literal(2, "'AA'", 5);
  KOUNT.ILIT = 2;
  LIST();
  EXPECT_EQ(TABLES.ISNUM(2, 1), 3);
  EXPECT_EQ(TABLES.ISNUM(2, 2), 9);
  EXPECT_EQ(pairRecords(UNIT::SNUM), (std::vector<std::pair<int, int>>{{10, 4}, {10, 2}}));
  EXPECT_EQ(TABLES.IOUTC(1), 5);
  EXPECT_EQ(pairRecords(UNIT::IUNT), (std::vector<std::pair<int, int>>{{5, 2}, {6, 1}}));
  EXPECT_EQ(std::string(TABLES.COUTV.view(1)), padded("UA", 32));
  char r[92];
  platform::readDirect(UNIT::FUNT, 1, r);
  EXPECT_EQ(std::string(r, 2), "UA");
  EXPECT_EQ(TABLES.ICONIT(1, 1), 5);
  EXPECT_EQ(TABLES.ICONIT(2, 1), biased(1));
  EXPECT_EQ(TABLES.FCONFT(1), 1.5);
  EXPECT_EQ(TABLES.JCONFT(1), 9);
  platform::readDirect(UNIT::SLIT, 1, r);
  EXPECT_EQ(std::string(r, 4), "'AA'");
  EXPECT_EQ(unbiased(getI32(r, 85)), 5);
  // The text and statement number of record 2 have moved to record 1, but the last word is still
  // 1: it belongs to the position, not to the literal.
  EXPECT_EQ(getI32(r, 89), 1);
  // Two distinct values of each kind, as their sections counted them.
  EXPECT_EQ(statisticsLine(2), "      INTEGER CONSTANTS:    2; REAL CONSTANTS:    2; "
                               "CHARACTER CONSTANTS:    2; SUBPROGRAMS CALLED:    0");
}

// From three entries on, the tables are really sorted, with the second word deciding ties. This
// differs from the two-record case for the label references, where equal labels are left alone:
// here 10/4 and 10/2 do change places.
TEST_F(ReportDriver, LargerTablesAreSorted) {
  int labels[][2] = {{20, 5}, {10, 7}, {20, 2}};
  for (int k = 1; k <= 3; ++k)
    TABLES.ISNUM(1, k) = labels[k - 1][0], TABLES.ISNUM(2, k) = labels[k - 1][1];
  KOUNT.MNUM = 3;
  pairRecord(UNIT::SNUM, 1, 30, 1);
  pairRecord(UNIT::SNUM, 2, 10, 4);
  pairRecord(UNIT::SNUM, 3, 10, 2);
  KOUNT.IREC4 = 3;
  // Unit numbers sort by their whole value; the references of a single unit are not sorted.
  TABLES.IOUTC(1) = 260, TABLES.IOUTC(2) = 10, TABLES.IOUTC(3) = -1;
  KOUNT.IOUTNC = 3;
  pairRecord(UNIT::IUNT, 1, 260, 3);
  pairRecord(UNIT::IUNT, 2, 10, 1);
  pairRecord(UNIT::IUNT, 3, -1, 2);
  KOUNT.IREC8 = 4;
  int consts[][2] = {{3, 7}, {3, 2}, {1, 9}};
  for (int k = 1; k <= 3; ++k)
    TABLES.ICONIT(1, k) = consts[k - 1][0], TABLES.ICONIT(2, k) = consts[k - 1][1];
  KOUNT.ICONI = 3;
  LIST();
  std::vector<std::pair<int, int>> isnum;
  for (int k = 1; k <= 3; ++k)
    isnum.emplace_back(TABLES.ISNUM(1, k), TABLES.ISNUM(2, k));
  EXPECT_EQ(isnum, (std::vector<std::pair<int, int>>{{10, 7}, {20, 2}, {20, 5}}));
  EXPECT_EQ(pairRecords(UNIT::SNUM), (std::vector<std::pair<int, int>>{{10, 2}, {10, 4}, {30, 1}}));
  // The comparison is signed, so -1 comes first. A comparison of low bytes alone would put 260
  // (256 + 4) before 10.
  EXPECT_EQ(TABLES.IOUTC(1), -1);
  EXPECT_EQ(TABLES.IOUTC(2), 10);
  EXPECT_EQ(TABLES.IOUTC(3), 260);
  EXPECT_EQ(pairRecords(UNIT::IUNT),
            (std::vector<std::pair<int, int>>{{-1, 2}, {10, 1}, {260, 3}}));
  std::vector<std::pair<int, int>> iconit;
  for (int k = 1; k <= 3; ++k)
    iconit.emplace_back(TABLES.ICONIT(1, k), TABLES.ICONIT(2, k));
  EXPECT_EQ(iconit, (std::vector<std::pair<int, int>>{{1, 9}, {3, 2}, {3, 7}}));
}

// The values are stored descending, entry k holding 2001 - k, so the smallest, 1, sits in the very
// last entry. It reaches the front only if the sort covers all 2000, and afterwards entry k holds
// k.
TEST_F(ReportDriver, IntegerConstantsAreCappedAndSortedOverTheWholeTable) {
  // The recorder counts past the table's 2000 entries; all 2000 stored ones are sorted.
  for (int k = 1; k <= 2000; ++k)
    TABLES.ICONIT(1, k) = 2001 - k, TABLES.ICONIT(2, k) = biased(1);
  // One more than the table can hold. LIST must cut the count back to 2000 before using it as a
  // limit, or it would reach past the last entry.
  KOUNT.ICONI = 2001;
  LIST();
  EXPECT_EQ(KOUNT.ICONI, 2000);
  EXPECT_EQ(TABLES.ICONIT(1, 1), 1);
  EXPECT_EQ(TABLES.ICONIT(1, 1000), 1000);
  EXPECT_EQ(TABLES.ICONIT(1, 2000), 2000);
}

// Three records would be enough for a sort, but with one unit in the table it is skipped. The
// statement numbers 3, 1, 2 are out of order so that a sort would be noticed.
TEST_F(ReportDriver, ReferencesOfASingleUnitStayInTheirOrder) {
  TABLES.IOUTC(1) = 5;
  KOUNT.IOUTNC = 1;
  pairRecord(UNIT::IUNT, 1, 5, 3);
  pairRecord(UNIT::IUNT, 2, 5, 1);
  pairRecord(UNIT::IUNT, 3, 5, 2);
  KOUNT.IREC8 = 4;
  LIST();
  EXPECT_EQ(pairRecords(UNIT::IUNT), (std::vector<std::pair<int, int>>{{5, 3}, {5, 1}, {5, 2}}));
}
