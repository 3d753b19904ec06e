// GO TO, ASSIGN, CONTINUE, RETURN, STOP and PAUSE: the label references of GO TO and ASSIGN,
// the names they name, and STOP's one message.
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/references-internal.hpp"
#include "statements/statements.hpp"

namespace {
constexpr std::string_view INVALID_STOP = " INVALID CHARACTERS FOLLOW THE STOP STATEMENT";

using handler::Assignment;
using stmt::at;

// The references of a label list of a computed or assigned GO TO, from its first label:
// each label ends at the next "," or ")", and a label is recorded where a digit begins it.
// Returns the position after the list's ")" and a "," that follows it.
int labelList(int from) {
  int p = from;
  while (p <= WERK.KB) {
    int end = p;
    while (end <= WERK.KB && STATE.CSTMT(end) != ',' && STATE.CSTMT(end) != ')')
      ++end;
    handler::referToLabel(p);
    if (end > WERK.KB)
      return end;
    if (STATE.CSTMT(end) == ')')
      return at(end + 1) == ',' ? end + 2 : end + 1;
    p = end + 1;
  }
  return p;
}

// The selector of a computed GO TO, CSTMT(from:KB): an expression, or a single name, which takes
// the type of the first entry of its name.
void selector(int from) {
  if (from > WERK.KB)
    return;
  bool expression = !isNameStart(STATE.CSTMT(from));
  for (int i = from; i <= WERK.KB && !expression; ++i) {
    char c = STATE.CSTMT(i);
    expression = c == '(' || c == '+' || c == '-' || c == '*' || c == '/';
  }
  if (expression)
    handler::scanPart(from, WERK.KB);
  else
    handler::recordTypedReference(from, WERK.KB);
}
} // namespace

// GO TO s | GO TO (s [, s]...) [,] i | GO TO i [[,] (s [, s]...)]
void STMT30() {
  if (!handler::begin("GOTO") || handler::assignment(Assignment::Anywhere, 4, false))
    return;
  handler::accept();
  const int first = WERK.KF + 4;
  const char c = at(first);
  if (isDigit(c)) {
    handler::referToLabel(first);
  } else if (c == '(') {
    selector(labelList(first + 1));
  } else if (isNameStart(c)) {
    // The variable runs to the "(" or "," of its list; without a list it is recorded alone.
    int end = first;
    while (end <= WERK.KB && STATE.CSTMT(end) != '(' && STATE.CSTMT(end) != ',')
      ++end;
    handler::recordReference(first, end - 1);
    if (at(end) == '(')
      labelList(end + 1);
    else if (at(end) == ',' && at(end + 1) == '(')
      labelList(end + 2);
  }
}

// ASSIGN s TO i. The label is an integer constant of the statement as well as a reference.
void STMT02() {
  if (!handler::begin("ASSIGN") || handler::assignment(Assignment::Anywhere, 6, false))
    return;
  handler::accept();
  const int first = WERK.KF + 6;
  if (!isDigit(at(first)))
    return; // without its label the target's place is unknown: nothing is recorded
  INSERT(handler::referToLabel(first).value);
  int t = stmt::find('T', first);
  if (t == 0)
    return;
  // The target begins after TO; each part of a record-field chain R.F is a name of its own.
  int part = t + 2;
  for (int i = part; i <= WERK.KB + 1; ++i) {
    if (i <= WERK.KB && STATE.CSTMT(i) != '.')
      continue;
    if (i > part) {
      stageName(part, i - 1);
      CHKNME(STATE.CSTMT.all());
    }
    part = i + 1;
  }
  blankWork();
}

// CONTINUE
void STMT12() { handler::contractOnly("CONTINUE", Assignment::AnyCharacter, false); }

// RETURN [i]: a variable alternate return is recorded, a number is not.
void STMT48() {
  if (!handler::begin("RETURN") || handler::assignment(Assignment::Anywhere, 6, false))
    return;
  handler::accept();
  const int first = WERK.KF + 6;
  if (isNameStart(at(first)))
    handler::recordReference(first, WERK.KB);
}

// STOP [n | 'text']: a literal has been recorded as a character constant, a number is not.
void STMT52() {
  if (!handler::begin("STOP") || handler::assignment(Assignment::Anywhere, 4, false))
    return;
  handler::accept();
  const int first = WERK.KF + 4;
  const char c = at(first);
  if (first <= WERK.KB && !isDigit(c) && c != SYMBOL.CSYMCF)
    isnMessage(INVALID_STOP);
}

// PAUSE [n | 'text']
void STMT42() { handler::contractOnly("PAUSE", Assignment::Anywhere, false); }
