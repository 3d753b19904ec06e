// The sorted-table family: positions, insert order, duplicates, capacity and argument checks.
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/sorted-tables.hpp"
#include "names/names.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

namespace {
class SortedTables : public QaldoTest {
protected:
  CharTable<8, 4> t;
  int count = 0;
  int ret = 0;

  void insert(const std::string &key, int capacity = 8) {
    TABINS(ref(t), count, 4, 1, 4, key, 1, 4, ret, capacity);
  }
  int search(const std::string &key) {
    int r = 0;
    TABSRH(ref(t), count, 4, 1, 4, key, 1, 4, r, 8);
    return r;
  }
  std::string contents() {
    std::string s;
    for (int i = 1; i <= count; ++i)
      s += std::string(t.view(i)) + "|";
    return s;
  }
};
} // namespace

TEST_F(SortedTables, EmptyTableSearchAndFirstInsert) {
  EXPECT_EQ(search("A   "), -1);
  insert("A   ");
  EXPECT_EQ(ret, 1);
  EXPECT_EQ(count, 1);
}

TEST_F(SortedTables, SearchPositionsAroundKeysBDF) {
  for (auto k : {"D", "F", "B"})
    insert(k);
  EXPECT_EQ(contents(), "B   |D   |F   |");
  struct {
    const char *key;
    int expected;
  } cases[] = {{"A", -1}, {"B", 1}, {"C", -2}, {"D", 2}, {"E", -3}, {"F", 3}, {"G", -4}};
  for (auto &c : cases)
    EXPECT_EQ(search(c.key), c.expected) << c.key;
}

TEST_F(SortedTables, BinarySearchOverManyRecords) {
  // Eight keys take the halving path; every key and every gap is placed right.
  for (auto k : {"H", "B", "N", "D", "L", "F", "P", "J"})
    insert(k);
  EXPECT_EQ(contents(), "B   |D   |F   |H   |J   |L   |N   |P   |");
  const char *keys = "ABCDEFGHIJKLMNOPQ";
  for (int i = 0; keys[i]; ++i) {
    int r = search(std::string(1, keys[i]));
    if (i % 2 == 1)
      EXPECT_EQ(r, (i + 1) / 2) << keys[i];
    else
      EXPECT_EQ(r, -(i / 2 + 1)) << keys[i];
  }
}

