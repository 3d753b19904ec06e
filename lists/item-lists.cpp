// PIOLST, the item list of an input-output statement and the variable list of a DATA implied DO:
// every name as a reference, every integer constant of a subscript, bound or step, and every item
// that is an arithmetic expression through the expression scanner. The parentheses, "=" and
// commas of implied DO loops only separate items.
#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "lists/input-output-internal.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"

namespace {
using stmt::at;

bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
bool separates(char c) { return c == '(' || c == ')' || c == ',' || c == ':' || c == '='; }

bool holdsOperator(int first, int last) {
  for (int p = first; p <= last; ++p)
    if (isOperator(at(p)))
      return true;
  return false;
}

// A name followed by "(" that is a function, not an array: an intrinsic or a FUNCTION of the
// pre-pass without a dimension entry.
bool functionReference(int first, int last) {
  if (at(last + 1) != '(')
    return false;
  Chars<NAMREC::LENGTH> key{" "};
  key.sub(NAMREC::NAME).assign(STATE.CSTMT.view(first, last));
  if (searchDimension(key.view()) > 0)
    return false;
  if (intrinsicPosition(key.view()) > 0)
    return true;
  int s = searchSubprogram(key.view());
  return s > 0 && (getI32(TABLES.CSUBTB(s), NAMREC::JBITS) & USAGE::UFUNC) != 0;
}

// A name reference: typed from its entry, or by its initial when the entry has no type.
void reference(int first, int last) {
  stageName(first, last);
  Slice w = STATE.CWORK.all();
  int e = searchName(w.view());
  if (e > 0 && TABLES.CNAME(e)(NAMREC::CTYLEN.first) != BLANK)
    w.sub(NAMREC::CTYLEN).assign(TABLES.CNAME(e).view(NAMREC::CTYLEN));
  else
    SETTL(w);
  int jcc = 0;
  VSETUP(first, last, jcc, false, false, STATE.CSTMT.all());
  w.sub(NAMREC::CTYLEN).blank();
  blankWork();
}
} // namespace

// The list from WERK.J (its first item, or the separator before it) to WERK.KB; WERK.J and
// WERK.KB are left as they were.
void PIOLST() {
  const int last = WERK.KB;
  int p = WERK.J;
  int s = p; // the start of the current item
  while (p <= last) {
    char c = at(p);
    if (separates(c)) {
      s = ++p;
    } else if (c == BLANK || c == SYMBOL.CSYMCF) {
      ++p;
    } else if (isDigit(c) && p == s && holdsOperator(s, stmt::valueEnd(s) - 1)) {
      int end = stmt::valueEnd(s);
      io::expressionPart(s, end - 1);
      p = end;
    } else if (isDigit(c)) {
      // A subscript, a bound or a step, a repeat count; the scan goes on behind its run of
      // characters or behind what NUMBER read, whichever is further (1.5 is one constant).
      ScannedNumber n = scanNumber(STATE.CSTMT.all(), p, last);
      if (n.integer)
        INSERT(n.value);
      int run = p;
      while (run < last && io::nameChar(at(run + 1)))
        ++run;
      p = (run > n.last ? run : n.last) + 1;
    } else if (io::nameStart(c)) {
      int end = io::nameEnd(p);
      if (end > last)
        end = last;
      if (isOperator(at(end + 1)) && end < last) {
        int item = stmt::valueEnd(s);
        io::expressionPart(s, item - 1);
        p = item;
      } else if (functionReference(p, end)) {
        int close = stmt::closing(end + 1);
        if (close == 0 || close > last)
          close = last;
        io::expressionPart(p, close);
        p = close + 1;
      } else {
        reference(p, end);
        if (end + 1 <= last && separates(at(end + 1)))
          s = end + 2;
        p = end + 2;
      }
    } else {
      ++p; // a sign, a point, a marker between items
    }
  }
}
