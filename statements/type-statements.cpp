// The type statements INTEGER, REAL, LOGICAL, COMPLEX, DOUBLE PRECISION, DOUBLE COMPLEX, BYTE
// and CHARACTER. Each settles the statement's type letter and length, hands a typed FUNCTION
// statement to the FUNCTION header handler, and passes every entity of its list to the
// declaration analysis TYPLST with the statement's type.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using stmt::at;
using namespace USAGE;

namespace {
constexpr std::string_view SLASHES = " TYPE STATEMENT DATA SPECIFICATIONS LACK BALANCED SLASHES";
constexpr std::string_view SLASHES_SPACED =
    " TYPE STATEMENT DATA SPECIFICATIONS LACK BALAN CED SLASHES";
constexpr std::string_view LENGTH_ZERO = " LENGTH SPECIFICATION EQUALS ZERO";
constexpr std::string_view CHARACTER_LENGTH = " LENGTH SPECIFICATION ERROR OR IT EXCEEDS 7 DIGITS";

bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// The statement's type while its entities are declared.
struct Declared {
  Chars<1> letter;
  Chars<7> length; // the statement's length; an entity may change the copy TYPLST gets
  int list = 0;    // where the entity list begins
};

// The last position of the digits from p on (p - 1 when there are none).
int digitsEnd(int p) {
  while (isDigit(at(p)))
    ++p;
  return p - 1;
}

// The value of the digits CSTMT(first:last) (0 when NUMBER takes them for no integer).
std::int32_t digitsValue(int first, int last) {
  ScannedNumber n = scanNumber(STATE.CSTMT, first, last);
  return n.integer ? n.value : 0;
}

// A value as the statement's length text: its digits, left-justified (a negative one counts as
// 0).
void lengthOf(std::int32_t v, Slice text) {
  std::int32_t n = v < 0 ? 0 : v;
  ITOC(n, text, 1, text.len());
}

// The FUNCTION form at p: the statement goes to the FUNCTION header handler with its type.
bool functionAt(int p, Declared &d) {
  if (!stmt::textAt(p, "FUNCTION"))
    return false;
  WERK.KF = p;
  STMT29(d.letter, d.length);
  LOGIC.LFORCE = false; // the recorder may have set it for the function's name
  return true;
}

// The depth-0 slashes of CSTMT(from:KB), and whether an "=" stands there.
struct Slashes {
  int count = 0;
  bool equals = false;
};
Slashes slashesFrom(int from) {
  Slashes s;
  int depth = 0;
  for (int p = from; p <= WERK.KB; ++p) {
    char c = at(p);
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (c == '/' && depth == 0)
      ++s.count;
    if (c == '=')
      s.equals = true;
  }
  return s;
}

// The statement scanned as an expression after all: an "=" stands in its entity list.
void scanWhole() {
  blankWork();
  EXPR(WERK.KF, WERK.KB, false, STATE.CSTMT);
}

// The end of the entity list: where the last entity ended, or, when the list ran to the
// statement's end without ending one, that entity's depth-0 slashes.
struct ListEnd {
  bool unfinished = false;
  int slashes = 0;
};

// The entity loop: an entity ends at a comma at depth 0 outside a pair of slashes, or at the
// statement's end; one that never ends (inside parentheses or after an odd number of slashes) is
// not declared. Each entity goes to TYPLST with the statement's type, which rule may change for
// it, and LFORCE on while it is declared. before runs ahead of each entity and stops the loop
// when it gives false.
template <typename Rule, typename Before>
ListEnd declareEntities(const Declared &statement, bool force, Rule rule, Before before) {
  ListEnd r;
  WERK.J = statement.list;
  int first = statement.list;
  for (bool firstEntity = true; first <= WERK.KB; firstEntity = false) {
    if (!before(first, firstEntity))
      return r;
    int end = stmt::itemEnd(first);
    int last = end > WERK.KB ? WERK.KB : end;
    if (end > WERK.KB) {
      int depth = 0, slashes = 0;
      for (int p = first; p <= WERK.KB; ++p) {
        depth += at(p) == '(' ? 1 : at(p) == ')' ? -1 : 0;
        slashes += at(p) == '/' && depth == 0;
      }
      if (depth != 0 || slashes % 2 != 0) {
        r.unfinished = true;
        r.slashes = slashes;
        return r;
      }
    }
    Declared d = statement;
    rule(first, last, d);
    blankWork();
    LOGIC.LFORCE = force;
    // TYPLST ignores whether the entity holds parentheses (its declarator marks it dimensioned
    // in any case), so that is not looked for.
    TYPLST(d.letter, d.length, first, last, false, Declaring::Type);
    LOGIC.LFORCE = false;
    blankWork();
    first = end + 1;
  }
  return r;
}
// The rule of most statements: every entity with the statement's type; and no check ahead.
auto sameType = [](int, int, Declared &) {};
auto always = [](int, bool) { return true; };

// INTEGER's and CHARACTER's slash check over the whole entity list before its entities: an "="
// there makes the statement an expression after all, an odd number of slashes is reported.
void checkedEntities(const Declared &d, bool force) {
  Slashes s = slashesFrom(d.list);
  if (s.equals) {
    scanWhole();
    return;
  }
  if (s.count % 2 == 1 && !LOGIC.LINCL)
    isnMessage(SLASHES_SPACED);
  declareEntities(d, force, sameType, always);
}

// The handlers' first steps: the keyword, the assignment test and the placement check. False
// when the statement is not the handler's, or was an assignment.
bool opened(std::string_view keyword, Assignment test, char letter, Declared &d) {
  LOGIC.LFORCE = false;
  if (!handler::begin(keyword))
    return false;
  if (handler::assignment(test, static_cast<int>(keyword.size()), true))
    return false;
  handler::placement();
  handler::accept();
  d.letter(1) = letter;
  d.length.blank();
  d.list = WERK.KF + static_cast<int>(keyword.size());
  return true;
}

// The parenthesised length after "*" at star: the text from its "(" to the ")" that closes it
// (0 when none does).
struct Parenthesised {
  int open = 0, close = 0;
  bool op = false; // it holds "+", "-", "*" or "/"
};
Parenthesised parenthesised(int star) {
  Parenthesised r;
  r.open = star + 1;
  r.close = stmt::closing(r.open);
  for (int p = r.open + 1; r.close > 0 && p < r.close; ++p)
    r.op = r.op || isOperator(at(p));
  return r;
}

// REAL's and COMPLEX's length in parentheses: the expression from after the "(" to the
// character before the first ")", moved on by one for every "(" met before it. Its end, the
// ")" that follows it, goes to end.
std::int32_t chainValue(int star, int &end) {
  int first = star + 2;
  int close = stmt::find(')', first);
  if (close == 0) {
    end = WERK.KB;
    std::int32_t v = 0;
    PARAEV(first, WERK.KB, v);
    return v;
  }
  int opens = 0;
  for (int p = first; p < close; ++p)
    opens += at(p) == '(';
  int last = close - 1 + opens;
  end = last + 1;
  std::int32_t v = 0;
  PARAEV(first, last, v);
  return v;
}

// REAL's and COMPLEX's length in parentheses after the "*" at star: its value when it is one of
// the type's lengths, else the message and the first of them; the entity list begins after it.
void chainLength(int star, Declared &d, std::initializer_list<std::int32_t> lengths,
                 std::string_view message) {
  int end = 0;
  std::int32_t v = chainValue(star, end);
  if (std::find(lengths.begin(), lengths.end(), v) == lengths.end()) {
    if (!LOGIC.LINCL)
      isnMessage(message);
    v = *lengths.begin();
  }
  lengthOf(v, d.length);
  d.list = end + 1;
}
} // namespace

