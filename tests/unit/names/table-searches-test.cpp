// The searches of the unit's small sorted tables by name (dimensions, subprograms, parameters):
// every answer is the one the general search of the table gives, whatever the table went
// through.
#include <random>
#include <string>
#include <vector>

#include "common/sorted-tables.hpp"
#include "names/names.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;

namespace {

class TableSearches : public AnalysisTest {};

struct Table {
  const char *what;
  TableRef table;
  int &count;
  int capacity;
  int (*search)(std::string_view);
};

// The general search: the table's records compared by characters 1-32.
int generalSearch(const Table &t, const std::string &key) {
  int count = t.count, ret = 0;
  TABSRH(t.table, count, t.table.reclen, 1, 32, key, 1, 32, ret, t.capacity);
  return ret;
}

} // namespace

// Names are inserted as the declarations insert them, searched again and again (some share
// their first sixteen characters, some their first byte), and the tables are emptied as a new
// unit empties them.
TEST_F(TableSearches, EveryAnswerIsTheGeneralSearchsAnswer) {
  Table tables[] = {
      {"CDIM", ref(TABLES.CDIM), KOUNT.JDIM, CAP::DIMS, searchDimension},
      {"CSUBTB", ref(TABLES.CSUBTB), KOUNT.ISUBTB, CAP::SUBPROGS, searchSubprogram},
      {"CPARAM", ref(TABLES.CPARAM), KOUNT.IP, CAP::NAMES, searchParameter},
  };
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<std::string> pool;
  for (int k = 0; k < 700; ++k) {
    std::string name;
    if (k % 7 == 0) // a long name: the first sixteen characters of the pool's first one
      name = "ABCDEFGHIJKLMNOP" + std::to_string(k);
    else
      for (int i = 0, n = 1 + pick(8); i < n; ++i)
        name += "ABCXYZ019_$"[pick(11)];
    pool.push_back(name);
  }
  int found = 0, absent = 0;
  for (int step = 0; step < 60000; ++step) {
    Table &t = tables[pick(3)];
    std::string key = pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
    int action = pick(100);
    if (action < 8) { // a declaration inserts the name, unless it is there
      std::string rec = testing_support::pad32(key);
      rec.resize(static_cast<std::size_t>(t.table.reclen), ' ');
      int ret = 0;
      TABINS(t.table, t.count, t.table.reclen, 1, 32, rec, 1, 32, ret, t.capacity);
      continue;
    }
    if (action == 8 && pick(20) == 0) { // a new unit: the table emptied
      for (int k = 1; k <= t.count; ++k)
        std::memset(t.table.data + static_cast<std::size_t>((k - 1) * t.table.reclen), ' ',
                    static_cast<std::size_t>(t.table.reclen));
      t.count = 0;
      continue;
    }
    // A name record of 52 characters as the scanners pass it, or the bare name.
    std::string rec = testing_support::pad32(key);
    if (action < 80)
      rec += std::string(20, '\x01');
    else if (action < 90)
      rec = key;
    int expected = generalSearch(t, testing_support::pad32(key));
    ASSERT_EQ(t.search(rec), expected) << t.what << " " << key << " of " << t.count;
    found += expected > 0;
    absent += expected < 0;
  }
  // Both kinds of answer are asked for many times.
  EXPECT_GT(found, 5000);
  EXPECT_GT(absent, 5000);
}
