// INSERT and FCHECK: the unit's integer and real constants, one entry per value and statement;
// and recordConstant, which takes a scanned constant to the one or the other.
#include <cstdint>

#include "common/entry-slots.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "names/names.hpp"

namespace {
constexpr std::string_view INTEGERS_FULL = " MORE THAN 2000 INTEGERS OCCUR IN THE PROGRAM";
constexpr std::string_view REALS_FULL = " MORE THAN 4000 FLOATING NUMBERS OCCUR IN THE PROGRAM";

// The real table overflowed in this unit; cleared by the unit's first call (ICONF 0).
bool realsOverflowed = false;
qaldo::ResetHook resetOverflow{[] { realsOverflowed = false; }};

// The stored pairs of the integer table in a hash set of their own, so that INSERT finds a pair
// without reading the table through. INSERT alone adds to the table while a unit is read; the
// report may reorder the stored pairs, which leaves the set as it is. When the stored count is no
// longer the one the set holds (a new unit, the report's merging of pairs), the set is made
// again from the table.
class PairSet {
public:
  // Whether the first `stored` entries of the table hold (value, isnWord).
  bool contains(int stored, std::int32_t value, std::int32_t isnWord) {
    if (stored != size_)
      rebuild(stored);
    return slots_.find(home(value, isnWord), [&](int k) {
      return pair_[k - 1].value == value && pair_[k - 1].isnWord == isnWord;
    }) != 0;
  }
  // The pair has just been stored as entry `stored` of the table.
  void add(int stored, std::int32_t value, std::int32_t isnWord) {
    QALDO_CHECK(stored == size_ + 1 && stored <= CAP::INTCONSTS);
    take(value, isnWord);
  }
  void clear() {
    if (size_ != 0)
      slots_.clear();
    size_ = 0;
  }

private:
  // A power of two at least twice the table's capacity: a search passes few slots.
  using Slots = EntrySlots<12>;
  static_assert(Slots::SLOTS >= 2 * CAP::INTCONSTS && CAP::INTCONSTS < 65536);

  static unsigned home(std::int32_t value, std::int32_t isnWord) {
    return Slots::home((static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)) << 32) |
                       static_cast<std::uint32_t>(isnWord));
  }
  void take(std::int32_t value, std::int32_t isnWord) {
    pair_[size_] = {value, isnWord};
    ++size_;
    slots_.place(home(value, isnWord), size_);
  }
  void rebuild(int stored) {
    clear();
    for (int k = 1; k <= stored; ++k)
      take(TABLES.ICONIT(1, k), TABLES.ICONIT(2, k));
  }

  struct Pair {
    std::int32_t value, isnWord;
  };
  Slots slots_; // entries of pair_, counted from 1
  Pair pair_[CAP::INTCONSTS];
  int size_ = 0;
};
PairSet integerPairs;
qaldo::ResetHook resetPairs{[] { integerPairs.clear(); }};
} // namespace

// INSERT(II): records (II, ISN + 128) unless the pair is there or the statement comes from an
// INCLUDE file. The count goes on above the capacity; the 2001st pair is reported once.
void INSERT(std::int32_t II) {
  if (LOGIC.LINCL)
    return;
  std::int32_t isnWord = biased(KOUNT.ISN);
  int stored = KOUNT.ICONI < CAP::INTCONSTS ? KOUNT.ICONI : CAP::INTCONSTS;
  if (stored < 0)
    stored = 0;
  if (integerPairs.contains(stored, II, isnWord))
    return;
  KOUNT.ICONI += 1;
  if (KOUNT.ICONI <= CAP::INTCONSTS) {
    TABLES.ICONIT(1, KOUNT.ICONI) = II;
    TABLES.ICONIT(2, KOUNT.ICONI) = isnWord;
    integerPairs.add(KOUNT.ICONI, II, isnWord);
  } else if (KOUNT.ICONI == CAP::INTCONSTS + 1) {
    isnMessage(INTEGERS_FULL);
  }
}

// FCHECK(): records the real WERK.FP with the plain ISN unless the pair is there, the statement
// comes from an INCLUDE file or the table overflowed in this unit. WERK.I is its search index.
void FCHECK() {
  if (LOGIC.LINCL)
    return;
  if (KOUNT.ICONF == 0)
    realsOverflowed = false;
  else if (realsOverflowed)
    return;
  int stored = KOUNT.ICONF < CAP::REALCONSTS ? KOUNT.ICONF : CAP::REALCONSTS;
  for (WERK.I = 1; WERK.I <= stored; ++WERK.I)
    if (TABLES.FCONFT(WERK.I) == WERK.FP && TABLES.JCONFT(WERK.I) == KOUNT.ISN)
      return;
  if (KOUNT.ICONF < CAP::REALCONSTS) {
    KOUNT.ICONF += 1;
    TABLES.FCONFT(KOUNT.ICONF) = WERK.FP;
    TABLES.JCONFT(KOUNT.ICONF) = KOUNT.ISN;
  } else {
    KOUNT.ICONF = CAP::REALCONSTS + 1;
    isnMessage(REALS_FULL);
    realsOverflowed = true;
  }
}

void recordConstant(const ScannedNumber &n) {
  if (n.integer)
    INSERT(n.value);
  else
    FCHECK();
}
