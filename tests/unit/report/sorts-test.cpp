// The report's sorts: the heap sort's exact order of equal keys, the key types, and what moves,
// for files in memory and files on disk.
#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "common/units.hpp"
#include "platform/store-internal.hpp"
#include "report/report.hpp"
#include "report/sorts-internal.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;
namespace pf = platform;

namespace {
class Sorts : public QaldoTest {
protected:
  void keys(std::vector<std::tuple<int, int, char>> ks) {
    for (int k = 1; k <= 5; ++k) {
      PDATA.ISTART(k) = 0;
      PDATA.IFLEN(k) = 0;
      PDATA.CTYPE(k) = ' ';
      PDATA.LASC(k) = false;
    }
    int k = 1;
    for (auto [start, len, type] : ks) {
      PDATA.ISTART(k) = start;
      PDATA.IFLEN(k) = len;
      PDATA.CTYPE(k) = type;
      ++k;
    }
  }
  // Writes the records on a direct file of the records' length.
  void file(int unit, const std::vector<std::string> &recs) {
    ASSERT_EQ(pf::openDirect(unit, "W.XXX", static_cast<int>(recs.at(0).size())), 0);
    for (std::size_t i = 0; i < recs.size(); ++i)
      pf::writeDirect(unit, static_cast<int>(i) + 1, recs[i].data());
  }
  std::vector<std::string> records(int unit) {
    std::vector<std::string> out;
    std::string buf(static_cast<std::size_t>(pf::recordLength(unit)), '\0');
    for (int k = 1; pf::readDirect(unit, k, buf.data()) == 0; ++k)
      out.push_back(buf);
    return out;
  }
};

using Strings = std::vector<std::string>;

// Worked by hand through the heap sort's steps: items with equal keys come out in these orders.
struct HeapCase {
  const char *name;
  Strings in, out;
} heapCases[] = {
    {"three equal keys", {"A1", "A2", "A3"}, {"A2", "A3", "A1"}},
    {"four equal keys", {"A1", "A2", "A3", "A4"}, {"A2", "A3", "A4", "A1"}},
    {"ties among distinct keys", {"B1", "A1", "B2", "A2", "C1"}, {"A1", "A2", "B2", "B1", "C1"}},
    {"two equal keys change places", {"A1", "A2"}, {"A2", "A1"}},
    {"two in order stay", {"A2", "B1"}, {"A2", "B1"}},
    {"two out of order", {"B1", "A2"}, {"A2", "B1"}},
};

// The same cases with the letter laid out in other keys; the digit is never part of a key.
struct KeyLayout {
  const char *name;
  std::string (*record)(char letter, char digit);
  std::vector<std::tuple<int, int, char>> keys;
  bool descending; // key 1
} keyLayouts[] = {
    {"one-byte text key",
     [](char l, char d) {
       return std::string{l, d};
     },
     {{1, 1, 'C'}},
     false},
    {"text key that differs after eight bytes",
     [](char l, char d) {
       return "COMMONPR" + std::string{l, d};
     },
     {{1, 9, 'C'}},
     false},
    {"integer key, negative values first",
     [](char l, char d) {
       std::string r(5, d);
       putI32(r.data(), 1, (l - 'B') * 1000);
       return r;
     },
     {{1, 4, 'I'}},
     false},
    {"descending text key",
     [](char l, char d) {
       return std::string{char('A' + 'C' - l), d};
     },
     {{1, 1, 'C'}},
     true},
    {"equal text and integer keys, then the letter",
     [](char l, char d) {
       std::string r = "X....." + std::string{l, d};
       putI32(r.data(), 2, -7);
       return r;
     },
     {{1, 1, 'C'}, {2, 4, 'I'}, {7, 1, 'C'}},
     false},
    {"a real key after an equal text key",
     [](char l, char d) {
       std::string r = "X....." + std::string{d};
       float v = static_cast<float>(l - 'B');
       std::memcpy(r.data() + 1, &v, 4);
       return r;
     },
     {{1, 1, 'C'}, {2, 4, 'R'}},
     false},
};
} // namespace

