// One fuzz input through the statements that refer to labels and the statement numbers section:
// the input is a unit's statements in normalised form, one a line; a line that begins with
// digits and a blank gives its statement that label, as the normaliser records it. Each
// statement is dispatched as the main program dispatches it (again when a handler hands a
// governed statement back, then the assignment test and the message of what nothing takes),
// under ISNs counted from 1, until the unit ends; then the unit's report is printed. No input may
// make the handlers read or write outside the statement or a table, leave the statement's end
// outside the buffer, or write a label reference of another statement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "driver/loop-internal.hpp"
#include "platform/in-memory.hpp"
#include "report/report.hpp"

namespace fuzz_labels {

// The digits that begin a line: a label of at most five digits, as a label field holds.
inline std::size_t takeLabel(std::string_view &line) {
  std::size_t n = 0;
  std::int32_t label = 0;
  while (n < line.size() && n < 5 && line[n] >= '0' && line[n] <= '9')
    label = label * 10 + (line[n++] - '0');
  if (n == 0 || n >= line.size() || line[n] != ' ')
    return 0;
  line.remove_prefix(n + 1);
  if (label > 0 && KOUNT.MNUM < CAP::LABELS) {
    KOUNT.MNUM += 1;
    TABLES.ISNUM(1, KOUNT.MNUM) = label;
    TABLES.ISNUM(2, KOUNT.MNUM) = KOUNT.ISN;
  }
  return n;
}

// Every label reference names a statement of the unit.
inline void checkReferences() {
  QALDO_CHECK(platform::recordCount(UNIT::SNUM) == KOUNT.IREC4);
  char rec[SNUMREC::LENGTH];
  for (int k = 1; k <= KOUNT.IREC4; ++k) {
    QALDO_CHECK(platform::readDirect(UNIT::SNUM, k, rec) == 0);
    std::int32_t isn = unbiased(getI32(rec, SNUMREC::IISN.first));
    QALDO_CHECK(isn >= 1 && isn <= KOUNT.ISN);
  }
}

// The first byte: 60 or 80 lines a page (bit 0); the rest, the statements.
inline bool runOne(const std::uint8_t *data, std::size_t size) {
  static platform::MemoryStore store;
  static platform::FixedClock fixedClock{{2026, 12, 26, 9, 5, 7, 42}};
  static platform::CapturingConsole console;
  platform::forgetAll();
  qaldo::resetAllState();
  store.clear();
  console.clear();
  platform::install(&store, &fixedClock, &console);
  platform::openText(UNIT::MESS, "MESS.LST", platform::Status::New);
  platform::openText(UNIT::LIST, "F.PRT", platform::Status::New);
  SETUP(false);
  WKOPEN();
  KOUNT.NLINES = (size > 0 && (data[0] & 1)) ? 60 : 80;
  PDATA.CPGNME.assign("FUZZ");
  KOUNT.IPGNME = 4;
  std::string_view rest = size > 0
                              ? std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1)
                              : std::string_view();
  while (!rest.empty() && !LOGIC.LWR) {
    std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    KOUNT.ISN += 1;
    takeLabel(line);
    if (line.size() > static_cast<std::size_t>(CAP::STMTLEN))
      line = line.substr(0, CAP::STMTLEN);
    STATE.CSTMT.blank();
    STATE.CSTMT.sub(1, static_cast<int>(line.size())).assign(line);
    WERK.KB = static_cast<int>(line.size());
    LOGIC.LFOR = false;
    // Each pass hands back a shorter statement: the statement's length bounds the passes.
    At at = REDISP();
    for (std::size_t pass = 0; pass <= line.size() + 1; ++pass) {
      QALDO_CHECK(WERK.KB >= 0 && WERK.KB <= CAP::STMTLEN);
      if (at == At::REDISP)
        at = REDISP();
      else if (at == At::ASGTEST)
        at = ASGTEST();
      else if (at == At::NOTRECOG)
        at = NOTRECOG();
      else
        break;
    }
    QALDO_CHECK(at != At::REDISP && at != At::ASGTEST && at != At::NOTRECOG);
    checkReferences();
    WERK.KB = 0;
  }
  LIST();
  QALDO_CHECK(console.text().empty());
  platform::forgetAll();
  return true;
}

} // namespace fuzz_labels
