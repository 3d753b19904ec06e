// Stand-in for the definition-against-call check until the real one lands: it copies the global
// messages written so far into the listing under their heading, and checks nothing.
#include <string_view>

#include "common/state.hpp"
#include "common/units.hpp"
#include "crosscheck/crosscheck.hpp"
#include "platform/platform.hpp"

void ARGCHK() {
  if (KOUNT.IREC0 <= 0)
    return;
  platform::endfile(UNIT::MESS);
  platform::rewind(UNIT::MESS);
  platform::writeText(UNIT::LIST, "0 GLOBAL MESSAGES");
  std::string_view rec;
  for (int i = 1; i <= KOUNT.IREC0 && platform::readText(UNIT::MESS, rec) == 0; ++i)
    platform::writeText(UNIT::LIST, rec.substr(0, rec.find_last_not_of(' ') + 1));
}
