// Literal extraction: the delimiter balance check, then the scan that writes every character
// constant to "SLIT.XXX" and leaves one marker in its place; and the bracketed-text rule.
#include <string_view>

#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "normalise/normalise.hpp"
#include "normalise/steps-internal.hpp"

namespace {
constexpr std::string_view UNBALANCED_LITERAL = " LITERAL LACKS BALANCED ' OR \"";

// A statement of 6606 characters holds at most one literal in every two of them.
constexpr int MAX_LITERALS = CAP::STMTLEN / 2 + 1;

// The pseudo-name length of each literal of the statement, in order.
Ints<MAX_LITERALS> lengths;
int lengthCount = 0;
// The text between the delimiters of the statement's first literal, its first 80 characters.
Chars<80> firstText;
int firstTextLength = 0;

Slice statement() { return STATE.CSTMT.all(); }

bool isSeparator(char c) { return c == ',' || c == '/' || c == BLANK; }
bool isPrefix(char c) {
  const char u = toUpper(c);
  return u == 'B' || u == 'O' || u == 'X' || u == 'Z';
}
bool isSuffix(char c) { return isPrefix(c) || toUpper(c) == 'C'; }

// Odd counts of either delimiter, after allowing for one odd mark inside a literal of the
// other kind, make the statement unbalanced.
bool unbalanced(const StatementFacts &f) {
  int quotes = 0, apostrophes = 0, firstQuote = 0, firstApostrophe = 0;
  for (int p = normaliser::nextOf<'"', '\''>(f.countsStart); p <= WERK.KB;
       p = normaliser::nextOf<'"', '\''>(p + 1)) {
    if (STATE.CSTMT(p) == '"') {
      if (++quotes == 1)
        firstQuote = p;
    } else if (++apostrophes == 1) {
      firstApostrophe = p;
    }
  }
  int q = quotes, a = apostrophes;
  if (q % 2 != 0 && apostrophes > 0 && firstApostrophe < firstQuote)
    --q;
  if (a % 2 != 0 && quotes > 0 && firstQuote < firstApostrophe)
    --a;
  if (q % 2 == 0 && a % 2 == 0)
    return false;
  if (f.survey.commentFirst && f.survey.first > 0)
    return false; // a "!" before the first delimiter silences the check
  if (!LOGIC.LINCL)
    isnMessage(UNBALANCED_LITERAL);
  return true;
}

enum class End { Delimiter, Slash, Open };
struct LiteralEnd {
  End how;
  int at; // the closing delimiter, or the character before the final "/"
};

// The first single apostrophe after open. An unbalanced statement is given up as soon as the
// scan reaches its last position; a literal still open there is given up the same way.
LiteralEnd apostropheEnd(int open, bool giveUpAtEnd) {
  Slice st = statement();
  for (int j = open + 1; j <= WERK.KB; ++j) {
    if (giveUpAtEnd && j == WERK.KB)
      return {End::Open, 0};
    if (st(j) == '\'') {
      if (j + 1 <= WERK.KB && st(j + 1) == '\'') {
        ++j;
        continue;
      }
      return {End::Delimiter, j};
    }
  }
  return {End::Open, 0};
}

LiteralEnd quotationEnd(int open, bool giveUpAtEnd) {
  Slice st = statement();
  for (int j = open + 1; j <= WERK.KB; ++j) {
    if (st(j) == '"') {
      if (j + 1 <= WERK.KB && st(j + 1) == '"') {
        ++j;
        continue;
      }
      return {End::Delimiter, j};
    }
    if (j == WERK.KB && st(j) == '/')
      return {End::Slash, j - 1}; // DATA I/"17/
  }
  return apostropheEnd(open, giveUpAtEnd);
}

// Records the literal first..last (opening delimiter at open, radix letters before or after it
// when first < open or suffix) and leaves its marker. Returns the length that its pseudo-name
// is to carry.
int takeLiteral(const StatementFacts &f, int first, int open, int last, bool suffix) {
  Slice st = statement();
  if (first < open)
    st(first) = toUpper(st(first));
  if (suffix)
    st(last) = toUpper(st(last));
  const int length = last - first + 1;

  CHECK.ILITCT += 1;
  if (CHECK.ILITCT == 1) {
    // The closing delimiter stands before a suffix letter; a literal given up at a final "/"
    // has none.
    const int close = suffix ? last - 1 : last;
    const int innerLast = close > open && st(close) == st(open) ? close - 1 : close;
    const int n = innerLast - open;
    firstTextLength = n < 0 ? 0 : n > firstText.len() ? firstText.len() : n;
    firstText.assign(st.view(open + 1, open + firstTextLength));
  }
  Slice rec = WERK.CLITWK.all();
  rec.sub(SLITREC::CLIT).assign(st.view(first, last < first + 79 ? last : first + 79));
  putI32(rec, SLITREC::ILOC1, biased(length < 3 ? 3 : length > 80 ? 80 : length));
  putI32(rec, SLITREC::ILOC2, biased(KOUNT.ISN));
  putI32(rec, SLITREC::ILOC3, f.call ? 0 : first);
  if (writeLiteral(rec.data()))
    KOUNT.IREC9 += 1;

  st(open) = SYMBOL.CSYMCF;
  if (first < open)
    st(first) = BLANK;
  for (int x = open + 1; x <= last; ++x)
    if (x < last || !(st(x) == '/' || st(x) == ')' || st(x) == ','))
      st(x) = BLANK;
  if (last < st.len() && isSuffix(st(last + 1)))
    st(last + 1) = BLANK;

  const int nameLength = f.call ? last - open - 1 : (length < 3 ? 3 : length);
  if (lengthCount < MAX_LITERALS)
    lengths(++lengthCount) = nameLength;
  return nameLength;
}
} // namespace