TEST_F(Sorts, DsortLeavesEqualKeysInTheHeapSortsOrder) {
  auto build = [](const KeyLayout &k, const Strings &items) {
    Strings out;
    for (const std::string &i : items)
      out.push_back(k.record(i[0], i[1]));
    return out;
  };
  for (auto &k : keyLayouts)
    for (auto &c : heapCases) {
      pf::forgetAll();
      Strings in = build(k, c.in);
      file(7, in);
      keys(k.keys);
      PDATA.LASC(1) = k.descending;
      int irecl = static_cast<int>(in[0].size());
      DSORT(7, irecl, static_cast<int>(in.size()), static_cast<int>(k.keys.size()));
      EXPECT_EQ(records(7), build(k, c.out)) << k.name << ": " << c.name;
    }
}

TEST_F(Sorts, DsortOrdersFilesOfManyRecordsAndLongKeys) {
  // Distinct keys, so that the order is the ascending one: 140000 records of an 8-byte key, and
  // 50000 records of a 96-byte key (megabytes of keys).
  struct {
    const char *name;
    int count, keyLength;
  } cases[] = {{"many records", 140000, 8}, {"long keys", 50000, 96}};
  for (auto &c : cases) {
    pf::forgetAll();
    ASSERT_EQ(pf::openDirect(7, "W.XXX", c.keyLength + 2), 0);
    std::string r(static_cast<std::size_t>(c.keyLength + 2), '-');
    for (int k = 1; k <= c.count; ++k) {
      // A permutation of 0 .. count-1, written as a right-aligned number at the key's end.
      int v = static_cast<int>((static_cast<long long>(k) * 7919) % c.count);
      std::string digits = std::to_string(v);
      std::fill(r.begin(), r.begin() + c.keyLength, '0');
      r.replace(static_cast<std::size_t>(c.keyLength) - digits.size(), digits.size(), digits);
      pf::writeDirect(7, k, r.data());
    }
    keys({{1, c.keyLength, 'C'}});
    DSORT(7, c.keyLength, c.count, 1);
    std::string buf(r.size(), '\0');
    int in_order = 0;
    for (int k = 1; pf::readDirect(7, k, buf.data()) == 0; ++k) {
      std::string key = buf.substr(0, static_cast<std::size_t>(c.keyLength));
      if (std::stoi(key) == k - 1)
        ++in_order;
    }
    EXPECT_EQ(in_order, c.count) << c.name;
  }
}

TEST_F(Sorts, SortedOrderReadsLikeTheSortedFileAndMovesNothing) {
  // The heap cases in every key layout: the records read in the order given are those the
  // sorted file holds, equal keys included, and the file itself keeps its order.
  for (auto &k : keyLayouts)
    for (auto &c : heapCases) {
      pf::forgetAll();
      Strings in;
      for (const std::string &i : c.in)
        in.push_back(k.record(i[0], i[1]));
      file(7, in);
      keys(k.keys);
      PDATA.LASC(1) = k.descending;
      std::span<const std::int32_t> order =
          sortedOrder(7, static_cast<int>(in.size()), static_cast<int>(k.keys.size()));
      Strings got, want;
      for (std::int32_t r : order)
        got.push_back(in.at(static_cast<std::size_t>(r - 1)));
      for (const std::string &i : c.out)
        want.push_back(k.record(i[0], i[1]));
      EXPECT_EQ(got, want) << k.name << ": " << c.name;
      EXPECT_EQ(records(7), in) << k.name << ": " << c.name;
    }
}

TEST_F(Sorts, SortedOrderCoversTheRecordsThatTakePart) {
  // One record, none asked for, more asked for than the file holds, and a file of more records
  // than the index takes (the caller then sorts the file in place).
  file(7, {"C", "A", "B"});
  keys({{1, 1, 'C'}});
  std::span<const std::int32_t> all = sortedOrder(7, 10, 1);
  EXPECT_EQ(std::vector<std::int32_t>(all.begin(), all.end()),
            (std::vector<std::int32_t>{2, 3, 1}));
  std::span<const std::int32_t> one = sortedOrder(7, 1, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], 1);
  EXPECT_TRUE(sortedOrder(7, 0, 1).empty());

  pf::forgetAll();
  ASSERT_EQ(pf::openDirect(7, "W.XXX", 4), 0);
  const int many = 140000;
  for (int k = 1; k <= many; ++k) {
    char r[4];
    putI32(r, 1, many - k);
    pf::writeDirect(7, k, r);
  }
  keys({{1, 4, 'I'}});
  EXPECT_TRUE(sortedOrder(7, many, 1).empty());
  char first[4];
  ASSERT_EQ(pf::readDirect(7, 1, first), 0);
  EXPECT_EQ(getI32(first, 1), many - 1);
}

