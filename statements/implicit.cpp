// IMPLICIT: accepted under the handler contract; the implicit types it declares are not
// analysed yet.
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

// IMPLICIT type (a [, a]...) [, ...] | IMPLICIT NONE
void STMT32() { contractOnly("IMPLICIT", Assignment::Anywhere, true); }