TEST_F(SortedTables, PresentKeyKeepsFirstRecord) {
  TABINS(ref(t), count, 4, 1, 1, std::string("Xone"), 1, 1, ret, 8);
  TABINS(ref(t), count, 4, 1, 1, std::string("Xtwo"), 1, 1, ret, 8);
  EXPECT_EQ(ret, 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(std::string(t.view(1)), "Xone");
}

TEST_F(SortedTables, FullTableRefusesNewKeysAnywhere) {
  for (auto k : {"B", "D", "F"})
    insert(k, 3);
  for (auto k : {"A", "C", "G"}) {
    insert(k, 3);
    EXPECT_EQ(ret, 0) << k;
  }
  EXPECT_EQ(count, 3);
  insert("D", 3);
  EXPECT_EQ(ret, 2);
  EXPECT_EQ(contents(), "B   |D   |F   |");
  auto m = messages();
  ASSERT_EQ(m.size(), 3u);
  for (auto &line : m)
    EXPECT_EQ(line, " TABLE FULL: TABINS");
  EXPECT_EQ(KOUNT.IREC0, 3);
}

TEST_F(SortedTables, StorageSizeBoundsAnOverstatedCapacity) {
  CharTable<2, 4> small;
  int n = 0, r = 0;
  for (auto k : {"A", "B", "C"})
    TABINS(ref(small), n, 4, 1, 4, std::string(k), 1, 4, r, 1000);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(r, 0);
}

TEST_F(SortedTables, ArgumentErrorsNameTheirSearch) {
  int r = 99;
  TABSRH(ref(t), count, 4, 1, 5, "ABCDE", 1, 5, r, 8);
  EXPECT_EQ(r, 0);
  TABINS(ref(t), count, 4, 1, 4, "ABCD", 1, 3, r, 8);
  EXPECT_EQ(r, 0);
  CharTable<4, 52> names;
  int n = 0;
  TBLSRH(ref(names), n, 52, 1, 32, "X", 1, 31, r, 4);
  Ints<4> ints;
  ITABSR(ref(ints), n, 4, 1, 5, 7, 1, 5, r, 4);
  ITABIN(ref(ints), n, 4, 1, 4, 7, 1, 2, r, 4);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(n, 0);
  std::vector<std::string> expected = {
      " IN TABSRH, COMPARE FIELD LENGTH GREATER THAN RECORD LENGTH",
      " IN TABSRH, LENGTH OF COMPARE FIELDS UNEQUAL",
      " IN TBLSRH, LENGTH OF COMPARE FIELDS UNEQUAL",
      " IN ITABSR, COMPARE FIELD LENGTH GREATER THAN RECORD LENGTH",
      " IN ITABSR, LENGTH OF COMPARE FIELDS UNEQUAL",
  };
  EXPECT_EQ(messages(), expected);
}

namespace {
std::string namrec(const std::string &name, const std::string &type) {
  std::string r(52, ' ');
  r.replace(0, name.size(), name);
  r.replace(36, type.size(), type);
  return r;
}
} // namespace

TEST_F(SortedTables, NameTableOrdersEqualNamesByTypeField) {
  CharTable<10, 52> names;
  int n = 0, r = 0;
  for (auto name : {"A", "Z", "M"})
    TBLINS(ref(names), n, 52, 1, 32, namrec(name, "R4"), 1, 32, r, 10);
  TBLINS(ref(names), n, 52, 1, 32, namrec("X", "R4"), 1, 32, r, 10);
  TBLINS(ref(names), n, 52, 1, 32, namrec("X", "I4"), 1, 32, r, 10);
  TBLINS(ref(names), n, 52, 1, 32, namrec("X", "|"), 1, 32, r, 10);
  TBLINS(ref(names), n, 52, 1, 32, namrec("X", ""), 1, 32, r, 10);
  ASSERT_EQ(n, 7);
  // blank before letters before "|"
  EXPECT_EQ(names.view(3).substr(36, 2), "  ");
  EXPECT_EQ(names.view(4).substr(36, 2), "I4");
  EXPECT_EQ(names.view(5).substr(36, 2), "R4");
  EXPECT_EQ(names.view(6).substr(36, 1), "|");
  TBLSRH(ref(names), n, 52, 1, 32, namrec("X", "R4"), 1, 32, r, 10);
  EXPECT_EQ(r, 5);
  TBLSRH(ref(names), n, 52, 1, 32, namrec("X", "C4"), 1, 32, r, 10);
  EXPECT_EQ(r, -4);
  // TABSRH on the name alone finds one of the X records.
  TABSRH(ref(names), n, 52, 1, 32, namrec("X", "C4"), 1, 32, r, 10);
  EXPECT_GE(r, 3);
  EXPECT_LE(r, 6);
}

TEST_F(SortedTables, KeyFieldAnywhereInTheRecordAndTestKeysOfAnyLength) {
  // Records keyed on characters 33-64, searched with the test key at 33-64 of a whole record,
  // at 1-32 of a name, or in a record that ends inside the field (its missing bytes read as
  // blanks).
  auto rec = [](const std::string &key) {
    std::string r(68, '.');
    r.replace(32, 32, std::string(32, ' ')).replace(32, key.size(), key);
    return r;
  };
  std::string lastByteX = std::string("BETA") + std::string(27, ' ') + "X";
  CharTable<8, 68> table;
  int n = 0, r = 0;
  for (const std::string &k :
       {std::string("BETA"), std::string("\xCF"), lastByteX, std::string("ALPHA")})
    TABINS(ref(table), n, 68, 33, 64, rec(k), 33, 64, r, 8);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(table.view(2).substr(32, 4), "BETA");
  EXPECT_EQ(table.view(3).substr(63, 1), "X");
  EXPECT_EQ(table.view(4).substr(32, 1), "\xCF");
  struct {
    const char *name;
    std::string test;
    int first, expected;
  } cases[] = {
      {"whole record", rec("BETA"), 33, 2},
      {"differs in the field's last byte", rec(lastByteX), 33, 3},
      {"before the last byte's X", rec(std::string("BETA") + std::string(27, ' ') + "W"), 33, -3},
      {"after every letter", rec("\xCF"), 33, 4},
      {"before every record", rec("A"), 33, -1},
      {"name at 1-32", "BETA", 1, 2},
      {"record ending inside the field", rec("BETA").substr(0, 40), 33, 2},
      {"short record, the rest blank, after BETA", rec("BETB").substr(0, 36), 33, -4},
  };
  for (auto &c : cases) {
    TABSRH(ref(table), n, 68, 33, 64, c.test, c.first, c.first + 31, r, 8);
    EXPECT_EQ(r, c.expected) << c.name;
  }
}

TEST_F(SortedTables, BytesAbove127SortAfterLetters) {
  insert("Z");
  insert(std::string(1, '\xCF'));
  insert("A");
  EXPECT_EQ(search(std::string(1, '\xCF')), 3);
  EXPECT_EQ(std::string(t.view(3)).substr(0, 1), std::string(1, '\xCF'));
}

TEST_F(SortedTables, IntegerTable) {
  Ints<5> v;
  int n = 0, r = 0;
  for (int x : {12, 3, 7})
    ITABIN(ref(v), n, 4, 1, 4, x, 1, 4, r, 5);
  EXPECT_EQ(v(1), 3);
  EXPECT_EQ(v(2), 7);
  EXPECT_EQ(v(3), 12);
  struct {
    int key, expected;
  } cases[] = {{7, 2}, {-5, -1}, {20, -4}, {3, 1}, {12, 3}, {10, -3}};
  for (auto &c : cases) {
    ITABSR(ref(v), n, 4, 1, 4, c.key, 1, 4, r, 5);
    EXPECT_EQ(r, c.expected) << c.key;
  }
  ITABIN(ref(v), n, 4, 1, 4, 7, 1, 4, r, 5);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(n, 3);
  ITABIN(ref(v), n, 4, 1, 4, -2, 1, 4, r, 5);
  ITABIN(ref(v), n, 4, 1, 4, 100, 1, 4, r, 5);
  ITABIN(ref(v), n, 4, 1, 4, 50, 1, 4, r, 5);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(messages(), std::vector<std::string>{" TABLE FULL: ITABIN"});
}

TEST_F(SortedTables, SearchByNameAndTypeStopsWhereTheSearchByNameDoesOnItsType) {
  // Name-table records (name 1-32, type field 37-44) with several entries of some names. The
  // search by name and type agrees with the search by name whenever the name is absent, or the
  // entry the search by name stops at carries the key's type field.
  for (int entries : {1, 2, 3, 5, 9, 17}) {
    CharTable<40, 52> names;
    int n = 0;
    auto key = [](const std::string &name, const std::string &type) {
      std::string r(52, ' ');
      r.replace(0, name.size(), name);
      r.replace(36, type.size(), type);
      return r;
    };
    const char *types[] = {"I4", "R4", "|", "D8"};
    for (int k = 0; k < entries; ++k) {
      int ins = 0;
      std::string name(1, static_cast<char>('B' + 2 * (k % 6)));
      TBLINS(ref(names), n, 52, 1, 32, key(name, types[k % 4]), 1, 32, ins, 40);
    }
    for (char letter = 'A'; letter <= 'N'; ++letter)
      for (const char *type : types) {
        std::string k = key(std::string(1, letter), type);
        int byName = 0, byType = 0;
        TABSRH(ref(names), n, 52, 1, 32, k, 1, 32, byName, 40);
        TBLSRH(ref(names), n, 52, 1, 32, k, 1, 32, byType, 40);
        if (byName < 0 || names.view(byName).substr(36, 8) == std::string_view(k).substr(36, 8)) {
          EXPECT_EQ(byType, byName) << entries << " entries, " << letter << " " << type;
        }
      }
  }
}

TEST_F(SortedTables, SearchByNameTakesTheStepsOfTheGeneralSearch) {
  // Records of 40 characters, names sorted with repeats (the general search's choice among
  // equal names must be kept), names that differ only after eight characters, a key shorter
  // than 32 characters, a count beyond the storage and an empty table.
  CharTable<12, 40> table;
  const char *names[] = {"ALPHA",
                         "ALPHA",
                         "ALPHA",
                         "BETA",
                         "COMMONBLOCKA",
                         "COMMONBLOCKB",
                         "COMMONBLOCKB",
                         "DELTA",
                         "Z234567890123456789012345678901",
                         "Z234567890123456789012345678902",
                         "ZZ",
                         "ZZ"};
  for (int k = 1; k <= 12; ++k) {
    table(k).blank();
    table(k).sub(1, 32).assign(names[k - 1]);
    table(k)(40) = static_cast<char>('a' + k); // outside the key
  }
  auto padded = [](const std::string &s) { return s + std::string(40 - s.size(), ' '); };
  const std::string keys[] = {padded("ALPHA"),
                              padded("AAA"),
                              padded("BETA"),
                              padded("COMMONBLOCKB"),
                              padded("COMMONBLOCKC"),
                              padded("Z234567890123456789012345678902"),
                              padded("ZZ"),
                              padded("ZZZ"),
                              "ALPHA",
                              "BETA  ",
                              ""};
  for (int rows : {0, 1, 2, 3, 5, 8, 12, 20})
    for (const std::string &key : keys) {
      int n = rows, general = 0;
      TABSRH(ref(table), n, 40, 1, 32, key, 1, 32, general, 12);
      EXPECT_EQ(searchByName(ref(table), rows, key), general) << rows << " '" << key << "'";
    }
  // Hand-worked positions in the full table.
  EXPECT_EQ(searchByName(ref(table), 12, padded("BETA")), 4);
  EXPECT_EQ(searchByName(ref(table), 12, padded("COMMONBLOCKC")), -8);
  EXPECT_EQ(searchByName(ref(table), 12, padded("ZZZ")), -13);
  EXPECT_EQ(searchByName(ref(table), 0, padded("BETA")), -1);
}

// The name table's index against the search over its records. The table is filled as the
// analysis fills it: by name and type field (several entries of one name), by name alone,
// blanked for a new unit, its count set back, type fields rewritten in place, and record 1
// written outright. Names differ only in their last characters, in one byte of a later word,
// or by a byte above 127; the searches by name must stop at the entry the search over the
// records stops at, among equal names too, with whatever count they are given.
TEST_F(SortedTables, TheNameTableIndexGivesTheEntryTheSearchOverTheRecordsGives) {
  std::mt19937 random(52);
  const char *stems[] = {"A", "AB", "ABCDEFGH", "ABCDEFGHI", "X", "X1", "Q$_"};
  std::vector<std::string> pool; // names blank-padded to 32 characters
  for (const char *stem : stems)
    for (char last : {'\0', '1', '2', 'Z'}) {
      std::string name(stem);
      if (last != '\0')
        name.push_back(last);
      pool.push_back(name + std::string(32 - name.size(), ' '));
    }
  for (int at : {7, 15, 23, 31}) {
    std::string near(32, ' '), high(32, ' ');
    near.replace(0, 4, "LONG");
    near[static_cast<std::size_t>(at)] = 'K';
    high.replace(0, 4, "LONG");
    high[static_cast<std::size_t>(at)] = '\xCE';
    pool.push_back(near);
    pool.push_back(high);
  }
  const char *types[] = {"R4", "I4", "|", "", "D8", "C*8"};
  auto record = [&](const std::string &name, const char *type) {
    std::string r = name;
    r.resize(52, ' ');
    r.replace(36, std::strlen(type), type);
    return r;
  };
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int &entries = KOUNT.INAME;
  // By hand first: in A B B B C (B with three type fields) the halving looks at entry 3 first
  // and stops there, inside the run of B.
  int at = 0;
  for (auto [n, type] : {std::pair{"C", ""}, {"B", "R4"}, {"A", ""}, {"B", "I4"}, {"B", "D8"}})
    TBLINS(ref(TABLES.CNAME), entries, 52, 1, 32, record(n, type), 1, 32, at, CAP::NAMES);
  ASSERT_EQ(entries, 5);
  EXPECT_EQ(searchByName(ref(TABLES.CNAME), 5, record("B", "")), 3);
  EXPECT_EQ(searchByName(ref(TABLES.CNAME), 2, record("B", "")), 2);
  EXPECT_EQ(searchByName(ref(TABLES.CNAME), 5, record("BB", "")), -5);

  int runsMet = 0, hitsInsideARun = 0;
  for (int step = 0; step < 30000; ++step) {
    const std::string &name = pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))];
    auto what = random() % 1000;
    if (what < 500) {
      TBLINS(ref(TABLES.CNAME), entries, 52, 1, 32, record(name, types[below(6)]), 1, 32, at,
             CAP::NAMES);
    } else if (what < 560) {
      TABINS(ref(TABLES.CNAME), entries, 52, 1, 32, record(name, ""), 1, 32, at, CAP::NAMES);
    } else if (what < 600 && entries > 0) {
      TABLES.CNAME(1 + below(entries)).sub(37, 44).assign(types[below(6)]); // rewritten in place
    } else if (what < 603) {
      // A new unit: the used entries blanked, the count back to 0.
      std::memset(TABLES.CNAME.data(), ' ', static_cast<std::size_t>(entries + 1) * 52);
      entries = 0;
    } else if (what < 605) {
      entries = below(entries + 1); // the count set back, the entries kept
    } else if (what < 606) {
      TABLES.CNAME(1).assign(record(name, "")); // one record written outright
      entries = 1;
    }
    // The table stays in name order, which the index relies on.
    for (int k = 2; k <= entries; ++k)
      ASSERT_LE(TABLES.CNAME.view(k - 1).substr(0, 32), TABLES.CNAME.view(k).substr(0, 32))
          << "step " << step;
    // Names of the pool and an absent one, with the table's count and with a smaller one.
    for (int probe = 0; probe < 4; ++probe) {
      std::string key = probe < 3
                            ? pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))]
                            : record("ABC", "");
      key.resize(probe == 2 ? 52 : 32, ' ');
      int n = probe == 1 ? below(entries + 1) : entries;
      int overRecords = 0, rows = n;
      TABSRH(ref(TABLES.CNAME), rows, 52, 1, 32, key, 1, 32, overRecords, CAP::NAMES);
      ASSERT_EQ(searchByName(ref(TABLES.CNAME), n, key), overRecords)
          << "step " << step << ", " << n << " of " << entries << " entries, '" << key << "'";
      if (overRecords > 0) {
        bool before = overRecords > 1 && TABLES.CNAME.view(overRecords - 1).substr(0, 32) ==
                                             std::string_view(key).substr(0, 32);
        bool after = overRecords < n && TABLES.CNAME.view(overRecords + 1).substr(0, 32) ==
                                            std::string_view(key).substr(0, 32);
        runsMet += before || after;
        hitsInsideARun += before;
      }
    }
  }
  // The runs of equal names were met, and the search stopped inside them, not only at their
  // first entry.
  EXPECT_GT(runsMet, 1000);
  EXPECT_GT(hitsInsideARun, 200);
}

