// One fuzz input through the normaliser: the first byte picks the flags (INCLUDE file, global
// check, RECORD variables, ISN), the rest is source records separated by line feeds, loaded as
// the statement reader loads them. False when the statement or a table was left out of its
// bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/state.hpp"
#include "common/units.hpp"
#include "normalise/normalise.hpp"
#include "platform/in-memory.hpp"

namespace fuzz_normaliser {

inline void loadRecords(std::string_view text) {
  STATE.CSTMT.blank();
  TABLES.ICONTL.fill(0);
  int next = 1, k = 0;
  while (k < CAP::SPANS) {
    const std::size_t end = text.find('\n');
    std::string_view rec = text.substr(0, end);
    if (rec.size() > 72)
      rec = rec.substr(0, 72);
    const int from = k == 0 ? 1 : (!rec.empty() && rec[0] == '&') ? 2 : 7;
    const int first = next, last = next + 72 - from;
    if (last > CAP::STMTLEN)
      break;
    Slice span = STATE.CSTMT.sub(first, last);
    span.blank();
    if (rec.size() >= static_cast<std::size_t>(from))
      span.assign(rec.substr(static_cast<std::size_t>(from - 1)));
    ++k;
    TABLES.ICONTL(1, k) = first;
    TABLES.ICONTL(2, k) = last;
    WERK.KB = last;
    next = last + 1;
    if (end == std::string_view::npos)
      break;
    text = text.substr(end + 1);
  }
}

inline bool runOne(const std::uint8_t *data, std::size_t size) {
  static platform::MemoryStore store;
  static platform::CapturingConsole console;
  static platform::FixedClock fixedClock{{2026, 12, 26, 9, 5, 7, 0}};
  qaldo::resetAllState();
  platform::forgetAll();
  store.clear();
  console.clear();
  platform::install(&store, &fixedClock, &console);
  platform::openText(UNIT::MESS, "MESS.LST", platform::Status::Unknown);
  platform::openDirect(UNIT::SLIT, "SLIT.XXX", RECL::SLIT);
  KOUNT.NCOLS = 72;
  if (size == 0)
    return true;
  const std::uint8_t flags = data[0];
  LOGIC.LINCL = (flags & 1) != 0;
  LOGIC.LGLOBL = (flags & 2) != 0;
  KOUNT.IRECD = (flags & 4) != 0 ? 1 : 0;
  KOUNT.ISN = (flags >> 3) & 3;
  loadRecords(std::string_view(reinterpret_cast<const char *>(data + 1), size - 1));
  std::int32_t iret = 0;
  COMPRS(iret);
  if (WERK.KB < 0 || WERK.KB > CAP::STMTLEN)
    return false;
  // Beyond KB the buffer is blank, except that the FORMAT check leaves KB on the inner one of
  // two closing parentheses at the end.
  int blankFrom = WERK.KB + 1;
  if (LOGIC.LFOR && STATE.CSTMT.peek(blankFrom) == ')')
    ++blankFrom;
  if (blankFrom <= CAP::STMTLEN && !STATE.CSTMT.sub(blankFrom, CAP::STMTLEN).isBlank())
    return false;
  return KOUNT.MNUM <= CAP::LABELS && KOUNT.JINCL <= CAP::DEPTH && KOUNT.INAME <= CAP::NAMES &&
         KOUNT.ILIT == KOUNT.IREC9 && (iret == 0 || iret == 1);
}

} // namespace fuzz_normaliser
