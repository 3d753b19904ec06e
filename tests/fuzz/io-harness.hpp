// One fuzz input through the input-output statements and the units sections: the input is a
// unit's statements, one a line; the first character of a line chooses the keyword (READ, WRITE,
// PRINT, TYPE, ACCEPT, ENCODE, DECODE, OPEN, INQUIRE, CLOSE, BACKSPACE, ENDFILE, REWIND or DATA)
// and the rest, in normalised form, follows it. Each statement is dispatched as the main program
// dispatches it, under ISNs counted from 1, then the unit's report is printed. No input may make
// the analysers read or write outside the statement or a table, leave the scan limit changed,
// or leave a unit table and its records out of step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "driver/loop-internal.hpp"
#include "platform/in-memory.hpp"
#include "report/report.hpp"

namespace fuzz_io {

// The unit tables hold what their records name: distinct integer units 0 to 99, unit variables
// in ascending order, one record per use of each and no record of a unit the table lacks.
inline void checkUnits() {
  QALDO_CHECK(KOUNT.IOUTNC >= 0 && KOUNT.IOUTNC <= CAP::UNITS);
  QALDO_CHECK(KOUNT.IOUTNV >= 0 && KOUNT.IOUTNV <= CAP::UNITS);
  for (int k = 1; k <= KOUNT.IOUTNC; ++k) {
    QALDO_CHECK(TABLES.IOUTC(k) >= 0 && TABLES.IOUTC(k) <= 99);
    for (int m = 1; m < k; ++m)
      QALDO_CHECK(TABLES.IOUTC(m) != TABLES.IOUTC(k));
  }
  for (int k = 2; k <= KOUNT.IOUTNV; ++k)
    QALDO_CHECK(TABLES.COUTV.view(k - 1) < TABLES.COUTV.view(k));
  QALDO_CHECK(platform::recordCount(UNIT::IUNT) == KOUNT.IREC8 - 1);
  QALDO_CHECK(platform::recordCount(UNIT::FUNT) == KOUNT.IREC2);
  char rec[RECL::FUNT];
  for (int k = 1; k < KOUNT.IREC8; ++k) {
    QALDO_CHECK(platform::readDirect(UNIT::IUNT, k, rec) == 0);
    std::int32_t unit = unbiased(getI32(rec, IUNTREC::UNIT.first));
    bool known = false;
    for (int m = 1; m <= KOUNT.IOUTNC; ++m)
      known = known || TABLES.IOUTC(m) == unit;
    QALDO_CHECK(known);
  }
  for (int k = 1; k <= KOUNT.IREC2; ++k) {
    QALDO_CHECK(platform::readDirect(UNIT::FUNT, k, rec) == 0);
    std::int32_t length = unbiased(getI32(rec, FUNTREC::NAMELEN.first));
    QALDO_CHECK(length >= 1 && length <= 32);
    std::string_view name(rec, 32);
    bool known = false;
    for (int m = 1; m <= KOUNT.IOUTNV; ++m)
      known = known || TABLES.COUTV.view(m) == name;
    QALDO_CHECK(known);
  }
  QALDO_CHECK(platform::recordCount(UNIT::SNUM) == KOUNT.IREC4);
  char ref[RECL::SNUM];
  for (int k = 1; k <= KOUNT.IREC4; ++k) {
    QALDO_CHECK(platform::readDirect(UNIT::SNUM, k, ref) == 0);
    std::int32_t isn = unbiased(getI32(ref, SNUMREC::IISN.first));
    QALDO_CHECK(isn >= 1 && isn <= KOUNT.ISN);
  }
}

// The first byte: 60 or 80 lines a page (bit 0), the global check (bit 1); the rest, the
// statements.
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
  std::uint8_t flags = size > 0 ? data[0] : 0;
  KOUNT.NLINES = (flags & 1) ? 60 : 80;
  if (flags & 2) {
    LOGIC.LGLOBL = true;
    platform::openDirect(UNIT::SUNP, "SUNP.XXX", RECL::SUNP);
    platform::openDirect(UNIT::CALL, "CALL.XXX", RECL::CALL);
  }
  PDATA.CPGNME.assign("FUZZ");
  KOUNT.IPGNME = 4;
  constexpr std::string_view KEYWORDS[] = {"READ",      "WRITE",   "PRINT",  "TYPE",    "ACCEPT",
                                           "ENCODE",    "DECODE",  "OPEN",   "INQUIRE", "CLOSE",
                                           "BACKSPACE", "ENDFILE", "REWIND", "DATA"};
  std::string_view rest = size > 0
                              ? std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1)
                              : std::string_view();
  std::string text;
  while (!rest.empty() && !LOGIC.LWR) {
    std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    if (line.empty())
      continue;
    KOUNT.ISN += 1;
    std::size_t pick = static_cast<unsigned char>(line[0]) % std::size(KEYWORDS);
    text.assign(KEYWORDS[pick]);
    text.append(line.substr(1));
    if (text.size() > static_cast<std::size_t>(CAP::STMTLEN))
      text.resize(CAP::STMTLEN);
    STATE.CSTMT.blank();
    STATE.CSTMT.sub(1, static_cast<int>(text.size())).assign(text);
    int kb = static_cast<int>(text.size());
    WERK.KF = 1;
    WERK.KB = kb;
    LOGIC.LFOR = false;
    At at = REDISP();
    for (std::size_t pass = 0; pass <= text.size() + 1; ++pass) {
      QALDO_CHECK(WERK.KB == kb);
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
    checkUnits();
    WERK.KB = 0;
  }
  LIST();
  QALDO_CHECK(console.text().empty());
  platform::forgetAll();
  return true;
}

} // namespace fuzz_io
