// DIMENSION, VIRTUAL, DATA, SAVE, VOLATILE and NAMELIST: each splits its statement into entities
// or items, checks the statement's syntax and gives each name its usage; the declaration
// analysis TYPLST takes the arrays and initial values of DIMENSION and DATA.
#include "common/record-layouts.hpp"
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
constexpr std::string_view DATA_SLASHES = " DATA SPECIFICATION LACKS BALANCED SLASHES";
constexpr std::string_view NOT_A_NAME =
    " VARIABLE OR BLOCK COMMON NAME DOES NOT FOLLOW SAVE STATEMENT";
constexpr std::string_view GROUP_SLASHES = " NAMELIST GROUP NAME LACKS MATCHING SLASHES";

// A name staged as the reference recorder stages a plain name, the type and usage word of its
// entry or for a new name its implicit type, and recorded with the usage bits of the statement;
// with a type field of its own (a COMMON block's "|") no entry is looked at.
void recordPlain(int first, int last, std::int32_t usage, std::string_view type = {}) {
  stageName(first, last);
  if (!type.empty()) {
    STATE.CWORK.sub(NAMREC::CTYLEN).assign(type);
  } else {
    int x = searchName(STATE.CWORK.view());
    if (x > 0) {
      STATE.CWORK.sub(NAMREC::CTYLEN).assign(TABLES.CNAME(x).view(NAMREC::CTYLEN));
      putI32(STATE.CWORK, NAMREC::JBITS, getI32(TABLES.CNAME(x), NAMREC::JBITS));
    } else {
      SETTL(STATE.CWORK);
    }
  }
  putI32(STATE.CWORK, NAMREC::JBITS, getI32(STATE.CWORK, NAMREC::JBITS) | usage);
  CHKNME(STATE.CSTMT);
  blankWork();
}

// The depth-0 slashes of CSTMT(from:KB).
int slashes(int from) {
  int n = 0, depth = 0;
  for (int p = from; p <= WERK.KB; ++p) {
    depth += at(p) == '(' ? 1 : at(p) == ')' ? -1 : 0;
    n += at(p) == '/' && depth == 0;
  }
  return n;
}
} // namespace

// DIMENSION a(d) [, a(d)]...; VIRTUAL likewise
void STMT15(bool LA) {
  std::string_view keyword = LA ? "VIRTUAL" : "DIMENSION";
  if (!handler::begin(keyword))
    return;
  int k = static_cast<int>(keyword.size());
  if (handler::assignment(Assignment::Anywhere, k, true))
    return;
  handler::placement();
  handler::accept();
  int first = WERK.KF + k;
  while (first <= WERK.KB) {
    int end = stmt::itemEnd(first);
    int last = end > WERK.KB ? WERK.KB : end;
    if (end > WERK.KB) {
      int depth = 0;
      for (int p = first; p <= WERK.KB; ++p)
        depth += at(p) == '(' ? 1 : at(p) == ')' ? -1 : 0;
      if (depth != 0)
        return; // a last entity whose parentheses do not balance is not declared
    }
    Chars<1> letter{" "};
    Chars<7> length{" "};
    blankWork();
    putI32(STATE.CWORK, NAMREC::JBITS, UDIMEN);
    LOGIC.LFORCE = false;
    TYPLST(letter, length, first, last, false, Declaring::Dimension);
    blankWork();
    first = end + 1;
  }
}

