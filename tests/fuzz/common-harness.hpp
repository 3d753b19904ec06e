// One fuzz input as the declarations of one program unit and its report: the first byte sets the
// run's context, the rest is cut at its newlines into normalised statements, each handed to its
// handler by its keyword (COMMON, RECORD, EQUIVALENCE, STRUCTURE, UNION, MAP, the END family,
// the type statements, DIMENSION, PARAMETER; anything else is scanned as an expression) against
// a unit as the per-unit reset leaves it. The unit's report follows, with its COMMON section, and
// with the global check on, the COMMON length check over the records the report wrote. Used by
// the libFuzzer target and by the unit test that replays the corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/units.hpp"
#include "crosscheck/crosscheck.hpp"
#include "driver/driver.hpp"
#include "names/names.hpp"
#include "platform/in-memory.hpp"
#include "report/report.hpp"
#include "statements/statements.hpp"

namespace fuzz_common {

inline constexpr int MOST_STATEMENTS = 400;

inline bool starts(std::string_view s, std::string_view word) {
  return s.substr(0, word.size()) == word;
}

// The handler the driver calls for the statement in CSTMT(1:KB).
inline void dispatch(std::string_view s) {
  if (starts(s, "COMMON"))
    STMT10(false);
  else if (starts(s, "RECORD"))
    STMT47();
  else if (starts(s, "EQUIVALENCE"))
    STMT26();
  else if (starts(s, "STRUCTURE"))
    STMT53();
  else if (s == "UNION")
    STMT56();
  else if (starts(s, "MAP"))
    PMAP();
  else if (starts(s, "END") && s.size() > 3)
    STMT21();
  else if (starts(s, "INTEGER"))
    STMT35();
  else if (starts(s, "REAL"))
    STMT46();
  else if (starts(s, "CHARACTER"))
    STMT08();
  else if (starts(s, "DOUBLE"))
    STMT18();
  else if (starts(s, "DIMENSION"))
    STMT15(false);
  else if (starts(s, "PARAMETER"))
    STMT41();
  else if (!s.empty())
    EXPR(1, static_cast<int>(s.size()), false, STATE.CSTMT.all());
}

inline bool runOne(const std::uint8_t *data, std::size_t size) {
  static platform::MemoryStore store;
  static platform::FixedClock clock{{2026, 12, 26, 9, 5, 7, 42}};
  static platform::CapturingConsole console;
  platform::forgetAll();
  qaldo::resetAllState();
  store.clear();
  console.clear();
  platform::install(&store, &clock, &console);
  platform::openText(UNIT::MESS, "MESS.LST", platform::Status::Unknown);
  platform::openText(UNIT::LIST, "T.PRT", platform::Status::Unknown);
  SETUP(false);
  WKOPEN();
  if (size == 0)
    return true;
  const std::uint8_t flags = data[0];
  KOUNT.NLINES = flags & 1 ? 60 : 80;
  if (flags & 2) {
    LOGIC.LGLOBL = true;
    platform::openDirect(UNIT::SUNP, "SUNP.XXX", RECL::SUNP);
    platform::openDirect(UNIT::CALL, "CALL.XXX", RECL::CALL);
  }
  PDATA.CPGNME.assign(flags & 4 ? "BLOCK DATA" : "FUZZ");
  KOUNT.IPGNME = flags & 4 ? 10 : 4;
  std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
  for (int n = 0; n < MOST_STATEMENTS && !rest.empty(); ++n) {
    std::size_t cut = rest.find('\n');
    std::string_view s = rest.substr(0, cut);
    rest.remove_prefix(cut == std::string_view::npos ? rest.size() : cut + 1);
    if (s.size() > static_cast<std::size_t>(CAP::STMTLEN))
      s = s.substr(0, CAP::STMTLEN);
    // A statement led by "!" comes from an INCLUDE file.
    LOGIC.LINCL = !s.empty() && s[0] == '!';
    if (LOGIC.LINCL)
      s.remove_prefix(1);
    STATE.CSTMT.blank();
    for (std::size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      STATE.CSTMT(static_cast<int>(i) + 1) = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    WERK.KF = 1;
    WERK.KB = static_cast<int>(s.size());
    if (!LOGIC.LINCL)
      KOUNT.ISN += 1;
    LOGIC.LPARAM = false;
    LOGIC.LFORCE = false;
    dispatch(STATE.CSTMT.view(1, WERK.KB));
    QALDO_CHECK(KOUNT.JSTRUC >= 0 && KOUNT.JUNION >= 0);
    QALDO_CHECK(KOUNT.ICOMKT >= 0 && KOUNT.ICOMKT <= CAP::COMMONS);
  }
  LOGIC.LINCL = false;
  LIST();
  if (LOGIC.LGLOBL && KOUNT.IREC1 > 0) {
    platform::rewind(UNIT::MESS);
    COMCHK();
    QALDO_CHECK(!platform::isOpen(UNIT::CLEN));
  }
  platform::forgetAll();
  return true;
}

} // namespace fuzz_common
