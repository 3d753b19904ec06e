// What a declared entity adds beyond its name and dimensions: the element lengths of a
// dimensioned STRUCTURE field or UNION map member beyond the first one, which the name recorder
// counted, and the constants of the entity's initial values between slashes (X/1.5/ in a type
// statement, or the value list of a DATA statement).
#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/declared-entities-internal.hpp"
#include "names/names.hpp"

using namespace entities;
using stmt::at;

namespace {
constexpr std::string_view ILLEGAL_SYNTAX = " DATA STATEMENT HAS ILLEGAL SYNTAX: ";

// The syntax message, with the statement's text from four positions before p to four after it
// (fewer at either end of the statement).
void syntax(int p) {
  int first = p - 4 < 1 ? 1 : p - 4;
  int last = p + 4 > WERK.KB ? WERK.KB : p + 4;
  isnMessage(ILLEGAL_SYNTAX, first <= last ? STATE.CSTMT.view(first, last) : std::string_view());
}

bool separator(char c, char closer) { return c == ',' || c == '/' || (closer != 0 && c == closer); }

// A number from p up to the next "," or "/" (or closer): checked character by character, then
// recorded, an integer unless it holds ".", "E" or "D". Its end, the position after it, goes to
// stop; false after a syntax message.
bool number(int p, int &stop, char closer) {
  int dots = 0, es = 0, ds = 0, pluses = 0, minuses = 0;
  int q = p;
  for (; q <= WERK.KB && !separator(at(q), closer); ++q) {
    char c = at(q);
    if ((c == '.' && ++dots == 2) || (c == 'E' && ++es == 2) || (c == 'D' && ++ds == 2) ||
        (c == '+' && ++pluses == 3) || (c == '-' && ++minuses == 3)) {
      syntax(q);
      return false;
    }
  }
  stop = q;
  if (q == p)
    return true;
  ScannedNumber n = scanNumber(STATE.CSTMT, p, q - 1);
  if (dots == 0 && es == 0 && ds == 0)
    INSERT(n.value);
  else
    FCHECK();
  return true;
}

// A constant with a radix prefix (Z'1F'): its text up to the next "," or "/" as one literal
// record. Its end goes to stop; false when nothing follows it in the statement.
bool radix(int p, int &stop) {
  int q = p;
  while (q <= WERK.KB && !separator(at(q), 0))
    ++q;
  if (q > WERK.KB) {
    syntax(WERK.KB);
    return false;
  }
  stop = q;
  Chars<SLITREC::LENGTH> rec;
  rec.blank();
  int length = q - p < SLITREC::CLIT.len() ? q - p : SLITREC::CLIT.len();
  rec.sub(SLITREC::CLIT).assign(STATE.CSTMT.view(p, p + length - 1));
  putI32(rec, SLITREC::ILOC1, biased(length));
  putI32(rec, SLITREC::ILOC2, biased(KOUNT.ISN));
  putI32(rec, SLITREC::ILOC3, 0);
  writeLiteral(rec.data());
  return true;
}
} // namespace

void entities::sizeStep(const Entity &e) {
  if (!e.dimensioned || (KOUNT.JSTRUC == 0 && KOUNT.JUNION == 0))
    return;
  // One element's length: the digits the length text begins with, as the name recorder reads a
  // type field's length.
  std::int64_t length = 0;
  for (int k = 1; k <= e.CLEN.len() && isDigit(e.CLEN(k)); ++k)
    length = length * 10 + (e.CLEN(k) - '0');
  if (!LOGIC.LREC && isDigit(e.CLEN(1)))
    INSERT(clamp32(length));
  std::int32_t more = clamp32(static_cast<std::int64_t>(e.elements) * length - length);
  if (KOUNT.JUNION > 0) {
    if (KOUNT.JUNION > CAP::DEPTH)
      return;
    int map = MUS.JMAP(KOUNT.JUNION);
    if (map >= 1 && map <= CAP::DEPTH)
      MUS.MAPLEN(KOUNT.JUNION, map) =
          clamp32(static_cast<std::int64_t>(MUS.MAPLEN(KOUNT.JUNION, map)) + more);
  } else if (KOUNT.JSTRUC >= 1 && KOUNT.JSTRUC <= CAP::DEPTH) {
    TABLES.JSTR(KOUNT.JSTRUC) =
        clamp32(static_cast<std::int64_t>(TABLES.JSTR(KOUNT.JSTRUC)) + more);
  }
}

void entities::valueStep(const Entity &e) {
  int p = e.valueStart + 1;
  while (p <= WERK.KB) {
    char c = at(p);
    // A repeat count before "*": recorded, and the value after it read by the same rules.
    if (isDigit(c) || c == '+' || c == '-' || c == '.') {
      int star = 0;
      for (int q = p; q <= WERK.KB && !separator(at(q), ')'); ++q)
        if (at(q) == '*') {
          star = q;
          break;
        }
      if (star > 0) {
        ScannedNumber n = scanNumber(STATE.CSTMT, p, star - 1);
        if (n.integer)
          INSERT(n.value);
        p = star + 1;
        continue;
      }
    }
    int after = 0;
    if (c == SYMBOL.CSYMCF || c == SYMBOL.CSYMCD ||
        ((c == 'Z' || c == 'O' || c == 'B') &&
         (isDigit(at(p + 1)) || at(p + 1) == SYMBOL.CSYMCF))) {
      // A literal or logical constant (nothing to record), or a constant with a radix prefix.
      after = p + 1;
      if (c != SYMBOL.CSYMCF && c != SYMBOL.CSYMCD && !radix(p, after))
        return;
      char n = at(after);
      if (n == ',') {
        p = after + 1;
        continue;
      }
      if (n == '/' && (after == WERK.KB || at(after + 1) == ','))
        return;
      syntax(n == '/' ? p : after);
      return;
    }
    if (c == '(') {
      // A complex constant: its real and imaginary parts.
      int close = stmt::find(')', p + 1);
      int comma = close > 0 ? stmt::find(',', p + 1) : 0;
      if (close == 0) {
        syntax(p);
        return;
      }
      if (comma == 0 || comma > close) {
        syntax(close);
        return;
      }
      int stop = 0;
      if (!number(p + 1, stop, ')') || !number(comma + 1, stop, ')'))
        return;
      after = close + 1;
      if (at(after) == ',') {
        p = after + 1;
        continue;
      }
      if (at(after) != '/')
        syntax(after);
      return;
    }
    if (isDigit(c) || c == '+' || c == '-' || c == '.') {
      int stop = 0;
      if (!number(p, stop, 0))
        return;
      if (at(stop) == ',') {
        p = stop + 1;
        continue;
      }
      if (at(stop) != '/')
        syntax(stop);
      return;
    }
    // Any other value (a PARAMETER name, for one) ends the list without a message.
    return;
  }
}
