// DO and ELSE. Each is accepted under the handler contract; labels, loop bounds and conditions
// are not analysed yet.
#include "common/state.hpp"
#include "statements/handler-contract.hpp"
#include "statements/statements.hpp"

// DO [s[,]] i = e1, e2 [, e3] | DO [s[,]] WHILE (e). A statement whose "=" is followed by no
// comma at depth 0, or by three or more, is an assignment to a name beginning with DO.
void STMT16() {
  if (!handler::begin("DO"))
    return;
  int equal = handler::find('=', WERK.KF + 2);
  if (equal > 0) {
    int depth = 0, commas = 0;
    for (int i = equal; i <= WERK.KB; ++i) {
      char c = STATE.CSTMT(i);
      depth += c == '(';
      depth -= c == ')';
      commas += c == ',' && depth == 0;
    }
    if (commas == 0 || commas >= 3) {
      handler::scanAssignment(false);
      return;
    }
  }
  handler::accept();
}

// ELSE | ELSE IF (e) THEN
void STMT19() { handler::contractOnly("ELSE", handler::Assignment::Anywhere, false); }
