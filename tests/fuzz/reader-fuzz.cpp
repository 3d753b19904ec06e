// Fuzz target for the record and statement readers and the source listing: the input is a
// source file (its first byte picks 72 or 132 columns); every statement is read until the file
// ends, each unit end resetting the unit as the main program does. No input may make the
// readers read or write outside their buffers or stop the run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/state.hpp"
#include "common/units.hpp"
#include "driver/driver-state-internal.hpp"
#include "driver/driver.hpp"
#include "driver/reader-internal.hpp"
#include "platform/platform.hpp"

namespace {
platform::MemoryStore store;
platform::FixedClock fixedClock{{2026, 1, 2, 3, 4, 5, 6}};
platform::CapturingConsole console;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  platform::forgetAll();
  qaldo::resetAllState();
  store.clear();
  console.clear();
  platform::install(&store, &fixedClock, &console);
  std::string text(reinterpret_cast<const char *>(data), size);
  KOUNT.NCOLS = (size > 0 && (data[0] & 1)) ? 132 : 72;
  KOUNT.ICONT = KOUNT.NCOLS == 72 ? 99 : 51;
  KOUNT.NLINES = (size > 1 && (data[1] & 1)) ? 60 : 80;
  store.put("F.FOR", text);
  platform::openText(UNIT::MESS, "MESS.LST", platform::Status::New);
  platform::openText(UNIT::LIST, "F.PRT", platform::Status::New);
  platform::openText(UNIT::SOURCE, "F.FOR", platform::Status::Old);
  INFILE.JFILES = 1;
  SETUP(false);
  WERK.INPUT = 5;
  bool first = false;
  // A statement costs at least one record or ends a unit: the loop is bounded by the input.
  for (std::size_t guard = 0; guard < 4 * size + 16; ++guard) {
    RDSTMT("F.FOR", first);
    QALDO_CHECK(WERK.KB >= 0 && WERK.KB <= CAP::STMTLEN);
    if (LOGIC.LEND)
      break;
    if (WERK.KB > 0)
      STATE.CSTMT.sub(1, WERK.KB).blank();
    WERK.KB = 0;
    if (LOGIC.LWR || LOGIC.LENDS) {
      LOGIC.LWR = false;
      SETUP(true);
    }
  }
  platform::forgetAll();
  return 0;
}
