// CLOSE and the positioning statements BACKSPACE, ENDFILE and REWIND: the unit each names, the
// statement label of its ERR= item and the names and constants of its other items. The four walk
// their parenthesised lists each in its own way.
#include <algorithm>

#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

namespace {
using handler::Assignment;
using stmt::at;

constexpr std::string_view NO_CLOSING = " NO CLOSING COMMA OR RIGHT OR LEFT PARENTHESIS ";
constexpr std::string_view CLOSE_PARAMETER = " INPUT-OUTPUT CONTROL LIST PARAMETER ERROR";
constexpr std::string_view BACKSPACE_NO_RIGHT =
    " BACKSPACE CONTROL ARGUMENTS LACK A RIGHT PARENTHESIS";
constexpr std::string_view BACKSPACE_NO_LEFT =
    " BACKSPACE CONTROL ARGUMENTS LACK A LEFT PARENTHESIS";
constexpr std::string_view BACKSPACE_ERR_NAME =
    " BACKSPACE CONTROL ARGUMENT ERR IS A VARIABLE NAME";
constexpr std::string_view ENDFILE_DUPLICATE_ERR = " DUPLICATE ERR ARGUMENT IN ENDFILE";
constexpr std::string_view ENDFILE_DUPLICATE_IOSTAT = " DUPLICATE IOSTAT ARGUMENT IN ENDFILE";

bool nameStart(char c) { return isUpper(c) || c == '_'; }
bool nameChar(char c) { return isUpper(c) || isDigit(c) || c == '_' || c == '$'; }
bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// A keyword item for the item checker: its row and the kinds of value allowed.
struct Item {
  int id;
  bool l1, l2, l3, l4;
};
constexpr Item DISPOSE{11, true, true, false, false};
constexpr Item ERR{13, false, false, false, true};
constexpr Item IOSTAT{21, false, true, false, false};
constexpr Item STATUS{41, true, true, false, false};
// CLOSE tries its keywords in this order.
constexpr Item CLOSE_ITEMS[] = {DISPOSE, ERR, IOSTAT, STATUS};

// The item checker on the item at p; true when it recognised the keyword.
bool offer(const Item &item, int p) {
  bool known = offerItem(item.id, item.l1, item.l2, item.l3, item.l4, p);
  blankWork();
  return known;
}

// The unit specifier at p (a "(" before it and "UNIT=" are passed over).
void unitAt(int p) {
  WERK.J = p;
  CUNIT();
  blankWork();
}

// The first position of the item that holds the "=" at equal: after the last "," or "(" before
// it, no further back than the list's "(" at open; 0 when there is none.
int itemStart(int open, int equal) {
  for (int q = equal - 1; q >= open; --q)
    if (at(q) == ',' || at(q) == '(')
      return q + 1;
  return 0;
}

// A name CSTMT(first:last) recorded through the name recorder with the current ISN and no usage
// bit.
void plainName(int first, int last) {
  stageName(first, last);
  CHKNME(STATE.CSTMT.all());
  blankWork();
}

// BACKSPACE's IOSTAT= value at v: the name and, inside its parentheses, each subscript (an integer
// constant or a name).
void backspaceStatus(int v) {
  int last = v;
  while (last < WERK.KB && at(last + 1) != ',' && at(last + 1) != '(' && at(last + 1) != ')')
    ++last;
  if (nameStart(at(v)))
    plainName(v, last);
  if (at(last + 1) != '(')
    return;
  int close = stmt::closing(last + 1);
  int end = close > 0 ? close : WERK.KB + 1;
  for (int p = last + 2; p < end;) {
    char c = at(p);
    if (isDigit(c)) {
      ScannedNumber n = scanNumber(STATE.CSTMT.all(), p, end - 1);
      if (n.integer)
        INSERT(n.value);
      p = std::max(n.last, p) + 1;
    } else if (nameStart(c)) {
      int q = p;
      while (q + 1 < end && nameChar(at(q + 1)))
        ++q;
      plainName(p, q);
      p = q + 1;
    } else {
      ++p;
    }
  }
}
} // namespace

