// PIOLST, the I/O item list, as far as it is built: a stand-in that serves the implied-DO groups
// of DATA statements and records the names and constants inside the group's parentheses through
// the expression scanner.
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"

void PIOLST() {
  int first = WERK.J, last = WERK.KB;
  if (stmt::at(first) == '(' && stmt::at(last) == ')') {
    ++first;
    --last;
  }
  if (first >= 1 && first <= last)
    EXPR(first, last, false, STATE.CSTMT);
}
