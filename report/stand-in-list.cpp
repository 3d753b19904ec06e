// Stand-in for the program-unit report until the real one lands: it copies the unit's message
// lines into the listing and leaves the state the driver expects after a report.
#include <string_view>

#include "common/namrec.hpp"
#include "common/state.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"

void LIST() {
  platform::endfile(UNIT::MESS);
  platform::rewind(UNIT::MESS);
  std::string_view rec;
  for (int i = 1; i <= KOUNT.IREC0 && platform::readText(UNIT::MESS, rec) == 0; ++i)
    platform::writeText(UNIT::LIST, rec);
  platform::rewind(UNIT::MESS);
  KOUNT.IPAGE = 1;
  LOGIC.LSTART = false;
  LOGIC.LZEND = false;
  putI32(CHECK.CDEF, Field{53, 56}, 0);
}
