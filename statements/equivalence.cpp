// EQUIVALENCE: accepted under the handler contract; its groups are not analysed yet.
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

// EQUIVALENCE (nlist) [, (nlist)]...
void STMT26() { contractOnly("EQUIVALENCE", Assignment::Anywhere, true); }
