// The keyword table: a statement is classified by its first letter and the text at fixed
// positions after it, and handed to its handler. Rows are tried in order; a row whose handler
// does not accept the statement passes it to the next row, and the last row of a letter to the
// group's end action. The letters A to F, I, P, R, S and V have a group of rows each; GO TO,
// LOGICAL, MAP, NAMELIST, OPEN, TYPE, UNION, WHILE and WRITE are single rows between the
// groups, each matched on its whole keyword, which a statement reaches only when no group has
// taken its first letter.
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "driver/driver.hpp"
#include "driver/loop-internal.hpp"
#include "statements/statements.hpp"

HandlerTrace handlerTrace = nullptr;

namespace {
using stmt::at;
using stmt::textAt;

bool fromInclude() { return LOGIC.LINCL; }
// Executable statements mark the executable part of the unit as begun.
void executable() { LOGIC.LSTART = true; }
// A declaration after the first executable statement is reported.
void placement() {
  if (LOGIC.LSTART)
    LOCERR(LOGIC.LSTART, KOUNT.ISN, KOUNT.IREC0);
}
// Calls a handler; true when it accepted the statement.
bool run(const char *name, void (*handler)()) {
  if (handlerTrace)
    handlerTrace(name);
  handler();
  return LOGIC.LEXEC;
}
HandlerResult runCoded(const char *name, HandlerResult (*handler)()) {
  if (handlerTrace)
    handlerTrace(name);
  return handler();
}
// The statement is exactly the n characters it begins with.
bool endsAt(int n) { return stmt::lastText() == n; }
// END and its forms continue at the statement-done step whatever they say.
At endFamily() {
  runCoded("STMT21", STMT21);
  return At::STMTDONE;
}

At groupA() {
  if (textAt(2, "CCEPT")) {
    executable();
    if (run("STMT01", STMT01))
      return At::STMTDONE;
  }
  if (textAt(2, "SSIGN")) {
    executable();
    if (run("STMT02", STMT02))
      return At::STMTDONE;
  }
  return At::ASGTEST;
}

At groupB() {
  if (textAt(2, "ACKSPACE") && !fromInclude()) {
    executable();
    if (run("STMT04", STMT04))
      return At::STMTDONE;
  }
  if (textAt(2, "LOCKDATA") && !fromInclude()) {
    placement();
    if (run("STMT05", STMT05))
      return At::STMTDONE;
  }
  if (textAt(2, "YTE") && run("STMT06", STMT06))
    return At::STMTDONE;
  return At::ASGTEST;
}

At groupC() {
  if (textAt(2, "ALL") && !fromInclude()) {
    executable();
    if (run("STMT07", [] {
          bool cell = false;
          STMT07(cell, cell);
        }))
      return At::STMTDONE;
  }
  if (textAt(2, "HARACTER") && run("STMT08", STMT08))
    return At::STMTDONE;
  if (textAt(2, "LOSE") && !fromInclude()) {
    executable();
    if (run("STMT09", STMT09))
      return At::STMTDONE;
  }
  if (at(2) == 'O') {
    if (textAt(3, "MMON") && run("STMT10", [] { STMT10(false); }))
      return At::STMTDONE;
    if (textAt(3, "MPLEX") && run("STMT11", STMT11))
      return At::STMTDONE;
    if (textAt(3, "NTINUE") && !fromInclude()) {
      executable();
      if (run("STMT12", STMT12))
        return At::STMTDONE;
    }
  }
  return fromInclude() && textAt(1, "C$") ? At::STMTDONE : At::ASGTEST;
}

At groupD() {
  if (textAt(2, "ATA") && !fromInclude() && run("STMT13", STMT13))
    return At::STMTDONE;
  if (textAt(2, "ECODE") && !fromInclude()) {
    executable();
    if (run("STMT14", STMT14))
      return At::STMTDONE;
  }
  if (textAt(2, "IMENSION") && run("STMT15", [] { STMT15(false); }))
    return At::STMTDONE;
  if (at(2) == 'O') {
    if (isDigit(at(3)) && !fromInclude()) {
      executable();
      if (run("STMT16", STMT16))
        return At::STMTDONE;
    }
    if (textAt(3, "UBLE") && run("STMT18", STMT18))
      return At::STMTDONE;
    if (isUpper(at(3)) && !fromInclude()) {
      executable();
      if (run("STMT16", STMT16))
        return At::STMTDONE;
    }
  }
  return At::ASGTEST;
}

At groupE() {
  if (textAt(2, "LSE") && !fromInclude()) {
    executable();
    if (run("STMT19", STMT19))
      return At::STMTDONE;
  }
  if (at(2) == 'N') {
    if (textAt(3, "CODE") && !fromInclude()) {
      executable();
      if (run("STMT14", STMT14))
        return At::STMTDONE;
    }
    if ((textAt(3, "D ") || textAt(3, "DDO ") || textAt(3, "DIF ")) && !fromInclude()) {
      executable();
      return endFamily();
    }
    if (textAt(3, "DMAP ") && !fromInclude()) {
      placement();
      return endFamily();
    }
    if (textAt(3, "DFILE") && !fromInclude()) {
      executable();
      if (run("STMT23", STMT23))
        return At::STMTDONE;
    }
    if (textAt(3, "DSTRUCTURE ") || textAt(3, "DUNION "))
      return endFamily();
    if (textAt(3, "DWHILE")) {
      executable();
      return endFamily();
    }
    if (textAt(3, "TRY")) {
      executable();
      if (run("STMT25", STMT25))
        return At::STMTDONE;
    }
  }
  if (textAt(2, "QUIVALENCE") && run("STMT26", STMT26))
    return At::STMTDONE;
  if (textAt(2, "XIT") && (endsAt(4) || LOGIC.LEXEC))
    return At::STMTDONE; // EXIT needs no handler
  if (textAt(2, "XTERNAL") && run("STMT27", STMT27))
    return At::STMTDONE;
  return At::ASGTEST;
}

At groupI() {
  if (textAt(2, "F(") && !fromInclude()) {
    executable();
    HandlerResult r = runCoded("STMT31", [] { return STMT31(false); });
    return r == HandlerResult::Moved ? At::REDISP : At::ASGTEST;
  }
  if (textAt(1, "IMPLICIT") && !fromInclude() && run("STMT32", STMT32))
    return At::STMTDONE;
  if (textAt(1, "INCLUDE")) {
    if (!run("STMT33", STMT33))
      WERK.K = 0;
    return At::STMTDONE;
  }
  if (textAt(1, "INQUIRE") && !fromInclude()) {
    executable();
    if (run("STMT34", STMT34))
      return At::STMTDONE;
  }
  if (textAt(1, "INTEGER") && run("STMT35", STMT35))
    return At::STMTDONE;
  if (textAt(1, "INTRINSIC") && run("STMT36", STMT36))
    return At::STMTDONE;
  return At::ASGTEST;
}

At groupP() {
  if (textAt(2, "ARAMETER") && run("STMT41", STMT41))
    return At::STMTDONE;
  if (textAt(2, "AUSE") && !fromInclude()) {
    executable();
    if (run("STMT42", STMT42))
      return At::STMTDONE;
  }
  if (textAt(2, "RINT") && !fromInclude()) {
    executable();
    if (run("STMT43", [] { STMT43(false); }))
      return At::STMTDONE;
  }
  if (textAt(2, "ROGRAM") && !fromInclude()) {
    bool plain = true;
    for (int i = 8; i <= WERK.KB && plain; ++i)
      plain = STATE.CSTMT(i) != '(' && STATE.CSTMT(i) != '=' && STATE.CSTMT(i) != '!';
    if (plain) {
      placement();
      if (run("STMT44", STMT44))
        return At::STMTDONE;
    }
  }
  return At::ASGTEST;
}

At groupR() {
  if (at(2) == 'E') {
    if (textAt(3, "AD") && !fromInclude()) {
      executable();
      if (run("STMT45", [] { STMT45(false); }))
        return At::STMTDONE;
    }
    if (textAt(3, "AL") && run("STMT46", STMT46))
      return At::STMTDONE;
    if (textAt(3, "CORD") && run("STMT47", STMT47))
      return At::STMTDONE;
    if (textAt(3, "TURN") && !fromInclude()) {
      executable();
      if (run("STMT48", STMT48))
        return At::STMTDONE;
    }
    if (textAt(3, "WIND") && !fromInclude()) {
      executable();
      if (run("STMT49", STMT49))
        return At::STMTDONE;
    }
  }
  return At::ASGTEST;
}

At groupS() {
  if (textAt(2, "AVE") && !fromInclude() && run("STMT50", [] { STMT50(false); }))
    return At::STMTDONE;
  if (textAt(2, "TOP") && !fromInclude()) {
    executable();
    if (run("STMT52", STMT52))
      return At::STMTDONE;
  }
  if (textAt(2, "TRUCTURE") && run("STMT53", STMT53))
    return At::STMTDONE;
  if (textAt(2, "UBROUTINE")) {
    run("STMT54", STMT54);
    return At::STMTDONE;
  }
  return At::ASGTEST;
}

At groupV() {
  if (textAt(2, "IRTUAL") && run("STMT15", [] { STMT15(true); }))
    return At::STMTDONE;
  if (textAt(2, "OLATILE") && run("STMT50", [] { STMT50(true); }))
    return At::STMTDONE;
  return At::ASGTEST;
}
} // namespace