// INTEGER[*len] list, INTEGER[*len] FUNCTION name(...)
void STMT35() {
  Declared d;
  if (!opened("INTEGER", Assignment::DepthZero, 'I', d))
    return;
  int k = d.list;
  // After an asterisk the statement's last word FUNCTION makes it a FUNCTION statement.
  int function = stmt::textAt(k, "FUNCTION") ? k : 0;
  if (at(k) == '*')
    for (int p = k + 1; p + 7 <= WERK.KB; ++p)
      if (stmt::textAt(p, "FUNCTION"))
        function = p;
  if (function > 0) {
    char before = at(function - 1);
    bool given = function > k && (before == '1' || before == '2' || before == '4');
    d.length.assign(given ? std::string_view(&before, 1) : std::string_view("4"));
    functionAt(function, d);
    return;
  }
  d.length.assign("4");
  if (at(k) == '*') {
    char n = at(k + 1);
    if (isDigit(n)) {
      if (n != '1' && n != '2' && n != '4') {
        isnMessage(" INTEGER LENGTH NOT EQUAL TO 1, 2, OR 4");
        n = '4';
      }
      d.length.assign(std::string_view(&n, 1));
      INSERT(n - '0');
      d.list = k + 2;
    } else if (n == '(') {
      Parenthesised t = parenthesised(k);
      char f = at(t.open + 1);
      if (isNameStart(f) || (t.op && isDigit(f))) {
        // An expression, or a name (INTEGER*(N)): its value, unchecked.
        std::int32_t v = 0;
        PARAEV(t.open + 1, t.close > 0 ? t.close - 1 : WERK.KB, v);
        if (v <= 0)
          isnMessage(LENGTH_ZERO);
        else
          lengthOf(v, d.length);
      } else if (isDigit(f)) {
        if (isDigit(at(t.open + 2)) && !LOGIC.LINCL)
          isnMessage(" LENGTH SPECIFICATION EXCEEDS 1 DIGIT");
        if (f != '1' && f != '2' && f != '4')
          isnMessage(" INTEGER LENGTH NOT EQUAL TO 1, 2, OR 4");
        else
          d.length.assign(std::string_view(&f, 1));
      }
      d.list = t.close > 0 ? t.close + 1 : WERK.KB + 1;
    } else {
      isnMessage(" A DIGIT MUST FOLLOW AN ASTERISK");
      return;
    }
  }
  checkedEntities(d, !LOGIC.LSTRUC);
}

