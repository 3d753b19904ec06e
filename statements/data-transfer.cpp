// The data-transfer statements: READ and WRITE (their control lists and item lists analysed by
// PRDWR), PRINT and TYPE, ACCEPT, ENCODE and DECODE with their formats, buffers and item lists.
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
constexpr std::string_view BUFFER_NOT_NAME =
    " THIRD ARGUMENT OF ENCODE OR DECODE IS NOT A VARABLE NAME";
constexpr std::string_view INVALID_COMMAND =
    " INVALID INPUT-OUTPUT CONTROL COMMAND FOR ENCODE OR DECODE";

bool nameStart(char c) { return isUpper(c) || c == '_'; }
bool nameChar(char c) { return isUpper(c) || isDigit(c) || c == '_' || c == '$'; }

// The item list from first to last (KB narrowed to last for the walk).
void items(int first, int last) {
  if (first > last)
    return;
  int kb = WERK.KB;
  WERK.KB = last;
  WERK.J = first;
  PIOLST();
  WERK.KB = kb;
}

// A format given as a statement label at p: a label reference and, for PRINT, TYPE and ACCEPT,
// an integer constant as well.
void formatLabel(int p, int end, bool constant) {
  ScannedNumber n = scanNumber(STATE.CSTMT.all(), p, end);
  if (!n.integer)
    return;
  if (constant)
    INSERT(n.value);
  writeLabelReference(n.value);
}

// A keyword item for the item checker: its row and the kinds of value allowed.
struct Item {
  int id;
  bool l2, l4;
};
constexpr Item ERR{13, false, true};
constexpr Item IOSTAT{21, true, false};

// The item checker on the item at p.
void offer(const Item &item, int p) {
  offerItem(item.id, false, item.l2, false, item.l4, p);
  blankWork();
}

// A name CSTMT(first:last) of ENCODE and DECODE, recorded through VSETUP.
void encodeName(int first, int last) {
  stageName(first, last);
  if (!LOGIC.LINCL)
    putI32(STATE.CWORK, NAMREC::JBITS, USAGE::UOWNSRC);
  int jcc = 0;
  VSETUP(first, last, jcc, false, false, STATE.CSTMT.all());
  blankWork();
}
// The keyword items of ENCODE and DECODE after the buffer's delimiter at from, up to the control
// list's ")" at limit: ERR= and IOSTAT=, each taken once.
void controlItems(int from, int limit) {
  bool err = false, status = false, reported = false;
  while (from < limit) {
    int equal = 0;
    for (int q = from + 1; q < limit && equal == 0; ++q)
      if (at(q) == '=')
        equal = q;
    if (equal == 0)
      return; // no further item: the rest is passed over
    int start = 0;
    for (int q = equal - 1; q >= from && start == 0; --q)
      if (at(q) == ',' || at(q) == '(')
        start = q + 1;
    if (start == 0) {
      isnMessage(NO_CLOSING);
      return;
    }
    if (!reported && !stmt::textAt(start, "ERR") && !stmt::textAt(start, "IOSTAT")) {
      isnMessage(INVALID_COMMAND);
      reported = true;
    }
    bool taken = false;
    if (!err) {
      offer(ERR, start);
      taken = err = ARG.LA;
    }
    if (!taken && !status) {
      offer(IOSTAT, start);
      status = ARG.LA;
    }
    // The item ends at the "," or ")" outside parentheses that follows its value.
    int end = stmt::valueEnd(equal + 1);
    if (end >= limit || at(end) == ')')
      return;
    from = end;
  }
}
} // namespace

// READ (cilist) [iolist] | READ f [, iolist]; WRITE (cilist) [iolist]
void STMT45(bool LA) {
  std::string_view keyword = LA ? "WRITE" : "READ";
  if (!handler::begin(keyword))
    return;
  int length = static_cast<int>(keyword.size());
  if (handler::assignment(Assignment::DepthZero, length, false))
    return;
  handler::accept();
  WERK.J = WERK.KF + length;
  PRDWR(LA);
}

