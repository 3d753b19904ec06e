// OPEN and INQUIRE: each is accepted under the handler contract; their specifier lists are not
// analysed yet.
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

// OPEN (olist): an "=" before any parenthesis makes an assignment.
void STMT39() {
  if (!handler::begin("OPEN"))
    return;
  int equal = stmt::find('=', WERK.KF + 4);
  int paren = stmt::find('(', WERK.KF + 4);
  if (equal > 0 && (paren == 0 || equal < paren)) {
    handler::scanAssignment(false);
    return;
  }
  handler::accept();
}
// INQUIRE (ilist)
void STMT34() { contractOnly("INQUIRE", Assignment::DepthZero, false); }