// REAL[*len] list, REAL[*len] FUNCTION name(...)
void STMT46() {
  Declared d;
  if (!opened("REAL", Assignment::Anywhere, 'R', d))
    return;
  int k = d.list;
  d.length.assign("4");
  if (at(k) == '*' && isDigit(at(k + 1))) {
    int e = digitsEnd(k + 1);
    std::int32_t v = digitsValue(k + 1, e);
    if (v == 8) {
      d.letter(1) = 'D';
      d.length.assign("8");
    } else if (v == 16) {
      d.letter(1) = 'Q';
      d.length.assign("16");
    } else if (v != 4) {
      isnMessage(" REAL VARIABLE HAS ILLEGAL LENGTH");
      v = 4;
    }
    INSERT(v);
    d.list = e + 1;
  } else if (at(k) == '*' && at(k + 1) == '(') {
    chainLength(k, d, {4, 8, 16}, " REAL VARIABLE HAS ILLEGAL LENGTH");
  } else if (at(k) == '*') {
    d.list = k + 1;
  }
  if (functionAt(d.list, d))
    return;
  // An entity's own "*4" or "*8" after its name gives it REAL or DOUBLE PRECISION; without one
  // the statement's length 4 or 8 does.
  auto rule = [](int first, int last, Declared &e) {
    int depth = 0, slashes = 0;
    for (int p = first; p <= last; ++p) {
      char c = at(p);
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      slashes += c == '/' && depth == 0;
      if (c == '*' && depth == 0 && slashes % 2 == 0) {
        int end = digitsEnd(p + 1);
        std::string_view digits = end > p ? STATE.CSTMT.view(p + 1, end) : std::string_view();
        if (digits == "4" || digits == "8") {
          e.letter(1) = digits == "4" ? 'R' : 'D';
          e.length.assign(digits);
        }
        return;
      }
    }
    std::string_view length = e.length.view().substr(0, 2);
    if (length == "8 ") {
      e.letter(1) = 'D';
    } else if (e.length.isBlank() || length == "4 ") {
      e.letter(1) = 'R';
      e.length.assign("4");
    }
  };
  ListEnd end = declareEntities(d, true, rule, always);
  if (end.unfinished && end.slashes % 2 == 1 && !LOGIC.LINCL)
    isnMessage(SLASHES);
}

