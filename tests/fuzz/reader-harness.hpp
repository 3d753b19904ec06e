// One fuzz input through the record and statement readers and the source listing: the input is
// a source file (its first byte picks 72 or 132 columns, its second 60 or 80 lines a page);
// every statement is read until the file ends, each unit end resetting the unit as the main
// program does. No input may make the readers read or write outside their buffers, take a
// record twice or stop the run. A broken invariant fails its check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/state.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "driver/reader-internal.hpp"
#include "platform/in-memory.hpp"

namespace fuzz_reader {

inline bool runOne(const std::uint8_t *data, std::size_t size) {
  static platform::MemoryStore store;
  static platform::FixedClock fixedClock{{2026, 1, 2, 3, 4, 5, 6}};
  static platform::CapturingConsole console;
  platform::forgetAll();
  qaldo::resetAllState();
  store.clear();
  console.clear();
  platform::install(&store, &fixedClock, &console);
  KOUNT.NCOLS = (size > 0 && (data[0] & 1)) ? 132 : 72;
  KOUNT.ICONT = KOUNT.NCOLS == 72 ? 99 : 51;
  KOUNT.NLINES = (size > 1 && (data[1] & 1)) ? 60 : 80;
  store.put("F.FOR", std::string_view(reinterpret_cast<const char *>(data), size));
  platform::openText(UNIT::MESS, "MESS.LST", platform::Status::New);
  platform::openText(UNIT::LIST, "F.PRT", platform::Status::New);
  platform::openText(UNIT::SOURCE, "F.FOR", platform::Status::Old);
  INFILE.JFILES = 1;
  SETUP(false);
  WERK.INPUT = 5;
  bool first = false;
  // Each statement takes at least one record of its own, or ends a unit: the records and the
  // unit ends bound the loop.
  std::size_t records = 1;
  for (std::size_t i = 0; i < size; ++i)
    records += data[i] == '\n';
  std::size_t statements = 0;
  for (;;) {
    RDSTMT("F.FOR", first);
    QALDO_CHECK(WERK.KB >= 0 && WERK.KB <= CAP::STMTLEN);
    QALDO_CHECK(++statements <= 2 * records + 2);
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
  QALDO_CHECK(console.text().empty());
  platform::forgetAll();
  return true;
}

} // namespace fuzz_reader
