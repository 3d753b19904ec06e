// CALL, ENTRY, EXTERNAL and INTRINSIC. Each is accepted under the handler contract; the names
// and argument lists they hold are not analysed yet.
#include "statements/handler-contract.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

// CALL s [( [a [, a]...] )]; CALLX(2) = 1 is an assignment, CALL S(A=1) is not.
void STMT07(bool &, bool &) { contractOnly("CALL", Assignment::DepthZero, false); }
// ENTRY en [( [d [, d]...] )]
void STMT25() { contractOnly("ENTRY", Assignment::Anywhere, false); }
// EXTERNAL p [, p]...
void STMT27() { contractOnly("EXTERNAL", Assignment::Anywhere, true); }
// INTRINSIC f [, f]...
void STMT36() { contractOnly("INTRINSIC", Assignment::DepthZero, true); }
