// COMCHK, the COMMON block length check over "CLEN.XXX". It keeps the protocol of the end of the
// run (a new message count, "CLEN.XXX" deleted); the lengths themselves are not compared yet.
#include "common/state.hpp"
#include "common/units.hpp"
#include "crosscheck/crosscheck.hpp"
#include "platform/platform.hpp"

void COMCHK() {
  KOUNT.IREC0 = 0;
  platform::close(UNIT::CLEN, true);
}
