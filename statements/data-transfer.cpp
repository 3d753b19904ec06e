// The data-transfer statements READ, WRITE, PRINT, TYPE, ACCEPT, ENCODE and DECODE: each is
// accepted under the handler contract; units, control lists and item lists are not analysed yet.
#include "common/statement-text.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

// READ (cilist) [iolist] | READ f [, iolist]; WRITE (cilist) [iolist]
void STMT45(bool LA) { contractOnly(LA ? "WRITE" : "READ", Assignment::DepthZero, false); }
// PRINT f [, iolist]; TYPE f [, iolist]
void STMT43(bool LA) { contractOnly(LA ? "TYPE" : "PRINT", Assignment::DepthZero, false); }
// ACCEPT f [, iolist]
void STMT01() { contractOnly("ACCEPT", Assignment::DepthZero, false); }
// ENCODE (c, f, b [, ERR=s] [, IOSTAT=i]) [iolist]; DECODE likewise
void STMT14() {
  contractOnly(stmt::textAt(WERK.KF, "DECODE") ? "DECODE" : "ENCODE", Assignment::DepthZero, false);
}
