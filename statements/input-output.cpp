// The input-output statements: OPEN, INQUIRE, CLOSE, BACKSPACE, ENDFILE, REWIND, READ, WRITE,
// PRINT, TYPE, ACCEPT, ENCODE and DECODE. Each is accepted under the handler contract; units,
// control lists and item lists are not analysed yet.
#include "common/state.hpp"
#include "statements/handler-contract.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using handler::contractOnly;

// OPEN (olist): an "=" before any parenthesis makes an assignment.
void STMT39() {
  if (!handler::begin("OPEN"))
    return;
  int equal = handler::find('=', WERK.KF + 4);
  int paren = handler::find('(', WERK.KF + 4);
  if (equal > 0 && (paren == 0 || equal < paren)) {
    handler::scanAssignment(false);
    return;
  }
  handler::accept();
}
// INQUIRE (ilist)
void STMT34() { contractOnly("INQUIRE", Assignment::DepthZero, false); }
// CLOSE (cllist)
void STMT09() { contractOnly("CLOSE", Assignment::DepthZero, false); }
// BACKSPACE u | BACKSPACE (alist): an "=" makes an assignment when the rest neither begins
// with "(" nor ends with ")".
void STMT04() {
  if (!handler::begin("BACKSPACE"))
    return;
  int first = WERK.KF + 9;
  if (handler::find('=', first) > 0 && STATE.CSTMT.peek(first) != '(' &&
      STATE.CSTMT.peek(WERK.KB) != ')') {
    handler::scanAssignment(false);
    return;
  }
  handler::accept();
}
// ENDFILE u | ENDFILE (alist)
void STMT23() { contractOnly("ENDFILE", Assignment::DepthZero, false); }
// REWIND u | REWIND (alist)
void STMT49() { contractOnly("REWIND", Assignment::DepthZero, false); }
// READ (cilist) [iolist] | READ f [, iolist]; WRITE (cilist) [iolist]
void STMT45(bool LA) { contractOnly(LA ? "WRITE" : "READ", Assignment::DepthZero, false); }
// PRINT f [, iolist]; TYPE f [, iolist]
void STMT43(bool LA) { contractOnly(LA ? "TYPE" : "PRINT", Assignment::DepthZero, false); }
// ACCEPT f [, iolist]
void STMT01() { contractOnly("ACCEPT", Assignment::DepthZero, false); }
// ENCODE (c, f, b [, ERR=s] [, IOSTAT=i]) [iolist]; DECODE likewise
void STMT14() {
  contractOnly(handler::startsWith("DECODE") ? "DECODE" : "ENCODE", Assignment::DepthZero, false);
}
