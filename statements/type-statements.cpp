// The type statements INTEGER, REAL, LOGICAL, COMPLEX, DOUBLE PRECISION, DOUBLE COMPLEX, BYTE
// and CHARACTER. Each is accepted under the handler contract; the entities they declare, and
// the FUNCTION statements they may begin, are not analysed yet.
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

void STMT35() { contractOnly("INTEGER", Assignment::DepthZero, true); }
void STMT46() { contractOnly("REAL", Assignment::Anywhere, true); }
void STMT37() { contractOnly("LOGICAL", Assignment::DepthZero, true); }
void STMT11() { contractOnly("COMPLEX", Assignment::Anywhere, true); }
// DOUBLE PRECISION and DOUBLE COMPLEX; any other DOUBLE... is not this handler's.
void STMT18() {
  bool complex = stmt::textAt(WERK.KF, "DOUBLECOMPLEX");
  contractOnly(complex ? "DOUBLECOMPLEX" : "DOUBLEPRECISION", Assignment::Anywhere, true);
}
void STMT06() { contractOnly("BYTE", Assignment::EvenSlashes, true); }
void STMT08() { contractOnly("CHARACTER", Assignment::DepthZero, true); }
