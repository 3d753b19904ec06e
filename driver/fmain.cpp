// The main program: start-up, then the statement loop from one continuation point to the next,
// then the end of the run.
#include "driver/driver.hpp"
#include "driver/loop-internal.hpp"

void statementLoop() {
  At at = At::UNITTOP;
  while (at != At::RUNEND) {
    switch (at) {
    case At::UNITTOP:
      at = UNITTOP();
      break;
    case At::NEXTSTMT:
      at = NEXTSTMT();
      break;
    case At::REDISP:
      at = REDISP();
      break;
    case At::ASGTEST:
      at = ASGTEST();
      break;
    case At::NOTRECOG:
      at = NOTRECOG();
      break;
    case At::STMTDONE:
      at = STMTDONE();
      break;
    case At::FILECHK:
      at = FILECHK();
      break;
    case At::STMTEND:
      at = STMTEND();
      break;
    case At::RUNEND:
      break;
    }
  }
}

void FMAIN() {
  startUp();
  statementLoop();
  endOfRun();
}