TEST_F(Sorts, MsortLeavesEqualKeysInTheHeapSortsOrder) {
  for (auto &c : heapCases) {
    if (c.in.size() < 3)
      continue; // callers order two elements themselves
    CharTable<8, 2> t;
    for (std::size_t i = 0; i < c.in.size(); ++i)
      t(static_cast<int>(i) + 1).assign(c.in[i]);
    keys({{1, 1, 'C'}});
    MSORT(ref(t), static_cast<int>(c.in.size()), 2, 8, 1);
    Strings got;
    for (std::size_t i = 0; i < c.in.size(); ++i)
      got.emplace_back(t.view(static_cast<int>(i) + 1));
    EXPECT_EQ(got, c.out) << c.name;
  }
}

TEST_F(Sorts, DsortOfOneOrNoRecordTouchesNothing) {
  file(7, {"B1", "A1"});
  keys({{1, 1, 'C'}});
  DSORT(7, 2, 1, 1);
  DSORT(7, 2, 0, 1);
  EXPECT_EQ(records(7), (Strings{"B1", "A1"}));
}

TEST_F(Sorts, DsortMovesOnlyTheFirstIreclBytes) {
  // The last two bytes of every record stay at their record number.
  file(9, {"C..1", "A..2", "B..3"});
  keys({{1, 1, 'C'}});
  DSORT(9, 2, 3, 1);
  EXPECT_EQ(records(9), (Strings{"A..1", "B..2", "C..3"}));
}

TEST_F(Sorts, DsortOfRepeatedEqualRecordsGivesTheAscendingFile) {
  // Records that agree in every byte that moves whenever their keys agree: the file comes out
  // in ascending key order whatever the sort does with the equal ones. Keys: a 12-byte text
  // (two words, the second deciding between the long names) and an integer; the last two bytes
  // of a record do not move.
  auto rec = [](const char *name12, int value, const char *tail) {
    std::string r = std::string(name12) + "....";
    putI32(r.data(), 13, value);
    return r + tail;
  };
  struct {
    const char *name;
    Strings in, out;
  } cases[] = {
      {"long names, repeats and integers",
       {rec("ABCDEFGHIJKZ", 5, "t1"), rec("ABCDEFGHIJKA", 5, "t2"), rec("B           ", 2, "t3"),
        rec("ABCDEFGHIJKA", 5, "t4"), rec("B           ", 1, "t5")},
       {rec("ABCDEFGHIJKA", 5, "t1"), rec("ABCDEFGHIJKA", 5, "t2"), rec("ABCDEFGHIJKZ", 5, "t3"),
        rec("B           ", 1, "t4"), rec("B           ", 2, "t5")}},
      {"one name, integers already ascending",
       {rec("X           ", -3, "t1"), rec("X           ", 0, "t2"), rec("X           ", 0, "t3"),
        rec("X           ", 9, "t4")},
       {rec("X           ", -3, "t1"), rec("X           ", 0, "t2"), rec("X           ", 0, "t3"),
        rec("X           ", 9, "t4")}},
      {"all equal",
       {rec("SAME        ", 1, "t1"), rec("SAME        ", 1, "t2"), rec("SAME        ", 1, "t3")},
       {rec("SAME        ", 1, "t1"), rec("SAME        ", 1, "t2"), rec("SAME        ", 1, "t3")}},
  };
  for (auto &c : cases) {
    pf::forgetAll();
    file(7, c.in);
    keys({{1, 12, 'C'}, {13, 4, 'I'}});
    DSORT(7, 16, static_cast<int>(c.in.size()), 2);
    EXPECT_EQ(records(7), c.out) << c.name;
  }
}

TEST_F(Sorts, DsortSortsOnlyTheRecordsTheFileHolds) {
  file(7, {"C", "A", "B"});
  keys({{1, 1, 'C'}});
  DSORT(7, 1, 10, 1);
  EXPECT_EQ(records(7), (Strings{"A", "B", "C"}));
}

TEST_F(Sorts, LaterKeysDecideOnlyWhenEarlierOnesAreEqual) {
  // Three keys: a character, an integer and another character; the third decides last.
  auto rec = [](char a, std::int32_t v, char c) {
    std::string r(6, ' ');
    r[0] = a;
    putI32(r.data(), 2, v);
    r[5] = c;
    return r;
  };
  file(7, {rec('B', 1, 'x'), rec('A', 7, 'z'), rec('A', 7, 'y'), rec('A', -3, 'w')});
  keys({{1, 1, 'C'}, {2, 4, 'I'}, {6, 1, 'C'}});
  DSORT(7, 6, 4, 3);
  EXPECT_EQ(records(7),
            (Strings{rec('A', -3, 'w'), rec('A', 7, 'y'), rec('A', 7, 'z'), rec('B', 1, 'x')}));
}