namespace {
// The search by name as the family states it, over the names (32 characters) of records
// 1..count: the halving from the ends 0 and count + 1 that stops at the first record it meets
// holding the name; a table of one or two records is read in order.
int searchModel(const std::vector<std::string> &names, int count, const std::string &name) {
  auto order = [&](int k) { return names[static_cast<std::size_t>(k - 1)].compare(name); };
  if (count <= 0)
    return -1;
  if (count <= 2) {
    for (int k = 1; k <= count; ++k) {
      if (order(k) == 0)
        return k;
      if (order(k) > 0)
        return -k;
    }
    return -(count + 1);
  }
  int bottom = 0, top = count + 1;
  while (top - bottom > 1) {
    int middle = (bottom + top) / 2;
    int c = order(middle);
    if (c == 0)
      return middle;
    if (c > 0)
      top = middle;
    else
      bottom = middle;
  }
  return -(bottom + 1);
}

std::string name32(const std::string &name) { return name + std::string(32 - name.size(), ' '); }
} // namespace

// A table with a directory by first byte whose names were rewritten in place, outside the
// inserts, at the same count: the answers are those of the records, not of the directory.
TEST_F(SortedTables, DimensionTableAnswersFromItsRecordsAfterNamesRewrittenInPlace) {
  int &n = KOUNT.JDIM;
  int at = 0;
  for (const char *name : {"D", "A", "B", "BB"})
    TABINS(ref(TABLES.CDIM), n, 104, 1, 32, name32(name), 1, 32, at, CAP::DIMS);
  ASSERT_EQ(n, 4); // A B BB D
  struct {
    const char *name;
    int position;
  } before[] = {{"A", 1}, {"B", 2},   {"BB", 3}, {"D", 4},
                {"", -1}, {"AA", -2}, {"C", -4}, {"E", -5}};
  for (auto &c : before)
    EXPECT_EQ(searchDimension(name32(c.name)), c.position) << c.name;
  // BB becomes C and A becomes B: A B BB D is now B B C D, still in order, with a run of two B.
  TABLES.CDIM(3).sub(1, 32).assign("C");
  TABLES.CDIM(1).sub(1, 32).assign("B");
  struct {
    const char *name;
    int position;
  } after[] = {{"A", -1}, {"B", 2}, {"BB", -3}, {"C", 3}, {"CC", -4}, {"D", 4}, {"E", -5}};
  for (auto &c : after)
    EXPECT_EQ(searchDimension(name32(c.name)), c.position) << c.name;
}

