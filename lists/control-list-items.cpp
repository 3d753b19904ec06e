// CIOLST, one keyword item of an input-output control list (KEYWORD=value): the keyword of the
// caller's row confirmed, the value taken by its kind and recorded (a label as a label
// reference, an integer as an integer constant, a name as an occurrence), its type checked
// against what the keyword takes, and the scan position moved behind the item.
#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/input-output-internal.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"

namespace {
using stmt::at;
using namespace USAGE;

constexpr std::string_view ALPHABETIC = " A NUMERICAL FIELD CONTAINS AN ALPHABETIC CHARACTER";
constexpr std::string_view NO_CLOSING = " NO CLOSING COMMA OR RIGHT PARENTHESIS";
constexpr std::string_view MUST_BE_CHARACTER =
    " CONTROL LIST ARGUMENT VALUE MUST BE A CHARACTER VARIABLE";
constexpr std::string_view MUST_BE_INTEGER =
    " CONTROL LIST ARGUMENT VALUE MUST BE AN INTEGER VARIABLE";
constexpr std::string_view MUST_BE_LOGICAL =
    " CONTROL LIST ARGUMENT VALUE MUST BE A LOGICAL VARIABLE";
constexpr std::string_view MUST_BE_LABEL =
    " CONTROL LIST ARGUMENT VALUE MUST BE A STATEMENT NUMBER";

// What a name given as value is checked against.
enum Check : unsigned {
  NONE = 0,
  CHARACTER = 1,
  INTEGER = 2,
  LOGICAL = 4,
  LABEL = 8, // END and ERR: the value is a statement label
  SKIP = 16, // KEY: the value is passed over
};

struct Row {
  std::string_view keyword;
  int compared; // letters compared with the statement
  unsigned checks;
};

// The keyword table; ARG.ID is a row's number.
constexpr Row ROWS[] = {
    {"ACCESS", 6, CHARACTER},
    {"ACTION", 6, CHARACTER},
    {"ASSOCIATEVARIABLE", 15, CHARACTER | INTEGER},
    {"BINARY", 6, CHARACTER},
    {"BLANK", 5, CHARACTER},
    {"BLOCKSIZE", 9, INTEGER},
    {"BUFFERCOUNT", 11, INTEGER},
    {"CARRIAGECONTROL", 15, CHARACTER},
    {"DIRECT", 6, CHARACTER},
    {"DISP", 4, CHARACTER},
    {"DISPOSE", 7, CHARACTER},
    {"END", 3, LABEL},
    {"ERR", 3, LABEL},
    {"EXIST", 5, CHARACTER | LOGICAL},
    {"EXTENDSIZE", 10, NONE},
    {"FILE", 4, CHARACTER},
    {"FMT", 3, CHARACTER},
    {"FORM", 4, CHARACTER},
    {"FORMATTED", 9, NONE},
    {"INITIALSIZE", 11, INTEGER},
    {"IOSTAT", 6, CHARACTER | INTEGER},
    {"KEY", 3, SKIP},
    {"KEYED", 5, CHARACTER},
    {"MODE", 4, CHARACTER},
    {"NAME", 4, CHARACTER},
    {"NAMED", 5, CHARACTER | LOGICAL},
    {"NEXTREC", 7, CHARACTER},
    {"NML", 3, CHARACTER},
    {"NOSPANBLOCKS", 12, NONE},
    {"NUMBER", 6, INTEGER},
    {"OPENED", 6, LOGICAL},
    {"ORGANIZATION", 12, CHARACTER},
    {"READONLY", 8, NONE},
    {"REC", 3, INTEGER},
    {"RECL", 4, INTEGER},
    {"RECORDSIZE", 10, INTEGER},
    {"RECORDTYPE", 10, CHARACTER},
    {"SEQUENTIAL", 10, CHARACTER},
    {"SHARE", 5, CHARACTER},
    {"SHARED", 6, NONE},
    {"STATUS", 6, CHARACTER},
    {"TYPE", 4, CHARACTER},
    {"UNFORMATTED", 11, CHARACTER},
    {"UNIT", 4, CHARACTER | INTEGER},
    {"USEROPEN", 8, CHARACTER},
};
static_assert(std::size(ROWS) == io::KEYWORD_ROWS);

bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// The name checks of the row on the value name staged in CWORK.
void checkName(unsigned checks) {
  Slice w = STATE.CWORK.all();
  if (checks & (CHARACTER | INTEGER)) {
    // An entry of the name without a type yet draws the row's messages.
    Chars<NAMREC::LENGTH> untyped{" "};
    untyped.sub(NAMREC::NAME).assign(w.view(NAMREC::NAME));
    bool found = searchExact(untyped.view()) > 0;
    if ((checks & CHARACTER) && found)
      isnMessage(MUST_BE_CHARACTER);
    if (checks & INTEGER) {
      if (found) {
        isnMessage(MUST_BE_INTEGER);
      } else {
        SETTL(w);
        w(NAMREC::CTYLEN.first) = 'I';
      }
    }
  }
  if (checks & LOGICAL) {
    int e = searchName(w.view());
    if (e > 0) {
      Slice entry = TABLES.CNAME(e);
      if (entry(NAMREC::CTYLEN.first) != 'L')
        isnMessage(MUST_BE_LOGICAL);
      else
        w.sub(NAMREC::CTYLEN).assign(entry.view(NAMREC::CTYLEN));
    }
  }
}

// A variable name CSTMT(first:last) of a value, recorded as a variable value: with the usage
// bit for an argument, a FUNCTION name through VSETUP, any other with its entry's type field.
void recordVariable(int first, int last, bool typeStaged) {
  Slice w = STATE.CWORK.all();
  if (!typeStaged)
    stageName(first, last);
  int e = searchName(w.view());
  if (e > 0 && (getI32(TABLES.CNAME(e), NAMREC::JBITS) & UFUNC)) {
    int jcc = 0;
    VSETUP(first, last, jcc, false, false, STATE.CSTMT.all());
  } else {
    if (e > 0)
      w.sub(NAMREC::CTYLEN).assign(TABLES.CNAME(e).view(NAMREC::CTYLEN));
    putI32(w, NAMREC::JBITS, UARGMT | (LOGIC.LINCL ? 0 : UOWNSRC));
    WERK.NA = last + 1;
    CHKNME(STATE.CSTMT.all());
  }
  blankWork();
}

// The names and digit runs inside the parentheses of a subscripted value, from first up to the
// ")" that closes them; returns the position of that ")", or KB when none does.
int pieces(int first) {
  int depth = 0;
  int p = first;
  for (; p <= WERK.KB; ++p) {
    char c = at(p);
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth-- == 0)
        return p;
    } else if (io::nameStart(c)) {
      int last = io::nameEnd(p);
      recordVariable(p, last, false);
      p = last;
    } else if (isDigit(c)) {
      ScannedNumber n = scanNumber(STATE.CSTMT.all(), p, WERK.KB);
      if (n.integer)
        INSERT(n.value);
      int run = p;
      while (run < WERK.KB && io::nameChar(at(run + 1)))
        ++run;
      p = run > n.last ? run : n.last;
    }
  }
  return WERK.KB;
}
} // namespace

