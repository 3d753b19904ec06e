// PARAEV and EVALU: the integer value of a constant expression (PARAMETER values, dimension
// bounds, lengths), found by reducing a copy of the expression one operation at a time.
#include <cstdint>

#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "names/names-internal.hpp"
#include "names/names.hpp"

using namespace names_detail;

namespace {
constexpr std::string_view UNBALANCED = " UNBALANCED PARENTHESES IN PARAMETER STATEMENT";
constexpr std::string_view INVALID = " INVALID EXPRESSION IN PARAMETER STATEMENT";
constexpr std::string_view ILLEGAL_SYNTAX = " ILLEGAL EXPRESSION SYNTAX IN PARAMETER STATEMENT";
constexpr std::string_view TOO_MANY =
    " MORE THAN 10 PARENTHESES IN A PARAMETER STATEMENT EXPRESSION";
constexpr std::string_view NOT_FOUND = " PARAMETER EVALUATION ARGUMENT NOT FOUND: ";
constexpr std::string_view DIVIDE_BY_ZERO = " CAN NOT DIVIDE DIMENSION SUBSCRIPT BY ZERO: ";
constexpr std::string_view ZERO_POWER_ZERO = " VARIABLE DIMENSION SUBSCRIPT VALUE IS ZER0: ";

// The expression is copied into the work text up to this many characters.
constexpr int COPY = 104;
// The work text itself has room to spare: a token ("$W10") may be longer than the text it
// replaces. A reduction that would not fit ends the evaluation as an invalid expression.
constexpr int WORK = 2 * COPY;
constexpr int SLOTS = 10;

using namespace USAGE;
enum Oper : int { SINGLE = 0, PLUS = 1, MINUS = 2, TIMES = 3, DIVIDE = 4, POWER = 5 };

// The evaluation's own state, one call of PARAEV.
struct Evaluation {
  Chars<WORK> CEXPR;
  int len = 0; // characters of the work text in use
  Ints<SLOTS> IW;
  bool wholeIsOneName = false;
  bool stopped = false;
};
Evaluation ev;

bool isSign(char c) { return c == '+' || c == '-'; }
bool isOperatorChar(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

bool report() { return !LOGIC.LINCL; }
void message(std::string_view text) {
  if (report())
    isnMessage(text);
}
void message(std::string_view text, std::string_view item) {
  if (report())
    isnMessage(text, item);
}

// 64-bit arithmetic, stored wrapped to 32 bits.
std::int32_t wrap(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

std::int32_t power(std::int32_t base, std::int32_t exponent) {
  if (exponent < 0) {
    if (base == 1)
      return 1;
    if (base == -1)
      return (exponent % 2 == 0) ? 1 : -1;
    return 0;
  }
  std::uint32_t result = 1, b = static_cast<std::uint32_t>(base);
  for (std::uint32_t e = static_cast<std::uint32_t>(exponent); e > 0; e >>= 1) {
    if (e & 1u)
      result *= b;
    b *= b;
  }
  return static_cast<std::int32_t>(result);
}

// A name operand's text as a 52-character record (name cut to 32) and its true length.
struct NameOperand {
  char rec[52];
  int length = 0;
  bool valid = false;
  NameOperand(Slice t, int first, int last) {
    Slice r(rec, 52);
    blankRecord(r);
    length = last - first + 1;
    valid = length >= 1 && (isUpper(t(first)) || t(first) == SYMBOL.CUNDER);
    for (int p = first; valid && p <= last; ++p) {
      char c = t(p);
      valid = isUpper(c) || isDigit(c) || c == SYMBOL.CUNDER || c == SYMBOL.CDOL;
    }
    if (valid)
      r.sub(NAMREC::NAME).assign(t.view(first, length > 32 ? first + 31 : last));
  }
  std::string_view view() const { return {rec, 52}; }
  std::string_view name32() const { return {rec, 32}; }
};

// The occurrence record of a name: its entry with the current ISN.
void writeEntryOccurrence(int e) {
  char rec[52];
  std::string_view v = TABLES.CNAME.view(e);
  for (int i = 0; i < 52; ++i)
    rec[i] = v[static_cast<std::size_t>(i)];
  putI32(rec, NAMREC::IWORK.first, biased(KOUNT.ISN));
  writeOccurrence(rec);
}

// The value of a name operand, recording the name as it goes.
std::int32_t nameValue(const NameOperand &n) {
  int param = searchParameter(n.view());
  if (ev.wholeIsOneName && param > 0)
    return getI32(TABLES.CPARAM(param), NAMREC::JBITS);
  int e = searchName(n.view());
  if (ev.wholeIsOneName && e > 0 && (getI32(TABLES.CNAME(e), NAMREC::JBITS) & UARGLS) == 0)
    message(NOT_FOUND, n.name32());
  if (e > 0) {
    Slice entry = TABLES.CNAME(e);
    std::int32_t w = getI32(entry, NAMREC::JBITS);
    if ((w & UPARAM) != 0 || ((w & UCOMMN) == 0 && (w & UARGMT) == 0)) {
      if (param <= 0) {
        message(NOT_FOUND, n.name32());
        return 0;
      }
      if (!LOGIC.LINCL) {
        putI32(entry, NAMREC::JBITS, w | UPARAM);
        writeEntryOccurrence(e);
      }
      return getI32(TABLES.CPARAM(param), NAMREC::JBITS);
    }
    // A variable dimension bound: a COMMON member or an argument.
    if (!LOGIC.LINCL) {
      putI32(entry, NAMREC::JBITS, w | UOWNSRC);
      writeEntryOccurrence(e);
    }
    return 0;
  }
  message(NOT_FOUND, n.name32());
  if (!LOGIC.LINCL) {
    char rec[52];
    Slice r(rec, 52);
    blankRecord(r);
    r.sub(NAMREC::NAME).assign(n.name32());
    putI32(rec, NAMREC::IWORK.first, biased(KOUNT.ISN));
    SETTL(r);
    putI32(rec, NAMREC::JBITS.first, UOWNSRC);
    putI32(rec, NAMREC::IVCNT.first, n.length > 32 ? 32 : n.length);
    int ret = 0;
    TABINS(ref(TABLES.CNAME), KOUNT.INAME, 52, 1, 32, r.view(), 1, 32, ret, CAP::NAMES);
    writeOccurrence(rec);
  }
  return 0;
}

// The value of the operand ev.CEXPR(first:last) (no sign). record: an integer constant is
// recorded with INSERT.
std::int32_t operandValue(int first, int last, bool record) {
  Slice t = ev.CEXPR.all();
  if (first > last)
    return 0;
  char c = t(first);
  if (c == '$' && first < last && t(first + 1) == 'W') {
    int slot = 0;
    for (int p = first + 2; p <= last && isDigit(t(p)) && slot <= SLOTS; ++p)
      slot = slot * 10 + (t(p) - '0');
    return slot >= 1 && slot <= SLOTS ? ev.IW(slot) : 0;
  }
  if (isDigit(c)) {
    ScannedNumber number = scanNumber(t, first, last);
    if (!number.integer)
      return 0; // a real constant has no integer value here
    if (record && !LOGIC.LINCL)
      INSERT(number.value);
    return number.value;
  }
  NameOperand n(t, first, last);
  if (n.valid)
    return nameValue(n);
  return 0; // a literal, a logical constant or other text
}

// The right operand's name for the division and power messages, or blanks.
std::string_view operandName(int first, int last, char (&buf)[32]) {
  for (char &b : buf)
    b = BLANK;
  NameOperand n(ev.CEXPR.all(), first, last);
  if (n.valid)
    for (int i = 0; i < 32; ++i)
      buf[i] = n.rec[i];
  return {buf, 32};
}

// EVALU: evaluates one operation of the work text: IOPER its code, J the position of its
// operator, J1..J2 the group it lies in. LARG1: the left operand carries the group's minus
// sign. On return J1 and J2 delimit the text the operation took (signs included).
void EVALU(int IOPER, int J, int &J1, int &J2, std::int32_t &IARG3, bool LARG1) {
  Slice t = ev.CEXPR.all();
  int g1 = J1, g2 = J2;
  if (IOPER == SINGLE) {
    int first = g1;
    bool negative = false;
    while (first <= g2 && isSign(t(first))) {
      negative = negative != (t(first) == '-');
      ++first;
    }
    std::int32_t v = operandValue(first, g2, true);
    IARG3 = negative ? wrap(-static_cast<std::int64_t>(v)) : v;
    return;
  }
  int width = IOPER == POWER ? 2 : 1;
  // Left operand: back to the previous operator, parenthesis or the group start.
  int ls = J - 1;
  while (ls >= g1 && !isOperatorChar(t(ls)) && t(ls) != '(' && t(ls) != ')')
    --ls;
  ls += 1;
  // Right operand: a sign directly after the operator belongs to it.
  int rs = J + width;
  bool rightNegative = false;
  while (rs <= g2 && isSign(t(rs))) {
    rightNegative = rightNegative != (t(rs) == '-');
    ++rs;
  }
  int re = rs;
  while (re <= g2 && !isOperatorChar(t(re)) && t(re) != '(' && t(re) != ')')
    ++re;
  re -= 1;

  std::int64_t a = operandValue(ls, J - 1, true);
  std::int64_t b = operandValue(rs, re, true);
  if (rightNegative)
    b = -b;
  int takenFrom = ls;
  if (LARG1) {
    a = -a;
    takenFrom = g1;
  } else if (ls == g1 + 1 && t(g1) == '+' && (IOPER == PLUS || IOPER == MINUS)) {
    takenFrom = g1; // a plus sign goes with its operand
  }
  char name[32];
  std::int32_t result = 0;
  switch (IOPER) {
  case PLUS:
    result = wrap(a + b);
    break;
  case MINUS:
    result = wrap(a - b);
    break;
  case TIMES:
    result = wrap(wrap(a) * static_cast<std::int64_t>(wrap(b)));
    break;
  case DIVIDE:
    if (wrap(b) == 0) {
      message(DIVIDE_BY_ZERO, operandName(rs, re, name));
      result = 0;
    } else {
      result = wrap(static_cast<std::int64_t>(wrap(a)) / wrap(b));
    }
    break;
  case POWER:
    if (wrap(b) == 0 && wrap(a) == 0) {
      message(ZERO_POWER_ZERO, operandName(rs, re, name));
      result = 0;
    } else {
      result = power(wrap(a), wrap(b));
    }
    break;
  default:
    break;
  }
  IARG3 = result;
  J1 = takenFrom;
  J2 = re;
}

// Replaces ev.CEXPR(first:last) by the token of slot k; false when the text would not fit.
bool replaceByToken(int first, int last, int k) {
  char token[4] = {'$', 'W', 0, 0};
  int tl = 3;
  if (k >= 10) {
    token[2] = '1';
    token[3] = '0';
    tl = 4;
  } else {
    token[2] = static_cast<char>('0' + k);
  }
  int removed = last - first + 1;
  int newLen = ev.len - removed + tl;
  if (newLen > WORK)
    return false;
  char tmp[WORK];
  int n = 0;
  for (int p = 1; p < first; ++p)
    tmp[n++] = ev.CEXPR(p);
  for (int i = 0; i < tl; ++i)
    tmp[n++] = token[i];
  for (int p = last + 1; p <= ev.len; ++p)
    tmp[n++] = ev.CEXPR(p);
  ev.CEXPR.blank();
  for (int i = 0; i < n; ++i)
    ev.CEXPR(i + 1) = tmp[i];
  ev.len = n;
  return true;
}

bool isSingleToken() {
  Slice t = ev.CEXPR.all();
  if (ev.len < 3 || t(1) != '$' || t(2) != 'W')
    return false;
  for (int p = 3; p <= ev.len; ++p)
    if (!isDigit(t(p)))
      return false;
  return true;
}

// True when CEXPR(first:last) is one operand with an optional leading sign.
bool singleOperand(int first, int last) {
  Slice t = ev.CEXPR.all();
  int p = first;
  while (p <= last && isSign(t(p)))
    ++p;
  if (p > last)
    return false;
  for (; p <= last; ++p)
    if (isOperatorChar(t(p)) || t(p) == '(' || t(p) == ')')
      return false;
  return true;
}

// One reduction step. Returns false when the evaluation ends.
bool reduce(std::int32_t &IARG3) {
  Slice t = ev.CEXPR.all();
  // The parenthesis table: positions and depths of the parentheses of the work text.
  Ints<WORK> IPLOC, IPLEV;
  int count = 0, depth = 0, deepest = 0;
  for (int p = 1; p <= ev.len; ++p) {
    char c = t(p);
    if (c != '(' && c != ')')
      continue;
    depth += c == '(' ? 1 : -1;
    if (depth < 0)
      break;
    count += 1;
    IPLOC(count) = p;
    IPLEV(count) = c == '(' ? depth : depth + 1;
    if (depth > deepest)
      deepest = depth;
  }
  if (depth != 0) {
    if (!LOGIC.LPAREN)
      message(UNBALANCED);
    return false;
  }
  int g1 = 1, g2 = ev.len, open = 0, close = 0;
  for (int k = 1; k <= count && deepest > 0; ++k) {
    if (IPLEV(k) == deepest && t(IPLOC(k)) == '(') {
      open = IPLOC(k);
      close = IPLOC(k + 1); // the innermost pair holds no other parenthesis
      g1 = open + 1;
      g2 = close - 1;
      break;
    }
  }
  if (open > 0 && g1 > g2) {
    message(INVALID);
    return false;
  }
  if (t(g1) == '*' || t(g1) == '/') {
    message(ILLEGAL_SYNTAX);
    return false;
  }

  // The operation evaluated first: the rightmost "**", else the leftmost "*" or "/", else the
  // leftmost "+" or "-" that is not a sign.
  int op = 0, code = SINGLE;
  for (int p = g2 - 1; p >= g1 && op == 0; --p)
    if (t(p) == '*' && t(p + 1) == '*') {
      op = p;
      code = POWER;
    }
  for (int p = g1; p <= g2 && op == 0; ++p) {
    char c = t(p);
    if (c != '*' && c != '/')
      continue;
    if (c == '/' && p < g2 && t(p + 1) == '/')
      return false; // concatenation: no value and no message
    op = p;
    code = c == '*' ? TIMES : DIVIDE;
  }
  int firstAddOp = 0;
  for (int p = g1; p <= g2 && op == 0; ++p) {
    char c = t(p);
    if (!isSign(c))
      continue;
    bool sign = p == g1 || isOperatorChar(t(p - 1));
    if (sign)
      continue;
    op = p;
    firstAddOp = p;
    code = c == '+' ? PLUS : MINUS;
  }
  if (op == 0 && !singleOperand(g1, g2)) {
    message(INVALID);
    return false;
  }
  bool larg1 = false;
  if ((code == PLUS || code == MINUS) && t(g1) == '-' && firstAddOp == op) {
    // The group's minus sign applies to the left operand when nothing but it stands before.
    int ls = op - 1;
    while (ls >= g1 && !isOperatorChar(t(ls)))
      --ls;
    larg1 = ls == g1;
  }
  int j1 = g1, j2 = g2;
  EVALU(code, op, j1, j2, IARG3, larg1);
  if (code == SINGLE) {
    j1 = g1;
    j2 = g2;
  }
  WERK.KI += 1;
  if (WERK.KI > SLOTS) {
    message(TOO_MANY);
    WERK.KI = SLOTS;
  }
  ev.IW(WERK.KI) = IARG3;
  // The pair of parentheses goes with the operation when the operation was its whole content.
  if (open > 0 && j1 == g1 && j2 == g2) {
    j1 = open;
    j2 = close;
  }
  if (!replaceByToken(j1, j2, WERK.KI)) {
    message(INVALID);
    return false;
  }
  return !(isSingleToken() || ev.len == 0);
}
} // namespace

// PARAEV(JSTART, JFINAL, IARG3): the value of the integer expression STATE.CSTMT(JSTART:JFINAL)
// in IARG3, evaluated on a copy of the text. The names and integer constants of the expression
// are recorded on the way. When the evaluation stops on an error IARG3 keeps the value it last
// received.
void PARAEV(int JSTART, int JFINAL, std::int32_t &IARG3) {
  WERK.KI = 0;
  ev.CEXPR.blank();
  ev.IW.fill(0);
  ev.len = 0;
  if (JSTART < 1)
    JSTART = 1;
  if (JFINAL > CAP::STMTLEN)
    JFINAL = CAP::STMTLEN;
  for (int p = JSTART; p <= JFINAL && ev.len < COPY; ++p)
    ev.CEXPR(++ev.len) = STATE.CSTMT(p);
  while (ev.len > 0 && ev.CEXPR(ev.len) == BLANK)
    --ev.len;
  if (ev.len == 0)
    return;
  if (ev.len == 1 && ev.CEXPR(1) == SYMBOL.CSYMCF)
    return;

  Slice t = ev.CEXPR.all();
  if (singleOperand(1, ev.len)) {
    // No reduction: the operand's value, a constant read with its signs and not recorded.
    int first = 1;
    bool negative = false;
    while (isSign(t(first))) {
      negative = negative != (t(first) == '-');
      ++first;
    }
    if (isDigit(t(first))) {
      ScannedNumber n = scanNumber(t, first == 2 ? 1 : first, ev.len);
      std::int32_t value = n.value;
      if (first > 2 && negative)
        value = wrap(-static_cast<std::int64_t>(value));
      IARG3 = n.integer ? value : 0;
      return;
    }
    ev.wholeIsOneName = true;
    std::int32_t v = operandValue(first, ev.len, false);
    ev.wholeIsOneName = false;
    IARG3 = negative ? wrap(-static_cast<std::int64_t>(v)) : v;
    return;
  }
  // Every step takes one operator, sign or pair of parentheses out of the text.
  for (int guard = 0; guard < 4 * WORK; ++guard)
    if (!reduce(IARG3))
      break;
}
