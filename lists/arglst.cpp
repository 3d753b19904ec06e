// ARGLST: the parenthesised list behind a subprogram name. Both modes find the list, split it
// into at most 30 arguments and record the name; the headers' definition mode then checks each
// dummy argument and fills the definition record CHECK.CDEF.
#include <cstring>

#include "common/namrec.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"

namespace {
using namespace USAGE;

constexpr std::string_view ENDS_ILLEGALLY = " STATEMENT ENDS ILLEGALY";
constexpr std::string_view TOO_MANY = " STATEMENT HAS MORE THAN 30 ARGUMENTS";
constexpr std::string_view SUBROUTINE_NOT_FIRST =
    " SUBROUTINE STATEMENT IS NOT THE FIRST STATEMENT";
constexpr std::string_view FUNCTION_NOT_FIRST = " FUNCTION STATEMENT IS NOT THE FIRST STATEMENT";
constexpr std::string_view TOO_LONG = " ARGUMENT LENGTH EXCEEDS 80 CHARACTERS";
constexpr std::string_view DUMMY_TOO_LONG = " DUMMY VARIABLE NAME EXCEEDS 32 CHARACTERS: ";
constexpr std::string_view ILLEGAL_RETURN = " ILLEGAL RETURN DESIGNATION FOR ARGUMENT ";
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

constexpr std::string_view NO_TYPE = "|"; // the no-type field, blank-padded to 8
constexpr int ARGUMENT_TEXT = 80;

// The working state of one activation. ARGLST is entered again while it analyses an actual
// argument (through the argument-expression scanner), so everything of one list lives here and
// nothing in static storage.
struct Activation {
  ListKind kind;
  bool definition;                      // the mode, as LOGIC.LCALL stood on entry
  int end = 0;                          // the end position received, moved when the list is cut
  int open = 0;                         // the list's "("
  int star = 0;                         // a "*" before it
  int count = 0;                        // arguments closed
  int delim[ARGREC::MAX_ARGS + 1] = {}; // closing delimiter of argument i
  std::int32_t bits = 0;                // the usage bits given to the name
  Chars<ARGUMENT_TEXT> text;
  int textLength = 0;
};

bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// " ISN:", the ISN, " ARGUMENT ", the argument number in three columns and the text.
void argumentMessage(int i, std::string_view text) {
  LineBuf line(" ARGUMENT ");
  line.addInt(i, 3).add(text);
  isnMessage(line);
}

// Steps 2 to 4: where the list is and where each argument ends.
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
  int walk = a.open + 1;
  int depth = 0;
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
  for (int p = walk; p <= a.end - 1; ++p) {
    char c = t(p);
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth < 0)
        isnMessage(ENDS_ILLEGALLY);
    }
    if (depth != 0)
      continue;
    if (c == ',') {
      if (!close(p))
        break;
      // A "," just before the end also closes an empty last argument.
      if (p == a.end - 1 && !close(a.end))
        break;
    } else if (p == a.end - 1) {
      if (!close(a.end))
        break;
    }
  }
  if (a.definition)
    putI32(CHECK.CDEF, CDEFREC::IDNARG, a.count);
}

// Steps 5 to 8: the name in front of the list, recorded with its kind.
void recordName(Activation &a, std::string_view CTYPED, Slice t) {
  Chars<52> &w = STATE.CWORK;
  w.blank();
  putI32(w, NAMREC::JBITS, 0);
  putI32(w, NAMREC::IWORK, biased(KOUNT.ISN));
  Slice type = w.sub(37, 44);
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
    w.sub(1, 32).assign(t.view(first, last));
  putI32(w, NAMREC::IVCNT, length);

  int pos = 0;
  TABSRH(ref(TABLES.CSUBTB), KOUNT.ISUBTB, 56, 1, 32, w.view(), 1, 32, pos, CAP::SUBPROGS);
  if (pos > 0) {
    Slice s = TABLES.CSUBTB(pos);
    std::int32_t kinds = getI32(s, NAMREC::JBITS);
    for (std::int32_t k : {UENTRY, USUBR, UFUNC})
      if (kinds & k) {
        a.bits |= k;
        break;
      }
    type.assign(s.view(37, 44));
  }
  int count = CAP::INTRINSICS;
  TABSRH(ref(CHECK.FUNTBL), count, 35, 1, 32, w.view(), 1, 32, pos, CAP::INTRINSICS);
  if (pos > 0) {
    a.bits |= UFUNC | UINTRN;
    std::string_view code = CHECK.FUNTBL.view(pos).substr(32, 3);
    if (code[1] == '#') {
      type.blank();
      type(1) = code[0];
      type(2) = '?';
    } else {
      type.assign(code);
    }
  }
  putI32(w, NAMREC::JBITS, a.bits);
  WERK.NA = last + 1;
  CHKNME(t);

  if ((a.kind == ListKind::Subroutine || a.kind == ListKind::Function) && !LOGIC.LINCL) {
    PDATA.CPGNME.assign(w.view(1, 32));
    KOUNT.IPGNME = length < 32 ? length : 32;
    PDATA.CFMTH.sub(64, 95).assign(w.view(1, 32));
  }
}

