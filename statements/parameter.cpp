// PARAMETER: accepted under the handler contract, with its own test for an assignment; the
// constants it defines are not analysed yet.
#include "common/state.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

// PARAMETER (p = e [, p = e]...): an "=" outside the parentheses makes an assignment
// (PARAMETERX = 1, PARAMETERX(1) = 2).
void STMT41() {
  if (!handler::begin("PARAMETER"))
    return;
  int first = WERK.KF + 9, open = 0, close = 0, equals = 0, lastEqual = 0;
  for (int i = first; i <= WERK.KB; ++i) {
    char c = STATE.CSTMT(i);
    if (c == '(' && open == 0)
      open = i;
    if (c == ')')
      close = i;
    if (c == '=') {
      ++equals;
      lastEqual = i;
    }
  }
  bool parenthesised = equals <= 1 || (open > 0 && close > 0);
  if (parenthesised && equals > 0 && !(lastEqual > open && lastEqual < close && open > 0)) {
    handler::scanAssignment(true);
    return;
  }
  handler::placement();
  handler::accept();
}
