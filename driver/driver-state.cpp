// The main program's own block and its reset to the starting values.
#include "driver/driver-state-internal.hpp"

#include "common/state.hpp"

DriverBlock DRIVER;

namespace {
qaldo::ResetHook driverHook{[] { DRIVER = DriverBlock{}; }};
} // namespace
