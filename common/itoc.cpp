// ITOC: a non-negative integer as left-justified decimal digits in a field of at most 7.
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"

void ITOC(std::int32_t &NUM, Slice CWORK, int ISTART, int ITERM) {
  if (ISTART < 1 || ITERM > CWORK.len() || ITERM < ISTART)
    return;
  int w = ITERM - ISTART;
  if (w > 7)
    w = 7;
  CWORK.sub(ISTART, ITERM).blank();
  if (NUM > 9999999) {
    if (KOUNT.ISN > 0 && !LOGIC.LINCL)
      isnMessage(" NUMBER GREATER THAN 7 DIGITS");
    NUM = 9999999;
  }
  if (NUM < 0) {
    // No caller passes a negative value; the field shows that it does not hold one.
    CWORK.sub(ISTART, ITERM).fill('*');
    return;
  }
  if (NUM < 10) {
    CWORK(ISTART) = static_cast<char>('0' + NUM);
    return;
  }
  // Digits from 10**w down; a field too narrow for the value is filled with "*".
  std::int64_t power = 1;
  for (int e = 0; e < w; ++e)
    power *= 10;
  if (static_cast<std::int64_t>(NUM) / power >= 10 || w == 0) {
    if (w > 0)
      CWORK.sub(ISTART, ITERM).fill('*');
    return;
  }
  std::int64_t rest = NUM;
  int at = ISTART;
  LOGIC.L = false;
  for (int e = w; e >= 1; --e, power /= 10) {
    int digit = static_cast<int>(rest / power);
    rest %= power;
    if (digit != 0 || LOGIC.L) {
      LOGIC.L = true;
      CWORK(at++) = static_cast<char>('0' + digit);
    }
  }
  CWORK(at) = static_cast<char>('0' + rest);
}
