// The main program: start-up, then the statement loop from one continuation point to the next,
// then the end of the run.
#include "driver/driver.hpp"
#include "driver/loop-internal.hpp"

void statementLoop() {
  for (At at = At::UNITTOP; at != At::RUNEND;)
    at = step(at);
}

void FMAIN() {
  startUp();
  statementLoop();
  endOfRun();
}
