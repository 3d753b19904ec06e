// qaldo: the analyser's entry point. It reads nothing but "QALDO.CCD" in the working folder.
#include <cstdio>

#include "driver/driver.hpp"
#include "platform/platform.hpp"

int main() {
  int status = 0;
  try {
    FMAIN();
  } catch (const platform::RunStop &s) {
    status = s.status;
  }
  std::fflush(stdout);
  return status;
}
