// FMTSYN: the syntax check of a FORMAT statement in its compact form, and the scan of its
// variable format expressions (<...>) for names and constants.
#include "common/state.hpp"
#include "common/text.hpp"
#include "names/names.hpp"
#include "normalise/normalise.hpp"

namespace {
constexpr std::string_view NO_MATCHING_SYMBOL = " FORMAT HAS NO MATCHING SYMBOL > OR <: ";
constexpr std::string_view NO_LEFT_PARENTHESIS = " FORMAT LACKS A LEFT BOUNDING PARENTHESIS: ";
constexpr std::string_view NO_RIGHT_PARENTHESIS = " FORMAT LACKS A RIGHT BOUNDING PARENTHESIS: ";
constexpr std::string_view MISSING_COMMA = " FORMAT IS MISSING A COMMA: ";
constexpr std::string_view ILLEGAL_COMMA = " FORMAT HAS AN ILLEGAL COMMA: ";
constexpr std::string_view ILLEGAL_RIGHT_PARENTHESIS = " FORMAT HAS AN ILLEGAL RIGHT PARENTHESIS: ";
constexpr std::string_view ILLEGAL_CHARACTER = " FORMAT HAS AN ILLEGAL CHARACTER: ";
constexpr std::string_view POINT_WITHOUT_DIGITS =
    " FORMAT HAS A DECIMAL POINT WITHOUT LEFT AND RIGHT DIGITS: ";
constexpr std::string_view ILLEGAL_POINT = " FORMAT HAS AN ILLEGAL DECIMAL POINT: ";
constexpr std::string_view GROUP_NOT_CLOSED = " FORMAT HAS NO MATCHING RIGHT PARENTHESIS: ";

// Positions of "<" and ">" kept for the expression scans.
constexpr int MAX_MARKS = 100;

// The statement with small letters as capitals; the statement itself is never changed.
Chars<CAP::STMTLEN> upper;

bool isTwoLetterItem(char a, char b) {
  return (a == 'B' && (b == 'N' || b == 'Z')) || (a == 'S' && (b == 'P' || b == 'S')) ||
         (a == 'T' && (b == 'L' || b == 'R'));
}

class FormatCheck {
public:
  explicit FormatCheck(int end) : kb_(end) {}
  void run();

private:
  int kb_;    // the statement's last position (lowered when it ends in "))")
  int p_ = 8; // scan position
  bool done_ = false;
  bool group_ = false;
  int groupAt_ = 0;
  bool inExpression_ = false;
  bool strayClose_ = false;

  char t(int i) const { return i >= 1 && i <= kb_ ? upper(i) : BLANK; }
  bool marker(char c) const { return c == SYMBOL.CSYMCF; }
  // The nine characters of the statement centred on position i.
  void say(std::string_view text, int i) {
    char item[9];
    for (int k = 0; k < 9; ++k)
      item[k] = STATE.CSTMT.peek(i - 4 + k);
    isnMessage(text, std::string_view(item, 9));
  }
  void fail(std::string_view text, int i) {
    say(text, i);
    done_ = true;
  }
  void closeGroup() { group_ = false; }