TEST_F(Sorts, KeyTypesCompareAsTheirValues) {
  auto i32 = [](std::int32_t v) {
    std::string s(8, '\0');
    putI32(s.data(), 1, v);
    return s;
  };
  auto f32 = [](float v, float tail) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 4);
    std::memcpy(s.data() + 4, &tail, 4);
    return s;
  };
  auto f64 = [](double v) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
  };
  struct {
    const char *name;
    std::string a, b;
    int len;
    char type;
    bool desc, before, equal;
  } cases[] = {
      {"negative integer first", i32(-1), i32(5), 4, 'I', false, true, false},
      {"integer not by bytes", i32(256), i32(255), 4, 'I', false, false, false},
      {"blank-padded texts equal", "AB      ", "AB      ", 8, 'C', false, false, true},
      {"blank key type is text", "AB", "AC", 2, ' ', false, true, false},
      {"byte 200 after Z", "\xC8", "Z", 1, 'C', false, false, false},
      {"Z before byte 200", "Z", "\xC8", 1, 'C', false, true, false},
      {"real key reads four bytes only", f32(1.0f, 9.0f), f32(1.0f, 2.0f), 8, 'R', false, false,
       true},
      {"complex on its real part", f32(-2.0f, 0.0f), f32(1.0f, 0.0f), 8, 'B', false, true, false},
      {"double 1.25 before 1.5", f64(1.25), f64(1.5), 8, 'D', false, true, false},
      {"double complex", f64(3.0), f64(2.0), 8, 'E', false, false, false},
      {"descending integer", i32(9), i32(2), 4, 'I', true, true, false},
  };
  for (auto &c : cases) {
    bool l = !c.before, ll = !c.equal;
    CMFLD(c.a.data(), c.b.data(), 1, c.len, c.type, c.desc, l, ll);
    EXPECT_EQ(l, c.before) << c.name;
    EXPECT_EQ(ll, c.equal) << c.name;
  }
}

TEST_F(Sorts, CharacterKeyComparesItsWholeLengthAnywhere) {
  // A 32-character key at position 53 that differs only in its last byte.
  std::string a(84, ' '), b(84, ' ');
  a.replace(52, 4, "UNIT");
  b.replace(52, 4, "UNIT");
  b[83] = 'X';
  bool l = false, ll = true;
  CMFLD(a.data(), b.data(), 53, 32, 'C', false, l, ll);
  EXPECT_TRUE(l);
  EXPECT_FALSE(ll);
}

TEST_F(Sorts, IntegerListsAndPairsAndReals) {
  std::int32_t list[6] = {5, -2, 9, 0, 5, 1};
  MISRT1(list, 6, 6);
  EXPECT_EQ(std::vector<std::int32_t>(list, list + 6),
            (std::vector<std::int32_t>{-2, 0, 1, 5, 5, 9}));

  Ints2<2, 4> pairs;
  std::int32_t init[][2] = {{3, 7}, {3, 2}, {1, 9}};
  for (int k = 1; k <= 3; ++k) {
    pairs(1, k) = init[k - 1][0];
    pairs(2, k) = init[k - 1][1];
  }
  pairs(1, 4) = -100; // beyond the count: not touched
  MISORT(pairs.data(), 3, 2, 4);
  std::vector<std::pair<int, int>> got;
  for (int k = 1; k <= 4; ++k)
    got.emplace_back(pairs(1, k), pairs(2, k));
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, 9}, {3, 2}, {3, 7}, {-100, 0}}));

  double f[4] = {2.5, 1.0, 2.5, 2.5};
  std::int32_t isn[4] = {9, 4, 3, 7};
  MFSORT(f, isn, 4, 4);
  EXPECT_EQ(std::vector<double>(f, f + 4), (std::vector<double>{1.0, 2.5, 2.5, 2.5}));
  EXPECT_EQ(std::vector<std::int32_t>(isn, isn + 4), (std::vector<std::int32_t>{4, 3, 7, 9}));
}

