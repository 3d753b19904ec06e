// OPEN and INQUIRE: the unit (by position, by UNIT= or, for OPEN, as a name), every keyword of
// the statement's own list with its value handed to the control-list item checker, and the
// statement's messages for duplicate, unknown and missing arguments.
#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

namespace {
using stmt::at;
using namespace USAGE;

constexpr std::string_view OPEN_INSUFFICIENT = " OPEN HAS INSUFFICIENT ARGUMENTS";
constexpr std::string_view OPEN_NO_LEFT = " OPEN LACKS LEFT PARENTHESIS";
constexpr std::string_view OPEN_NO_RIGHT = " OPEN LACKS RIGHT PARENTHESIS";
constexpr std::string_view OPEN_STAR = " USE OF UNIT '*' NOT ALLOWED IN OPEN";
constexpr std::string_view OPEN_DUPLICATE = " OPEN SPECIFIES A DUPLICATE ARGUMENT";
constexpr std::string_view OPEN_INVALID = " OPEN HAS AN INVALID ARGUMENT: ";
// The invalid argument's text is cut so that its message line keeps to its record.
constexpr int OPEN_INVALID_TEXT = 79;
constexpr std::string_view INQUIRE_NO_LEFT = " INQUIRE LACKS LEFT PARENTHESIS";
constexpr std::string_view INQUIRE_NO_RIGHT = " INQUIRE LACKS RIGHT PARENTHESIS";
constexpr std::string_view INQUIRE_STAR = " USE OF UNIT '*' NOT ALLOWED IN INQUIRE";
constexpr std::string_view INQUIRE_INSUFFICIENT = " INQUIRE HAS INSUFFICIENT ARGUMENTS";
constexpr std::string_view INQUIRE_BOTH =
    " INQUIRE ARGUMENTS 'FILE' AND 'UNIT' CAN N OT OCCUR SIMULANTEOUSLY";
constexpr std::string_view INQUIRE_DUPLICATE = " INQUIRE SPECIFIES A DUPLICATE ARGUMENT";
constexpr std::string_view INQUIRE_INVALID = " INQUIRE HAS AN INVALID ARGUMENT";

// How a keyword of a statement's list is handled.
enum class Handling {
  Value,       // its value goes to the item checker
  Disposition, // OPEN's DISPOSE= and DISP=: a literal is taken without a check
  Flag,        // a keyword without value
  Unit,        // UNIT=: the unit analyser
  UserRoutine, // OPEN's USEROPEN=: the name of a routine
};

struct Keyword {
  std::string_view text; // as compared, "=" included
  int id;                // the item checker's row
  Handling handling;
  int flag; // the keyword's duplicate flag, -1 for none
};

// OPEN's keywords, compared in this order.
constexpr Keyword OPEN_KEYWORDS[] = {
    {"ACCESS=", 1, Handling::Value, 0},
    {"ACTION=", 2, Handling::Value, 1},
    {"ASSOCIATEVARIAB=", 3, Handling::Value, 2},
    {"ASSOCIATEVARIABLE=", 3, Handling::Value, 3},
    {"BLANK=", 5, Handling::Value, 4},
    {"BLOCKSIZE=", 6, Handling::Value, 5},
    {"BUFFERCOUNT=", 7, Handling::Value, 6},
    {"CARRIAGECONTROL=", 8, Handling::Value, 7},
    {"DISPOSE=", 11, Handling::Disposition, 8},
    // DISP= is compared as row 10: row 11 would compare DISPOSE and drop the value.
    {"DISP=", 10, Handling::Disposition, 8},
    {"ERR=", 13, Handling::Value, 9},
    {"EXTENDSIZE=", 15, Handling::Value, 10},
    {"FILE=", 16, Handling::Value, 11},
    {"FORM=", 18, Handling::Value, 12},
    {"INITIALSIZE=", 20, Handling::Value, 13},
    {"IOSTAT=", 21, Handling::Value, 14},
    {"KEY=", 22, Handling::Value, 15},
    {"MODE=", 24, Handling::Value, 16},
    {"NAME=", 25, Handling::Value, 17},
    {"NOSPANBLOCKS", 29, Handling::Flag, -1},
    {"ORGANIZATION=", 32, Handling::Value, 18},
    {"READONLY", 33, Handling::Flag, -1},
    {"RECL=", 35, Handling::Value, 19},
    {"RECORDSIZE=", 36, Handling::Value, 20},
    {"RECORDTYPE=", 37, Handling::Value, 21},
    {"SHARE=", 39, Handling::Value, 22},
    {"SHARED", 40, Handling::Flag, -1},
    {"STATUS=", 41, Handling::Value, 23},
    {"TYPE=", 42, Handling::Value, 24},
    {"UNIT=", 0, Handling::Unit, -1},
    {"USEROPEN=", 45, Handling::UserRoutine, -1},
};
constexpr int OPEN_FLAGS = 25;

// INQUIRE's keywords, each with a duplicate flag of its own.
constexpr Keyword INQUIRE_KEYWORDS[] = {
    {"ACCESS=", 1, Handling::Value, 0},         {"BINARY=", 4, Handling::Value, 1},
    {"BLANK=", 5, Handling::Value, 2},          {"BLOCKSIZE=", 6, Handling::Value, 3},
    {"BUFFERCOUNT=", 7, Handling::Value, 4},    {"CARRIAGECONTROL=", 8, Handling::Value, 5},
    {"DIRECT=", 9, Handling::Value, 6},         {"ERR=", 13, Handling::Value, 7},
    {"EXIST=", 14, Handling::Value, 8},         {"FILE=", 16, Handling::Value, 9},
    {"FORM=", 18, Handling::Value, 10},         {"FORMATTED=", 19, Handling::Value, 11},
    {"IOSTAT=", 21, Handling::Value, 12},       {"KEYED=", 23, Handling::Value, 13},
    {"MODE=", 24, Handling::Value, 14},         {"NAME=", 25, Handling::Value, 15},
    {"NAMED=", 26, Handling::Value, 16},        {"NEXTREC=", 27, Handling::Value, 17},
    {"NUMBER=", 30, Handling::Value, 18},       {"OPENED=", 31, Handling::Value, 19},
    {"ORGANIZATION=", 32, Handling::Value, 20}, {"RECL=", 35, Handling::Value, 21},
    {"RECORDTYPE=", 37, Handling::Value, 22},   {"SEQUENTIAL=", 38, Handling::Value, 23},
    {"UNFORMATTED=", 43, Handling::Value, 24},  {"UNIT=", 0, Handling::Unit, 25},
};
constexpr int INQUIRE_FLAGS = 26;
constexpr int INQUIRE_FILE_FLAG = 9, INQUIRE_UNIT_FLAG = 25;

template <std::size_t N> const Keyword *keywordAt(const Keyword (&list)[N], int p) {
  for (const Keyword &k : list)
    if (stmt::textAt(p, k.text))
      return &k;
  return nullptr;
}

// The value's kind from its first character; OPEN also marks a variable value as an argument
// in the work record.
void valueItem(const Keyword &k, int p, bool open) {
  int v = p + static_cast<int>(k.text.size());
  char c = at(v);
  ARG.L1 = ARG.L2 = ARG.L3 = ARG.L4 = false;
  if (isUpper(c) || c == '_') {
    ARG.L2 = true;
    if (open)
      putI32(STATE.CWORK, NAMREC::JBITS, UARGMT);
  } else if (c == SYMBOL.CSYMCF) {
    ARG.L1 = true;
  } else if (isDigit(c)) {
    (k.id == 13 ? ARG.L4 : ARG.L3) = true;
  }
  ARG.ID = k.id;
  ARG.LBB = true;
  ARG.LA = false;
  WERK.J = p;
  WERK.JB = p;
  CIOLST();
  blankWork();
  // The scan goes on behind the value the checker took, two characters past the value's first
  // at least.
  int next = WERK.J > WERK.JB ? WERK.J : WERK.JB;
  WERK.J = next > v + 2 ? next : v + 2;
}

// The name of OPEN's user routine, up to its "," or ")".
void userRoutine(int v) {
  int last = v;
  while (last < WERK.KB && at(last + 1) != ',' && at(last + 1) != ')')
    ++last;
  stageName(v, last);
  putI32(STATE.CWORK, NAMREC::JBITS, UARGMT | UFUNC);
  CHKNME(STATE.CSTMT.all());
  blankWork();
  WERK.J = last + 1;
}

struct OpenScan {
  bool flags[OPEN_FLAGS] = {};
  bool unit = false;
};

// OPEN's item start: a unit given by position when no unit is known yet. False when the
// analysis ends here.
bool openUnit(OpenScan &s) {
  if (s.unit)
    return true;
  int p = WERK.J;
  int end = p;
  while (end <= WERK.KB && at(end) != ',' && at(end) != '(')
    ++end;
  int close = end <= WERK.KB ? end : WERK.KB;
  for (int q = p; q < end && q <= WERK.KB; ++q)
    if (at(q) == '=')
      return true; // a keyword item
  char c = at(p);
  if (c == '*') {
    isnMessage(OPEN_STAR);
    if (at(end) != ',')
      return false;
    WERK.J = end + 1;
  } else if (isDigit(c)) {
    CUNIT();
    s.unit = true;
    if (at(WERK.J) == ')' && WERK.J == WERK.KB)
      return false;
    WERK.J = end <= WERK.KB ? end + 1 : end;
  } else if (isUpper(c) || c == '_') {
    // A unit named by position: an integer argument; no unit record is written for it.
    int last = (at(end) == ',' || at(end) == '(') ? end - 1 : close - 1;
    if (at(last) == ')' && last == WERK.KB)
      --last;
    blankWork();
    STATE.CWORK(NAMREC::CTYLEN.first) = 'I';
    int jcc = 0;
    VSETUP(p, last, jcc, true, true, STATE.CSTMT.all());
    blankWork();
    s.unit = true;
    WERK.J = last + 1;
  }
  return true;
}

// OPEN's keyword part at WERK.J; false when the analysis ends.
bool openKeyword(OpenScan &s) {
  while (WERK.J <= WERK.KB && (at(WERK.J) == '(' || at(WERK.J) == ')' || at(WERK.J) == ':' ||
                               at(WERK.J) == ',' || at(WERK.J) == SYMBOL.CSYMCF))
    WERK.J += 1;
  if (WERK.J > WERK.KB)
    return false;
  int p = WERK.J;
  const Keyword *k = keywordAt(OPEN_KEYWORDS, p);
  if (!k) {
    // The argument's text runs to the next "," or ")", or once a unit is known to the last one
    // of the statement.
    int stop = 0;
    if (s.unit) {
      for (int q = WERK.KB; q >= p && stop == 0; --q)
        if (at(q) == ',' || at(q) == ')')
          stop = q;
    } else {
      for (int q = p; q <= WERK.KB && stop == 0; ++q)
        if (at(q) == ',' || at(q) == ')')
          stop = q;
    }
    if (stop == 0)
      stop = WERK.KB + 1;
    if (at(stop - 1) == SYMBOL.CSYMCF)
      return false;
    int n = stop - p;
    isnMessage(OPEN_INVALID,
               STATE.CSTMT.view(p, p + (n < OPEN_INVALID_TEXT ? n : OPEN_INVALID_TEXT) - 1));
    WERK.J = stop + 1;
    return true;
  }
  int v = p + static_cast<int>(k->text.size());
  switch (k->handling) {
  case Handling::Flag:
    WERK.J = v;
    break;
  case Handling::Unit:
    WERK.J = p;
    CUNIT();
    s.unit = true;
    break;
  case Handling::UserRoutine:
    userRoutine(v);
    break;
  case Handling::Disposition:
    if (at(v) == SYMBOL.CSYMCF) {
      WERK.J = v + 1;
      break;
    }
    [[fallthrough]];
  case Handling::Value:
    if (s.flags[k->flag])
      isnMessage(OPEN_DUPLICATE);
    s.flags[k->flag] = true;
    valueItem(*k, p, true);
    break;
  }
  return true;
}
} // namespace

