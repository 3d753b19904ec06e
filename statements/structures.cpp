// STRUCTURE, UNION and MAP, and the ends of structures and unions. Each is accepted under the
// handler contract; the structure's fields and sizes are not tracked yet, while the ends of
// structures and unions already leave the nesting level they close.
#include "common/state.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

// STRUCTURE /name/
void STMT53() { contractOnly("STRUCTURE", Assignment::Anywhere, true); }
// UNION
void STMT56() { contractOnly("UNION", Assignment::Anywhere, true); }
// MAP
void PMAP() { handler::accept(); }

// The end of the innermost STRUCTURE, from END STRUCTURE.
void ESTRUC() {
  if (KOUNT.JSTRUC > 0)
    KOUNT.JSTRUC -= 1;
}

// The end of the innermost UNION, from END UNION.
void EUNION() {
  if (KOUNT.JUNION > 0)
    KOUNT.JUNION -= 1;
}
