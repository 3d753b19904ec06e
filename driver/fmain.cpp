// The main program: start-up, then the statement loop, then the end of the run.
#include "driver/driver.hpp"
#include "platform/platform.hpp"

void FMAIN() { platform::stop(platform::NORMAL_STOP); }
