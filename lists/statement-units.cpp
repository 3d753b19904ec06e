// CUNIT, the unit an input-output statement names: an integer unit goes to the unit-number
// table and "IUNT.XXX", a unit variable to the unit-variable table and "FUNT.XXX", with the
// subscripts and substring of an internal file recorded as names and constants.
#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "lists/input-output-internal.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"

namespace {
using stmt::at;

constexpr std::string_view INVALID_UNIT = " INVALID I/O UNIT ";
constexpr std::string_view NEITHER_CHARACTER_NOR_INTEGER =
    " VARIABLE INPUT-OUTPUT UNIT MUST BE EITHER CHARACTER OR INTEGER";

// The characters that end the name of a unit variable.
bool endsUnitName(char c) {
  return c == '(' || c == ')' || c == ',' || c == ':' || c == '+' || c == '-' || c == '*' ||
         c == '/';
}

// An integer unit of one or two characters at start; "*" stands for unit 0.
void integerUnit(int start) {
  if (at(start) == '*')
    STATE.CSTMT(start) = '0';
  int stop = start;
  while (stop <= WERK.KB && (isDigit(at(stop)) || at(stop) == '*'))
    ++stop;
  if (stop > WERK.KB)
    WERK.JA = WERK.KB;
  if (stop - start > 2) {
    if (!LOGIC.LINCL)
      isnMessage(INVALID_UNIT, STATE.CSTMT.view(start, start + 2));
    WERK.J = stop;
    return;
  }
  // A "*" written after a digit reads as 0 too.
  for (int p = start; p < stop; ++p)
    if (at(p) == '*')
      STATE.CSTMT(p) = '0';
  std::int32_t unit = scanNumber(STATE.CSTMT.all(), start, stop - 1).value;
  // The numbers 0 to 99 fit the table: no unit is ever left out.
  bool known = false;
  for (int k = 1; k <= KOUNT.IOUTNC; ++k)
    known = known || TABLES.IOUTC(k) == unit;
  if (!known) {
    KOUNT.IOUTNC += 1;
    TABLES.IOUTC(KOUNT.IOUTNC) = unit;
  }
  Chars<IUNTREC::LENGTH> rec{" "};
  putI32(rec, IUNTREC::UNIT, biased(unit));
  putI32(rec, IUNTREC::ISN, biased(KOUNT.ISN));
  rec.sub(IUNTREC::TEXT).assign(STATE.CSTMT.view(start, stop - 1));
  platform::writeDirect(UNIT::IUNT, KOUNT.IREC8, rec.data());
  KOUNT.IREC8 += 1;
  LOGIC.L = true;
  WERK.J = stop;
}

// The type letter of the name's entry, blank when it has none.
char entryType(std::string_view rec) {
  int e = searchName(rec);
  return e > 0 ? TABLES.CNAME(e)(NAMREC::CTYLEN.first) : BLANK;
}

// A unit variable whose name runs from start to last.
void unitVariable(int start, int last) {
  io::stageKnownName(start, last);
  int length = last - start + 1;
  int jcc = 0;
  VSETUP(start, last, jcc, false, false, STATE.CSTMT.all());
  LOGIC.L = true;
  Chars<FUNTREC::LENGTH> rec{" "};
  rec.sub(FUNTREC::NAME).assign(STATE.CSTMT.view(start, last));
  char type = entryType(rec.view());
  if (type != 'C' && type != 'I')
    isnMessage(NEITHER_CHARACTER_NOR_INTEGER);
  // A full table keeps the unit out of both the table and its file: the report lists only the
  // units of the table.
  int pos = 0;
  TABSRH(ref(TABLES.COUTV), KOUNT.IOUTNV, 32, 1, 32, rec.view(), 1, 32, pos, CAP::UNITS);
  if (pos <= 0)
    TABINS(ref(TABLES.COUTV), KOUNT.IOUTNV, 32, 1, 32, rec.view(), 1, 32, pos, CAP::UNITS);
  if (pos > 0) {
    putI32(rec, FUNTREC::ISN, biased(KOUNT.ISN));
    putI32(rec, FUNTREC::NAMELEN, biased(length < 32 ? length : 32));
    KOUNT.IREC2 += 1;
    platform::writeDirect(UNIT::FUNT, KOUNT.IREC2, rec.data());
  }
  blankWork();
  WERK.J = last + 1;
}
} // namespace

// The unit at WERK.J, or the "(" that opens the control list before it; "UNIT=" is passed over.
// A unit text that begins with none of a digit, "*", a letter or "_", or that is a keyword item,
// records nothing.
void CUNIT() {
  LOGIC.L = false;
  if (at(WERK.J) == '(')
    WERK.J += 1;
  WERK.JA = WERK.J;
  if (stmt::textAt(WERK.J, "UNIT="))
    WERK.J += 5;
  int start = WERK.J;
  char c = at(start);
  if (isDigit(c) || c == '*') {
    integerUnit(start);
  } else if (io::nameStart(c) && !io::keywordItem(start)) {
    int last = start;
    while (last < WERK.KB && !endsUnitName(at(last + 1)))
      ++last;
    unitVariable(start, last);
    if (at(WERK.J) == '(')
      WERK.J = io::subscripts(WERK.J);
  } else {
    WERK.J = io::nextSeparator(start);
  }
  if (WERK.J >= WERK.KB)
    WERK.J = WERK.KB;
}
