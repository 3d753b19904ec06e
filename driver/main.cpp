// qaldo: the analyser's entry point. It reads nothing but "QALDO.CCD" in the working folder.
#include "driver/driver.hpp"
#include "platform/platform.hpp"

int main() { platform::runProcess(FMAIN); }
