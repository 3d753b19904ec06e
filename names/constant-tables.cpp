// INSERT and FCHECK: the unit's integer and real constants, one entry per value and statement;
// and recordConstant, which takes a scanned constant to the one or the other.
#include "common/state.hpp"
#include "common/text.hpp"
#include "names/names.hpp"

namespace {
constexpr std::string_view INTEGERS_FULL = " MORE THAN 2000 INTEGERS OCCUR IN THE PROGRAM";
constexpr std::string_view REALS_FULL = " MORE THAN 4000 FLOATING NUMBERS OCCUR IN THE PROGRAM";

// The real table overflowed in this unit; cleared by the unit's first call (ICONF 0).
bool realsOverflowed = false;
qaldo::ResetHook resetOverflow{[] { realsOverflowed = false; }};
} // namespace

// INSERT(II): records (II, ISN + 128) unless the pair is there or the statement comes from an
// INCLUDE file. The count goes on above the capacity; the 2001st pair is reported once.
void INSERT(std::int32_t II) {
  if (LOGIC.LINCL)
    return;
  std::int32_t isnWord = biased(KOUNT.ISN);
  int stored = KOUNT.ICONI < CAP::INTCONSTS ? KOUNT.ICONI : CAP::INTCONSTS;
  for (int k = 1; k <= stored; ++k)
    if (TABLES.ICONIT(1, k) == II && TABLES.ICONIT(2, k) == isnWord)
      return;
  KOUNT.ICONI += 1;
  if (KOUNT.ICONI <= CAP::INTCONSTS) {
    TABLES.ICONIT(1, KOUNT.ICONI) = II;
    TABLES.ICONIT(2, KOUNT.ICONI) = isnWord;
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