TEST_F(Sorts, InMemorySortsStopAtTheDeclaredSize) {
  std::int32_t list[4] = {4, 3, 2, 1};
  MISRT1(list, 9, 3); // a count beyond the list's size sorts what it holds
  EXPECT_EQ(std::vector<std::int32_t>(list, list + 4), (std::vector<std::int32_t>{2, 3, 4, 1}));
}

TEST_F(Sorts, DsortOfWordAlignedKeys) {
  // Keys that fill whole words: eight-character texts, two integers side by side, a text and
  // then one integer; ascending and descending, negative integers before positive ones.
  auto ints = [](std::int32_t a, std::int32_t b) {
    std::string r(10, '.');
    putI32(r.data(), 1, a);
    putI32(r.data(), 5, b);
    return r;
  };
  auto textInt = [](const char *text8, std::int32_t v) {
    std::string r = std::string(text8) + "....";
    putI32(r.data(), 9, v);
    return r;
  };
  struct {
    const char *name;
    Strings in, out;
    std::vector<std::tuple<int, int, char>> keys;
    bool descending1, descending2;
  } cases[] = {
      {"descending text",
       {"BBBBBBBB1", "AAAAAAAA2", "CCCCCCCC3"},
       {"CCCCCCCC3", "BBBBBBBB1", "AAAAAAAA2"},
       {{1, 8, 'C'}},
       true,
       false},
      {"two integers, the second descending",
       {ints(1, 5), ints(1, 7), ints(0, 9), ints(-2, 1)},
       {ints(-2, 1), ints(0, 9), ints(1, 7), ints(1, 5)},
       {{1, 4, 'I'}, {5, 4, 'I'}},
       false,
       true},
      {"text then an integer",
       {textInt("AAAAAAAA", 3), textInt("AAAAAAAB", -9), textInt("AAAAAAAA", -4)},
       {textInt("AAAAAAAA", -4), textInt("AAAAAAAA", 3), textInt("AAAAAAAB", -9)},
       {{1, 8, 'C'}, {9, 4, 'I'}},
       false,
       false},
      {"text then a descending integer",
       {textInt("AAAAAAAA", 3), textInt("AAAAAAAB", -9), textInt("AAAAAAAA", -4)},
       {textInt("AAAAAAAA", 3), textInt("AAAAAAAA", -4), textInt("AAAAAAAB", -9)},
       {{1, 8, 'C'}, {9, 4, 'I'}},
       false,
       true},
  };
  for (auto &c : cases) {
    pf::forgetAll();
    file(7, c.in);
    keys(c.keys);
    PDATA.LASC(1) = c.descending1;
    PDATA.LASC(2) = c.descending2;
    int irecl = static_cast<int>(c.in[0].size());
    DSORT(7, irecl, static_cast<int>(c.in.size()), static_cast<int>(c.keys.size()));
    EXPECT_EQ(records(7), c.out) << c.name;
  }
}

namespace {
// The sorts of a file that has moved to disk, run with little memory: runs of a few keys, three
// runs merged at once, tables on disk beyond 64 bytes, two pages of 64 bytes of cache.
class SortsOnDisk : public Sorts {
protected:
  void SetUp() override {
    Sorts::SetUp();
    onDisk();
  }
  void onDisk() {
    pf::sizes().workMemory = 0;
    pf::sizes().page = 64;
    pf::sizes().pages = 2;
    diskSortSizes() = {200, 3, 64, 2};
  }
  // A file of the records, in memory or moved to disk.
  void placed(const Strings &recs, bool moved) {
    pf::forgetAll();
    std::size_t memory = pf::sizes().workMemory;
    pf::sizes().workMemory = moved ? 0 : std::size_t{1} << 30;
    file(7, recs);
    pf::sizes().workMemory = memory;
    ASSERT_EQ(!pf::inMemory(7), moved);
  }
};
} // namespace

TEST_F(SortsOnDisk, DsortOfAFileOnDiskLeavesEqualKeysInTheHeapSortsOrder) {
  for (auto &k : keyLayouts)
    for (auto &c : heapCases) {
      Strings in, out;
      for (const std::string &i : c.in)
        in.push_back(k.record(i[0], i[1]));
      for (const std::string &i : c.out)
        out.push_back(k.record(i[0], i[1]));
      placed(in, true);
      keys(k.keys);
      PDATA.LASC(1) = k.descending;
      int irecl = static_cast<int>(in[0].size());
      DSORT(7, irecl, static_cast<int>(in.size()), static_cast<int>(k.keys.size()));
      EXPECT_EQ(records(7), out) << k.name << ": " << c.name;
    }
}

