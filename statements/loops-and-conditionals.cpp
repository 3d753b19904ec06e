// DO, DO WHILE and WHILE; IF, ELSE IF and ELSE. A loop head records the label of the loop's end,
// the DO variable, the bounds and the condition; IF and WHILE scan their condition once and hand
// a statement they govern back to the driver, which dispatches it under the same ISN.
#include <cstring>

#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/references-internal.hpp"
#include "statements/statements.hpp"

namespace {
constexpr std::string_view NOT_FORTRAN = " NOT A FORTRAN STATEMENT";
constexpr std::string_view UNBALANCED = "UNBALANCED PARENTHESES"; // right after the ISN
constexpr std::string_view LACKS_PARENTHESES =
    " LOGICAL CONDITION OF A DO WHILE OR IF STATEMENT LACKS PARENTHESES";
constexpr std::string_view LACKS_LABELS = " ARITHMETIC IF LACKS THREE STATEMENT NUMBERS";
constexpr std::string_view ILLEGAL_CHARACTER = " ILLEGAL CHARACTER IN IF STATEMENT: ";

using stmt::at;

bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '('; }

// Moves CSTMT(from:KB) to the front, blanks the rest of the old text, and makes it the
// statement.
void moveToFront(int from) {
  const int n = WERK.KB - from + 1;
  std::memmove(STATE.CSTMT.data(), STATE.CSTMT.data() + from - 1, static_cast<std::size_t>(n));
  STATE.CSTMT.sub(n + 1, WERK.KB).blank();
  WERK.KB = n;
}

// The parenthesised condition that opens at position open: where its text begins (the first
// character that is not a "("), the ")" that closes it (0 when none does), and whether an "="
// stands inside it before that.
struct Condition {
  int first = 0;
  int close = 0;
  bool equals = false;
};
Condition condition(int open) {
  Condition c;
  int depth = 0;
  std::string_view text = open <= WERK.KB ? STATE.CSTMT.view(open, WERK.KB) : std::string_view();
  for (int i = open; i <= WERK.KB; ++i) {
    const char ch = text[static_cast<std::size_t>(i - open)];
    if (ch == '(') {
      ++depth;
    } else if (ch == ')') {
      if (--depth == 0) {
        c.close = i;
        break;
      }
    } else if (ch == '=' && depth > 0) {
      c.equals = true;
    }
    if (c.first == 0 && ch != '(')
      c.first = i;
  }
  if (c.first == 0 && c.close > 0)
    c.first = c.close;
  return c;
}

// A bound of a counted loop that begins with a digit or a sign: one constant is recorded as
// such; a bound of further operands is scanned whole.
void constantBound(int first, int last) {
  ScannedNumber n = scanNumber(STATE.CSTMT.all(), first, last);
  for (int i = n.last + 1; i <= last; ++i)
    if (isNameStart(STATE.CSTMT(i)) || isDigit(STATE.CSTMT(i))) {
      handler::scanPart(first, last);
      return;
    }
  recordConstant(n);
}

// One bound of a counted loop, CSTMT(first:last): an expression, a name or a constant.
void bound(int first, int last) {
  if (first > last)
    return;
  bool letter = false, op = false;
  for (int i = first; i <= last; ++i) {
    letter = letter || isNameStart(STATE.CSTMT(i));
    op = op || isOperator(STATE.CSTMT(i));
  }
  const char c = STATE.CSTMT(first);
  if (letter && op)
    handler::scanPart(first, last);
  else if (isNameStart(c))
    handler::recordReference(first, last);
  else if (isDigit(c) || c == '+' || c == '-')
    constantBound(first, last);
  else if (op)
    handler::scanPart(first, last);
}

// The labels of an arithmetic IF, after the condition's ")" at close.
void arithmeticIf(int close) {
  const int first = close + 1;
  int commas = 0, comma[2] = {0, 0};
  bool illegal = false;
  for (int i = first; i <= WERK.KB; ++i) {
    const char c = STATE.CSTMT(i);
    if (c == ',') {
      if (commas < 2)
        comma[commas] = i;
      ++commas;
    }
    illegal = illegal || c == '=' || c == '+' || c == '-' || c == '*' || c == '/';
  }
  if (commas < 2 || commas > 3) {
    isnMessage(LACKS_LABELS);
    return;
  }
  if (illegal) {
    // The condition's last character, its ")" and three characters after it.
    char shown[5];
    for (int k = 0; k < 5; ++k)
      shown[k] = at(close - 1 + k);
    isnMessage(ILLEGAL_CHARACTER, std::string_view(shown, 5));
    handler::scanPart(first, WERK.KB);
    return;
  }
  handler::referToLabel(first);
  handler::referToLabel(comma[0] + 1);
  handler::referToLabel(comma[1] + 1);
}
} // namespace