// CLOSE (cllist): an "=" at depth 0 makes an assignment; an operator or ":" anywhere makes the
// text after the keyword an expression.
void STMT09() {
  if (!handler::begin("CLOSE"))
    return;
  int open = WERK.KF + 5;
  int depth = 0;
  for (int p = open; p <= WERK.KB; ++p) {
    char c = at(p);
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (c == '=' && depth == 0) {
      handler::scanAssignment(false);
      return;
    }
    if (isOperator(c) || c == ':') {
      // The keyword is no name of the expression: CLOSE (IU+1) records IU and 1.
      handler::accept();
      EXPR(open, WERK.KB, false, STATE.CSTMT.all());
      return;
    }
  }
  handler::accept();
  if (at(open) != '(') {
    isnMessage(NO_CLOSING);
    return;
  }
  int end = open + 1;
  while (end <= WERK.KB && at(end) != ',' && at(end) != ')' && at(end) != '=')
    ++end;
  int from = open;
  if (at(end) != '=') {
    unitAt(open);
    from = end;
  }
  for (;;) {
    int equal = stmt::find('=', from);
    if (equal == 0)
      return;
    int start = itemStart(open, equal);
    if (start == 0) {
      isnMessage(NO_CLOSING);
      return;
    }
    int next = equal + 1;
    if (stmt::textAt(start, "UNIT=")) {
      unitAt(start);
      next = std::max(WERK.J, next);
    } else {
      bool known = false;
      for (const Item &item : CLOSE_ITEMS) {
        known = offer(item, start);
        if (known)
          break;
      }
      if (known)
        next = std::max({WERK.J, WERK.JB, next});
      else
        isnMessage(CLOSE_PARAMETER);
    }
    from = next;
  }
}

// BACKSPACE u | BACKSPACE (alist): with an "=" the list needs both parentheses, and without
// either the statement is an assignment.
void STMT04() {
  if (!handler::begin("BACKSPACE"))
    return;
  handler::accept();
  int first = WERK.KF + 9;
  bool left = at(first) == '(', right = at(WERK.KB) == ')' && WERK.KB >= first;
  if (stmt::find('=', first) > 0) {
    if (left && !right) {
      isnMessage(BACKSPACE_NO_RIGHT);
      return;
    }
    if (right && !left) {
      isnMessage(BACKSPACE_NO_LEFT);
      return;
    }
    if (!left) {
      handler::scanAssignment(false);
      return;
    }
  } else if (!left) {
    if (isDigit(at(first)) || nameStart(at(first)))
      unitAt(first);
    return;
  }
  // The control list: the unit first, then the items after each ",".
  int end = first + 1;
  while (end <= WERK.KB && at(end) != ',' && at(end) != ')')
    ++end;
  unitAt(first);
  if (at(end) != ',')
    return;
  for (int p = end; p <= WERK.KB; ++p) {
    if (at(p) != ',')
      continue;
    if (stmt::textAt(p, ",IOSTAT=")) {
      backspaceStatus(p + 8);
    } else if (stmt::textAt(p, ",ERR=")) {
      int v = p + 5;
      int last = v;
      while (last <= WERK.KB && at(last) != ',' && at(last) != ')')
        ++last;
      for (int q = v; q < last; ++q)
        if (nameStart(at(q)) || at(q) == '$') {
          isnMessage(BACKSPACE_ERR_NAME);
          return;
        }
      if (isDigit(at(v))) {
        ScannedNumber n = scanNumber(STATE.CSTMT.all(), v, last - 1);
        if (n.integer)
          writeLabelReference(n.value);
      }
    }
  }
}

// ENDFILE u | ENDFILE (alist): the unit, then ERR= and IOSTAT= items, each reported when given
// twice.
void STMT23() {
  if (!handler::begin("ENDFILE"))
    return;
  if (handler::assignment(Assignment::DepthZero, 7, false))
    return;
  handler::accept();
  int first = WERK.KF + 7;
  unitAt(first);
  if (at(first) != '(')
    return;
  bool err = false, status = false;
  for (int p = WERK.J; p <= WERK.KB; ++p) {
    if (at(p) != ',')
      continue;
    int item = p + 1;
    bool taken = false;
    if (stmt::textAt(item, "ERR")) {
      if (err)
        isnMessage(ENDFILE_DUPLICATE_ERR);
      err = true;
      taken = offer(ERR, item);
    } else if (stmt::textAt(item, "IOSTAT")) {
      if (status)
        isnMessage(ENDFILE_DUPLICATE_IOSTAT);
      status = true;
      taken = offer(IOSTAT, item);
    }
    // The scan goes on at the end of the value the checker took.
    if (taken && ARG.LA)
      p = std::max(p, WERK.JB - 1);
  }
}

// REWIND u | REWIND (alist): a parenthesised list is analysed as a READ statement's control
// list.
void STMT49() {
  if (!handler::begin("REWIND"))
    return;
  if (handler::assignment(Assignment::DepthZero, 6, false))
    return;
  handler::accept();
  WERK.J = WERK.KF + 6;
  if (at(WERK.J) == '(')
    PRDWR(false);
  else
    unitAt(WERK.J);
}
