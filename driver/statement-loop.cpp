// The statement loop of the main program: each statement is read, typed once per unit,
// normalised, upper-cased, screened and dispatched by its keyword; what no handler accepts goes
// to the assignment test. The loop moves between named continuation points.
#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "driver/driver-state-internal.hpp"
#include "driver/driver.hpp"
#include "driver/loop-internal.hpp"
#include "driver/reader-internal.hpp"
#include "names/names.hpp"
#include "normalise/normalise.hpp"

namespace {
// Names recorded before the first executable statement get their implicit types, once per
// unit, when the statement after it is read.
void implicitTyping() {
  for (int i = 1; i <= KOUNT.INAME; ++i) {
    Slice entry = TABLES.CNAME(i);
    if (!entry.sub(NAMREC::CTYLEN).isBlank())
      continue;
    blankWork();
    STATE.CWORK.sub(NAMREC::NAME).assign(entry.view(NAMREC::NAME));
    SETTL(STATE.CWORK);
    entry.sub(NAMREC::CTYLEN).assign(STATE.CWORK.view(NAMREC::CTYLEN));
    blankWork();
  }
  DRIVER.L5 = true;
}
} // namespace

At UNITTOP() {
  WERK.KB = WERK.KC = WERK.K = 0;
  DRIVER.LB = false;
  WERK.INPUT = 5;
  WERK.IEOF = 0;
  return At::NEXTSTMT;
}

At NEXTSTMT() {
  RDSTMT(DRIVER.CFILEN.view(), DRIVER.LB);
  LOGIC.LPARAM = false;
  // A type statement's explicit type, and the name recorder's forcing for a subprogram name,
  // live for one statement.
  LOGIC.LFORCE = false;
  if (LOGIC.LSTART && !DRIVER.L5)
    implicitTyping();
  if (stmt::at(1) != '$' && stmt::at(1) != '#') {
    std::int32_t iret = 0;
    COMPRS(iret, READER.blankTail ? BufferTail::Blank : BufferTail::Unknown);
  }
  return At::REDISP;
}

At REDISP() {
  WERK.KF = 1;
  if (WERK.KB >= WERK.KF) {
    Slice text = STATE.CSTMT.sub(WERK.KF, WERK.KB);
    char *c = text.data();
    const char shift = static_cast<char>(ASCII.ICAPS);
    for (int i = 0; i < text.len(); ++i)
      c[i] = isLower(c[i]) ? static_cast<char>(c[i] - shift) : c[i];
  }
  char first = stmt::at(1);
  if (!(isUpper(first) || first == '_' || first == BLANK || LOGIC.LINCL)) {
    if (ub(first) < 32 && KOUNT.ISN == 1) {
      LineBuf text(" NOT A FORTRAN STATEMENT: ");
      plainMessage(text.add(STATE.CSTMT.view(1, 20)));
    } else {
      isnMessage(" NOT A FORTRAN STATEMENT");
    }
    return At::FILECHK;
  }
  if (LOGIC.LFOR)
    return At::STMTDONE;
  DRIVER.KH = WERK.KB;
  LOGIC.LEXEC = false; // no handler's verdict on an earlier statement counts for this one
  return dispatch();
}

// X = e: the first "=" of the statement at parenthesis depth 0 makes an assignment.
At ASGTEST() {
  WERK.KF = 1;
  int depth = 0;
  for (int i = WERK.KF; i <= WERK.KB; ++i) {
    char c = STATE.CSTMT(i);
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (c == '=') {
      if (depth != 0)
        break;
      LOGIC.LSTART = true;
      blankWork();
      EXPR(WERK.KF, WERK.KB, false, STATE.CSTMT);
      return At::STMTDONE;
    }
  }
  return At::NOTRECOG;
}

At NOTRECOG() {
  if (LOGIC.LWR)
    return At::STMTDONE;
  if (WERK.KB == 0 || stmt::textAt(1, "        "))
    return At::FILECHK; // an empty statement
  if (stmt::textAt(1, "CYCLE"))
    return At::FILECHK;
  if (!LOGIC.LEXEC && KOUNT.ISN > 0 && !LOGIC.LINCL)
    isnMessage(" NOT A FORTRAN STATEMENT");
  return At::FILECHK;
}
