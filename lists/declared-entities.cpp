// TYPLST: one declared entity of a type, DIMENSION, VIRTUAL, COMMON, RECORD or DATA statement.
// The entity's parts are found in the normalised text (a name, an own length, a dimension
// declarator, a second length and initial values between slashes: X*4(10,0:N)/10*0.0/), the name
// is recorded with its type, and then come the steps of the dimension declarator, the length,
// the structure size and the initial values, in that order.
//
// This file holds the one call from lists/ up into the statement handlers: a type statement
// whose entity list begins with the word FUNCTION (BYTE FUNCTION F(X)) is a FUNCTION statement,
// handed to the FUNCTION header handler STMT29, which comes back down into the argument-list
// analysis for the function's dummy arguments. It is written as this include and that call,
// noted at both ends (statements/statements.hpp).
#include "statements/statements.hpp" // up: STMT29, for the FUNCTION statement of a type statement

#include <cstdint>
#include <optional>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "lists/declared-entities-internal.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"

using namespace entities;
using namespace USAGE;
using stmt::at;

namespace {

Slice type() { return STATE.CWORK.sub(NAMREC::CTYLEN); }
Slice lengthText() { return STATE.CWORK.sub(NAMREC::LENGTH_TEXT); }
std::int32_t bits() { return getI32(STATE.CWORK, NAMREC::JBITS); }
void setBits(std::int32_t b) { putI32(STATE.CWORK, NAMREC::JBITS, b); }
void addBits(std::int32_t b) { setBits(bits() | b); }

std::int32_t entryBits(int k) { return getI32(TABLES.CNAME(k), NAMREC::JBITS); }
Slice entryType(int k) { return TABLES.CNAME(k).sub(NAMREC::CTYLEN); }
bool isField(int k) { return (entryBits(k) & USFLD) != 0; }
bool isBlock(int k) {
  return TABLES.CNAME(k)(NAMREC::CTYLEN.first) == SYMBOL.CBAR && (entryBits(k) & UCBLK) != 0;
}

// The entries of the staged name: the variable's, and whether the name is also a COMMON block's.
// A declaration reaches the variable's entry, never the block's "|" entry of the same name.
struct Entries {
  int variable = 0;
  bool block = false;
};
Entries entriesOfName() {
  Entries r;
  int p = searchName(STATE.CWORK.view());
  if (p <= 0)
    return r;
  std::string_view name = STATE.CWORK.view(NAMREC::NAME);
  auto same = [&](int k) { return TABLES.CNAME(k).view(NAMREC::NAME) == name; };
  int first = p, last = p;
  while (first > 1 && same(first - 1))
    --first;
  while (last < KOUNT.INAME && same(last + 1))
    ++last;
  for (int k = first; k <= last; ++k) {
    if (isBlock(k))
      r.block = true;
    else if (r.variable == 0)
      r.variable = k;
  }
  return r;
}

// The scan: each position of J1..J2 meets the rules below in their order.
void scan(Entity &e) {
  // The entity lies inside the statement (1 <= J1 <= J2 <= KB): its characters are read as one
  // view.
  std::string_view text = STATE.CSTMT.view(e.J1, e.J2);
  auto charAt = [&](int p) { return text[static_cast<std::size_t>(p - e.J1)]; };
  for (int p = e.J1; p <= e.J2; ++p) {
    char c = charAt(p);
    // The positions of a length already taken at its "*".
    if (p <= e.skipTo)
      continue;
    // At the last position a name character ends the name, unless a declarator, a "*" or the
    // values ended it before; the scan ends there unless a length is being read.
    if (p == e.J2 && isNameChar(c)) {
      if (e.nameSeen && !e.declSeen && !e.starEnded && e.valueStart == 0)
        e.nameEnd = p;
      if (!e.lengthOpen && e.J2 > e.J1)
        return;
    }
    // A name begins only at the first position.
    if (!e.nameSeen && isNameChar(c)) {
      if (p == e.J1) {
        e.nameSeen = true;
        e.nameStart = p;
        e.nameEnd = p == e.J2 ? p : 0;
      }
      continue;
    }
    if (c == '(') {
      // The dimension declarator; every "(" inside it adds 1 to the depth.
      if (e.nameSeen && !e.declSeen && e.valueStart == 0) {
        e.declSeen = true;
        e.declStart = p;
        if (!e.starEnded)
          e.nameEnd = p - 1;
        e.lengthOpen = false;
        e.depth = 1;
        if (e.kind != Declaring::Data) {
          e.dimensioned = true;
          addBits(UDIMEN);
        }
      } else if (e.declSeen && e.depth > 0 && e.valueStart == 0) {
        e.depth += 1;
      }
      continue;
    }
    if ((c == '+' || c == '-' || c == '*' || c == '/') && e.depth > 0)
      e.expression = true;
    if (c == ')') {
      if (e.valueStart == 0 && e.declSeen && e.depth > 0) {
        e.depth -= 1;
        e.declEnd = p;
        if (e.depth == 0) {
          if (e.declClose == 0)
            e.declClose = p;
          // A ")" directly followed by "/" opens the values.
          if (p + 1 <= e.J2 && charAt(p + 1) == '/')
            e.valueStart = p + 1;
        }
      } else if (e.valueStart > 0) {
        e.depth -= 1;
      }
      continue;
    }
    // A length, at depth 0 and outside the values.
    if (c == '*' && e.depth == 0 && (e.valueStart == 0 || e.valueEnd > 0)) {
      if (e.nameSeen && !e.declSeen && !e.lengthSeen) {
        e.nameEnd = p - 1;
        e.starEnded = true;
      }
      lengthAtStar(e, p);
      if (e.skipTo >= e.J2)
        return;
      continue;
    }
    // The digits of a length written as digits.
    if (e.lengthOpen && (!isDigit(c) || p == e.J2)) {
      e.lengthOpen = false;
      if (p == e.J2)
        return;
    }
    // The slashes of the values: the first at depth 0 after the declarator opens them, the next
    // one closes them.
    if (c == '/') {
      if (e.valueStart == 0) {
        if (e.depth == 0 && p > e.declEnd)
          e.valueStart = p;
      } else if (e.valueEnd == 0 && p != e.valueStart) {
        e.valueEnd = p;
      }
      continue;
    }
    // A comma after a plain name ends it and the scan.
    if (c == ',' && e.nameSeen && !e.declSeen && !e.lengthSeen && e.valueStart == 0) {
      e.nameEnd = p - 1;
      return;
    }
  }
}

// The name's end where the scan left it open: before the first of the declarator, the length's
// "*" and the values, else the entity's last position.
void settleNameEnd(Entity &e) {
  if (!e.nameSeen || e.nameEnd >= e.nameStart)
    return;
  int end = e.last;
  for (int q : {e.declStart, e.star, e.valueStart})
    if (q > e.nameStart && q - 1 < end)
      end = q - 1;
  e.nameEnd = end;
}

// The type the entity declares, in CWORK: the statement's letter with the entity's own length or
// the statement's. With LFORCE the declaration retypes the name's entry; without it the name
// takes its entry's type, or for a new name the implicit type, which the caller then receives.
// The entries of the name found on the way are given back while they still hold: no entry was
// retyped since, for a type that begins with "|" could make an entry a block's (see isBlock).
std::optional<Entries> declaredType(Entity &e) {
  std::string_view length = e.ownLength ? e.CLEN.view() : e.saved.view();
  if (type()(1) != BLANK) {
    type()(1) = e.CTYPED(1);
    if (e.ownLength)
      lengthText().assign(length);
    return std::nullopt;
  }
  if (e.CTYPED(1) != BLANK) {
    type()(1) = e.CTYPED(1);
    lengthText().assign(length);
  }
  int x = 0;
  std::optional<Entries> found;
  if (LOGIC.LSTRUC) {
    x = searchExact(STATE.CWORK.view());
    x = x > 0 ? x : 0;
  } else {
    found = entriesOfName();
    x = found->variable;
  }
  if (x > 0 && !isField(x)) {
    if (LOGIC.LFORCE) {
      entryType(x).assign(type().view());
      found.reset();
    } else if (!e.dimensioned) {
      type().assign(entryType(x).view());
    }
  }
  if (x == 0 && type()(1) == BLANK) {
    if (!e.dimensioned)
      SETTL(STATE.CWORK);
    e.CTYPED(1) = type()(1);
    e.CLEN.assign(lengthText().view());
  }
  return found;
}

// A RECORD variable takes the size of its structure; every other name the statement's letter.
void recordOrLetter(Entity &e) {
  if ((bits() & URECRD) == 0) {
    type()(1) = e.CTYPED(1);
    if (lengthText().isBlank())
      lengthText().assign(e.CLEN.view());
    return;
  }
  int s = searchStructure(STATE.CWK68.view());
  if (s <= 0)
    return;
  std::string_view structure = TABLES.CSTR(s).view(STRREC::NAME);
  if (STATE.CWK68.view(RVARREC::NAME) == structure)
    return;
  std::int32_t size = getI32(TABLES.CSTR(s), STRREC::SIZE);
  STATE.CWK68.sub(RVARREC::STRUCT).assign(structure);
  STATE.CWK68.sub(RVARREC::NAME).assign(STATE.CWORK.view(NAMREC::NAME));
  putI32(STATE.CWK68, RVARREC::SIZE, size);
  ITOC(size, STATE.CWORK, NAMREC::LENGTH_TEXT.first, NAMREC::LENGTH_TEXT.last);
}

// The name with its type. False when the entity begins a FUNCTION statement, which STMT29 has
// analysed: nothing else is done for the entity then.
bool recordName(Entity &e) {
  // The name goes into the record the caller staged, which may hold a type and usage bits.
  int length = e.nameEnd - e.nameStart + 1;
  int kept = length < NAMREC::NAME.len() ? length : NAMREC::NAME.len();
  STATE.CWORK.sub(NAMREC::NAME).assign(STATE.CSTMT.view(e.nameStart, e.nameStart + kept - 1));
  putI32(STATE.CWORK, NAMREC::IVCNT, length);
  putI32(STATE.CWORK, NAMREC::IWORK, biased(KOUNT.ISN));
  std::optional<Entries> known = declaredType(e);
  if (e.CLEN.isBlank() && e.CTYPED(1) == 'C')
    e.CLEN.assign("1");
  if (lengthText().isBlank())
    lengthText().assign(e.CLEN.view());
  if (KOUNT.JUNION > 0)
    addBits(UUNION);

  if (e.kind == Declaring::Type && WERK.J >= 1 && stmt::textAt(WERK.J, "FUNCTION")) {
    WERK.KF = WERK.J;
    STMT29(e.CTYPED, e.CLEN); // up into the statement handlers; it moves WERK.J past FUNCTION
    return false;
  }
  recordOrLetter(e);

  // Neither the name nor the table has changed since declaredType, nor has an entry been retyped
  // unless it said so: its search still holds.
  Entries en = known ? *known : entriesOfName();
  int x = en.variable;
  if (type().view().substr(0, 4) == "C(*)") {
    // An assumed length: a known name's entry is retyped, and no occurrence is written for it.
    if (x > 0) {
      entryType(x).assign(type().view());
      return true;
    }
    addBits(UOWNSRC);
  } else {
    if (type().isBlank() && !LOGIC.LFORCE) {
      if (x == 0)
        SETTL(STATE.CWORK);
      else
        type().assign(entryType(x).view());
    } else {
      if (x == 0 && !e.dimensioned)
        setBits(LOGIC.LSTRUC ? USFLD : 0);
      if (x == 0 && !e.dimensioned)
        addBits(UOWNSRC);
      if (x > 0 && !isField(x) && LOGIC.LFORCE && entryType(x).view() != type().view()) {
        entryType(x).assign(type().view());
        en = entriesOfName(); // the retyped entry may now be a block's
      }
    }
    if (!LOGIC.LINCL)
      addBits(UOWNSRC);
    x = en.variable;
    if (x > 0) {
      std::string_view et = entryType(x).view();
      bool ownBlank = type()(1) == BLANK || type()(2) == BLANK;
      bool entryBlank = et.find_first_not_of(BLANK) == std::string_view::npos;
      if (!LOGIC.LSTRUC && ((ownBlank && !entryBlank) || (et != type().view() && !isField(x))))
        type().assign(et);
    } else if (en.block && type()(1) == BLANK) {
      SETTL(STATE.CWORK);
    } else if (lengthText().isBlank()) {
      lengthText().assign(e.CLEN.view());
    }
  }
  // Inside a structure, for an array, and beside a COMMON block of the same name the record goes
  // to the name recorder as staged; any other name is recorded as a reference.
  if (LOGIC.LSTRUC || e.dimensioned || en.block) {
    WERK.NA = e.nameEnd + 1;
    CHKNME(STATE.CSTMT);
  } else {
    int jcc = 0;
    VSETUP(e.nameStart, e.nameEnd, jcc, false, false, STATE.CSTMT);
  }
  return true;
}
} // namespace

