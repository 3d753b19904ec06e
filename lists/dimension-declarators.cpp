// The dimension declarator of a declared entity, A(10), B(0:N,*), C(2*M+1): each bound is
// evaluated, and the name goes into the dimension table CDIM with the extents and lower bounds of
// its dimensions and its element count. In a DATA statement the parentheses hold a subscript or
// a substring: their constants and names are recorded as bounds are, and nothing else is done.
// Bounds, extents and counts are worked out in 8 bytes and kept in 4, clamped.
#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/declared-entities-internal.hpp"
#include "names/names.hpp"

using namespace entities;
using namespace USAGE;
using stmt::at;

namespace {
constexpr std::string_view UNBALANCED = " DIMENSION SPECIFICATION LACKS BALANCED PARENTHESES";
constexpr std::string_view OVER_SEVEN = " MORE THAN 7 DIMENSION PARAMETERS SPECIFIED";
constexpr std::string_view BOUND_IS_REAL = " DIMENSION SPECIFICATION IS REAL: ";
constexpr std::string_view LOWER_ABOVE_UPPER =
    " LOWER LIMIT IS GREATER THAN THE UPPER LIMIT FOR A DIMENSION RANGE";
constexpr std::string_view TABLE_FULL = " MORE THAN 1000 DIMENSIONED VARIABLES USED";
constexpr std::string_view TWICE = " VARIABLE NAME IS MULTI-DIMENSIONED: ";
constexpr int MAX_DIMS = 7;

bool isSign(char c) { return c == '+' || c == '-'; }

// A bound is a value (a number, or a known name), an expression, a name not known yet, an assumed
// size or nothing. An adjustable one (of a dummy argument, a COMMON member or an unknown name) is
// not compared with the other bound of its dimension.
enum class Kind { None, Value, Expression, Variable, AssumedSize };
struct Bound {
  Kind kind = Kind::None;
  std::int64_t value = 0;
  bool adjustable = false;
};

// Whether the bound CSTMT(first:last) depends on a name whose value is not known here: a dummy
// argument, a COMMON member or a name the unit does not know yet (an adjustable bound).
bool adjustable(int first, int last) {
  for (int p = first; p <= last; ++p) {
    if (!isNameStart(at(p)) || (p > first && isNameChar(at(p - 1))))
      continue;
    int q = p;
    while (q < last && isNameChar(at(q + 1)))
      ++q;
    Chars<NAMREC::LENGTH> key;
    key.blank();
    key.sub(NAMREC::NAME).assign(STATE.CSTMT.view(p, q - p < 32 ? q : p + 31));
    int x = searchName(key.view());
    if (x <= 0 || (getI32(TABLES.CNAME(x), NAMREC::JBITS) & (UARGMT | UARGLS | UCOMMN)) != 0)
      return true;
    p = q;
  }
  return false;
}

// One bound, CSTMT(first:last). expression: a bound of this declarator was an expression.
Bound bound(int first, int last, bool &expression, bool declaring) {
  Bound r;
  if (first > last)
    return r;
  char c = at(first);
  // An assumed size is no expression, whatever bound came before it.
  if (c == '*' && first == last)
    return {Kind::AssumedSize, 0};
  bool op = false;
  for (int p = first + 1; p <= last && !op; ++p)
    op = at(p) == '+' || at(p) == '-' || at(p) == '*' || at(p) == '/';
  char lead = isSign(c) ? at(first + 1) : c;
  if (op || expression) {
    expression = true;
    bool variable = adjustable(first, last);
    std::int32_t v = 0;
    PARAEV(first, last, v);
    return {Kind::Expression, v, variable};
  }
  if (isDigit(lead)) {
    ScannedNumber n = scanNumber(STATE.CSTMT, first, last);
    std::int32_t v = n.value;
    if (!n.integer) {
      if (!LOGIC.LINCL) {
        if (declaring)
          isnMessage(BOUND_IS_REAL, exponentForm(WERK.FP).view());
        FCHECK();
      }
      v = truncated(WERK.FP);
    }
    INSERT(v);
    return {Kind::Value, v};
  }
  if (!isNameStart(lead))
    return {c == '*' ? Kind::AssumedSize : Kind::None, 0};
  int from = isSign(c) ? first + 1 : first;
  int to = from;
  while (to < last && isNameChar(at(to + 1)))
    ++to;
  if (to < last && at(to + 1) == '(') {
    char d = at(to + 2);
    if (d >= '1' && d <= '9') {
      // A subscript number after the name: recorded, and the name is not.
      ScannedNumber n = scanNumber(STATE.CSTMT, to + 2, last);
      if (n.integer)
        INSERT(n.value);
    } else {
      // A function of other bounds (WNRM(MAX(M,N))): its names and constants, as an expression
      // of the executable part, whose names keep the types recorded for them.
      bool started = LOGIC.LSTART;
      int end = WERK.KB;
      LOGIC.LSTART = true;
      WERK.KB = last;
      EXPR(first, last, false, STATE.CSTMT);
      WERK.KB = end;
      LOGIC.LSTART = started;
    }
    return {Kind::Variable, 0, true};
  }
  stageName(from, to);
  int x = searchName(STATE.CWORK.view());
  if (x > 0) {
    // A known name (a PARAMETER constant, a dummy argument, a COMMON member): one occurrence as
    // a PARAMETER use, and the evaluator's value.
    if (!LOGIC.LINCL) {
      Chars<NAMREC::LENGTH> occurrence;
      occurrence.assign(TABLES.CNAME.view(x));
      putI32(occurrence, NAMREC::IWORK, biased(KOUNT.ISN));
      putI32(occurrence, NAMREC::JBITS, getI32(occurrence, NAMREC::JBITS) | UPARAM);
      writeOccurrence(occurrence.data());
    }
    blankWork();
    bool variable = adjustable(first, last);
    std::int32_t v = 0;
    PARAEV(first, last, v);
    return {Kind::Value, v, variable};
  }
  // A name the unit does not know yet: a variable bound, counted as 0.
  CHKNME(STATE.CSTMT);
  return {Kind::Variable, 0, true};
}

// The position of the first ":" of CSTMT(first:last) outside inner parentheses, 0 when none.
int colonOf(int first, int last) {
  int depth = 0;
  for (int p = first; p <= last; ++p) {
    depth += at(p) == '(';
    depth -= at(p) == ')';
    if (at(p) == ':' && depth == 0)
      return p;
  }
  return 0;
}

Field word(Field f, int k) { return {f.first + 4 * k, f.first + 4 * k + 3}; }
} // namespace