TEST_F(SortsOnDisk, RecordOrderReadsLikeTheSortedFileAndMovesNothing) {
  for (bool moved : {false, true})
    for (auto &k : keyLayouts)
      for (auto &c : heapCases) {
        Strings in, want;
        for (const std::string &i : c.in)
          in.push_back(k.record(i[0], i[1]));
        for (const std::string &i : c.out)
          want.push_back(k.record(i[0], i[1]));
        placed(in, moved);
        keys(k.keys);
        PDATA.LASC(1) = k.descending;
        const int irecl = static_cast<int>(in[0].size());
        RecordOrder order(7, irecl, 10, static_cast<int>(k.keys.size()));
        ASSERT_EQ(order.count(), static_cast<int>(in.size()));
        Strings got;
        for (int p = 1; p <= order.count(); ++p)
          got.push_back(in.at(static_cast<std::size_t>(order.record(p) - 1)));
        EXPECT_EQ(got, want) << (moved ? "on disk, " : "in memory, ") << k.name << ": " << c.name;
        EXPECT_EQ(records(7), in) << k.name << ": " << c.name;
      }
  placed({"B", "A"}, true);
  keys({{1, 1, 'C'}});
  EXPECT_EQ(RecordOrder(7, 1, 0, 1).count(), 0);
  RecordOrder one(7, 1, 1, 1);
  ASSERT_EQ(one.count(), 1);
  EXPECT_EQ(one.record(1), 1);
}

TEST_F(SortsOnDisk, ASortOverManyRunsKeepsTheHeapSortsOrderOfEqualKeys) {
  // 2500 records whose keys repeat (a few names, a few integers) and whose tails tell them
  // apart: the file on disk, sorted in dozens of runs merged in several passes, comes out as
  // the heap sort over the records in memory leaves it. Rows: text keys; text and integer keys;
  // a descending key; equal records for equal keys; a real key, which the sort on disk compares
  // on the records; only part of each record moving.
  auto build = [](int n, bool tails, bool real) {
    Strings recs;
    std::uint32_t seed = 12345;
    for (int k = 0; k < n; ++k) {
      seed = seed * 1103515245u + 12345u;
      std::string r(20, '.');
      r[0] = static_cast<char>('A' + (seed >> 16) % 7);
      r.replace(1, 8, (seed >> 8) % 3 ? "SAMENAME" : "OTHERNAM");
      putI32(r.data(), 10, static_cast<std::int32_t>((seed >> 20) % 5) - 2);
      if (real) {
        float v = static_cast<float>((seed >> 12) % 4);
        std::memcpy(r.data() + 9, &v, 4);
      }
      if (tails)
        r.replace(14, 6, std::to_string(100000 + k));
      recs.push_back(r);
    }
    return recs;
  };
  struct {
    const char *name;
    std::vector<std::tuple<int, int, char>> keys;
    bool descending, tails, real;
    int irecl;
  } cases[] = {
      {"text keys", {{1, 1, 'C'}, {2, 8, 'C'}}, false, true, false, 20},
      {"text and integer keys", {{1, 1, 'C'}, {10, 4, 'I'}}, false, true, false, 20},
      {"a descending key", {{2, 8, 'C'}, {1, 1, 'C'}}, true, true, false, 20},
      {"equal records for equal keys",
       {{1, 1, 'C'}, {2, 8, 'C'}, {10, 4, 'I'}},
       false,
       false,
       false,
       20},
      {"a real key", {{1, 1, 'C'}, {10, 4, 'R'}}, false, true, true, 20},
      {"the tails stay", {{1, 1, 'C'}, {2, 8, 'C'}}, false, true, false, 14},
  };
  for (auto &c : cases) {
    const Strings in = build(2500, c.tails, c.real);
    const int nkeys = static_cast<int>(c.keys.size());
    placed(in, false);
    keys(c.keys);
    PDATA.LASC(1) = c.descending;
    DSORT(7, c.irecl, 2500, nkeys);
    const Strings inMemory = records(7);
    placed(in, true);
    keys(c.keys);
    PDATA.LASC(1) = c.descending;
    DSORT(7, c.irecl, 2500, nkeys);
    EXPECT_EQ(records(7), inMemory) << c.name;
    EXPECT_EQ(store.listing(), "MESS.LST\n") << c.name; // no scratch file stays
  }
}