void TYPLST(Slice CTYPED, Slice CLEN, int J1, int J2, bool /*L36*/, Declaring kind) {
  Entity e;
  e.CTYPED = CTYPED;
  e.CLEN = CLEN;
  e.kind = kind;
  e.J1 = J1 < 1 ? 1 : J1;
  e.J2 = J2 > WERK.KB ? WERK.KB : J2;
  e.last = at(e.J2) == ',' ? e.J2 - 1 : e.J2;
  e.saved.assign(CLEN.view());
  e.work.blank();
  bool member = (getI32(STATE.CWORK, NAMREC::JBITS) & UCOMMN) != 0;
  if (e.J1 <= e.J2) {
    scan(e);
    settleNameEnd(e);
  }
  if (e.nameSeen) {
    if (!recordName(e))
      return;
    if (CLEN.isBlank())
      CLEN.assign(e.work.isBlank() ? e.saved.view() : e.work.view());
    if (member)
      commonMemberRecord();
  }
  if (e.declSeen) {
    // The names of the bounds are used, not declared: the declaration's explicit type is not
    // theirs.
    Chars<NAMREC::LENGTH> entity;
    entity.assign(STATE.CWORK.view());
    bool force = LOGIC.LFORCE;
    LOGIC.LFORCE = false;
    dimensionStep(e);
    LOGIC.LFORCE = force;
    STATE.CWORK.assign(entity.view());
    lengthStep(e);
    sizeStep(e);
  } else if (e.lengthSeen) {
    lengthStep(e);
  }
  if (e.valueStart > 0 && e.valueEnd > e.valueStart)
    valueStep(e);
  if (CLEN.view().substr(0, 3) == "(*)" || e.ownLength || e.parenLength) {
    CLEN.assign(e.saved.view());
    blankWork();
  }
}