// DATA nlist /clist/ [[,] nlist /clist/]...
void STMT13() {
  if (!handler::begin("DATA"))
    return;
  handler::accept();
  int first = WERK.KF + 4;
  int n = slashes(first);
  // The first "=" is an assignment's at depth 0 unless the statement has an even, non-zero number
  // of slashes; any other "=" belongs to an implied DO.
  int depth = 0;
  for (int p = first; p <= WERK.KB; ++p) {
    depth += at(p) == '(' ? 1 : at(p) == ')' ? -1 : 0;
    if (at(p) == '=') {
      if (depth == 0 && !(n > 0 && n % 2 == 0)) {
        handler::scanAssignment(true);
        return;
      }
      break;
    }
  }
  handler::placement();
  if (n % 2 == 1 && n > 1)
    isnMessage(DATA_SLASHES);
  while (first <= WERK.KB) {
    int end = stmt::itemEnd(first);
    int last = end > WERK.KB ? WERK.KB : end;
    int from = first;
    // An implied-DO group goes to the item-list analysis; the entity then begins at the slash
    // that opens its values.
    if (at(first) == '(') {
      int close = stmt::closing(first);
      bool loop = false;
      for (int p = first; close > 0 && p < close && !loop; ++p)
        loop = at(p) == '=';
      if (loop) {
        int savedJ = WERK.J, savedKB = WERK.KB;
        WERK.J = first;
        WERK.KB = close;
        PIOLST();
        WERK.J = savedJ;
        WERK.KB = savedKB;
        from = at(close + 1) == '/' ? close + 1 : last + 1;
      }
    }
    if (from <= last) {
      Chars<1> letter{" "};
      Chars<7> length{" "};
      blankWork();
      LOGIC.LFORCE = false;
      TYPLST(letter, length, from, last, false, Declaring::Data);
      blankWork();
    }
    first = end + 1;
  }
}

// SAVE [a [, a]...]; VOLATILE likewise. A bare SAVE is complete as it stands.
void STMT50(bool LA) {
  std::string_view keyword = LA ? "VOLATILE" : "SAVE";
  if (!handler::begin(keyword))
    return;
  handler::accept();
  int k = static_cast<int>(keyword.size());
  int first = WERK.KF + k;
  if (WERK.KB < first)
    return;
  if (handler::assignment(Assignment::Anywhere, k, true))
    return;
  handler::placement();
  while (first <= WERK.KB) {
    char c = at(first);
    if (!isNameStart(c) && c != '/') {
      isnMessage(NOT_A_NAME);
      return;
    }
    int end = stmt::itemEnd(first);
    int last = (end > WERK.KB ? WERK.KB : end - 1);
    if (c == '/') {
      // A COMMON block: the name between the slashes, without a data type.
      int close = stmt::find('/', first + 1);
      int nameEnd = close > 0 && close <= last ? close - 1 : last;
      if (nameEnd > first)
        recordPlain(first + 1, nameEnd, UCBLK | (LOGIC.LINCL ? 0 : UOWNSRC), "|");
    } else {
      blankWork();
      int jcc = 0;
      VSETUP(first, last, jcc, false, false, STATE.CSTMT);
      blankWork();
    }
    first = end + 1;
  }
}

// NAMELIST /group/ list [[,] /group/ list]...
void STMT38() {
  if (!handler::begin("NAMELIST"))
    return;
  handler::accept();
  if (handler::assignment(Assignment::Anywhere, 8, true))
    return;
  handler::placement();
  int first = WERK.KF + 8;
  int n = slashes(first);
  if (n == 0 || n % 2 == 1) {
    isnMessage(GROUP_SLASHES);
    return;
  }
  int p = first;
  while (p <= WERK.KB && at(p) == '/') {
    int close = stmt::find('/', p + 1);
    if (close == 0)
      return;
    if (close > p + 1) {
      // The group name, without a data type.
      stageName(p + 1, close - 1);
      WERK.NA = close;
      STATE.CWORK.sub(NAMREC::CTYLEN).assign("|");
      putI32(STATE.CWORK, NAMREC::JBITS, UNMLGP | (LOGIC.LINCL ? 0 : UOWNSRC));
      CHKNME(STATE.CSTMT);
      blankWork();
    }
    // Its members, up to the next group's "/" or the statement's end.
    int q = close + 1;
    while (q <= WERK.KB && at(q) != '/') {
      int end = q;
      while (end <= WERK.KB && at(end) != ',' && at(end) != '/')
        ++end;
      if (end > q)
        recordPlain(q, end - 1, UNMLST);
      q = at(end) == ',' ? end + 1 : end;
    }
    p = q;
  }
}
