// The statement-text readings and subscript recorders that the input-output analysers share.
#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "lists/input-output-internal.hpp"
#include "names/names.hpp"

namespace io {
using stmt::at;

int nameEnd(int first) {
  int last = first;
  while (last < WERK.KB && nameChar(at(last + 1)))
    ++last;
  return last;
}

bool keywordItem(int p) { return nameStart(at(p)) && at(nameEnd(p) + 1) == '='; }

int nextSeparator(int p) {
  while (p < WERK.KB && at(p) != ',' && at(p) != ')')
    ++p;
  return p;
}

void stageKnownName(int first, int last) {
  stageName(first, last);
  if (!LOGIC.LINCL)
    putI32(STATE.CWORK, NAMREC::JBITS, USAGE::UOWNSRC);
  int e = searchName(STATE.CWORK.view());
  if (e > 0) {
    Slice entry = TABLES.CNAME(e);
    STATE.CWORK.sub(NAMREC::CTYLEN).assign(entry.view(NAMREC::CTYLEN));
    putI32(STATE.CWORK, NAMREC::JBITS, getI32(entry, NAMREC::JBITS));
  }
}

void recordKnownName(int first, int last) {
  stageKnownName(first, last);
  int jcc = 0;
  VSETUP(first, last, jcc, false, false, STATE.CSTMT.all());
  blankWork();
}

void expressionPart(int first, int last) {
  if (first > last)
    return;
  int kb = WERK.KB;
  WERK.KB = last;
  blankWork();
  EXPR(first, last, false, STATE.CSTMT.all());
  WERK.KB = kb;
}

namespace {
// One parenthesised part from the "(" at open: names and integer constants; at its own depth the
// text after a ":" up to the closing ")" is an expression. Returns the position of that ")", or
// KB + 1 when none closes the part.
int part(int open) {
  int close = stmt::closing(open);
  int end = close > 0 ? close : WERK.KB + 1;
  int depth = 0;
  for (int p = open + 1; p < end;) {
    char c = at(p);
    if (nameStart(c)) {
      int last = nameEnd(p);
      if (last >= end)
        last = end - 1;
      recordKnownName(p, last);
      p = last + 1;
    } else if (isDigit(c)) {
      ScannedNumber n = scanNumber(STATE.CSTMT.all(), p, end - 1);
      if (n.integer)
        INSERT(n.value);
      int run = p;
      while (run + 1 < end && nameChar(at(run + 1)))
        ++run;
      p = (run > n.last ? run : n.last) + 1;
    } else if (c == ':' && depth == 0) {
      expressionPart(p + 1, end - 1);
      break;
    } else {
      if (c == '(')
        ++depth;
      else if (c == ')')
        --depth;
      ++p;
    }
  }
  return end;
}
} // namespace

int subscripts(int open) {
  int end = part(open);
  if (end <= WERK.KB && at(end + 1) == '(')
    end = part(end + 1);
  return end + 1 <= WERK.KB + 1 ? end + 1 : WERK.KB + 1;
}

} // namespace io