// The dimension, subprogram, PARAMETER and EXTERNAL tables against the search over their
// records: filled by the inserts, blanked with the count back to 0 as for a new unit, their
// count set back, and names rewritten in place (in order, some equal to a neighbour's, which
// the inserts never make). Names share first bytes and first words, begin with a blank or a
// byte above 127; they are searched with the table's count and with smaller ones.
TEST_F(SortedTables, DirectedTablesGiveTheEntryTheSearchOverTheRecordsGives) {
  std::mt19937 random(104);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<std::string> pool;
  for (const char *stem : {"", "A", "AB", "ABCDEFGH", "ABCDEFGHI", "B", "X", "X1", "\xCE", "%F"})
    for (const char *end : {"", "1", "Z"})
      if (*stem != '\0' || *end != '\0')
        pool.push_back(name32(std::string(stem) + end));
  pool.push_back(std::string(32, ' '));
  pool.push_back(" LEADINGBLANK" + std::string(19, ' '));
  auto any = [&] { return pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))]; };

  struct Table {
    TableRef t;
    int &count;
    int capacity;
    int (*search)(std::string_view);
  } tables[] = {{ref(TABLES.CDIM), KOUNT.JDIM, CAP::DIMS, searchDimension},
                {ref(TABLES.CSUBTB), KOUNT.ISUBTB, CAP::SUBPROGS, searchSubprogram},
                {ref(TABLES.CPARAM), KOUNT.IP, CAP::NAMES, searchParameter},
                {ref(TABLES.CEXTNL), KOUNT.IEXTNL, CAP::EXTERNALS, searchExternal}};
  int hits = 0, inRuns = 0, misses = 0;
  for (Table &table : tables) {
    TableRef tab = table.t;
    int &entries = table.count;
    auto name = [&](int k) {
      return std::string(
          tab.data + static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(tab.reclen), 32);
    };
    for (int step = 0; step < 8000; ++step) {
      auto what = random() % 100;
      if (what < 60) {
        std::string rec = any();
        rec.resize(static_cast<std::size_t>(tab.reclen), ' ');
        int at = 0;
        TABINS(tab, entries, tab.reclen, 1, 32, rec, 1, 32, at, table.capacity);
      } else if (what < 62) {
        std::memset(tab.data, ' ',
                    static_cast<std::size_t>(entries + 1) * static_cast<std::size_t>(tab.reclen));
        entries = 0;
      } else if (what < 64) {
        entries = below(entries + 1);
      } else if (what < 68 && entries >= 2) {
        // Record k takes the name of a neighbour, or one between its neighbours' names.
        int k = 1 + below(entries);
        std::string low = k > 1 ? name(k - 1) : std::string(32, '\0');
        std::string high = k < entries ? name(k + 1) : std::string(32, '\xFF');
        std::string pick = any();
        std::string next = pick >= low && pick <= high ? pick : below(2) ? low : high;
        if (next.find_first_of(std::string("\0\xFF", 2)) == std::string::npos)
          std::memcpy(tab.data +
                          static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(tab.reclen),
                      next.data(), 32);
      }
      std::vector<std::string> names;
      for (int k = 1; k <= entries; ++k)
        names.push_back(name(k));
      for (std::size_t k = 1; k < names.size(); ++k)
        ASSERT_LE(names[k - 1], names[k]) << "step " << step;
      for (int probe = 0; probe < 4; ++probe) {
        std::string key = probe < 3 ? any() : name32("ABC");
        int n = probe == 1 ? below(entries + 1) : entries;
        int saved = entries;
        entries = n;
        int found = table.search(key);
        entries = saved;
        int expected = searchModel(names, n, key);
        ASSERT_EQ(found, expected)
            << "step " << step << ", " << n << " of " << entries << " records, '" << key << "'";
        if (expected > 0) {
          ++hits;
          inRuns += (expected > 1 && names[static_cast<std::size_t>(expected - 2)] == key) ||
                    (expected < n && names[static_cast<std::size_t>(expected)] == key);
        } else {
          ++misses;
        }
      }
    }
  }
  // Both answers were met often, and names inside runs of equal names too.
  EXPECT_GT(hits, 10000);
  EXPECT_GT(misses, 10000);
  EXPECT_GT(inRuns, 500);
}
