// EQUIVALENCE: every item of every group is recorded with the EQUIVALENCE usage and written to
// "EQUI.XXX" with its subscripts and the start of its character range, for the COMMON report.
#include <algorithm>
#include <cstdint>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

namespace {
using namespace USAGE;

constexpr int GROUPS = 200; // groups of one statement that are analysed

constexpr std::string_view NO_PARENTHESIS = " NO LEFT OR RIGHT PARENTHESIS AFTER EQUIVALENCE";
constexpr std::string_view TOO_MANY_GROUPS = " MORE THAN 200 EQUIVALENCE GROUPS";
constexpr std::string_view NOT_NUMERIC =
    " EQUIVALENCE VARIABLE SUBSCRIPTS AND RANGE SPECIFICATIONS MUST BE NUMERIC";
constexpr std::string_view EQUIVALENCED = " EQUIVALENCED VARIABLE ";
constexpr std::string_view NOT_DIMENSIONED = ", USES SUBSCRIPTS BUT IS NOT DIMENSIONED";
constexpr std::string_view COUNT_ERROR = " SUBSCRIPT COUNT ERROR FOR EQUIVALENCED VARIABLE: ";

bool startsName(char c) { return isUpper(c) || c == SYMBOL.CUNDER; }

// The integer constant that begins at p, recorded (outside INCLUDE files); a part that does not
// begin with a digit is reported and counts as 0.
std::int32_t constantAt(int p, int end) {
  // An empty part also ends up here: for "A()" the character at p is the ")", so the message is
  // written and 0 returned.
  if (!isDigit(stmt::at(p))) {
    isnMessage(NOT_NUMERIC);
    return 0;
  }
  ScannedNumber n = scanNumber(STATE.CSTMT.all(), p, end);
  // A constant that begins with a digit but is not an integer yields 0 without a message and is
  // not passed to INSERT.
  if (!n.integer)
    return 0;
  INSERT(n.value);
  return n.value;
}

// One item CSTMT(first:last) of a group; `lead` for the first item of its group.
void item(int first, int last, bool lead) {
  Chars<EQUREC::LENGTH> rec;
  rec.blank();
  int paren = 0;
  for (int p = first; p <= last; ++p)
    if (stmt::at(p) == '(') {
      paren = p;
      break;
    }
  int nameEnd = paren > 0 ? paren - 1 : last;
  stageName(first, nameEnd);
  rec.sub(EQUREC::EQNAME).assign(STATE.CWORK.view(NAMREC::NAME));
  std::int32_t isn = biased(KOUNT.ISN);
  // The sign marks the group boundaries in the file: at a value of 12, the first item of a group
  // stores -12 and its other items store 12.
  putI32(rec, EQUREC::ISN, lead ? -isn : isn);
  std::int32_t bits = UEQUIV | (LOGIC.LINCL ? 0 : UOWNSRC);
  if (searchDimension(STATE.CWORK.view()) > 0)
    bits |= UDIMEN;
  // A name already in the table keeps the type field of its entry; a new one gets its type from
  // SETTL. Either way the type is staged before CHKNME is called.
  int pos = searchName(STATE.CWORK.view());
  if (pos > 0)
    STATE.CWORK.sub(NAMREC::CTYLEN).assign(TABLES.CNAME.view(pos).substr(36, 8));
  else
    SETTL(STATE.CWORK.all());
  putI32(STATE.CWORK, NAMREC::JBITS, bits);
  // The name is copied because blankWork clears CWORK, while the dimension test and the messages
  // below still need it.
  Chars<32> name;
  name.assign(STATE.CWORK.view(NAMREC::NAME));
  int nameLength = std::clamp(nameEnd - first + 1, 1, 32);
  CHKNME(STATE.CSTMT.all());
  blankWork();
  std::int32_t count = 0, start = 0;
  if (paren > 0) {
    // The character range: after the item's last "(", up to a ":".
    int lastParen = paren;
    // In A(2,3)(4:5) the first "(" opens the subscripts and the last one the range, so start
    // becomes 4.
    for (int p = paren; p <= last; ++p)
      if (stmt::at(p) == '(')
        lastParen = p;
    int colon = 0;
    for (int p = lastParen; p <= last; ++p)
      if (stmt::at(p) == ':') {
        colon = p;
        break;
      }
    if (colon > 0) {
      start = constantAt(lastParen + 1, colon - 1);
      // The upper bound is not stored; the call only checks it and records its constant.
      constantAt(colon + 1, last);
    }
    // Subscripts: a "," or ")" after the "(" before any ":".
    bool subscripts = false;
    // Whichever comes first decides: A(2,3)(4:5) meets a "," and has subscripts, CH(3:5) meets the
    // ":" and has none, so CH needs no dimension.
    for (int p = paren + 1; p <= last; ++p) {
      char c = stmt::at(p);
      if (c == ':')
        break;
      if (c == ',' || c == ')') {
        subscripts = true;
        break;
      }
    }
    if (subscripts && searchDimension(name.view()) <= 0) {
      LineBuf line(EQUIVALENCED);
      line.add(name.view(1, nameLength)).add(NOT_DIMENSIONED);
      isnMessage(line);
    }
    // close is an exclusive bound for the parts; without a ")" inside the item it lies just past
    // its last character.
    int close = stmt::find(')', paren);
    if (close == 0 || close > last)
      close = last + 1;
    int part = paren + 1;
    for (;;) {
      int end = part;
      while (end < close && stmt::at(end) != ',')
        ++end;
      std::int32_t v = constantAt(part, end - 1);
      count += 1;
      // Counting goes on past the limit so that the excess can be reported, but only values that
      // fit are stored. The second subscript takes bytes 4 to 7 of the field.
      if (count <= EQUREC::MAX_SUBSCRIPTS)
        putI32(rec,
               Field{EQUREC::EQSUBS.first + 4 * (count - 1), EQUREC::EQSUBS.first + 4 * count - 1},
               v);
      if (end >= close)
        break;
      part = end + 1;
    }
    if (count > EQUREC::MAX_SUBSCRIPTS) {
      LineBuf line(COUNT_ERROR);
      line.add(name.view());
      isnMessage(line);
      // The count written to the record must match the subscripts it holds.
      count = EQUREC::MAX_SUBSCRIPTS;
    }
  }
  putI32(rec, EQUREC::EQNSUB, count);
  putI32(rec, EQUREC::EQCHR1, start);
  // The record was filled with blanks, which do not read as zero integers, so unused subscripts
  // are cleared explicitly.
  for (int k = count + 1; k <= EQUREC::MAX_SUBSCRIPTS; ++k)
    putI32(rec, Field{EQUREC::EQSUBS.first + 4 * (k - 1), EQUREC::EQSUBS.first + 4 * k - 1}, 0);
  // IREC12 is raised before the write, so it stays the number of the last record written, and the
  // record carries its own number.
  KOUNT.IREC12 += 1;
  putI32(rec, EQUREC::EQRECN, KOUNT.IREC12);
  platform::writeDirect(UNIT::EQUI, KOUNT.IREC12, rec.data());
}

// The items between a group's parentheses.
void group(int open, int close) {
  bool lead = true;
  int p = open + 1;
  while (p < close) {
    if (!startsName(stmt::at(p))) {
      ++p;
      continue;
    }
    int depth = 0, end = p;
    // A comma splits items only outside parentheses and not between two digits: "A(1,2),B" splits
    // before B, while "A1,2" stays one item.
    for (; end < close; ++end) {
      char c = stmt::at(end);
      if (c == '(')
        ++depth;
      else if (c == ')')
        --depth;
      else if (c == ',' && depth == 0 &&
               !(isDigit(stmt::at(end - 1)) && isDigit(stmt::at(end + 1))))
        break;
    }
    item(p, end - 1, lead);
    lead = false;
    p = end + 1;
  }
}
} // namespace

// EQUIVALENCE (nlist) [, (nlist)]...
void STMT26() {
  if (!handler::begin("EQUIVALENCE"))
    return;
  handler::accept();
  if (handler::assignment(handler::Assignment::Anywhere, 11, true))
    return;
  handler::placement();
  int J = WERK.KF + 11;
  // Neither message ends the analysis, and both can appear for one statement; inside an INCLUDE
  // file the test is left out.
  if (!LOGIC.LINCL) {
    if (stmt::at(J) != '(')
      isnMessage(NO_PARENTHESIS);
    if (stmt::at(WERK.KB) != ')')
      isnMessage(NO_PARENTHESIS);
  }
  int groups = 0;
  for (int p = J; p <= WERK.KB; ++p) {
    if (stmt::at(p) != '(')
      continue;
    int close = stmt::closing(p);
    // A group that is never closed runs to the end of the statement.
    if (close == 0)
      close = WERK.KB + 1;
    groups += 1;
    // Group 201 and each later one draw the message and are passed over.
    if (groups > GROUPS)
      isnMessage(TOO_MANY_GROUPS);
    else
      group(p, close);
    // Going on from the ")" keeps the subscript parentheses inside a group from being taken as new
    // groups.
    p = close;
  }
}