bool offerItem(int id, bool literal, bool variable, bool integer, bool label, int at) {
  ARG.ID = id;
  ARG.L1 = literal;
  ARG.L2 = variable;
  ARG.L3 = integer;
  ARG.L4 = label;
  ARG.LBB = false;
  ARG.LA = false;
  WERK.J = at;
  CIOLST();
  return ARG.LBB;
}

// One keyword item at WERK.J as ARG describes it.
void CIOLST() {
  ARG.LA = false;
  if (ARG.ID < 1 || ARG.ID > io::KEYWORD_ROWS)
    return;
  const Row &row = ROWS[ARG.ID - 1];
  int j = WERK.J;
  if (!stmt::textAt(j, row.keyword.substr(0, static_cast<std::size_t>(row.compared))))
    return;
  ARG.LBB = true;
  int v = j + row.compared + 1;
  if (ARG.ID == 3 && stmt::textAt(j, "ASSOCIATEVARIABLE"))
    v += 2;
  if ((row.checks & SKIP) && stmt::textAt(j, "KEY=")) {
    int end = stmt::valueEnd(v);
    if (end <= WERK.KB && at(end) == ',') {
      WERK.J = end;
      ARG.LA = true;
      return;
    }
  }
  if (!(ARG.L1 || ARG.L2 || ARG.L3 || ARG.L4)) {
    WERK.J = v;
    return;
  }
  ARG.LA = true;
  char first = at(v);
  int end = stmt::valueEnd(v);
  // A value that holds an operator is an expression: its names and constants are those of the
  // expression (REC=I+1, FILE=F(1:N+1)); the label rows keep their own reading.
  if (!(row.checks & LABEL) && end <= WERK.KB && !(end == v + 1 && first == '*')) {
    bool expression = false;
    for (int p = v; p < end && !expression; ++p)
      expression = isOperator(at(p));
    if (expression) {
      io::expressionPart(v, end - 1);
      WERK.JB = end - 1;
      WERK.J = end;
      WERK.JB = WERK.J;
      if (at(WERK.J) == ',')
        WERK.J += 1;
      return;
    }
  }
  bool placed = false;
  if (ARG.L1 && (first == SYMBOL.CSYMCF || first == '*')) {
    WERK.JB = v + 1;
  } else {
    // The value runs to its first ",", ")", "(" or ":".
    int delim = v;
    bool reported = false;
    for (; delim <= WERK.KB; ++delim) {
      char c = at(delim);
      if (c == ',' || c == ')' || c == '(' || c == ':')
        break;
      if (ARG.L2 && ARG.L4 && io::nameStart(c))
        ARG.L4 = false;
      bool numeric = ARG.L4 || (ARG.L3 && !ARG.L2);
      if (numeric && !isDigit(c) && !(ARG.ID == 17 && delim == v && c == '*') && !reported &&
          !LOGIC.LINCL) {
        isnMessage(ALPHABETIC);
        reported = true;
      }
    }
    if (delim > WERK.KB && !LOGIC.LINCL) {
      isnMessage(NO_CLOSING);
      WERK.J = WERK.KB;
      WERK.JB = WERK.KB;
      return;
    }
    stageName(v, delim - 1);
    WERK.JB = delim - 1;
    bool subscripted = at(delim) == '(';
    bool variable = false;
    if (io::nameStart(first))
      checkName(row.checks);
    if (row.checks & LABEL) {
      if (isDigit(first)) {
        ScannedNumber n = scanNumber(STATE.CSTMT.all(), v, delim - 1);
        if (n.integer)
          writeLabelReference(n.value);
        placed = true;
      } else {
        isnMessage(MUST_BE_LABEL);
      }
    }
    if (ARG.L2 && io::nameStart(first)) {
      recordVariable(v, delim - 1, true);
      variable = true;
      if (subscripted)
        WERK.JB = pieces(delim + 1);
    }
    if (isDigit(first) && !variable) {
      ScannedNumber n = scanNumber(STATE.CSTMT.all(), v, delim <= WERK.KB ? delim - 1 : WERK.KB);
      WERK.JB = n.last + 1;
      if (ARG.L3 && n.integer)
        INSERT(n.value);
      if (ARG.L4 && !(row.checks & LABEL) && n.integer)
        writeLabelReference(n.value);
      char after = at(n.last + 1);
      if (after == ':' || after == '(') {
        WERK.JB = pieces(n.last + 2);
      } else if (after == ')') {
        WERK.J = n.last + 1;
        ARG.LA = n.last + 1 == WERK.KB;
        placed = true;
      }
    }
    blankWork();
  }
  if (!placed && WERK.JB < WERK.KB) {
    WERK.J = WERK.JB + 1;
    WERK.JB = WERK.J;
    if (at(WERK.J) == ',' || at(WERK.J) == ':')
      WERK.J += 1;
  }
}
