// The main program: start-up, then the statement loop, then the end of the run.
#include "common/state.hpp"
#include "driver/driver-state.hpp"
#include "driver/driver.hpp"

void FMAIN() {
  startUp();
  endOfRun();
}
