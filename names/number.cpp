// NUMBER: where the numeric constant that starts at a position of the statement ends, whether it
// is an integer or a real constant, and its value.
#include <charconv>
#include <system_error>

#include "common/state.hpp"
#include "common/text.hpp"
#include "names/names.hpp"

namespace {
constexpr std::string_view EXPONENT_TOO_BIG = " REAL EXPONENT EQUALS OR EXCEEDS 308";

// The constant's text is held in a buffer of this many characters; a longer text is cut.
constexpr int TEXT_CAPACITY = 32;
// The largest exponent a REAL*8 value is given; bigger ones are reported and brought down to it.
constexpr int EXPONENT_LIMIT = 307;

bool isArithmetic(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// A sign directly after one of these characters belongs to an operand of its own.
bool precedesSignedOperand(char c) {
  return c == ',' || c == ':' || c == '(' || c == ')' || c == '=' || c == SYMBOL.CSYMCD;
}

bool endsConstant(char c) {
  switch (c) {
  case ',':
  case ')':
  case '(':
  case '+':
  case '-':
  case '*':
  case '/':
  case ':':
  case ' ':
  case '%':
  case '=':
    return true;
  default:
    return c == SYMBOL.CSYMCD;
  }
}

// The integer edit of the text: an optional sign and digits. Anything else does not convert and
// gives 0, as does an empty text.
std::int32_t readInteger(const char *t, int n) {
  int i = 0;
  bool negative = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) {
    negative = t[i] == '-';
    ++i;
  }
  std::int64_t v = 0;
  for (; i < n; ++i) {
    if (!isDigit(t[i]))
      return 0;
    v = v * 10 + (t[i] - '0');
    if (v > 2147483648LL)
      return 0;
  }
  if (negative)
    v = -v;
  if (v > 2147483647LL || v < -2147483648LL)
    return 0;
  return static_cast<std::int32_t>(v);
}

// The real edit of the text: [sign] digits [. digits] [D|E [sign] digits], at least one digit in
// the mantissa. An exponent of 308 or more, whatever its number of digits, is reported and
// taken as 307 with its sign. Text that does not convert, and a value beyond the range of a
// REAL*8, give 0.
double readReal(const char *t, int n) {
  if (n == 0)
    return 0.0;
  char buf[TEXT_CAPACITY + 16];
  int b = 0, i = 0, mantissaDigits = 0;
  if (t[i] == '+' || t[i] == '-') {
    if (t[i] == '-')
      buf[b++] = '-';
    ++i;
  }
  for (; i < n && isDigit(t[i]); ++i, ++mantissaDigits)
    buf[b++] = t[i];
  if (i < n && t[i] == '.') {
    buf[b++] = '.';
    for (++i; i < n && isDigit(t[i]); ++i, ++mantissaDigits)
      buf[b++] = t[i];
  }
  if (mantissaDigits == 0)
    return 0.0;
  if (i < n) {
    char letter = toUpper(t[i]);
    if (letter != 'D' && letter != 'E')
      return 0.0;
    ++i;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
      negative = t[i] == '-';
      ++i;
    }
    if (i == n)
      return 0.0;
    int magnitude = 0;
    for (; i < n; ++i) {
      if (!isDigit(t[i]))
        return 0.0;
      magnitude = magnitude * 10 + (t[i] - '0');
      if (magnitude > 100000)
        magnitude = 100000; // any such exponent is over the limit; stop growing
    }
    if (magnitude > EXPONENT_LIMIT) {
      isnMessage(EXPONENT_TOO_BIG);
      magnitude = EXPONENT_LIMIT;
    }
    buf[b++] = 'e';
    if (negative)
      buf[b++] = '-';
    auto r = std::to_chars(buf + b, buf + sizeof buf, magnitude);
    b = static_cast<int>(r.ptr - buf);
  }
  double v = 0.0;
  auto r = std::from_chars(buf, buf + b, v);
  if (r.ec != std::errc() || r.ptr != buf + b)
    return 0.0;
  return v;
}
} // namespace

void NUMBER(Slice CSTMTA, bool &LA, int JJ, std::int32_t &II, double &FP, int &IFP) {
  const int KB = WERK.KB;
  auto at = [&](int k) { return CSTMTA.peek(k); };

  // One-character constants: the last character of the text, or one digit between two
  // arithmetic operators. A sign before it is still taken by the rules below, so that X=-5
  // and X=-2*Y give -5 and -2 as X=-25*Y gives -25.
  bool single = false;
  if (JJ == KB || (isDigit(at(JJ)) && isArithmetic(at(JJ - 1)) && isArithmetic(at(JJ + 1)))) {
    single = true;
    LA = true;
  }

  // The first character, and whether a sign before it belongs to the constant.
  int S = JJ;
  const char first = at(JJ);
  if (first == '-' || first == '+') {
    S = JJ;
  } else if (at(JJ - 1) == '-' && precedesSignedOperand(at(JJ - 2))) {
    S = at(JJ - 2) == '=' ? JJ - 1 : JJ;
    if (first == '.' && !single)
      LA = false; // -.5 is a real constant as .5 is
  } else if (at(JJ - 1) == '+' && precedesSignedOperand(at(JJ - 2))) {
    S = JJ - 1;
    if (first == '.' && !single)
      LA = false;
  } else if (first == '.' && !single) {
    LA = false;
  }

  bool exponent = false;
  int E = KB;
  if (single) {
    E = JJ;
  } else {
    for (int K = JJ + 1; K <= KB; ++K) {
      const char c = at(K);
      if (LOGIC.LSNUM && K >= 6) {
        E = K - 1; // a statement label lies in columns 1-5
        break;
      }
      if (c == SYMBOL.CSYMCD) {
        E = K - 1;
        break;
      }
      if (c == '.') {
        LA = false;
        continue;
      }
      if (c == 'D' || c == 'E') {
        const char next = at(K + 1);
        if (isDigit(next) || next == '+' || next == '-') {
          LA = false;
          exponent = true;
          continue;
        }
        E = K - 1; // a comma, a name or anything else after the letter ends the constant
        break;
      }
      if ((c == '+' || c == '-') && exponent) {
        if (at(K - 1) == 'D' || at(K - 1) == 'E')
          continue; // the exponent's sign
        E = K - 1;
        break;
      }
      if (endsConstant(c) || isUpper(c) || c == '_' || c == '$') {
        E = K - 1;
        break;
      }
      if (K == KB) {
        E = K;
        break;
      }
    }
  }

  // The text: up to the last digit, at most TEXT_CAPACITY characters.
  int N = isDigit(at(E)) ? E - S + 1 : E - S;
  if (N < 0)
    N = 0;
  if (N > TEXT_CAPACITY)
    N = TEXT_CAPACITY;
  char text[TEXT_CAPACITY];
  for (int i = 0; i < N; ++i)
    text[i] = at(S + i);
  IFP = E;

  if (LA) {
    // Ten characters or more: read ten when they do not exceed the largest integer as text,
    // otherwise nine, so that the value always fits.
    int n = N;
    if (!exponent && n >= 10)
      n = compareFields(std::string_view(text, 10), "2147483647") > 0 ? 9 : 10;
    II = readInteger(text, n);
  } else {
    FP = readReal(text, N);
  }
}

ScannedNumber scanNumber(Slice text, int at, int end) {
  ScannedNumber n;
  int savedKB = WERK.KB;
  WERK.KB = end;
  n.last = at;
  NUMBER(text, n.integer, at, n.value, WERK.FP, n.last);
  WERK.KB = savedKB;
  return n;
}