namespace {
// The heap sort as the listing's order of equal keys follows from it, written plainly over a
// list of records: the model the sorts in memory are held to.
template <typename Before> void modelHeapSort(Strings &a, Before before) {
  int n = static_cast<int>(a.size());
  if (n < 2)
    return;
  auto at = [&](int k) -> std::string & { return a[static_cast<std::size_t>(k - 1)]; };
  int l = n / 2 + 1, r = n;
  for (;;) {
    std::string t;
    if (l > 1) {
      t = at(--l);
    } else {
      t = at(r);
      at(r) = at(1);
      if (--r == 1) {
        at(1) = t;
        return;
      }
    }
    int i = l, j = 2 * l;
    while (j <= r) {
      if (j < r && before(at(j), at(j + 1)))
        ++j;
      if (before(t, at(j))) {
        at(i) = at(j);
        i = j;
        j = 2 * j;
      } else {
        j = r + 1;
      }
    }
    at(i) = t;
  }
}

// Strictly before on keys of type "C" or "I" (start, length, type), each ascending or descending.
struct ModelKey {
  int start, length;
  char type;
  bool descending;
};
bool modelBefore(const std::vector<ModelKey> &keys, const std::string &x, const std::string &y) {
  for (const ModelKey &k : keys) {
    int c = 0;
    if (k.type == 'I') {
      std::int32_t u = getI32(x.data(), k.start), v = getI32(y.data(), k.start);
      c = u < v ? -1 : (u > v ? 1 : 0);
    } else {
      for (int i = 0; i < k.length && c == 0; ++i) {
        auto a = static_cast<unsigned char>(x[static_cast<std::size_t>(k.start - 1 + i)]);
        auto b = static_cast<unsigned char>(y[static_cast<std::size_t>(k.start - 1 + i)]);
        c = a < b ? -1 : (a > b ? 1 : 0);
      }
    }
    if (c != 0)
      return k.descending ? c > 0 : c < 0;
  }
  return false;
}
} // namespace

