// The order of a work file held packed, found from its records' fronts: the order the same
// records give held whole, equal keys included, and the file left packed.
#include <random>
#include <span>
#include <string>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "platform/in-memory.hpp"
#include "report/report.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;
namespace pf = platform;

namespace {
class PackedOrder : public QaldoTest {};

// The records read in the order given.
std::vector<std::string> inOrder(int unit, std::span<const std::int32_t> order) {
  std::vector<std::string> out;
  std::string buf(static_cast<std::size_t>(pf::recordLength(unit)), '\0');
  for (std::int32_t r : order) {
    EXPECT_EQ(pf::readDirect(unit, r, buf.data()), 0) << "record " << r;
    out.push_back(buf);
  }
  return out;
}
} // namespace

TEST_F(PackedOrder, AnOrderFromTheFrontsIsTheOrderOfTheRecordsHeldWhole) {
  // Call records (calling unit, called name, ISN) of few units, names and ISNs, so that most
  // keys repeat; with arguments drawn, records of equal keys differ and come in the heap sort's
  // order, without, equal keys are equal records. The same records, stored before the run, are
  // read whole into a file of whole records: both files give the same records in the same
  // order, and the call file stays packed.
  const char *names[] = {"F", "G", "SUB1", "SUB2"};
  const char *units[] = {"MAIN", "A", "B"};
  pf::sizes().workMemory = std::size_t{8} << 20;
  std::mt19937 random(1532);
  for (int round = 0; round < 16; ++round) {
    freshRow();
    pf::sizes().workMemory = std::size_t{8} << 20;
    const int n = round < 4 ? 2 + round : static_cast<int>(random() % 500) + 3;
    const bool arguments = round % 2 == 0;
    ASSERT_EQ(pf::openDirect(UNIT::CALL, "CALL.XXX", CUSEREC::LENGTH), 0);
    ASSERT_TRUE(pf::heldPacked(UNIT::CALL));
    std::string whole;
    for (int k = 1; k <= n; ++k) {
      Chars<CUSEREC::LENGTH> r;
      r.assign("");
      r.sub(CUSEREC::NAME).assign(names[random() % 4]);
      putI32(r, CUSEREC::ISNU, static_cast<std::int32_t>(random() % 4) + 128);
      r.sub(CUSEREC::CALLER).assign(units[random() % 3]);
      int used = CUSEREC::ICARG.first - 1;
      if (arguments) {
        const int count = static_cast<int>(random() % 3) + 1;
        putI32(r, CUSEREC::ICNARG, count);
        for (int i = 1; i <= count; ++i)
          r.sub(CUSEREC::argument(i)).assign(std::string(1, static_cast<char>('K' + random() % 4)));
        used = CUSEREC::argument(count).last;
      }
      pf::writeDirect(UNIT::CALL, k, r.data(), used, ' ');
      whole.append(r.data(), CUSEREC::LENGTH);
    }
    store.put("WHOLE.XXX", whole);
    ASSERT_EQ(pf::openDirect(11, "WHOLE.XXX", CUSEREC::LENGTH), 0);
    ASSERT_FALSE(pf::heldPacked(11));

    auto sortKeys = [] {
      clearSortKeys();
      sortKey(1, CUSEREC::CALLER, 'C');
      sortKey(2, CUSEREC::NAME, 'C');
      sortKey(3, CUSEREC::ISNU, 'I');
    };
    sortKeys();
    std::span<const std::int32_t> held = sortedOrder(11, n, 3);
    ASSERT_EQ(held.size(), static_cast<std::size_t>(n)) << "round " << round;
    std::vector<std::string> want = inOrder(11, held);
    sortKeys();
    std::span<const std::int32_t> packed = sortedOrder(UNIT::CALL, n, 3);
    ASSERT_EQ(packed.size(), static_cast<std::size_t>(n)) << "round " << round;
    EXPECT_EQ(inOrder(UNIT::CALL, packed), want) << "round " << round;
    EXPECT_TRUE(pf::heldPacked(UNIT::CALL)) << "round " << round;
  }
}
