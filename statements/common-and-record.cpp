// COMMON and RECORD: accepted under the handler contract; the blocks, members and record
// variables they declare are not analysed yet.
#include "common/state.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;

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
