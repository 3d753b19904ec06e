// GO TO, ASSIGN, CONTINUE, RETURN, STOP and PAUSE. Each is accepted under the handler contract;
// the labels and names they hold are not analysed yet.
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

void STMT30() { contractOnly("GOTO", Assignment::Anywhere, false); }         // GO TO ...
void STMT02() { contractOnly("ASSIGN", Assignment::Anywhere, false); }       // ASSIGN s TO i
void STMT12() { contractOnly("CONTINUE", Assignment::AnyCharacter, false); } // CONTINUE
void STMT48() { contractOnly("RETURN", Assignment::Anywhere, false); }       // RETURN [e]
void STMT52() { contractOnly("STOP", Assignment::Anywhere, false); }         // STOP [n]
void STMT42() { contractOnly("PAUSE", Assignment::Anywhere, false); }        // PAUSE [n]