// LOGICAL[*len] list, LOGICAL[*len] FUNCTION name(...)
void STMT37() {
  Declared d;
  if (!opened("LOGICAL", Assignment::DepthZero, 'L', d))
    return;
  int k = d.list;
  bool checkFirst = false;
  d.length.assign("4");
  if (at(k) == '*' && isDigit(at(k + 1))) {
    int e = digitsEnd(k + 1);
    std::int32_t v = digitsValue(k + 1, e);
    if (v != 1 && v != 2 && v != 4) {
      isnMessage(" LOGICAL LENGTH NOT EQUAL TO 1, 2, OR 4");
      v = 4;
    }
    lengthOf(v, d.length);
    INSERT(v);
    d.list = e + 1;
    if (functionAt(d.list, d))
      return;
  } else if (at(k) == '*' && at(k + 1) == '(') {
    Parenthesised t = parenthesised(k);
    char f = at(t.open + 1);
    checkFirst = true;
    d.list = t.close > 0 ? t.close + 1 : WERK.KB + 1;
    if (isNameStart(f) || isDigit(f)) {
      std::int32_t v = 0;
      PARAEV(t.open + 1, t.close > 0 ? t.close - 1 : WERK.KB, v);
      if (v <= 0)
        isnMessage(LENGTH_ZERO);
      else
        lengthOf(v, d.length);
      if (functionAt(d.list, d))
        return;
    } else {
      d.length.blank();
    }
  } else if (at(k) == '*') {
    // Neither digits nor "(": the asterisk is part of the first entity.
    checkFirst = true;
  } else if (functionAt(k, d)) {
    return;
  }
  // The slash check ahead of every entity from the second on (and the first when its length
  // stood in parentheses or its asterisk had neither); an "=" there makes the statement an
  // expression.
  auto before = [&checkFirst](int first, bool firstEntity) {
    if (firstEntity && !checkFirst)
      return true;
    Slashes s = slashesFrom(first);
    if (s.equals) {
      scanWhole();
      return false;
    }
    if (s.count % 2 == 1 && !LOGIC.LINCL)
      isnMessage(SLASHES_SPACED);
    return true;
  };
  declareEntities(d, true, sameType, before);
}

// COMPLEX[*len] list, COMPLEX[*len] FUNCTION name(...)
void STMT11() {
  Declared d;
  if (!opened("COMPLEX", Assignment::Anywhere, 'B', d))
    return;
  int k = d.list;
  d.length.assign("8");
  if (at(k) == '*' && isDigit(at(k + 1))) {
    int e = digitsEnd(k + 1);
    std::int32_t v = digitsValue(k + 1, e);
    if (v == 16) {
      d.length.assign("16");
    } else if (v != 8) {
      if (!LOGIC.LINCL)
        isnMessage(" COMPLEX VARIABLE HAS ILLEGAL LENGTH");
      v = 8;
    }
    INSERT(v);
    d.list = e + 1;
  } else if (at(k) == '*' && at(k + 1) == '(') {
    chainLength(k, d, {8, 16}, " COMPLEX VARIABLE HAS ILLEGAL LENGTH");
  } else if (at(k) == '*') {
    d.list = k + 1;
  }
  if (functionAt(d.list, d))
    return;
  ListEnd end = declareEntities(d, true, sameType, always);
  if (end.unfinished && end.slashes % 2 == 1 && !LOGIC.LINCL)
    isnMessage(SLASHES_SPACED);
}

// DOUBLE PRECISION list, DOUBLE COMPLEX list, and their FUNCTION statements. Any other DOUBLE...
// is not this handler's.
void STMT18() {
  bool complex = stmt::textAt(WERK.KF, "DOUBLECOMPLEX");
  std::string_view keyword = complex ? "DOUBLECOMPLEX" : "DOUBLEPRECISION";
  Declared d;
  if (!opened(keyword, Assignment::Anywhere, complex ? 'E' : 'D', d))
    return;
  // Every asterisk before the first "(" goes, with the digits after it; the first one is reported.
  bool reported = false;
  for (int p = 1; p <= WERK.KB && at(p) != '(';) {
    if (at(p) != '*') {
      ++p;
      continue;
    }
    int q = digitsEnd(p + 1) + 1;
    int n = q - p;
    for (int i = p; i + n <= WERK.KB; ++i)
      STATE.CSTMT(i) = STATE.CSTMT(i + n);
    STATE.CSTMT.sub(WERK.KB - n + 1, WERK.KB).blank();
    WERK.KB -= n;
    if (!reported)
      isnMessage(" ASTERISK IS ILLEGAL IN THIS STATEMENT");
    reported = true;
  }
  d.length.assign(complex ? "16" : "8");
  if (functionAt(d.list, d))
    return;
  declareEntities(d, true, sameType, always);
}

