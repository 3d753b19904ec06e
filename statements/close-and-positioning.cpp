// CLOSE and the positioning statements BACKSPACE, ENDFILE and REWIND: each is accepted under the
// handler contract; their units and specifiers are not analysed yet.
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

// CLOSE (cllist)
void STMT09() { contractOnly("CLOSE", Assignment::DepthZero, false); }
// BACKSPACE u | BACKSPACE (alist): an "=" makes an assignment when the rest neither begins
// with "(" nor ends with ")".
void STMT04() {
  if (!handler::begin("BACKSPACE"))
    return;
  int first = WERK.KF + 9;
  if (stmt::find('=', first) > 0 && STATE.CSTMT.peek(first) != '(' &&
      STATE.CSTMT.peek(WERK.KB) != ')') {
    handler::scanAssignment(false);
    return;
  }
  handler::accept();
}
// ENDFILE u | ENDFILE (alist)
void STMT23() { contractOnly("ENDFILE", Assignment::DepthZero, false); }
// REWIND u | REWIND (alist)
void STMT49() { contractOnly("REWIND", Assignment::DepthZero, false); }
