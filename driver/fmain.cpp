// The main program: start-up, then the statement loop, then the end of the run.
#include "common/state.hpp"
#include "driver/driver-state.hpp"
#include "driver/driver.hpp"

namespace {
qaldo::ResetHook driverHook{[] { DRIVER = DriverBlock{}; }};
} // namespace

void FMAIN() {
  startUp();
  endOfRun();
}
