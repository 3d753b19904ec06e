// Stand-in for the argument-list analysis: it records each call it gets and leaves the number
// of arguments of the list in KOUNT.NARGS; it records no names and writes no call record.
#include "lists/stand-in-arglst.hpp"

#include "common/state.hpp"

namespace {
stand_in::ArglstCall calls[stand_in::MAX_CALLS];
int callCount = 0;
qaldo::ResetHook forgetCalls{[] { callCount = 0; }};
} // namespace

namespace stand_in {
int arglstCalls() { return callCount; }
const ArglstCall &arglstCall(int i) {
  QALDO_CHECK(i >= 1 && i <= callCount && i <= MAX_CALLS);
  return calls[i - 1];
}
} // namespace stand_in

// ARGLST(kind, CTYPED, CSTMTA, KBB): the list of the name at WERK.JA runs from the first "("
// after the name to KBB; its arguments are counted at the list's own depth (at most 30).
void ARGLST(ListKind kind, std::string_view CTYPED, Slice CSTMTA, int KBB) {
  if (callCount < stand_in::MAX_CALLS) {
    stand_in::ArglstCall &c = calls[callCount];
    c.kind = kind;
    c.CTYPED.assign(CTYPED);
    c.JA = WERK.JA;
    c.KBB = KBB;
    c.LCALL = LOGIC.LCALL;
  }
  callCount += 1;

  int last = KBB < CSTMTA.len() ? KBB : CSTMTA.len();
  int open = 0;
  for (int p = WERK.JA < 1 ? 1 : WERK.JA; p <= last; ++p)
    if (CSTMTA(p) == '(') {
      open = p;
      break;
    }
  KOUNT.NARGS = 0;
  if (open == 0 || open + 1 > last || CSTMTA(open + 1) == ')')
    return;
  int depth = 0, args = 1;
  for (int p = open + 1; p <= last; ++p) {
    char c = CSTMTA(p);
    if (c == '(')
      ++depth;
    else if (c == ')' && --depth < 0)
      break;
    else if (c == ',' && depth == 0)
      ++args;
  }
  KOUNT.NARGS = args < 30 ? args : 30;
}