  bool expressions();
  void item(bool lowerRowsOnly);
  void afterSlash(int q);
  void widthScan(int letter);
};

// The "<" and ">" of the whole statement: counts must match, and each text between a pair is
// scanned as an expression.
bool FormatCheck::expressions() {
  int opens[MAX_MARKS], closes[MAX_MARKS];
  int nOpen = 0, nClose = 0;
  for (int i = 1; i <= kb_; ++i) {
    if (t(i) == '<') {
      if (nOpen < MAX_MARKS)
        opens[nOpen] = i;
      ++nOpen;
    } else if (t(i) == '>') {
      if (nClose < MAX_MARKS)
        closes[nClose] = i;
      ++nClose;
    }
  }
  if (nClose > nOpen) {
    say(NO_MATCHING_SYMBOL, closes[0]);
    return false;
  }
  if (nOpen > nClose) {
    say(NO_MATCHING_SYMBOL, opens[0]);
    return false;
  }
  if (nClose > 0 && closes[0] < opens[0]) {
    say(NO_MATCHING_SYMBOL, closes[0]);
    return false;
  }
  int savedKB = WERK.KB;
  int pairs = nOpen < MAX_MARKS ? nOpen : MAX_MARKS;
  for (int k = 0; k < pairs; ++k) {
    EXPR(opens[k] + 1, closes[k] - 1, false, upper.all());
    WERK.KB = savedKB;
  }
  return true;
}

// One item of the main table at the scan position. With lowerRowsOnly (the character right after
// "$" or "\") the rows for a literal, "*", ".", "/", "(", ")", ":" and "$" give a plain pass.
void FormatCheck::item(bool lowerRowsOnly) {
  int p = p_;
  char c = t(p), n = t(p + 1);
  bool upperRow = marker(c) || c == '*' || c == '.' || c == '/' || c == '(' || c == ')' ||
                  c == ':' || (lowerRowsOnly && c == '$');
  if (lowerRowsOnly && upperRow) {
    p_ = p + 1;
    return;
  }
  if (marker(c)) {
    if (isDigit(n)) {
      say(MISSING_COMMA, p + 1); // the scan goes on at the digit
      p_ = p + 1;
    } else if (n == '/') {
      p_ = p + 2;
    } else if (n == ')') {
      closeGroup();
      p_ = p + 2;
    } else if (n == ',') {
      char c2 = t(p + 2);
      if (c2 == '/') {
        // Reported either way; with a ")" after the slash a group counts as opened at the
        // slash and the scan goes on at that ")".
        say(ILLEGAL_COMMA, p + 2);
        if (t(p + 3) == ')') {
          group_ = true;
          groupAt_ = p + 2;
          p_ = p + 3;
        } else {
          done_ = true;
        }
      } else if (c2 == ',') {
        if (t(p + 3) == ',')
          fail(ILLEGAL_COMMA, p + 3);
        else
          p_ = p + 2;
      } else {
        p_ = p + 2;
      }
    } else {
      fail(MISSING_COMMA, p + 1);
    }
    return;
  }
  switch (c) {
  case '*':
    fail(ILLEGAL_CHARACTER, p);
    return;
  case '.':
    if ((isDigit(t(p - 1)) && isDigit(n)) || t(p - 1) == '>' || n == '<')
      p_ = p + 1;
    else
      fail(POINT_WITHOUT_DIGITS, p);
    return;
  case '/':
    afterSlash(p + 1);
    return;
  case '(':
    group_ = true; // only one level is tracked
    groupAt_ = p;
    p_ = p + 1;
    return;
  case ')':
    if (group_) {
      closeGroup();
      p_ = p + 1;
    } else {
      fail(ILLEGAL_RIGHT_PARENTHESIS, p);
    }
    return;
  case ':':
    p_ = p + 1;
    return;
  case '$':
  case '\\':
    p_ = p + 1;
    if (p != kb_ - 1)
      item(true);
    return;
  default:
    break;
  }
  if (isTwoLetterItem(c, n)) {
    p_ = p + 2;
    return;
  }
  switch (c) {
  case 'S':
  case 'T':
  case 'A':
  case 'D':
  case 'E':
  case 'I':
  case 'L':
  case 'O':
    p_ = p + 1;
    return;
  case 'P':
    if (!isDigit(t(p - 1)))
      fail(ILLEGAL_CHARACTER, p);
    else if (isDigit(n) || n == 'D' || n == 'E' || n == 'F' || n == 'G')
      p_ = p + 1;
    else
      fail(ILLEGAL_CHARACTER, p + 1);
    return;
  case 'Q':
    if (n == ',')
      p_ = p + 1;
    else
      fail(MISSING_COMMA, p + 1);
    return;
  case 'X':
    if (n == ',') {
      p_ = p + 1;
    } else if (n == ')') {
      if (p + 1 == kb_) {
        closeGroup();
        p_ = p + 2;
      } else {
        p_ = p + 1;
      }
    } else {
      fail(MISSING_COMMA, p + 1);
    }
    return;
  case 'F':
  case 'G':
    widthScan(p);
    return;
  case 'Z':
    if (isDigit(n) || n == '<')
      p_ = p + 1;
    else
      fail(ILLEGAL_CHARACTER, p + 1);
    return;
  case ',':
    if (n == ',' || n == ')' || n == '.') {
      fail(ILLEGAL_COMMA, p + 1);
    } else if (n == '*') {
      fail(ILLEGAL_CHARACTER, p + 1);
    } else {
      if (n == '<')
        inExpression_ = true;
      else if (n == '>')
        strayClose_ = true; // no expression is open here
      p_ = p + 2;           // the character after the comma has no rule of its own
    }
    return;
  case '<':
    inExpression_ = true;
    p_ = p + 1;
    return;
  case '>':
    strayClose_ = true;
    p_ = p + 1;
    return;
  default:
    break;
  }
  if (isDigit(c)) {
    if (n == ',') {
      p_ = p + 2;
    } else if (n == ')') {
      closeGroup();
      p_ = p + 2;
    } else if (marker(n) || n == 'Q' || n == 'T' || n == 'B' || n == 'S') {
      fail(ILLEGAL_CHARACTER, p + 1);
    } else {
      p_ = p + 1;
    }
    return;
  }
  p_ = p + 1; // any other character
}

// The character right after a "/".
void FormatCheck::afterSlash(int q) {
  char c = t(q), n = t(q + 1);
  if (c == ',') {
    char before = t(q - 2);
    if (before == ',' || before == '(')
      p_ = q + 1;
    else
      fail(ILLEGAL_COMMA, q);
    return;
  }
  if (c == '.') {
    fail(ILLEGAL_POINT, q);
    return;
  }
  if (marker(c) || c == BLANK || c == '/' || c == '(' || c == ':' || c == '\\') {
    p_ = q + 1;
    return;
  }
  if (c == ')') {
    closeGroup();
    p_ = q + 1;
    return;
  }
  if (isTwoLetterItem(c, n)) {
    p_ = q + 2;
    return;
  }
  if (isDigit(c) || c == 'S' || c == 'T' || c == 'A' || c == 'D' || c == 'E' || c == 'F' ||
      c == 'G' || c == 'I' || c == 'L' || c == 'O') {
    p_ = q + 1;
    return;
  }
  switch (c) {
  case 'Q':
    if (n == ',')
      p_ = q + 1;
    else
      fail(MISSING_COMMA, q + 1);
    return;
  case 'X':
    if (n == ',' || n == ')')
      p_ = q + 1;
    else
      fail(MISSING_COMMA, q + 1);
    return;
  case 'Z':
    if (isDigit(n) || n == '<')
      p_ = q + 1;
    else
      fail(ILLEGAL_CHARACTER, q + 1);
    return;
  case '<':
    inExpression_ = true;
    p_ = q + 1;
    return;
  case '>':
    strayClose_ = true;
    p_ = q + 1;
    return;
  case 'C':
    if (n == '#') {
      p_ = t(q + 2) == '#' ? q + 3 : q + 2;
      return;
    }
    break;
  case '#':
    p_ = q + 1;
    return;
  default:
    break;
  }
  fail(ILLEGAL_CHARACTER, q);
}

// The width and decimals after "F" or "G" at position letter.
void FormatCheck::widthScan(int letter) {
  int w = letter + 1;
  bool point = false;
  int resume = letter;
  for (int k = w; k <= kb_; ++k) {
    char c = t(k);
    if (isDigit(c)) {
      if (t(k + 1) == '/') {
        p_ = k + 1; // the descriptor ends; the scan goes on at the slash
        return;
      }
      continue;
    }
    if (!point && k == kb_) {
      closeGroup();
      done_ = true;
      return;
    }
    if (c == ',') {
      p_ = w; // the width is then passed as digits
      return;
    }
    if (c == '.') {
      if (point && t(k + 1) == '/') {
        p_ = w;
        return;
      }
      point = true;
      resume = k;
      continue;
    }
    if (point) {
      point = false;
      if (c == '<') {
        p_ = k;
        return;
      }
      continue;
    }
    if (c == 'X' || c == '/') {
      p_ = w;
      return;
    }
    if (c == '<' || marker(c)) {
      done_ = true;
      return;
    }
    fail(ILLEGAL_CHARACTER, k);
    return;
  }
  // Past the statement end: on from the last decimal point.
  if (resume == letter)
    done_ = true;
  else
    p_ = resume;
}

void FormatCheck::run() {
  if (!expressions())
    return;
  if (t(7) != '(') {
    char item[9];
    for (int k = 0; k < 9; ++k)
      item[k] = STATE.CSTMT.peek(1 + k);
    isnMessage(NO_LEFT_PARENTHESIS, std::string_view(item, 9));
    return;
  }
  if (t(kb_) != ')') {
    say(NO_RIGHT_PARENTHESIS, kb_ - 4);
    return;
  }
  if (t(kb_ - 1) == ')') {
    kb_ -= 1;
    WERK.KB = kb_;
  }
  while (!done_ && p_ <= kb_ - 1) {
    if (inExpression_) {
      if (t(p_) == '>') {
        if (strayClose_) {
          fail(NO_MATCHING_SYMBOL, p_);
          break;
        }
        inExpression_ = false;
      }
      p_ += 1;
      continue;
    }
    item(false);
  }
  if (group_)
    say(GROUP_NOT_CLOSED, groupAt_);
}
} // namespace

// FMTSYN: checks STATE.CSTMT(1:WERK.KB), "FORMAT" and its list of items in compact form, and
// reports what is wrong as ISN messages; the texts between "<" and ">" are scanned with EXPR.
// When the statement ends in "))" WERK.KB is left at the inner ")".
void FMTSYN() {
  int kb = WERK.KB < CAP::STMTLEN ? WERK.KB : CAP::STMTLEN;
  if (kb < 0)
    kb = 0;
  upper.blank();
  for (int i = 1; i <= kb; ++i)
    upper(i) = toUpper(STATE.CSTMT(i));
  FormatCheck(kb).run();
}