void entities::dimensionStep(Entity &e) {
  bool declaring = e.kind != Declaring::Data;
  // The declarator ends at the ")" that closes its "("; without one, at the entity's end.
  int close = e.declClose > 0 ? e.declClose : e.last + 1;
  if (declaring) {
    putI32(STATE.CWORK, NAMREC::JBITS, getI32(STATE.CWORK, NAMREC::JBITS) | UDIMEN);
    int opens = 0, closes = 0;
    for (int p = e.declStart; p <= (e.declEnd > 0 ? e.declEnd : e.last); ++p) {
      opens += at(p) == '(';
      closes += at(p) == ')';
    }
    if (opens > closes && !LOGIC.LINCL)
      isnMessage(UNBALANCED);
  }
  Chars<DIMREC::LENGTH> rec;
  rec.blank();
  rec.sub(DIMREC::NAME).assign(STATE.CWORK.view(NAMREC::NAME));
  int length = e.nameEnd - e.nameStart + 1;
  putI32(rec, DIMREC::NAMELEN, length < 32 ? length : 32);
  putI32(rec, DIMREC::ISN, KOUNT.ISN);

  // The dimensions, separated by the commas at the declarator's own depth.
  std::int64_t lower[MAX_DIMS] = {}, upper[MAX_DIMS] = {}, extent[MAX_DIMS] = {};
  bool variable[MAX_DIMS] = {}, assumed[MAX_DIMS] = {};
  bool ranges = false, expression = false;
  int dims = 0, depth = 0, from = e.declStart + 1;
  for (int p = from; p <= close; ++p) {
    char c = p == close ? ',' : at(p);
    depth += c == '(';
    depth -= c == ')';
    if (c != ',' || (depth > 0 && p != close))
      continue;
    ++dims;
    if (dims == MAX_DIMS + 1 && declaring)
      isnMessage(OVER_SEVEN);
    if (dims <= MAX_DIMS) {
      int d = dims - 1;
      int a = from, b = p - 1;
      int colon = colonOf(a, b);
      lower[d] = 1;
      if (colon > 0) {
        ranges = true;
        Bound lo = bound(a, colon - 1, expression, declaring);
        lower[d] = lo.kind == Kind::None ? 1 : lo.value;
        variable[d] = lo.adjustable;
        a = colon + 1;
      }
      Bound up = bound(a, b, expression, declaring);
      upper[d] = up.value;
      variable[d] = variable[d] || up.adjustable;
      assumed[d] = up.kind == Kind::AssumedSize;
      if (up.kind == Kind::AssumedSize || up.kind == Kind::None) {
        extent[d] = 0;
      } else {
        extent[d] = clamp32(upper[d] - lower[d] + 1);
        if (up.kind == Kind::Expression && extent[d] == 0)
          extent[d] = 1;
      }
    }
    from = p + 1;
  }
  int stored = dims < MAX_DIMS ? dims : MAX_DIMS;
  std::int64_t elements = 1;
  for (int d = 0; d < MAX_DIMS; ++d) {
    putI32(rec, word(DIMREC::EXTENTS, d), d < stored ? clamp32(extent[d]) : 0);
    putI32(rec, word(DIMREC::LOWER, d), d < stored ? clamp32(lower[d]) : 0);
    if (d < stored)
      elements = clamp32(elements * extent[d]);
  }
  e.elements = clamp32(elements);
  putI32(rec, DIMREC::NDIM, stored);
  putI32(rec, DIMREC::ELEMENTS, e.elements);
  if (!declaring)
    return;
  if (ranges)
    for (int d = 0; d < stored; ++d)
      if (!variable[d] && !assumed[d] && upper[d] < lower[d])
        isnMessage(LOWER_ABOVE_UPPER);
  int before = KOUNT.JDIM;
  int ret = 0;
  TABINS(ref(TABLES.CDIM), KOUNT.JDIM, DIMREC::LENGTH, 1, 32, rec.view(), 1, 32, ret, CAP::DIMS);
  if (ret == 0) {
    if (!LOGIC.LINCL)
      isnMessage(TABLE_FULL);
  } else if (KOUNT.JDIM == before && !LOGIC.LINCL) {
    isnMessage(TWICE, rec.view(DIMREC::NAME));
  }
}