// BYTE list
void STMT06() {
  Declared d;
  if (!opened("BYTE", Assignment::EvenSlashes, 'A', d))
    return;
  d.length.assign("1");
  if (slashesFrom(d.list).count % 2 == 1 && !LOGIC.LINCL)
    isnMessage(SLASHES);
  declareEntities(d, true, sameType, always);
}

// CHARACTER[*len] list, CHARACTER[*len] FUNCTION name(...)
void STMT08() {
  Declared d;
  if (!opened("CHARACTER", Assignment::DepthZero, 'C', d))
    return;
  int k = d.list;
  d.length.assign("1");
  if (at(k) == '(') {
    // CHARACTER(8) G: length 1; the list begins at the name after the ")".
    isnMessage(CHARACTER_LENGTH);
    int p = stmt::closing(k);
    p = p > 0 ? p + 1 : WERK.KB + 1;
    while (p <= WERK.KB && !isNameStart(at(p)))
      ++p;
    d.list = p;
  } else if (at(k) == '*' && isDigit(at(k + 1))) {
    int e = digitsEnd(k + 1);
    INSERT(digitsValue(k + 1, e));
    if (e - k > 7 && !LOGIC.LINCL)
      isnMessage(CHARACTER_LENGTH);
    d.length.assign(STATE.CSTMT.view(k + 1, e - k > 7 ? k + 7 : e));
    d.list = e + 1;
  } else if (stmt::textAt(k, "*(*)")) {
    d.length.assign("(*)");
    d.list = k + 4;
  } else if (at(k) == '*' && at(k + 1) == '(') {
    Parenthesised t = parenthesised(k);
    int last = t.close > 0 ? t.close - 1 : WERK.KB;
    // An expression ends with an operator other than an asterisk followed by "(".
    bool expression = false;
    for (int p = t.open + 1; p <= last; ++p)
      if (isOperator(at(p)))
        expression = at(p) != '*' || at(p + 1) != '(';
    char f = at(t.open + 1);
    if (expression && (isNameStart(f) || isDigit(f))) {
      std::int32_t v = 0;
      PARAEV(t.open + 1, last, v);
      if (v > 0)
        lengthOf(v, d.length);
    } else if (!expression && isDigit(f)) {
      int e = digitsEnd(t.open + 1);
      if (e - t.open > 7 && !LOGIC.LINCL)
        isnMessage(CHARACTER_LENGTH);
      d.length.assign(STATE.CSTMT.view(t.open + 1, e - t.open > 7 ? t.open + 7 : e));
    } else if (!expression && isNameStart(f)) {
      // A PARAMETER constant: its value, and an occurrence of its name.
      Chars<NAMREC::LENGTH> rec;
      rec.blank();
      int kept = last - t.open < 32 ? last - t.open : 32;
      rec.sub(NAMREC::NAME).assign(STATE.CSTMT.view(t.open + 1, t.open + kept));
      int x = searchParameter(rec.view());
      if (x > 0) {
        std::int32_t v = getI32(TABLES.CPARAM(x), NAMREC::JBITS);
        ITOC(v, d.length, 1, 7);
        rec.sub(NAMREC::CTYLEN).assign(TABLES.CPARAM(x).view(NAMREC::CTYLEN));
      } else {
        isnMessage(" NOT A PARAMETER VARIABLE: ", rec.view(NAMREC::NAME));
        rec.sub(NAMREC::CTYLEN).assign("I1");
      }
      putI32(rec, NAMREC::IWORK, biased(KOUNT.ISN));
      putI32(rec, NAMREC::JBITS, UPARAM | (LOGIC.LINCL ? 0 : UOWNSRC));
      putI32(rec, NAMREC::IVCNT, last - t.open);
      writeOccurrence(rec.data());
    }
    d.list = t.close > 0 ? t.close + 1 : WERK.KB + 1;
  } else if (at(k) == '*') {
    d.list = k + 1;
  }
  // Otherwise the first entity, or FUNCTION, follows the keyword: length 1.
  if (functionAt(d.list, d))
    return;
  checkedEntities(d, true);
}
