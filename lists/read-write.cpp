// PRDWR, everything of a READ or WRITE statement after the keyword (and of a REWIND statement
// whose specifiers stand in parentheses): the control list with the unit, the format and the
// keyword items, or the format of the short form, and then the item list.
#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/input-output-internal.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"

namespace {
using stmt::at;

constexpr std::string_view NO_CLOSING = " NO CLOSING COMMA OR RIGHT OR LEFT PARENTHESIS ";
constexpr std::string_view END_IN_WRITE = " END PARAMETER ILLEGAL IN A WRITE STATEMENT";
constexpr std::string_view INVALID = " A PARAMETER IN A CONTROL LIST IS INVALID: ";
// The invalid item's text is cut so that its message line keeps to its record.
constexpr int INVALID_TEXT = 67;

// The keyword items of the control list and what the item checker is told of each.
struct Keyword {
  std::string_view text;
  int id; // the item checker's row; 0 for UNIT=, which the unit analyser takes
  bool l1, l2, l3, l4;
};
constexpr Keyword KEYWORDS[] = {
    {"END=", 12, false, false, false, true}, {"ERR=", 13, false, false, false, true},
    {"FMT=", 17, false, true, false, true},  {"IOSTAT=", 21, false, true, false, false},
    {"KEY=", 22, false, true, true, false},  {"NML=", 28, false, true, true, false},
    {"REC=", 34, false, true, true, false},  {"UNIT=", 0, false, false, false, false},
};

const Keyword *keywordAt(int p) {
  for (const Keyword &k : KEYWORDS)
    if (stmt::textAt(p, k.text))
      return &k;
  return nullptr;
}

// A statement label at p: a label reference, never inside a subscript.
void label(int p, int end) {
  ScannedNumber n = scanNumber(STATE.CSTMT.all(), p, end);
  if (n.integer)
    writeLabelReference(n.value);
}

// A format or namelist name at first, with the subscripts of a format array element.
void formatName(int first, int end) {
  int last = io::nameEnd(first);
  if (last >= end)
    last = end - 1;
  io::recordKnownName(first, last);
  if (at(last + 1) == '(' && last + 1 < end)
    io::subscripts(last + 1);
}

// A positional item after the unit: a label, "*", a literal, or a format or namelist name.
void positional(int p, int end) {
  char c = at(p);
  if (isDigit(c))
    label(p, end - 1);
  else if (io::nameStart(c))
    formatName(p, end);
}

// The keyword item from p to end (its "," or ")").
void keywordItem(int p, int end, bool write) {
  const Keyword *k = keywordAt(p);
  if (!k) {
    int equal = p;
    while (equal < end && at(equal) != '=')
      ++equal;
    int n = equal - p + 1;
    isnMessage(INVALID, STATE.CSTMT.view(p, p + (n < INVALID_TEXT ? n : INVALID_TEXT) - 1));
    return;
  }
  if (k->id == 12 && write)
    isnMessage(END_IN_WRITE);
  if (k->id == 0) {
    WERK.J = p;
    CUNIT();
  } else if (!(k->id == 17 && at(p + 4) == SYMBOL.CSYMCF)) {
    offerItem(k->id, k->l1, k->l2, k->l3, k->l4, p);
  }
}

// Whether the item from p to end holds an "=" outside parentheses.
bool holdsEqual(int p, int end) {
  int depth = 0;
  for (int q = p; q < end; ++q) {
    char c = at(q);
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (c == '=' && depth == 0)
      return true;
  }
  return false;
}

// The control list between the "(" at open and its ")" at close.
void controlList(int open, int close, bool write) {
  int kb = WERK.KB;
  int p = open + 1;
  for (int k = 1; p < close; ++k) {
    int end = stmt::valueEnd(p);
    if (end > close)
      end = close;
    char c = at(p);
    if (k == 1 && c == '*') {
      if (p + 1 == end) {
        WERK.J = p;
        CUNIT();
      } else {
        isnMessage(NO_CLOSING);
      }
    } else if (keywordAt(p) || (k > 1 && holdsEqual(p, end))) {
      keywordItem(p, end, write);
    } else if (k == 1) {
      if (isDigit(c) || io::nameStart(c)) {
        WERK.J = p;
        WERK.KB = close - 1;
        CUNIT();
        WERK.KB = kb;
      } else if (end == close && at(end) == ')' && close > p &&
                 std::string_view("=(),").find_first_of(STATE.CSTMT.view(p, close - 1)) ==
                     std::string_view::npos) {
        // A first item of no known form with no delimiter up to the list's end.
        if (!LOGIC.LINCL)
          isnMessage(NO_CLOSING);
      }
    } else {
      positional(p, end);
    }
    p = end + 1;
  }
  WERK.KB = kb;
}

void itemList(int p) {
  if (p > WERK.KB)
    return;
  if (at(p) == ',')
    ++p;
  char c = at(p);
  if (c == '(' || io::nameStart(c) || isDigit(c) || c == SYMBOL.CSYMCF || c == '+' || c == '-' ||
      c == SYMBOL.CSYMCD) {
    WERK.J = p;
    PIOLST();
  }
}
} // namespace

// The rest of a READ (false) or WRITE (true) statement from WERK.J, the position after the
// keyword.
void PRDWR(bool L11) {
  int p = WERK.J;
  char c = at(p);
  if (c == '(') {
    int close = stmt::closing(p);
    if (close == 0) {
      isnMessage(NO_CLOSING);
      return;
    }
    controlList(p, close, L11);
    itemList(close + 1);
    return;
  }
  // The short form: READ f [, list]
  if (c == '*' || c == SYMBOL.CSYMCF) {
    int comma = stmt::find(',', p);
    itemList(comma > 0 ? comma + 1 : p);
  } else if (io::nameStart(c)) {
    int last = io::nameEnd(p);
    io::recordKnownName(p, last);
    itemList(last + 2);
  } else if (isDigit(c)) {
    int comma = stmt::find(',', p);
    label(p, comma > 0 ? comma - 1 : WERK.KB);
    itemList(comma > 0 ? comma + 1 : WERK.KB + 1);
  } else if (!LOGIC.LINCL) {
    isnMessage(NO_CLOSING);
  }
}