namespace normaliser {

void startLiterals() {
  lengthCount = 0;
  firstTextLength = 0;
}

std::string_view firstLiteralText() { return firstText.view(1, firstTextLength); }

int literalLengthOf(int k, int fallback) {
  return (k >= 1 && k <= lengthCount) ? lengths(k) : fallback;
}

int lastNonBlankAtOrBefore(int pos) {
  Slice st = statement();
  const int n = pos < st.len() ? pos : st.len();
  return n < 1 ? 0 : st.sub(1, n).lastNonBlank();
}

LiteralEnd extractLiterals(const StatementFacts &f, int &literalLength) {
  Slice st = statement();
  literalLength = 0;
  // Without a delimiter, a "!" or a "[" the balance holds and the scan below stops nowhere.
  if (!f.holds(kinds::QUOTE | kinds::COMMENT | kinds::BRACKET))
    return LiteralEnd::Compact;
  const bool giveUpAtEnd = unbalanced(f);

  // Ends the scan where a "!" stands, or at once when one came before the first delimiter.
  auto commentEnds = [&](char c) {
    if (!(f.survey.commentFirst || c == '!'))
      return false;
    const int last = lastNonBlankAtOrBefore(WERK.KB);
    if (last > 0)
      WERK.KB = last;
    return true;
  };

  int p = f.keywordColumn;
  while (p <= WERK.KB) {
    // Unless a comment came first, only these characters stop the scan or open a literal.
    if (!f.survey.commentFirst) {
      p = nextOf<'!', '[', '\'', '"'>(p);
      if (p > WERK.KB)
        break;
    }
    const char c = st(p);
    if (isSeparator(c)) {
      ++p;
      continue;
    }
    if (commentEnds(c))
      return LiteralEnd::Compact;
    if (c == '[') {
      blankBracketedText(p);
      ++p;
      continue;
    }
    if (c != '\'' && c != '"') {
      ++p;
      continue;
    }

    // A literal opens at p.
    const auto end = c == '\'' ? apostropheEnd(p, giveUpAtEnd) : quotationEnd(p, giveUpAtEnd);
    if (end.how == End::Open)
      return LiteralEnd::Abandoned;
    int first = p, last = end.at;
    bool suffix = false;
    if (end.how == End::Delimiter) {
      if (isPrefix(st.peek(p - 1)))
        first = p - 1;
      suffix = end.at != WERK.KB && isSuffix(st.peek(end.at + 1));
      if (suffix)
        last = end.at + 1;
    }
    literalLength = takeLiteral(f, first, p, last, suffix);

    // Go on at the next delimiter or comma after the literal.
    if (last >= WERK.KB - 1)
      return LiteralEnd::Compact;
    int r = last;
    while (r <= WERK.KB && st(r) != '\'' && st(r) != '"' && st(r) != ',')
      ++r;
    if (r <= WERK.KB) {
      p = r;
      continue;
    }
    if (st.peek(last + 2) == '/' && st.peek(last + 3) == '/') {
      int x = last + 4;
      while (x <= WERK.KB && isSeparator(st(x)))
        ++x;
      if (x <= WERK.KB && !commentEnds(st(x)) && st(x) == '[')
        blankBracketedText(x);
    }
    return f.format ? LiteralEnd::FormatDone : LiteralEnd::Compact;
  }
  return LiteralEnd::Compact;
}

void blankBracketedText(int p) {
  Slice st = statement();
  auto blank = [&](int first, int last) {
    if (first <= last)
      st.sub(first, last).blank();
  };
  for (int q = p; q <= WERK.KB; ++q) {
    if (st(q) != ']')
      continue;
    blank(p, q);
    for (int r = q; r <= WERK.KB; ++r) {
      const char c = st(r);
      if (c != ',' && c != '(')
        continue;
      const char next = st.peek(r + 1);
      if (isUpper(next) || next == '_')
        blank(p, r - 1);
      else if (c == '(' && next == ':' && st.peek(r + 2) == ')')
        return;
      else if (r == WERK.KB)
        blank(p, WERK.KB - 1);
    }
  }
}
} // namespace normaliser
