// Stand-in for the COMMON length check until the real one lands: it keeps the protocol (a new
// message count, "CLEN.XXX" deleted) and checks nothing.
#include "common/state.hpp"
#include "common/units.hpp"
#include "crosscheck/crosscheck.hpp"
#include "platform/platform.hpp"

void COMCHK() {
  KOUNT.IREC0 = 0;
  platform::close(UNIT::CLEN, true);
}
