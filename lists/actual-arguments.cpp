// The use mode of the argument-list analysis: the actual arguments of a CALL statement or a
// function reference, each with its substring ranges and subscripts checked and recorded and
// classified as a name, an expression, a number, a label or a literal, and the call record of
// "CALL.XXX" that the activation writes.
#include <algorithm>
#include <cstring>

#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "lists/argument-lists-internal.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp" // and names/ calls ARGLST back: lists/lists.hpp
#include "platform/platform.hpp"

using namespace arglst;

namespace {
using namespace USAGE;

constexpr std::string_view RANGE_NOT_INTEGER = "; CHARACTER RANGE VALUE MUST BE AN INTEGER";
constexpr std::string_view RANGE_NOT_ARITHMETIC = "; CHARACTER RANGE VALUE MUST BE ARITHMETIC";
constexpr std::string_view SUBSCRIPT_NOT_INTEGER = ": A SUBSCRIPT MUST BE AN INTEGER";
constexpr std::string_view NOT_DIMENSIONED = " VARIABLE IS NOT DIMENSIONED: ";
constexpr std::string_view DIMENSION_MISMATCH =
    " CALL ARGUMENT SUBSCRIPT DOES NOT MATCH ITS DIMENSION: ";
constexpr std::string_view NOT_DEFINED = " CALL ARGUMENT VARIABLE IS NOT DEFINED: ";

// Names exempt from the dimension checks of subscripted arguments: the message-parameter macros
// of a windowing interface, written like function references. In ascending order.
constexpr std::string_view MACROS[] = {
    "CHAR1FROMMP",      "CHAR2FROMMP",  "CHAR3FROMMP",  "CHAR4FROMMP",  "DDES_PABDATA",
    "DDES_PSZITEMNAME", "HWNDFROMMP",   "LONGFROMMP",   "LONGFROMMR",   "MPFROM2SHORT",
    "MPFROMCHAR",       "MPFROMHWND",   "MPFROMLONG",   "MPFROMMP",     "MPFROMSHORT",
    "MPFROMSJ2CH",      "PDDEITOSEL",   "PDDESTOSEL",   "PVOIDFROMMP",  "PVOIDFROMMR",
    "SELTOPDDES",       "SHORT1FROMMP", "SHORT1FROMMR", "SHORT2FROMMP", "SHORT2FROMMR"};

bool isMacro(std::string_view name) {
  std::size_t end = name.find_last_not_of(BLANK);
  std::string_view n = end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
  return std::binary_search(std::begin(MACROS), std::end(MACROS), n);
}

// A name of at most 32 characters, blank-padded, as the table searches take it.
struct Name32 {
  Chars<32> text{Chars<32>::Unset{}}; // written whole below
  int length = 0;
  Name32(Slice t, int first, int last) {
    length = last - first + 1;
    if (length < 0)
      length = 0;
    if (length > 32)
      length = 32;
    putPadded(text, length > 0 ? t.view(first, first + length - 1) : std::string_view());
  }
  std::string_view view() const { return text.view(); }
};

// The first position of c in the argument text from position from on, 0 when there is none.
int nextOf(const Activation &a, char c, int from) {
  if (from > a.textLength)
    return 0;
  const char *p = a.text.data();
  const void *hit = std::memchr(p + from - 1, c, static_cast<std::size_t>(a.textLength - from + 1));
  return hit ? static_cast<int>(static_cast<const char *>(hit) - p) + 1 : 0;
}

// Removes the blanks the analysis left in the argument text; its length shrinks accordingly.
void squeeze(Activation &a) {
  char *text = a.text.data(); // textLength <= ARGUMENT_TEXT characters
  int n = 0;
  for (int k = 0; k < a.textLength; ++k)
    if (text[k] != BLANK)
      text[n++] = text[k];
  for (int k = n; k < a.textLength; ++k)
    text[k] = BLANK;
  a.textLength = n;
}

// Argument entry i of the call record.
void putActual(Activation &a, int i, std::string_view name, std::string_view type,
               std::int32_t bits, std::int32_t length) {
  putEntry(a.record.sub(CUSEREC::argument(i)), name, type, bits, length);
}

// One bound of a substring range, a.text(from:to). The value of an integer constant, else 0.
std::int32_t rangeBound(Activation &a, int i, int from, int to) {
  Slice t = a.text.all();
  bool arithmetic = false, concatenation = false, marker = false;
  for (int p = from; p <= to; ++p) {
    char c = t(p);
    if (c == SYMBOL.CSYMCD || c == SYMBOL.CSYMCF) {
      marker = true;
      break;
    }
    if (c == '/' && (t.peek(p + 1) == '/' || t.peek(p - 1) == '/'))
      concatenation = true;
    else if (isOperator(c))
      arithmetic = true;
  }
  if (marker) {
    argumentMessage(i, RANGE_NOT_INTEGER);
    return 0;
  }
  if (arithmetic) {
    EXPRA(from, to, false, t);
    return 0;
  }
  if (concatenation) {
    argumentMessage(i, RANGE_NOT_ARITHMETIC);
    return 0;
  }
  char head = t(from);
  if (isLetter(head) || head == '_') {
    // A name, or the name in front of the parenthesis of a reference such as L(2).
    int last = to;
    if (t(to) == ')') {
      int open = 0, close = 0;
      for (int p = from; p <= to; ++p) {
        if (t(p) == '(')
          open = p;
        else if (t(p) == ')' && close == 0 && open == 0)
          close = p;
      }
      last = open > 0 ? open - 1 : close - 1;
    }
    if (last < from)
      return 0;
    Name32 name(t, from, last);
    blankWork();
    STATE.CWORK.sub(NAMREC::NAME).assign(name.view());
    SETTL(STATE.CWORK.all());
    putI32(STATE.CWORK, NAMREC::JBITS, UOWNSRC);
    int length = 0;
    VSETUP(from, last, length, false, false, t);
    return 0;
  }
  if (isDigit(head)) {
    ScannedNumber bound = scanNumber(t, from, to);
    if (bound.integer)
      return bound.value;
    argumentMessage(i, RANGE_NOT_INTEGER);
  }
  return 0;
}

// Every substring range "(lower:upper)" of the argument is checked and removed.
void substringRanges(Activation &a, int i) {
  Slice t = a.text.all();
  bool removed = false;
  // The colons are found from the bytes of the text: most arguments hold none.
  for (int colon = 0; (colon = nextOf(a, ':', colon + 1)) > 0;) {
    // The "(" that opens the range and the ")" that closes it; both walks stay inside the text.
    int open = 0, close = 0;
    for (int p = colon - 1, depth = 0; p >= 1 && open == 0; --p) {
      if (t(p) == ')')
        --depth;
      else if (t(p) == '(' && ++depth == 1)
        open = p;
    }
    for (int p = colon + 1, depth = 0; p <= a.textLength && close == 0; ++p) {
      if (t(p) == '(')
        ++depth;
      else if (t(p) == ')' && --depth == -1)
        close = p;
    }
    if (open == 0 || close == 0)
      continue; // not a substring range
    a.lower = open < colon - 1 ? rangeBound(a, i, open + 1, colon - 1) : 0;
    a.upper = close > colon + 1 ? rangeBound(a, i, colon + 1, close - 1) : 0;
    t.sub(open, close).blank();
    removed = true;
  }
  if (removed)
    squeeze(a);
}

// A name inside a subscript: typed from the subprogram-name table (a function's type), the
// intrinsic-function table or the name table, and recorded.
void subscriptName(Activation &a, int first, int last) {
  Slice t = a.text.all();
  Name32 name(t, first, last);
  blankWork();
  STATE.CWORK.sub(NAMREC::NAME).assign(name.view());
  Slice type = STATE.CWORK.sub(NAMREC::CTYLEN);
  int sub = searchSubprogram(name.view());
  int k = intrinsicPosition(name.view());
  int e = searchName(name.view());
  if (sub > 0 && (getI32(TABLES.CSUBTB(sub), NAMREC::JBITS) & UFUNC)) {
    type.assign(TABLES.CSUBTB(sub).view(NAMREC::CTYLEN));
  } else if (k > 0) {
    intrinsicType(k, type);
    if (e > 0)
      TABLES.CNAME(e).sub(NAMREC::CTYLEN).assign(type.view());
  } else if (e > 0) {
    type.assign(TABLES.CNAME(e).view(NAMREC::CTYLEN));
  }
  int length = 0;
  VSETUP(first, last, length, false, false, t);
}

// One subscript, a.text(from:to).
void subscript(Activation &a, int i, int from, int to) {
  if (from > to)
    return;
  Slice t = a.text.all();
  bool op = false, concatenation = false;
  for (int p = from; p <= to; ++p) {
    if (isOperator(t(p)))
      op = true;
    if (t(p) == '/' && t.peek(p + 1) == '/' && p + 1 <= to)
      concatenation = true;
  }
  if (op) {
    if (concatenation)
      argumentMessage(i, SUBSCRIPT_NOT_INTEGER);
    EXPRA(from, to, false, t);
    return;
  }
  char head = t(from);
  if (isDigit(head)) {
    ScannedNumber index = scanNumber(t, from, to);
    if (index.integer)
      INSERT(index.value);
    else
      argumentMessage(i, RANGE_NOT_INTEGER);
    return;
  }
  if (!isLetter(head) && head != '_')
    return;
  // Names, and the integer constants behind an inner "(" or ",".
  int p = from;
  while (p <= to) {
    char c = t(p);
    if (isLetter(c) || c == '_') {
      int q = p;
      while (q + 1 <= to &&
             (isLetter(t(q + 1)) || isDigit(t(q + 1)) || t(q + 1) == '_' || t(q + 1) == '$'))
        ++q;
      subscriptName(a, p, q);
      p = q + 1;
    } else if (isDigit(c) && (t(p - 1) == '(' || t(p - 1) == ',')) {
      ScannedNumber inner = scanNumber(t, p, to);
      if (inner.integer)
        INSERT(inner.value);
      p = inner.last >= p ? inner.last + 1 : p + 1;
    } else {
      ++p;
    }
  }
}

// The subscript list a.text(open:close) of the name a.text(first:last).
void subscriptList(Activation &a, int i, int first, int last, int open, int close) {
  Slice t = a.text.all();
  Name32 name(t, first, last);
  // One look at the list: its markers, its commas at its own depth, and commas deeper in.
  bool marker = false, deeper = false;
  int commas = 0;
  for (int p = open + 1, depth = 1; p < close; ++p) {
    char c = t(p);
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (c == ',' && depth == 1)
      ++commas;
    else if (c == ',')
      deeper = true;
    else if (c == SYMBOL.CSYMCD || c == SYMBOL.CSYMCF)
      marker = true;
  }
  if (marker && t(1) != '%') {
    argumentMessage(i, SUBSCRIPT_NOT_INTEGER);
    return;
  }
  // Whether the name is exempt from the dimension checks; asked only where a check fails, the
  // searches it takes having no effect.
  auto exempt = [&] {
    if (t(first) == '%' || intrinsicPosition(name.view()) > 0)
      return true;
    int e = searchName(name.view());
    return (e > 0 && (getI32(TABLES.CNAME(e), NAMREC::JBITS) & UFUNC)) || isMacro(name.view());
  };
  int d = searchDimension(name.view());
  if (d <= 0) {
    if (!exempt())
      isnMessage(NOT_DIMENSIONED, name.view());
  } else {
    std::int32_t dimensions = getI32(TABLES.CDIM(d), DIMREC::NDIM);
    if (commas + 1 != dimensions && !deeper && !exempt())
      isnMessage(DIMENSION_MISMATCH, name.view());
  }
  int from = open + 1;
  for (int p = open + 1, depth = 1; p <= close; ++p) {
    if (t(p) == '(')
      ++depth;
    else if (t(p) == ')')
      --depth;
    if ((t(p) == ',' && depth == 1) || p == close) {
      subscript(a, i, from, p - 1);
      from = p + 1;
    }
  }
}

// The subscripts of an argument that ends with ")" are checked and removed, so that
// only the name remains of a subscripted argument.
void subscripts(Activation &a, int i) {
  Slice t = a.text.all();
  if (a.textLength == 0 || t(a.textLength) != ')')
    return;
  const char *text = a.text.data(); // textLength <= ARGUMENT_TEXT characters
  auto endsName = [](char c) { return isOperator(c) || c == '(' || c == ')'; };
  bool removed = false;
  int p = 1;
  while (p <= a.textLength) {
    char c = t(p);
    if (!isLetter(c) && c != '_' && c != '%') {
      ++p;
      continue;
    }
    int q = p + 1;
    while (q <= a.textLength && !endsName(text[q - 1]))
      ++q;
    if (q > a.textLength || t(q) != '(') {
      p = q;
      continue;
    }
    int close = 0;
    for (int r = q, depth = 0; r <= a.textLength && close == 0; ++r) {
      if (t(r) == '(')
        ++depth;
      else if (t(r) == ')' && --depth == 0)
        close = r;
    }
    if (close == 0)
      break; // the list does not close inside the argument
    subscriptList(a, i, p, q - 1, q, close);
    t.sub(q, close).blank();
    removed = true;
    p = close + 1;
  }
  if (removed)
    squeeze(a);
}

// The argument is the name a.text(from:): its name-table entry, or a new occurrence.
void argumentName(Activation &a, int i, int from) {
  Slice t = a.text.all();
  Name32 name(t, from, a.textLength);
  Chars<52> &w = STATE.CWORK;
  int pos = searchName(name.view());
  if (pos > 0) {
    Slice e = TABLES.CNAME(pos);
    bool pseudoName = name.text.view(1, 3) == "C##";
    std::int32_t bits = getI32(e, NAMREC::JBITS) | UARGMT;
    // A literal pseudo-name stands for no name of the source: it is not marked as seen there.
    if (!LOGIC.LINCL && !pseudoName)
      bits |= UOWNSRC;
    if (!LOGIC.LINCL)
      putI32(e, NAMREC::IWORK, biased(KOUNT.ISN));
    putI32(e, NAMREC::JBITS, bits);
    w.assign(e.view());
    putI32(w, NAMREC::IWORK, biased(KOUNT.ISN));
    putI32(w, NAMREC::JBITS, getI32(w, NAMREC::JBITS) | UARGMT);
    if (!LOGIC.LINCL && !pseudoName)
      writeOccurrence(w.data());
    if (LOGIC.LGLOBL)
      putActual(a, i, e.view(NAMREC::NAME), e.view(NAMREC::CTYLEN), getI32(e, NAMREC::JBITS),
                getI32(e, NAMREC::IVCNT));
  } else {
    Slice type = w.sub(NAMREC::CTYLEN);
    std::int32_t bits = getI32(w, NAMREC::JBITS);
    int k = intrinsicPosition(name.view());
    if (k > 0) {
      intrinsicType(k, type);
      bits |= UARGMT | UFUNC | UINTRN;
    }
    if (KOUNT.IEXTNL > 0 && searchExternal(name.view()) <= 0 && (bits & UFUNC) == 0)
      isnMessage(NOT_DEFINED, name.view());
    w.sub(NAMREC::NAME).assign(name.view());
    putI32(w, NAMREC::IWORK, biased(KOUNT.ISN));
    bits |= UARGMT | UOWNSRC;
    putI32(w, NAMREC::JBITS, bits);
    putI32(w, NAMREC::IVCNT, name.length);
    if (from == 2 && k <= 0)
      SETTL(w.all());
    // The name recorder writes the occurrence record.
    int length = 0;
    VSETUP(1, name.length, length, true, false, name.text.all());
    if (LOGIC.LGLOBL)
      putActual(a, i, w.view(NAMREC::NAME), w.view(NAMREC::CTYLEN), bits, name.length);
  }
  if (LOGIC.LGLOBL && a.lower > 0 && a.upper > 0) {
    // A constant substring range gives a character argument its length.
    std::int32_t length = a.upper - a.lower + 1;
    LineBuf digits;
    digits.addInt(length > 0 ? length : 0);
    a.record.sub(CUSEREC::argument(i)).sub(ARGREC::LENGTH_TEXT).assign(digits.view());
  }
}

// The characters that end the name in front of a record-field separator, and the reference.
constexpr bool endsField(char c) {
  switch (c) {
  case '(':
  case ')':
  case ':':
  case ',':
  case '=':
  case '+':
  case '-':
  case '*':
  case '/':
  case BLANK:
    return true;
  default:
    return false;
  }
}

// What remains of the argument once its ranges and subscripts are gone: an expression, a number,
// a built-in argument function, a record-field reference, a name, an alternate return or a
// literal, the first that matches.
void classifyActual(Activation &a, int i) {
  Slice t = a.text.all();
  int n = a.textLength;
  if (n == 0)
    return;
  char head = t(1);
  // An expression: its first operator, a sign in front of a number excepted.
  if (head != '*' && head != '%') {
    int op = 0;
    if (!((head == '+' || head == '-') && isDigit(t.peek(2)))) {
      const char *text = a.text.data(); // n <= ARGUMENT_TEXT characters
      for (int p = 1; p <= n && op == 0; ++p)
        if (isOperator(text[p - 1]) || text[p - 1] == SYMBOL.CSYMCD)
          op = p;
    }
    if (op > 0) {
      EXPRA(1, n, true, t);
      if (LOGIC.LGLOBL) {
        std::string_view type = t(op) == SYMBOL.CSYMCD                  ? "L4"
                                : t(op) == '/' && t.peek(op + 1) == '/' ? "C4"
                                                                        : "I4";
        putActual(a, i, ARGREC::EXPRESSION, type, 0, 5);
      }
      return;
    }
  }
  if (isDigit(head) || head == '+' || head == '-') {
    ScannedNumber number = scanNumber(t, 1, n);
    recordConstant(number);
    if (LOGIC.LGLOBL)
      putActual(a, i, ARGREC::NUMBER, number.integer ? "I4" : "R4", 0, 6);
    return;
  }
  if (head == '%') {
    // A built-in argument function: %VAL(X) and its kind, the name behind the "%".
    STATE.CWORK.sub(NAMREC::CTYLEN).assign("I4");
    putI32(STATE.CWORK, NAMREC::JBITS, UFUNC);
    if (n >= 2 && (isLetter(t(2)) || t(2) == '_'))
      argumentName(a, i, 2);
    return;
  }
  for (int p = 2; p <= n; ++p) {
    char c = t(p);
    if (c == '.' || c == '%') {
      // A record-field reference runs up to the first delimiter behind its separator.
      int end = p + 1;
      while (end <= n && !endsField(t(end)))
        ++end;
      CSETUP(t, 1, end - 1);
      return;
    }
    if (endsField(c))
      break;
  }
  if (isLetter(head) || head == '_') {
    argumentName(a, i, 1);
    return;
  }
  if (head == '&' || head == '*') {
    bool valid = n >= 2 && isDigit(t(2)) && isDigit(t(n));
    if (!valid) {
      LineBuf line(ILLEGAL_RETURN);
      line.addInt(i, 3);
      isnMessage(line);
    }
    if (LOGIC.LGLOBL)
      putActual(a, i, ARGREC::LABEL, "", 0, 6);
    if (valid && !LOGIC.LINCL)
      writeLabelReference(scanNumber(t, 2, n).value);
    return;
  }
  if (head == SYMBOL.CSYMCF && LOGIC.LGLOBL)
    putActual(a, i, ARGREC::LITERAL, "C4", 0, 6);
}

// The header of the call record: the called name's work record with the usage bits the list
// analysis gave it, the calling unit and the argument count.
void callHeader(Activation &a) {
  Chars<CUSEREC::LENGTH> &r = a.record;
  r.sub(CUSEREC::HEADER).assign(STATE.CWORK.view());
  putI32(r, CUSEREC::ISNU, biased(KOUNT.ISN));
  putI32(r, CUSEREC::ICBSW, a.bits);
  int unit = KOUNT.IPGNME < 0 ? 0 : (KOUNT.IPGNME > 32 ? 32 : KOUNT.IPGNME);
  r.sub(CUSEREC::CALLER).assign(unit > 0 ? PDATA.CPGNME.view(1, unit) : std::string_view());
  putI32(r, CUSEREC::ICVLEN, unit);
  putI32(r, CUSEREC::ICNARG, a.count);
}

// The call record, with the bytes past the entries in use written as blanks.
void writeCallRecord(Activation &a) {
  KOUNT.IREC10 += 1;
  platform::writeDirect(UNIT::CALL, KOUNT.IREC10, a.record.data(), usedLength(a), BLANK);
}

// The argument loop of the use mode.
void actualArguments(Activation &a, Slice t) {
  for (int i = 1; i <= a.count; ++i) {
    blankWork();
    LOGIC.LCALL = false;
    takeArgument(a, t, i);
    a.lower = a.upper = 0;
    substringRanges(a, i);
    subscripts(a, i);
    LOGIC.LCALL = true;
    blankWork();
    classifyActual(a, i);
  }
}
} // namespace

namespace arglst {

void useMode(Activation &a, Slice t) {
  if (LOGIC.LGLOBL)
    callHeader(a);
  if (a.count > 0) {
    STATE.CWORK.sub(NAMREC::CTYLEN).blank();
    actualArguments(a, t);
  }
  // The record is written whatever the last argument was; the decision is this activation's
  // own, not that of the shared mode a nested reference leaves.
  if (LOGIC.LGLOBL)
    writeCallRecord(a);
}

} // namespace arglst
