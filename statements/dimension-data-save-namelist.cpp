// DIMENSION, VIRTUAL, DATA, SAVE, VOLATILE and NAMELIST: each is accepted under the handler
// contract; the arrays, initial values and lists they declare are not analysed yet.
#include "common/state.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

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