// Step 11: a dummy argument of a form only calls may have. Returns true when the argument is
// rejected.
bool rejected(const Activation &a, int i) {
  const Chars<ARGUMENT_TEXT> &t = a.text;
  int n = a.textLength;
  char head = t.peek(1);
  bool subscriptedSaid = false;
  for (int k = 1; k <= n; ++k) {
    char c = t(k);
    if (head != '*' && isOperator(c)) {
      argumentMessage(i, c == '/' && t.peek(k + 1) == '/' ? CONCATENATED : MATHEMATICAL);
      return true;
    }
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
  Slice e = CHECK.CDEF.sub(CDEFREC::argument(i).first, CDEFREC::argument(i).last);
  e.sub(ARGREC::NAME.first, ARGREC::NAME.last).assign(name);
  e.sub(ARGREC::CTYLEN.first, ARGREC::CTYLEN.last).assign(type);
  putI32(e, ARGREC::JBITS, bits);
  putI32(e, ARGREC::IVCNT, length);
}

// Steps 10 to 12: each dummy argument, checked and recorded.
void dummyArguments(Activation &a, Slice t) {
  int walk = a.open + 1;
  bool entries = LOGIC.LGLOBL && !LOGIC.LINCL;
  for (int i = 1; i <= a.count; ++i) {
    int from = i == 1 ? walk : a.delim[i - 1] + 1;
    int to = a.delim[i] - 1;
    int n = to >= from ? to - from + 1 : 0;
    a.text.blank();
    if (n > ARGUMENT_TEXT) {
      isnMessage(TOO_LONG);
      n = ARGUMENT_TEXT;
    }
    if (n > 0)
      a.text.sub(1, n).assign(t.view(from, from + n - 1));
    a.textLength = n;
    if (rejected(a, i))
      continue;
    char head = a.text.peek(1);
    if (head == '&' || head == '*') {
      if (entries)
        putArgument(i, ARGREC::LABEL, "", 0, 6);
    } else if (isLetter(head) || head == '_') {
      int length = n;
      if (length > 32) {
        isnMessage(DUMMY_TOO_LONG, a.text.view(1, 32));
        length = 32;
      }
      Chars<52> &w = STATE.CWORK;
      w.blank();
      putI32(w, NAMREC::JBITS, 0);
      w.sub(1, 32).assign(a.text.view(1, length));
      int pos = 0;
      TABSRH(ref(TABLES.CNAME), KOUNT.INAME, 52, 1, 32, w.view(), 1, 32, pos, CAP::NAMES);
      if (pos > 0)
        w.sub(37, 44).assign(TABLES.CNAME(pos).view(37, 44));
      else
        SETTL(w.all());
      putI32(w, NAMREC::IWORK, biased(KOUNT.ISN));
      putI32(w, NAMREC::JBITS, UARGMT | UOWNSRC | UARGLS);
      putI32(w, NAMREC::IVCNT, length);
      WERK.NA = length + 1;
      CHKNME(a.text.all());
      if (entries)
        putArgument(i, w.view(1, 32), w.view(37, 44), 0, length);
    }
  }
}
} // namespace

void ARGLST(ListKind kind, std::string_view CTYPED, Slice CSTMTA, int &KBB) {
  Activation a;
  a.kind = kind;
  a.definition = !LOGIC.LCALL;
  a.end = KBB;
  if (a.definition) {
    putI32(CHECK.CDEF, CDEFREC::IDNARG, 0);
    if (LOGIC.LGLOBL)
      CHECK.CDEF.sub(CDEFREC::IDARG.first, CDEFREC::IDARG.last).blank();
  }
  splitList(a, CSTMTA, KBB);
  recordName(a, CTYPED, CSTMTA);
  if (!a.definition)
    return; // the actual arguments and the call record are the use mode's own analysis
  if (LOGIC.LGLOBL) {
    CHECK.CDEF.sub(1, 52).assign(STATE.CWORK.view());
    putI32(CHECK.CDEF, CDEFREC::IDBSW, a.bits);
    KOUNT.NARGS = a.count;
    putI32(CHECK.CDEF, CDEFREC::IDNARG, a.count);
  }
  if (a.count == 0)
    return;
  STATE.CWORK.sub(37, 44).blank();
  dummyArguments(a, CSTMTA);
}
