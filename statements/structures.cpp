// STRUCTURE and UNION. Each is accepted under the handler contract; the structure's fields,
// sizes and nesting are not tracked yet.
#include "statements/handler-contract.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

// STRUCTURE /name/
void STMT53() { contractOnly("STRUCTURE", Assignment::Anywhere, true); }
// UNION
void STMT56() { contractOnly("UNION", Assignment::Anywhere, true); }
