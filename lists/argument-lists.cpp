// ARGLST: the parenthesised list behind a subprogram name. Both modes find the list, split it
// into at most 30 arguments and record the name; the headers' definition mode then checks each
// dummy argument and fills the definition record CHECK.CDEF (dummy-arguments.cpp), the use mode
// of calls and function references records each actual argument and writes one call record to
// "CALL.XXX" (actual-arguments.cpp).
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

constexpr std::string_view ENDS_ILLEGALLY = " STATEMENT ENDS ILLEGALY";
constexpr std::string_view TOO_MANY = " STATEMENT HAS MORE THAN 30 ARGUMENTS";
constexpr std::string_view SUBROUTINE_NOT_FIRST =
    " SUBROUTINE STATEMENT IS NOT THE FIRST STATEMENT";
constexpr std::string_view FUNCTION_NOT_FIRST = " FUNCTION STATEMENT IS NOT THE FIRST STATEMENT";
constexpr std::string_view NO_TYPE = "|"; // the no-type field, blank-padded to 8

// Where the list is and where each argument ends.
void splitList(Activation &a, Slice t, int &KBB) {
  int from = WERK.JA < 1 ? 1 : WERK.JA;
  for (int p = from; p <= a.end && p <= t.len(); ++p) {
    char c = t(p);
    if (c == '(') {
      a.open = p;
      break;
    }
    if (c == '*' && a.star == 0)
      a.star = p;
  }
  if (a.open == 0) {
    a.star = 0;
    return;
  }
  if (t.peek(a.end) != ')' && KOUNT.ISN != 0) {
    isnMessage(ENDS_ILLEGALLY);
    a.end = a.open - 1;
    KBB = a.end;
    a.open = 0; // no list: the name runs to the end position
    a.star = 0;
    return;
  }
  // A length written after a function name ends the name; the list behind it is walked like
  // any other.
  auto close = [&](int delimiter) -> bool {
    if (a.count == ARGREC::MAX_ARGS) {
      // A 31st argument: the statement is cut behind the 30th.
      isnMessage(TOO_MANY);
      int cut = a.delim[ARGREC::MAX_ARGS];
      t(cut) = ')';
      for (int p = cut + 1; p <= a.end && p <= t.len(); ++p)
        t(p) = BLANK;
      a.end = cut;
      KBB = cut;
      return false;
    }
    a.count += 1;
    a.delim[a.count] = delimiter;
    return true;
  };
  // The arguments end at the commas of depth 0 and the list's last character, at depth 0 too;
  // a "," there also closes an empty last argument. A cut ends the walk.
  auto walk = [&] {
    int first = a.open + 1, last = a.end - 1;
    if (first > last)
      return;
    std::string_view list = t.view(first, last);
    int depth = 0;
    auto nest = [&](char c) {
      if (c == '(') {
        ++depth;
      } else if (c == ')') {
        if (--depth < 0)
          isnMessage(ENDS_ILLEGALLY);
      }
    };
    for (int p = first; p < last; ++p) {
      char c = list[static_cast<std::size_t>(p - first)];
      nest(c);
      if (c == ',' && depth == 0 && !close(p))
        return;
    }
    char c = list.back();
    nest(c);
    if (depth != 0)
      return;
    if (c == ',' && !close(last))
      return;
    close(a.end);
  };
  walk();
  if (a.definition)
    putI32(CHECK.CDEF, CDEFREC::IDNARG, a.count);
}

// The name in front of the list, recorded with its kind.
void recordName(Activation &a, std::string_view CTYPED, Slice t) {
  blankWork();
  Chars<52> &w = STATE.CWORK;
  putI32(w, NAMREC::IWORK, biased(KOUNT.ISN));
  Slice type = w.sub(NAMREC::CTYLEN);
  switch (a.kind) {
  case ListKind::Subroutine:
    a.bits |= USUBR;
    type.assign(NO_TYPE);
    if (KOUNT.ISN > 1)
      isnMessage(SUBROUTINE_NOT_FIRST);
    break;
  case ListKind::Function:
    a.bits |= UFUNC;
    type.assign(CTYPED);
    if (KOUNT.ISN > 1)
      isnMessage(FUNCTION_NOT_FIRST);
    break;
  case ListKind::Entry:
    a.bits |= UENTRY;
    type.assign(NO_TYPE);
    break;
  case ListKind::Call:
    a.bits |= USUBR;
    type.assign(NO_TYPE);
    break;
  case ListKind::FunctionRef:
    break;
  }
  if (!LOGIC.LINCL)
    a.bits |= UOWNSRC;
  int first = WERK.JA < 1 ? 1 : WERK.JA;
  int last = a.star > 0 ? a.star - 1 : (a.open > 0 ? a.open - 1 : a.end);
  if (last > t.len())
    last = t.len();
  int length = last >= first ? last - first + 1 : 0;
  if (length > 0)
    w.sub(NAMREC::NAME).assign(t.view(first, last));
  putI32(w, NAMREC::IVCNT, length);

  int pos = searchSubprogram(w.view());
  if (pos > 0) {
    Slice s = TABLES.CSUBTB(pos);
    std::int32_t kinds = getI32(s, NAMREC::JBITS);
    for (std::int32_t k : {UENTRY, USUBR, UFUNC})
      if (kinds & k) {
        a.bits |= k;
        break;
      }
    type.assign(s.view(NAMREC::CTYLEN));
  }
  pos = intrinsicPosition(w.view());
  if (pos > 0) {
    a.bits |= UFUNC | UINTRN;
    intrinsicType(pos, type);
  }
  putI32(w, NAMREC::JBITS, a.bits);
  WERK.NA = last + 1;
  CHKNME(t);
  // The records hold the name in 32 characters; a longer name counts as cut there.
  if (getI32(w, NAMREC::IVCNT) > 32)
    putI32(w, NAMREC::IVCNT, 32);

  if ((a.kind == ListKind::Subroutine || a.kind == ListKind::Function) && !LOGIC.LINCL) {
    PDATA.CPGNME.assign(w.view(NAMREC::NAME));
    KOUNT.IPGNME = length < 32 ? length : 32;
    PDATA.CFMTH.sub(HEADING::UNIT_NAME).assign(w.view(NAMREC::NAME));
  }
}
} // namespace

void ARGLST(ListKind kind, std::string_view CTYPED, Slice CSTMTA, int &KBB) {
  // The activation lives on this call's stack frame: a function reference inside an actual
  // argument enters ARGLST again before this list is done.
  Activation a;
  a.kind = kind;
  a.definition = !LOGIC.LCALL;
  a.end = KBB;
  if (a.definition) {
    putI32(CHECK.CDEF, CDEFREC::IDNARG, 0);
    if (LOGIC.LGLOBL)
      CHECK.CDEF.sub(CDEFREC::IDARG).blank();
  }
  splitList(a, CSTMTA, KBB);
  if (!a.definition && LOGIC.LGLOBL)
    a.record.sub(1, usedLength(a)).blank();
  recordName(a, CTYPED, CSTMTA);
  if (a.definition)
    definitionMode(a, CSTMTA);
  else
    useMode(a, CSTMTA);
}
