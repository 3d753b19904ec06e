// The length of a declared entity, written after its name or after its dimension declarator: as
// digits (X*4), as "(*)" (C*(*)), as a parenthesised expression (C*(N+1)) or as a name (C*N). The
// caller's length text CLEN holds it while the entity is analysed; only a length given by a name
// is checked against the type letter.
#include <cstdio>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/declared-entities-internal.hpp"
#include "names/names.hpp"

using namespace entities;
using stmt::at;

namespace {
constexpr std::string_view LENGTH_IS_REAL = " LENGTH SPECIFICATION IS REAL: ";

// A value as a length text: its digits, left-justified; a negative length counts as 0.
void putLength(std::int32_t value, Slice text) {
  std::int32_t v = value < 0 ? 0 : value;
  ITOC(v, text, 1, text.len());
}

// The message of a length given by a name that the type letter does not allow, or none.
std::string_view illegal(char letter, std::int32_t v) {
  switch (letter) {
  case 'A':
    return v == 1 ? "" : " BYTE VARIABLE HAS ILLEGAL LENGTH";
  case 'B':
    return v == 8 ? "" : " COMPLEX VARIABLE HAS ILLEGAL LENGTH";
  case 'C':
    return v != 0 ? "" : " CHARACTER VARIABLE HAS ILLEGAL LENGTH";
  case 'D':
    return v == 8 ? "" : " REAL VARIABLE HAS ILLEGAL LENGTH";
  case 'E':
    return v == 16 ? "" : " COMPLEX VARIABLE HAS ILLEGAL LENGTH";
  case 'I':
    return v == 1 || v == 2 || v == 4 ? "" : " INTEGER VARIABLE HAS ILLEGAL LENGTH";
  case 'L':
    return v == 1 || v == 2 || v == 4 ? "" : " LOGICAL VARIABLE HAS ILLEGAL LENGTH";
  case 'Q':
  case 'R':
    return "";
  default:
    return " REAL VARIABLE HAS ILLEGAL LENGTH";
  }
}

// A length given by a name (C*N, or C*(N with no ")" to close it), its first letter at first:
// the value of the text up to the first ")" or the entity's end. The scan goes on after it.
void nameLength(Entity &e, int first) {
  int end = e.last;
  int close = stmt::find(')', first);
  if (close > 0 && close - 1 < end)
    end = close - 1;
  e.skipTo = close > 0 && close <= e.J2 ? close : end;
  if (e.expression || end < first)
    return;
  std::int32_t v = 0;
  PARAEV(first, end, v);
  char letter = e.CTYPED(1);
  std::string_view message = illegal(letter, v);
  if (!message.empty()) {
    // A length the type does not allow leaves the statement's.
    if (!LOGIC.LINCL)
      isnMessage(message);
    return;
  }
  // REAL and REAL*16 keep their length unless it is theirs (4 and 16).
  if ((letter == 'R' && v != 4) || (letter == 'Q' && v != 16))
    return;
  e.work.assign(e.CLEN.view());
  putLength(v < 0 ? -v : v, e.CLEN);
  e.ownLength = true;
}
} // namespace

