// The definition mode of the argument-list analysis: the dummy arguments of a SUBROUTINE,
// FUNCTION or ENTRY statement, each checked for the forms only calls may have and recorded, and
// the definition record CHECK.CDEF filled.
#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "lists/argument-lists-internal.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"

using namespace arglst;

namespace {
using namespace USAGE;

constexpr std::string_view DUMMY_TOO_LONG = " DUMMY VARIABLE NAME EXCEEDS 32 CHARACTERS: ";
constexpr std::string_view CONCATENATED =
    "; ONLY CALL STATEMENTS MAY HAVE CONCANTENATED EXPRESSION ARGUMENTS";
constexpr std::string_view MATHEMATICAL =
    "; ONLY CALL STATEMENTS MAY HAVE MATHEMATICAL EXPRESSION ARGUMENTS";
constexpr std::string_view NUMERICAL = "; ONLY CALL STATEMENTS MAY HAVE NUMERICAL ARGUMENTS";
constexpr std::string_view RANGE =
    "; ONLY CALL STATEMENTS MAY HAVE SUBSCRIPTED OR RANGE SPECIFICATION ARGUMENTS";
constexpr std::string_view LITERAL = "; ONLY CALL STATEMENTS MAY HAVE LITERAL ARGUMENTS";
constexpr std::string_view LOGICAL_EXPRESSION =
    "; ONLY CALL STATEMENTS MAY HAVE LOGICAL EXPRESSION ARGUMENTS";
constexpr std::string_view ILLEGAL_CHARACTERS = "; CALL STATEMENT ARGUMENT HAS ILEGAL CHARACTERS";
constexpr std::string_view LOGICAL_CONSTANTS = "; ONLY CALL STATEMENTS MAY HAVE LOGICAL CONSTANTS";
constexpr std::string_view SUBSCRIPTED = "; ONLY CALL STATEMENTS MAY HAVE SUBSCRIPTED ARGUMENTS";

// A dummy argument of a form only calls may have. Returns true when the argument is
// rejected.
bool rejected(const Activation &a, int i) {
  const Chars<ARGUMENT_TEXT> &t = a.text;
  int n = a.textLength;
  char head = t.peek(1);
  bool subscriptedSaid = false;
  // The tests run in order at each character, and the first that rejects decides the one message
  // given, so their sequence matters.
  for (int k = 1; k <= n; ++k) {
    char c = t(k);
    // A leading "*" marks an alternate return and is exempt here. In A//B the scan stops at the
    // first "/", and looking one character ahead tells a concatenation from a division.
    if (head != '*' && isOperator(c)) {
      argumentMessage(i, c == '/' && t.peek(k + 1) == '/' ? CONCATENATED : MATHEMATICAL);
      return true;
    }
    // Digits inside a name pass because the head is a letter (X1) or an underscore (_X1); an
    // argument that is just 5 fails at its first character. After a leading underscore a "." is
    // still refused.
    if ((isDigit(c) || c == '.') && !isLetter(head) && !(head == '_' && c != '.')) {
      argumentMessage(i, NUMERICAL);
      return true;
    }
    if (c == ':') {
      argumentMessage(i, RANGE);
      return true;
    }
    if (c == SYMBOL.CSYMCF) {
      argumentMessage(i, LITERAL);
      return true;
    }
    if (c == SYMBOL.CSYMCD) {
      argumentMessage(i, LOGICAL_EXPRESSION);
      return true;
    }
    // A dummy alternate return is the bare mark. For *10 this test already fails at k = 1, before
    // the digits could be reported as a numerical argument.
    if ((head == '&' || head == '*') && n > 1 && t(2) != ',' && t(2) != ')') {
      LineBuf line(ILLEGAL_RETURN);
      line.addInt(i, 3);
      isnMessage(line);
      return true;
    }
    if (!(isLetter(c) || isDigit(c) || c == '_' || c == '$' || isOperator(c) || c == '&')) {
      argumentMessage(i, ILLEGAL_CHARACTERS);
      return true;
    }
    if (c == '.') {
      std::string_view rest = t.view(k, n);
      if (rest.substr(0, 6) == ".TRUE." || rest.substr(0, 7) == ".FALSE.") {
        argumentMessage(i, LOGICAL_CONSTANTS);
        return true;
      }
    }
    // This message does not reject by itself: the scan goes on to the remaining tests. The flag
    // keeps AB(I) from being reported once for A and again for B. At k = n the view is empty.
    if ((isLetter(c) || c == '_') && !subscriptedSaid &&
        t.view(k + 1 <= n ? k + 1 : n + 1, n).find('(') != std::string_view::npos) {
      argumentMessage(i, SUBSCRIPTED);
      subscriptedSaid = true;
    }
  }
  return false;
}

void putArgument(int i, std::string_view name, std::string_view type, std::int32_t bits,
                 std::int32_t length) {
  putEntry(CHECK.CDEF.sub(CDEFREC::argument(i)), name, type, bits, length);
}

// Each dummy argument, checked and recorded.
void dummyArguments(Activation &a, Slice t) {
  // Only the CDEF entries depend on this; names are checked and recorded in either case.
  bool entries = LOGIC.LGLOBL && !LOGIC.LINCL;
  for (int i = 1; i <= a.count; ++i) {
    takeArgument(a, t, i);
    int n = a.textLength;
    // A rejected argument leaves its slot unwritten but still counts in IDNARG, so later arguments
    // keep their positions: in (A,5,B), B goes to slot 3.
    if (rejected(a, i))
      continue;
    char head = a.text.peek(1);
    // An alternate return has no name to record, only its slot in the definition.
    if (head == '&' || head == '*') {
      if (entries)
        putArgument(i, ARGREC::LABEL, "", 0, 6);
    } else if (isLetter(head) || head == '_') {
      int length = n;
      // The cut length is used from here on: a name of 33 characters is stored, counted and passed
      // on as 32.
      if (length > 32) {
        isnMessage(DUMMY_TOO_LONG, a.text.view(1, 32));
        length = 32;
      }
      // CWORK is shared, so it is cleared for each argument; otherwise remains of the previous
      // record would enter the search key.
      blankWork();
      Chars<52> &w = STATE.CWORK;
      w.sub(NAMREC::NAME).assign(a.text.view(1, length));
      int pos = searchName(w.view());
      // A name already in the table keeps the type recorded there; a new one gets its implicit
      // type.
      if (pos > 0)
        w.sub(NAMREC::CTYLEN).assign(TABLES.CNAME(pos).view(NAMREC::CTYLEN));
      else
        SETTL(w.all());
      putI32(w, NAMREC::IWORK, biased(KOUNT.ISN));
      // The bits replace whatever was staged. The dimension declarators test UARGMT and UARGLS to
      // treat a bound named after a dummy argument as adjustable.
      putI32(w, NAMREC::JBITS, UARGMT | UOWNSRC | UARGLS);
      putI32(w, NAMREC::IVCNT, length);
      // NA must point just past the name before CHKNME is called, as it does for declared
      // entities.
      WERK.NA = length + 1;
      CHKNME(a.text.all());
      if (entries)
        putArgument(i, w.view(NAMREC::NAME), w.view(NAMREC::CTYLEN), 0, length);
    }
  }
}
} // namespace

namespace arglst {

void definitionMode(Activation &a, Slice t) {
  if (LOGIC.LGLOBL) {
    // The header has to be copied first, because dummyArguments overwrites CWORK with each name.
    CHECK.CDEF.sub(CDEFREC::HEADER).assign(STATE.CWORK.view());
    putI32(CHECK.CDEF, CDEFREC::IDBSW, a.bits);
    KOUNT.NARGS = a.count;
    putI32(CHECK.CDEF, CDEFREC::IDNARG, a.count);
  }
  // An empty list ends here with its count of 0 already stored under LGLOBL and CWORK untouched.
  if (a.count == 0)
    return;
  STATE.CWORK.sub(NAMREC::CTYLEN).blank();
  dummyArguments(a, t);
}

} // namespace arglst