At dispatch() {
  const char first = at(1);
  const bool incl = fromInclude();
  switch (first) {
  case 'A':
    if (!incl)
      return groupA();
    break;
  case 'B':
    return groupB();
  case 'C':
    return groupC();
  case 'D':
    return groupD();
  case 'E':
    return groupE();
  case 'F':
    if (textAt(2, "UNCTION")) {
      run("STMT29", [] {
        Chars<1> type{"F"};
        Chars<7> length{""};
        STMT29(type, length);
      });
      return At::STMTDONE;
    }
    return At::ASGTEST;
  default:
    break;
  }
  if (textAt(1, "GOTO") && !incl) {
    executable();
    if (run("STMT30", STMT30))
      return At::STMTDONE;
  }
  switch (first) {
  case 'H':
  case 'Q':
    return incl ? At::STMTDONE : At::ASGTEST;
  case 'I':
    return groupI();
  case 'J':
  case 'K':
    executable();
    return incl ? At::STMTDONE : At::ASGTEST;
  default:
    break;
  }
  if (textAt(1, "LOGICAL") && run("STMT37", STMT37))
    return At::STMTDONE;
  // MAP: from an INCLUDE file only the statement that is exactly MAP. The statement is done
  // when it is MAP, or an assignment PMAP scanned.
  if (textAt(1, "MAP") && (!incl || endsAt(3))) {
    if (run("PMAP", PMAP) || endsAt(3))
      return At::STMTDONE;
  }
  if (textAt(1, "NAMELIST") && !incl && run("STMT38", STMT38))
    return At::STMTDONE;
  if (textAt(1, "OPEN") && !incl) {
    executable();
    return run("STMT39", STMT39) ? At::STMTDONE : At::ASGTEST;
  }
  switch (first) {
  case 'O':
    return At::ASGTEST; // like every other letter
  case 'P':
    return groupP();
  case 'R':
    return groupR();
  case 'S':
    return groupS();
  default:
    break;
  }
  if (textAt(1, "TYPE") && !incl) {
    executable();
    if (run("STMT43", [] { STMT43(true); }))
      return At::STMTDONE;
  }
  if (first == 'U' && textAt(2, "NION") && endsAt(5)) {
    run("STMT56", STMT56);
    return At::STMTDONE;
  }
  if (first == 'V' && !incl)
    return groupV();
  if (first == 'W' && !incl) {
    if (textAt(2, "HILE")) {
      executable();
      HandlerResult r = runCoded("STMT59", STMT59);
      return r == HandlerResult::Moved ? At::REDISP : At::ASGTEST;
    }
    if (textAt(2, "RITE")) {
      executable();
      if (run("STMT45", [] { STMT45(true); }))
        return At::STMTDONE;
    }
  }
  return incl ? At::NOTRECOG : At::ASGTEST;
}
