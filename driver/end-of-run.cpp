// The end of the run: the cross-unit checks, the files closed and deleted, the PostScript
// conversion, and the stop text.
#include "common/state.hpp"
#include "common/units.hpp"
#include "crosscheck/crosscheck.hpp"
#include "driver/driver-state-internal.hpp"
#include "driver/driver.hpp"
#include "driver/file-names-internal.hpp"
#include "platform/platform.hpp"
#include "postscript/postscript.hpp"

namespace {
// With the global check on, the message file is written again from its start with the global
// messages; their count starts at 0.
void globalChecks() {
  if (KOUNT.IREC3 > 0 || KOUNT.IREC10 > 0 || KOUNT.IREC1 > 0)
    if (!platform::isOpen(UNIT::MESS))
      openedOrStop(platform::openText(UNIT::MESS, FILES.CFMESS.view(), platform::Status::Unknown),
                   FILES.CFMESS.view());
  platform::rewind(UNIT::MESS);
  KOUNT.IREC0 = 0;
  if (KOUNT.IREC1 > 0)
    COMCHK();
  if (KOUNT.IREC0 > 0 || KOUNT.IREC3 > 0 || KOUNT.IREC10 > 0)
    ARGCHK();
}
} // namespace

// The listing is checked whole before it is converted or kept: a listing that could not be
// written stops the run and is not given its name.
void endOfRun() {
  if (LOGIC.LGLOBL)
    globalChecks();
  platform::close(UNIT::CCD, false);
  platform::close(UNIT::SOURCE, false);
  platform::endfile(UNIT::LIST);
  platform::rewind(UNIT::LIST);
  for (int unit : {UNIT::MESS, UNIT::FUNT, UNIT::SNUM, UNIT::VNME, UNIT::IUNT, UNIT::SLIT,
                   UNIT::COMM, UNIT::EQUI})
    platform::close(unit, true);
  if (LOGIC.LGLOBL) {
    platform::close(UNIT::SUNP, true);
    platform::close(UNIT::CALL, true);
  }
  std::string_view listing = trimmed(DRIVER.CLISTN.view());
  if (platform::flush(UNIT::LIST) != 0) {
    platform::close(UNIT::LIST, true);
    platform::cannotWrite(listing);
  }
  if (DRIVER.LPS) {
    PSPRINT(DRIVER.LPGNUM, WERK.ISPLIT, listing);
    platform::close(UNIT::LIST, true);
    // A listing of an earlier run under the same name goes with the text listing it would be.
    platform::removeFile(listing);
  } else {
    platform::rewind(UNIT::LIST);
    if (platform::close(UNIT::LIST, false) != 0)
      platform::cannotWrite(listing);
  }
  platform::stop(platform::NORMAL_STOP);
}