TEST_F(Sorts, RandomFilesOfManyEqualKeysComeOutAsTheHeapSortLeavesThem) {
  // Files of 3 to 3000 records drawn from a few names, type fields and numbers, so that most
  // keys repeat many times. With tails, records of equal keys differ, and their order is the
  // heap sort's own; without, equal keys mean equal records. Rows: the occurrence records (a
  // 32-byte name, an 8-byte type field, an integer), the same with hundreds of names that share
  // long beginnings, the label records (two integers), the literals (an integer, a text, an
  // integer), keys of lengths that fill no word, descending keys, a lone integer key.
  struct Layout {
    const char *name;
    std::vector<ModelKey> keys;
    int length; // of a record; a tail after the keys, when drawn, fills the rest
    bool many;  // texts drawn from hundreds, not six
  } layouts[] = {
      {"occurrences", {{1, 32, 'C', false}, {37, 8, 'C', false}, {33, 4, 'I', false}}, 52, false},
      {"occurrences of many names",
       {{1, 32, 'C', false}, {37, 8, 'C', false}, {33, 4, 'I', false}},
       52,
       true},
      {"labels", {{1, 4, 'I', false}, {5, 4, 'I', false}}, 12, false},
      {"literals", {{1, 4, 'I', false}, {5, 16, 'C', false}, {21, 4, 'I', false}}, 28, false},
      {"odd lengths", {{3, 5, 'C', false}, {9, 4, 'I', false}, {13, 3, 'C', false}}, 20, true},
      {"descending", {{1, 8, 'C', true}, {9, 4, 'I', false}, {13, 4, 'I', true}}, 20, false},
      {"descending integer, then text",
       {{1, 4, 'I', true}, {5, 12, 'C', false}, {17, 4, 'I', false}},
       24,
       true},
      {"one integer", {{1, 4, 'I', false}}, 8, false},
  };
  std::mt19937 random(1803);
  const std::vector<std::string> few = {"A", "B", "X", "ABCDEFGHIJ", "ABCDEFGHIK", "ZZ"};
  std::vector<std::string> many;
  for (int k = 0; k < 400; ++k) {
    const char *starts[] = {"", "ABCDEFGH", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQRSTUVWX"};
    std::string name = starts[random() % 4];
    for (int c = 0; c < 1 + static_cast<int>(random() % 3); ++c)
      name += static_cast<char>('A' + random() % 26);
    many.push_back(name);
  }
  for (const Layout &layout : layouts)
    for (int round = 0; round < 24; ++round) {
      int n = round < 8 ? 3 + round : static_cast<int>(random() % 3000) + 3;
      bool tails = round % 2 == 0;
      Strings in;
      for (int k = 0; k < n; ++k) {
        std::string r(static_cast<std::size_t>(layout.length), ' ');
        for (const ModelKey &key : layout.keys) {
          if (key.type == 'I') {
            putI32(r.data(), key.start, static_cast<std::int32_t>(random() % 5) - 2);
          } else {
            const std::vector<std::string> &names = layout.many ? many : few;
            std::string text = names[random() % names.size()];
            text.resize(static_cast<std::size_t>(key.length), ' ');
            r.replace(static_cast<std::size_t>(key.start - 1), text.size(), text);
          }
        }
        if (tails) // the last four bytes tell the records apart
          putI32(r.data(), layout.length - 3, k);
        in.push_back(r);
      }
      // Tails sit outside every key: only the keys and the tail's bytes differ.
      for (const ModelKey &key : layout.keys)
        ASSERT_LE(key.start - 1 + (key.type == 'I' ? 4 : key.length), layout.length - 4);
      Strings want = in;
      modelHeapSort(want, [&](const std::string &x, const std::string &y) {
        return modelBefore(layout.keys, x, y);
      });
      std::vector<std::tuple<int, int, char>> ks;
      for (const ModelKey &key : layout.keys)
        ks.emplace_back(key.start, key.length, key.type);
      auto setKeys = [&] {
        keys(ks);
        for (std::size_t k = 0; k < layout.keys.size(); ++k)
          PDATA.LASC(static_cast<int>(k) + 1) = layout.keys[k].descending;
      };
      pf::forgetAll();
      file(7, in);
      setKeys();
      std::span<const std::int32_t> order = sortedOrder(7, n, static_cast<int>(ks.size()));
      Strings ordered;
      for (std::int32_t r : order)
        ordered.push_back(in.at(static_cast<std::size_t>(r - 1)));
      EXPECT_EQ(ordered, want) << layout.name << ", round " << round << ": the order given";
      setKeys();
      DSORT(7, layout.length, n, static_cast<int>(ks.size()));
      EXPECT_EQ(records(7), want) << layout.name << ", round " << round << ": the file";
    }
}

TEST_F(Sorts, RandomPairTablesComeOutAsTheHeapSortLeavesThem) {
  // Tables of up to 2000 columns (the largest the listing sorts) of few distinct words, the
  // extremes among them, in tables of two rows and of three (the third row stays), against the
  // heap sort over the columns as two integer keys.
  const std::int32_t words[] = {0,
                                1,
                                -1,
                                7,
                                std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max()};
  const std::vector<ModelKey> both = {{1, 4, 'I', false}, {5, 4, 'I', false}};
  std::mt19937 random(2000);
  for (int rows : {2, 3})
    for (int round = 0; round < 20; ++round) {
      int n = round < 6 ? round : static_cast<int>(random() % 2000) + 1;
      std::vector<std::int32_t> table(static_cast<std::size_t>(rows) * 2001, 55);
      Strings columns;
      for (int k = 0; k < n; ++k) {
        std::string c(8, ' ');
        for (int r = 0; r < 2; ++r) {
          std::int32_t w = words[random() % 6];
          table[static_cast<std::size_t>(k * rows + r)] = w;
          putI32(c.data(), 1 + 4 * r, w);
        }
        if (rows == 3)
          table[static_cast<std::size_t>(k * rows + 2)] = k;
        columns.push_back(c);
      }
      modelHeapSort(columns, [&](const std::string &x, const std::string &y) {
        return modelBefore(both, x, y);
      });
      MISORT(table.data(), n, rows, 2000);
      for (int k = 0; k < n; ++k) {
        const std::string &c = columns[static_cast<std::size_t>(k)];
        ASSERT_EQ(table[static_cast<std::size_t>(k * rows)], getI32(c.data(), 1)) << k;
        ASSERT_EQ(table[static_cast<std::size_t>(k * rows + 1)], getI32(c.data(), 5)) << k;
        if (rows == 3) {
          ASSERT_EQ(table[static_cast<std::size_t>(k * rows + 2)], k) << "the third row moved";
        }
      }
      EXPECT_EQ(table[static_cast<std::size_t>(n * rows)], 55) << "past the columns sorted";
    }
}
