// One fuzz input through the record and statement readers, the source listing and the switching
// between INCLUDE files: the input is cut at its 0x01 bytes into the source file F.FOR and the
// INCLUDE files A.INC, B.INC, C.INC and D.INC, in this order, which go into the in-memory store
// (its first byte picks 72 or 132 columns, its second 60 or 80 lines a page). Every statement is
// read until the source file ends, each unit end resetting the unit as the main program does; a
// statement that begins with INCLUDE is normalised and handed to the INCLUDE handler, which may
// switch the reader to another file or stop the run for a missing one. No input may make the
// readers read or write outside their buffers, take a record twice, lose track of the nesting or
// end the run by a fault. A broken invariant fails its check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/state.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "driver/reader-internal.hpp"
#include "normalise/normalise.hpp"
#include "platform/in-memory.hpp"
#include "statements/statements.hpp"

namespace fuzz_reader {

inline constexpr const char *FILES[] = {"F.FOR", "A.INC", "B.INC", "C.INC", "D.INC"};
inline constexpr int COUNT = sizeof FILES / sizeof FILES[0];
inline constexpr char CUT = '\x01';

// The statement holds the word INCLUDE, in any case mixture, somewhere.
inline bool mentionsInclude() {
  constexpr std::string_view WORD = "INCLUDE";
  const int kb = WERK.KB;
  for (int p = 1; p + 6 <= kb; ++p) {
    int k = 0;
    while (k < 7 && toUpper(STATE.CSTMT(p + k)) == WORD[static_cast<std::size_t>(k)])
      ++k;
    if (k == 7)
      return true;
  }
  return false;
}

// The nesting the reader is at: the main file on unit 5, or the INCLUDE file of each depth on
// the unit 13 + depth.
inline bool nestingHolds() {
  if (WERK.INPUT == 5)
    return KOUNT.JINCL == 0;
  return WERK.INPUT >= 14 && WERK.INPUT <= 19 && KOUNT.JINCL == WERK.INPUT - 13 && LOGIC.LINCL;
}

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
  std::string_view rest(reinterpret_cast<const char *>(data), size);
  for (int f = 0; f < COUNT; ++f) {
    const std::size_t cut = rest.find(CUT);
    store.put(FILES[f], rest.substr(0, cut));
    if (cut == std::string_view::npos)
      break;
    rest.remove_prefix(cut + 1);
  }
  platform::openText(UNIT::MESS, "MESS.LST", platform::Status::New);
  platform::openText(UNIT::LIST, "F.PRT", platform::Status::New);
  platform::openText(UNIT::SOURCE, "F.FOR", platform::Status::Old);
  INFILE.JFILES = 1;
  INFILE.CFILEB(1).assign("F.FOR");
  SETUP(false);
  WKOPEN();
  WERK.INPUT = 5;
  bool first = false;
  // Each statement takes at least one record of its own, or ends a unit; each INCLUDE file
  // opened adds its records again: the records and the files opened bound the loop.
  std::size_t records = 1;
  for (std::size_t i = 0; i < size; ++i)
    records += data[i] == '\n' || data[i] == CUT;
  std::size_t statements = 0, opened = 0;
  for (;;) {
    RDSTMT("F.FOR", first);
    QALDO_CHECK(WERK.KB >= 0 && WERK.KB <= CAP::STMTLEN);
    QALDO_CHECK(++statements <= 2 * records * (opened + 1) + 2);
    QALDO_CHECK(nestingHolds());
    if (LOGIC.LEND)
      break;
    if (mentionsInclude()) {
      std::int32_t iret = 0;
      COMPRS(iret);
      if (STATE.CSTMT.view(1, 7) == "INCLUDE") {
        const int before = WERK.INPUT;
        WERK.KF = 1;
        try {
          STMT33();
        } catch (const platform::RunStop &s) {
          // A missing file, a name too long or a file the run writes: the stops of INCLUDE.
          QALDO_CHECK(!s.fault);
          platform::forgetAll();
          return true;
        }
        QALDO_CHECK(nestingHolds());
        if (WERK.INPUT != before)
          ++opened;
      }
    }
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