// PRINT f [, iolist]; TYPE f [, iolist]
void STMT43(bool LA) {
  std::string_view keyword = LA ? "TYPE" : "PRINT";
  if (!handler::begin(keyword))
    return;
  int length = static_cast<int>(keyword.size());
  if (handler::assignment(Assignment::DepthZero, length, false))
    return;
  handler::accept();
  int first = WERK.KF + length;
  int comma = stmt::find(',', first);
  int last = comma > 0 ? comma - 1 : WERK.KB;
  char c = at(first);
  if (nameStart(c)) {
    // A name with parentheses is recorded up to them; what they hold is an item list of its own.
    int paren = stmt::find('(', first);
    int end = paren > 0 && paren <= last ? paren - 1 : last;
    blankWork();
    int jcc = 0;
    VSETUP(first, end, jcc, false, false, STATE.CSTMT.all());
    blankWork();
    if (end < last)
      items(end + 1, last);
  } else if (isDigit(c)) {
    formatLabel(first, last, true);
  }
  if (comma > 0) {
    WERK.J = comma + 1;
    PIOLST();
  }
}

// ACCEPT f [, iolist]
void STMT01() {
  if (!handler::begin("ACCEPT"))
    return;
  if (handler::assignment(Assignment::DepthZero, 6, false))
    return;
  handler::accept();
  int p = WERK.KF + 6;
  int list = p;
  char c = at(p);
  if (c == '*' || c == SYMBOL.CSYMCF) {
    list = p + 2;
  } else if (nameStart(c)) {
    // The parts of a record-field reference are names of their own.
    int part = p;
    for (;;) {
      int d = part + 1;
      while (d <= WERK.KB && nameChar(at(d)))
        ++d;
      if (d > WERK.KB) {
        list = part == p ? part : part - 1;
        break;
      }
      stageName(part, d - 1);
      WERK.NA = d;
      CHKNME(STATE.CSTMT.all());
      blankWork();
      if (at(d) != SYMBOL.CDOT) {
        list = d;
        break;
      }
      part = d + 1;
    }
  } else if (isDigit(c)) {
    int d = 0;
    for (int q = p + 1; q <= p + 5 && d == 0; ++q)
      if (!nameChar(at(q)))
        d = q;
    if (d > 0) {
      formatLabel(p, d - 1, true);
      list = d + 1;
    }
  }
  if (list <= WERK.KB && at(list) != BLANK) {
    WERK.J = list;
    PIOLST();
  }
}

// ENCODE (c, f, b [, ERR=s] [, IOSTAT=i]) [iolist]; DECODE likewise. The control list ends at
// the ")" that closes the "(" after the keyword; the item list follows it.
void STMT14() {
  std::string_view keyword = stmt::textAt(WERK.KF, "DECODE") ? "DECODE" : "ENCODE";
  if (!handler::begin(keyword))
    return;
  if (handler::assignment(Assignment::DepthZero, 6, false))
    return;
  handler::accept();
  int open = WERK.KF + 6;
  if (at(open) != '(') {
    isnMessage(NO_CLOSING);
    return;
  }
  int close = stmt::closing(open);
  int limit = close > 0 ? close : WERK.KB + 1;
  // The count and the format: each ends at its "," or ".".
  int p = open + 1;
  for (int argument = 1; argument <= 2; ++argument) {
    int d = p;
    while (d < limit && at(d) != ',' && at(d) != SYMBOL.CDOT)
      ++d;
    if (d >= limit)
      return; // the statement ends before the argument's delimiter
    char c = at(p);
    if (isDigit(c)) {
      ScannedNumber n = scanNumber(STATE.CSTMT.all(), p, d - 1);
      if (n.integer && argument == 1)
        INSERT(n.value);
      else if (n.integer)
        writeLabelReference(n.value);
    } else if (nameStart(c)) {
      encodeName(p, d - 1);
    }
    p = d + 1;
  }
  // The buffer: a name, each part of a record-field reference a name of its own, up to its ",",
  // "(" or ")".
  int d = p;
  if (nameStart(at(p))) {
    for (;;) {
      while (d < limit && at(d) != ',' && at(d) != '(' && at(d) != ')' && at(d) != SYMBOL.CDOT)
        ++d;
      if (d >= limit && close == 0)
        return;
      encodeName(p, d - 1);
      if (at(d) != SYMBOL.CDOT)
        break;
      p = ++d;
    }
  } else {
    isnMessage(BUFFER_NOT_NAME);
    while (d < limit && at(d) != ',' && at(d) != '(' && at(d) != ')')
      ++d;
    if (d >= limit && close == 0)
      return;
  }
  // A subscripted buffer: its subscript is an item list of its own, and the buffer ends after it.
  if (at(d) == '(' && d < limit) {
    int sub = stmt::closing(d);
    int last = sub > 0 && sub < limit ? sub : limit - 1;
    items(d, last);
    d = last + 1;
  }
  if (d < limit && at(d) != ')')
    controlItems(d, limit);
  if (close > 0 && close < WERK.KB) {
    WERK.J = close + 1;
    PIOLST();
  }
}