// DO s [,] i = e1, e2 [, e3] | DO i = e1, e2 [, e3] | DO [s [,]] WHILE (e). An "=" followed by
// no comma at depth 0, or by three or more, makes an assignment to a name beginning with DO.
void STMT16() {
  if (!handler::begin("DO"))
    return;
  LOGIC.LFORCE = false;
  const int equal = stmt::find('=', WERK.KF + 2);
  if (equal > 0 && stmt::find('=', equal + 1) > 0) {
    isnMessage(NOT_FORTRAN);
    handler::accept();
    return;
  }
  int comma1 = 0, comma2 = 0, commas = 0;
  if (equal > 0) {
    int depth = 0;
    for (int i = equal; i <= WERK.KB; ++i) {
      const char c = STATE.CSTMT(i);
      depth += c == '(';
      depth -= c == ')';
      if (c == ',' && depth == 0) {
        ++commas;
        if (commas == 1)
          comma1 = i;
        else if (commas == 2)
          comma2 = i;
      }
    }
    if (commas == 0 || commas >= 3) {
      handler::scanAssignment(false);
      return;
    }
  } else {
    // Without an "=" only DO WHILE is a statement: the first word after DO must begin so.
    int word = WERK.KF + 2;
    while (word <= WERK.KB && !isNameStart(STATE.CSTMT(word)))
      ++word;
    if (word <= WERK.KB && !stmt::textAt(word, "WHILE")) {
      isnMessage(NOT_FORTRAN);
      handler::accept();
      return;
    }
  }
  handler::accept();
  // The label of the loop's end; a comma after it is passed over.
  int p = WERK.KF + 2;
  if (isDigit(at(p))) {
    p = handler::referToLabel(p).last + 1;
    if (at(p) == ',')
      ++p;
  }
  if (stmt::textAt(p, "WHILE(")) {
    if (STATE.CSTMT(WERK.KB) == ')')
      handler::scanPart(p + 5, WERK.KB);
    else
      isnMessage(NOT_FORTRAN);
    return;
  }
  if (equal == 0) {
    isnMessage(NOT_FORTRAN);
    return;
  }
  handler::recordReference(p, equal - 1);
  bound(equal + 1, comma1 - 1);
  const int finalLast = commas == 2 ? comma2 - 1 : WERK.KB;
  bound(comma1 + 1, finalLast);
  if (commas == 2)
    bound(comma2 + 1, WERK.KB);
}

// WHILE (e) DO | WHILE (e) s. Result 2: the statement s stands at the front of the buffer.
HandlerResult STMT59() {
  blankWork();
  LOGIC.LEXEC = false;
  const int open = WERK.KF + 5;
  // Without its "(" the statement is left to the assignment test and the driver's message.
  if (!stmt::textAt(WERK.KF, "WHILE") || at(open) != '(')
    return HandlerResult::Normal;
  const Condition c = condition(open);
  handler::accept();
  if (c.equals) {
    handler::scanAssignment(false);
    return HandlerResult::Normal;
  }
  if (c.close == 0) {
    isnMessage(UNBALANCED);
    return HandlerResult::Normal;
  }
  // WHILE (I) = 3 is an assignment, which the driver's test scans.
  if (at(c.close + 1) == '=')
    return HandlerResult::Normal;
  handler::scanPart(open + 1, c.close - 1);
  if (c.close == WERK.KB)
    return HandlerResult::Normal;
  if (c.close + 2 == WERK.KB && stmt::textAt(c.close + 1, "DO")) {
    WERK.KB = c.close; // the assignment test sees the head alone
    return HandlerResult::Normal;
  }
  moveToFront(c.close + 1);
  return HandlerResult::Moved;
}

// IF (e) s | IF (e) THEN | IF (e) s1, s2, s3. Result 2: the statement s stands at the front of
// the buffer.
HandlerResult STMT31(bool /*L5: no caller sets it*/) {
  blankWork();
  LOGIC.LEXEC = false;
  if (!stmt::textAt(WERK.KF, "IF("))
    return HandlerResult::Normal;
  const int open = WERK.KF + 2;
  const Condition c = condition(open);
  handler::accept();
  if (c.close == 0) {
    // An "=" inside a parenthesis never closed: an assignment that lacks a ")".
    if (c.equals)
      handler::scanAssignment(false);
    else
      isnMessage(LACKS_PARENTHESES);
    return HandlerResult::Normal;
  }
  const int after = c.close + 1;
  const char next = at(after);
  // IF (I) = 5, an element of an array named IF: the driver's assignment test scans it.
  if (next == '=')
    return HandlerResult::Normal;
  handler::scanPart(c.first, c.close - 1);
  if (after + 3 == WERK.KB && stmt::textAt(after, "THEN"))
    return HandlerResult::Normal;
  // Letters, "_" and the marker characters begin a governed statement.
  if (after <= WERK.KB && (isUpper(next) || ub(next) >= ub('_'))) {
    moveToFront(after);
    return HandlerResult::Moved;
  }
  if (isDigit(next)) {
    arithmeticIf(c.close);
    return HandlerResult::Normal;
  }
  // The condition alone: its head is blanked, and the rest meets only the assignment test.
  int head = stmt::find(')', c.close - 1);
  STATE.CSTMT.sub(1, head).blank();
  return HandlerResult::Normal;
}

// ELSE | ELSE IF (e) THEN
void STMT19() {
  if (!handler::begin("ELSE"))
    return;
  handler::accept();
  const int after = WERK.KF + 4;
  if (stmt::find('=', after) > 0) {
    handler::scanAssignment(false);
    return;
  }
  if (stmt::textAt(after, "IF")) {
    // What IF leaves in LEXEC stands: an IF without its "(" is not taken. A statement written
    // after the condition in place of THEN is not analysed.
    WERK.KF = after;
    STMT31(false);
  }
}
