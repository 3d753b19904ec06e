// qaldo: the analyser's entry point. It reads nothing but "QALDO.CCD" in the working folder.
#include <cstdio>

#include "driver/driver.hpp"
#include "platform/platform.hpp"

int main() {
  const platform::RunStop end = platform::run(FMAIN);
  std::fflush(stdout);
  return end.status;
}
