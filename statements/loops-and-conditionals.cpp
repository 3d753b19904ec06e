// DO, DO WHILE and WHILE, IF and ELSE. Each is accepted under the handler contract; labels, loop
// bounds and conditions are not analysed yet. IF and WHILE already move the statement they
// govern to the front of the buffer, as the driver's protocol needs.
#include <cstring>

#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

namespace {
using stmt::at;
using stmt::closing;
using stmt::lastText;

// Moves CSTMT(from:last) to the front and blanks the rest of the old text up to KB.
void moveToFront(int from, int last) {
  int n = last - from + 1;
  std::memmove(STATE.CSTMT.data(), STATE.CSTMT.data() + from - 1, static_cast<std::size_t>(n));
  STATE.CSTMT.sub(n + 1, WERK.KB).blank();
}
} // namespace

// DO [s[,]] i = e1, e2 [, e3] | DO [s[,]] WHILE (e). A statement whose "=" is followed by no
// comma at depth 0, or by three or more, is an assignment to a name beginning with DO.
void STMT16() {
  if (!handler::begin("DO"))
    return;
  int equal = stmt::find('=', WERK.KF + 2);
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

// WHILE (e) [DO]: other text behind the condition goes to the front; KB stays.
HandlerResult STMT59() {
  LOGIC.LEXEC = false;
  int close = at(6) == '(' ? closing(6) : 0;
  int last = lastText();
  if (close == 0 || at(close + 1) == '=')
    return HandlerResult::Normal;
  handler::accept();
  if (close == last || STATE.CSTMT.view(close + 1, last) == "DO")
    return HandlerResult::Normal;
  moveToFront(close + 1, last);
  return HandlerResult::Moved;
}

// IF (e) s: the statement s goes to the front. Block and arithmetic IF are accepted; an "="
// after the condition makes an assignment to an array named IF. The flag L5 is ignored.
HandlerResult STMT31(bool /*L5*/) {
  LOGIC.LEXEC = false;
  int close = closing(3);
  int last = lastText();
  if (close == 0 || close == last || at(close + 1) == '=')
    return HandlerResult::Normal;
  handler::accept();
  if (isDigit(at(close + 1)) || STATE.CSTMT.view(close + 1, last) == "THEN")
    return HandlerResult::Normal;
  moveToFront(close + 1, last);
  WERK.KB = last - close;
  return HandlerResult::Moved;
}

// ELSE | ELSE IF (e) THEN
void STMT19() { handler::contractOnly("ELSE", handler::Assignment::Anywhere, false); }