std::int32_t entities::truncated(double v) {
  if (!(v == v))
    return 0;
  if (v >= 2147483647.0)
    return INT32_MAX;
  if (v <= -2147483648.0)
    return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

Chars<15> entities::exponentForm(double v) {
  Chars<15> out;
  out.blank();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7e", v < 0 ? -v : v);
  // buf is d.ddddddde[+-]x...: the eight digits and the exponent of 0.dddddddd * 10**(x+1).
  char digits[8] = {buf[0], buf[2], buf[3], buf[4], buf[5], buf[6], buf[7], buf[8]};
  int exponent = 0;
  std::sscanf(buf + 10, "%d", &exponent);
  if (v != 0)
    exponent += 1;
  LineBuf line;
  line.add(v < 0 ? "-." : "0.");
  line.add(std::string_view(digits, 8));
  line.add('E').add(exponent < 0 ? '-' : '+');
  int a = exponent < 0 ? -exponent : exponent;
  if (a > 999)
    a = 999;
  line.add(static_cast<char>('0' + a / 100)).add(static_cast<char>('0' + a / 10 % 10));
  line.add(static_cast<char>('0' + a % 10));
  out.assign(line.view());
  return out;
}

void entities::lengthAtStar(Entity &e, int p) {
  if (e.star == 0)
    e.star = p;
  e.lengthSeen = true;
  char next = at(p + 1);
  if (isDigit(next) && p + 1 <= e.last) {
    // Digits: the constant is recorded, and its digits (at most 7) are the length.
    e.lengthOpen = true;
    ScannedNumber n = scanNumber(STATE.CSTMT, p + 1, e.last);
    e.digits = true;
    e.integer = n.integer;
    e.value = n.value;
    e.real = WERK.FP;
    if (n.integer)
      INSERT(n.value);
    if (e.CTYPED(1) == 'R' && e.saved(1) == '8')
      e.CTYPED(1) = 'D';
    else if (e.CTYPED(1) == 'D' && e.saved(1) == '4')
      e.CTYPED(1) = 'R';
    int q = p + 1;
    while (q <= e.last && isDigit(at(q)))
      ++q;
    int kept = q - p - 1 < 7 ? q - p - 1 : 7;
    e.work.assign(e.CLEN.view());
    e.CLEN.assign(STATE.CSTMT.view(p + 1, p + kept));
    e.ownLength = true;
    return;
  }
  if (next == '(') {
    if (stmt::textAt(p + 1, "(*)")) {
      // An assumed length; written before a declarator it is also what the caller gets back.
      e.saved.assign(e.declSeen ? e.CLEN.view() : std::string_view("(*)"));
      e.work.assign(e.CLEN.view());
      e.CLEN.assign("(*)");
      e.ownLength = true;
      e.skipTo = p + 3;
      return;
    }
    int close = stmt::closing(p + 1);
    if (close == 0 && isNameStart(at(p + 2))) {
      nameLength(e, p + 2);
      return;
    }
    // A parenthesised length: its value, in place of the length text.
    int end = close > 0 ? close : e.last;
    std::int32_t v = 0;
    PARAEV(p + 1, end, v);
    e.work.assign(e.CLEN.view());
    putLength(v, e.CLEN);
    e.lengthSeen = false;
    e.parenLength = true;
    e.ownLength = true;
    e.skipTo = end;
    return;
  }
  if (isNameStart(next))
    nameLength(e, p + 1);
}

void entities::lengthStep(Entity &e) {
  Chars<NAMREC::LENGTH> &w = STATE.CWORK;
  if (!e.ownLength) {
    // No length of its own: the name's entry gets the statement's length where it has none.
    if (e.CLEN.isBlank()) {
      SETTL(w);
      e.CLEN.assign(w.view(NAMREC::LENGTH_TEXT));
      return;
    }
    int x = searchName(w.view());
    if (x <= 0) {
      SETTL(w);
      return;
    }
    Slice entry = TABLES.CNAME(x);
    if (entry.sub(NAMREC::LENGTH_TEXT).isBlank()) {
      entry.sub(NAMREC::LENGTH_TEXT).assign(e.CLEN.view());
      if (entry(NAMREC::TYPE_LETTER) == BLANK)
        entry(NAMREC::TYPE_LETTER) = e.CTYPED(1);
    }
    return;
  }
  if (e.CLEN.view().substr(0, 3) == "(*)") {
    e.CLEN.assign("(*)");
    w.sub(NAMREC::LENGTH_TEXT).assign("(*)");
    return;
  }
  if (!isDigit(e.CLEN(1)) || e.CLEN(2) != BLANK)
    return;
  // One digit written as the length: a real number is reported and truncated, the integer
  // recorded.
  if (e.digits) {
    std::int32_t v = e.value;
    if (!e.integer) {
      if (!LOGIC.LINCL) {
        isnMessage(LENGTH_IS_REAL, exponentForm(e.real).view());
        WERK.FP = e.real;
        FCHECK();
      }
      v = truncated(e.real);
    }
    INSERT(v);
  }
  if (e.CTYPED(1) == 'D' && e.CLEN(1) == '4')
    e.CTYPED(1) = 'R';
}
