// The other declarations: IMPLICIT, PARAMETER, DIMENSION, VIRTUAL, DATA, SAVE,
// VOLATILE, NAMELIST, EQUIVALENCE, COMMON and RECORD. Each is accepted under the handler
// contract; what they declare is not analysed yet.
#include "common/state.hpp"
#include "statements/handler-contract.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

// IMPLICIT type (a [, a]...) [, ...] | IMPLICIT NONE
void STMT32() { contractOnly("IMPLICIT", Assignment::Anywhere, true); }

// PARAMETER (p = e [, p = e]...): an "=" outside the parentheses makes an assignment
// (PARAMETERX = 1, PARAMETERX(1) = 2).
void STMT41() {
  if (!handler::begin("PARAMETER"))
    return;
  int first = WERK.KF + 9, open = 0, close = 0, equals = 0, lastEqual = 0;
  for (int i = first; i <= WERK.KB; ++i) {
    char c = STATE.CSTMT(i);
    if (c == '(' && open == 0)
      open = i;
    if (c == ')')
      close = i;
    if (c == '=') {
      ++equals;
      lastEqual = i;
    }
  }
  bool parenthesised = equals <= 1 || (open > 0 && close > 0);
  if (parenthesised && equals > 0 && !(lastEqual > open && lastEqual < close && open > 0)) {
    handler::scanAssignment(true);
    return;
  }
  handler::placement();
  handler::accept();
}

// DIMENSION a(d) [, a(d)]...; VIRTUAL likewise
void STMT15(bool LA) { contractOnly(LA ? "VIRTUAL" : "DIMENSION", Assignment::Anywhere, true); }

// DATA nlist /clist/ [[,] nlist /clist/]...: the first "=" is an assignment's when it stands at
// depth 0 and the statement has no even, non-zero number of slashes.
void STMT13() {
  if (!handler::begin("DATA"))
    return;
  int slashes = 0;
  for (int i = WERK.KF + 4; i <= WERK.KB; ++i)
    slashes += STATE.CSTMT(i) == '/';
  int depth = 0;
  for (int i = WERK.KF + 4; i <= WERK.KB; ++i) {
    char c = STATE.CSTMT(i);
    depth += c == '(';
    depth -= c == ')';
    if (c == '=') {
      if (depth == 0 && !(slashes > 0 && slashes % 2 == 0)) {
        handler::scanAssignment(true);
        return;
      }
      break;
    }
  }
  handler::placement();
  handler::accept();
}

// SAVE [a [, a]...]; VOLATILE likewise. A bare SAVE is complete as it stands.
void STMT50(bool LA) {
  std::string_view keyword = LA ? "VOLATILE" : "SAVE";
  if (!handler::begin(keyword))
    return;
  handler::accept();
  int length = static_cast<int>(keyword.size());
  if (WERK.KB < WERK.KF + length)
    return;
  if (handler::assignment(Assignment::Anywhere, length, true))
    return;
  handler::placement();
}
// NAMELIST /group/ list [[,] /group/ list]...
void STMT38() { contractOnly("NAMELIST", Assignment::Anywhere, true); }
// EQUIVALENCE (nlist) [, (nlist)]...
void STMT26() { contractOnly("EQUIVALENCE", Assignment::Anywhere, true); }

// COMMON [/[cb]/] nlist [[,] /[cb]/ nlist]... (LA false); the members of RECORD (LA true).
// Neither makes a placement check.
void STMT10(bool LA) {
  if (!handler::begin(LA ? "RECORD" : "COMMON"))
    return;
  if (handler::assignment(Assignment::Anywhere, 6, true))
    return;
  handler::accept();
}
// RECORD /structure/ name [, name]...
void STMT47() {
  if (!handler::begin("RECORD"))
    return;
  if (handler::assignment(Assignment::Anywhere, 6, true))
    return;
  LOGIC.LREC = true;
  STMT10(true);
  LOGIC.LREC = false;
  handler::accept();
}