// OPEN (olist): an "=" before any parenthesis makes an assignment.
void STMT39() {
  if (!handler::begin("OPEN"))
    return;
  int after = WERK.KF + 4;
  int equal = stmt::find('=', after);
  int paren = stmt::find('(', after);
  if (equal > 0 && (paren == 0 || equal < paren)) {
    handler::scanAssignment(false);
    return;
  }
  OpenScan s;
  bool items = false;
  if (at(after) == '(') {
    bool empty = true;
    for (int p = after + 1; p <= WERK.KB; ++p)
      empty = empty && at(p) == ')';
    if (empty) {
      isnMessage(OPEN_INSUFFICIENT);
      return;
    }
    if (at(WERK.KB) == ')') {
      handler::accept();
      items = true;
    } else {
      isnMessage(OPEN_NO_RIGHT);
    }
    WERK.J = after + 1;
  } else {
    isnMessage(OPEN_NO_LEFT);
    WERK.J = after;
  }
  if (items && !openUnit(s))
    return;
  while (openKeyword(s)) {
    if (WERK.J > WERK.KB - 2 + 1) // two characters at least remain
      break;
    ARG.LA = false;
    if (!openUnit(s))
      break;
  }
}

// INQUIRE (ilist)
void STMT34() {
  if (!handler::begin("INQUIRE"))
    return;
  int open = WERK.KF + 7;
  if (at(open) == '(') {
    int close = stmt::closing(open);
    if (close > 0) {
      int depth = 0;
      for (int p = close + 1; p <= WERK.KB; ++p) {
        char c = at(p);
        if (c == '(')
          ++depth;
        else if (c == ')')
          --depth;
        else if (c == '=' && depth == 0) {
          handler::scanAssignment(false);
          return;
        }
      }
    }
  }
  if (at(open) != '(') {
    isnMessage(INQUIRE_NO_LEFT);
    return;
  }
  if (at(WERK.KB) != ')') {
    isnMessage(INQUIRE_NO_RIGHT);
    return;
  }
  handler::accept();
  bool flags[INQUIRE_FLAGS] = {};
  bool fileNamed = false, unitNamed = false, plainName = false;
  int p = open + 1;
  if (stmt::textAt(p, "FILE=")) {
    WERK.J = p; // the keyword part takes it
  } else {
    if (stmt::textAt(p, "UNIT=")) {
      flags[INQUIRE_UNIT_FLAG] = true;
      if (at(p + 5) == '*')
        isnMessage(INQUIRE_STAR);
    } else {
      plainName = isUpper(at(p)) || at(p) == '_';
    }
    unitNamed = true;
    WERK.J = p;
    CUNIT();
    if (WERK.J >= WERK.KB) {
      isnMessage(INQUIRE_INSUFFICIENT);
      return;
    }
  }
  while (WERK.J < WERK.KB) {
    while (WERK.J < WERK.KB && at(WERK.J) == ',')
      WERK.J += 1;
    int q = WERK.J;
    const Keyword *k = keywordAt(INQUIRE_KEYWORDS, q);
    if (!k) {
      if (!plainName)
        isnMessage(INQUIRE_INVALID);
      return;
    }
    bool isFile = k->flag == INQUIRE_FILE_FLAG, isUnit = k->flag == INQUIRE_UNIT_FLAG;
    if ((isFile && unitNamed) || (isUnit && fileNamed)) {
      isnMessage(INQUIRE_BOTH);
      return;
    }
    fileNamed = fileNamed || isFile;
    unitNamed = unitNamed || isUnit;
    if (flags[k->flag])
      isnMessage(INQUIRE_DUPLICATE);
    flags[k->flag] = true;
    if (isUnit) {
      WERK.J = q;
      CUNIT();
    } else
      valueItem(*k, q, false);
  }
}
