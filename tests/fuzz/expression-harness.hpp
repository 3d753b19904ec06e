// One fuzz input through the names subsystem: the input is a normalised statement; the scanners
// (EXPR, PARAEV, VSETUP, FMTSYN) run over it against a unit whose tables hold a few entries of
// every kind. Used by the libFuzzer target and by the unit test that replays the corpus.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/units.hpp"
#include "names/names.hpp"
#include "normalise/normalise.hpp"
#include "platform/in-memory.hpp"

namespace fuzz_names {

inline void putKeyed(TableRef t, std::int32_t &count, int reclen, int first, int last,
                     const char *rec, int capacity) {
  int ret = 0;
  int c = count;
  TABINS(t, c, reclen, first, last, std::string_view(rec, static_cast<std::size_t>(reclen)), first,
         last, ret, capacity);
  count = c;
}

// A unit as the per-unit reset leaves it, with a RECORD variable R of structure S (field F), an
// array A, a PARAMETER constant N, a COMMON block B with member C and a pre-pass function G.
inline void prepareUnit(platform::MemoryStore &store, platform::FixedClock &clock,
                        platform::CapturingConsole &console) {
  platform::forgetAll();
  qaldo::resetAllState();
  store.clear();
  console.clear();
  platform::install(&store, &clock, &console);
  platform::openText(UNIT::MESS, "MESS.LST", platform::Status::Unknown);
  platform::openDirect(UNIT::VNME, "VNME.XXX", RECL::VNME);
  platform::openDirect(UNIT::COMM, "COMM.XXX", RECL::COMM);
  platform::openDirect(UNIT::SNUM, "SNUM.XXX", RECL::SNUM);
  STATE.CWORK.blank();
  putI32(STATE.CWORK, NAMREC::JBITS, 0);
  STATE.CSTMT.blank();
  TABLES.CNAME.blankAll();
  for (int k = 1; k <= 27; ++k)
    TABLES.CIMPL(k).assign(k >= 9 && k <= 14 ? "I4" : "R4");
  KOUNT.IREC7 = KOUNT.IREC8 = KOUNT.IREC11 = 1;
  KOUNT.ISN = 1;

  char rec[104];
  Slice r(rec, 104);
  r.blank();
  r.sub(1, 32).assign("S");
  r.sub(33, 64).assign("R");
  putI32(rec, 65, 12);
  putKeyed(ref(TABLES.CRECTB), KOUNT.IRECD, 68, 33, 64, rec, CAP::STRUCTS);
  r.blank();
  r.sub(1, 32).assign("F");
  r.sub(33, 64).assign("S");
  r.sub(65, 72).assign("I4");
  putKeyed(ref(TABLES.CVARST), KOUNT.NVARST, 72, 1, 64, rec, CAP::STRUCTS);
  r.blank();
  r.sub(1, 32).assign("S");
  putI32(rec, 33, 12);
  putKeyed(ref(TABLES.CSTR), KOUNT.ISTRUC, 36, 1, 32, rec, CAP::STRUCTS);
  r.blank();
  r.sub(1, 32).assign("A");
  putI32(rec, 33, 1);
  putI32(rec, 37, 1);
  putI32(rec, 41, 10);
  putI32(rec, 97, 10);
  putKeyed(ref(TABLES.CDIM), KOUNT.JDIM, 104, 1, 32, rec, CAP::DIMS);
  r.blank();
  r.sub(1, 32).assign("N");
  r.sub(37, 44).assign("I4");
  putI32(rec, 45, 7);
  putI32(rec, 49, 1);
  putKeyed(ref(TABLES.CPARAM), KOUNT.IP, 52, 1, 32, rec, CAP::NAMES);
  putI32(rec, 33, biased(1));
  putI32(rec, 45, USAGE::UPARAM | USAGE::UOWNSRC);
  int ret = 0;
  TBLINS(ref(TABLES.CNAME), KOUNT.INAME, 52, 1, 32, std::string_view(rec, 52), 1, 32, ret,
         CAP::NAMES);
  r.blank();
  r.sub(1, 32).assign("G");
  putI32(rec, 45, USAGE::UFUNC);
  putKeyed(ref(TABLES.CSUBTB), KOUNT.ISUBTB, 56, 1, 32, rec, CAP::SUBPROGS);
  // COMMON /B/ C: the block header and one member record.
  r.blank();
  r.sub(1, 32).assign("B");
  putI32(rec, 33, -1);
  r.sub(37, 44).assign("|");
  platform::writeDirect(UNIT::COMM, KOUNT.IREC11++, rec);
  r.blank();
  r.sub(1, 32).assign("C");
  putI32(rec, 33, 1);
  r.sub(37, 44).assign("I4");
  platform::writeDirect(UNIT::COMM, KOUNT.IREC11++, rec);
  KOUNT.ICOMKT = 1;
  TABLES.COMTBL(1).blank();
  TABLES.COMTBL(1).sub(1, 32).assign("B");
}

// The first byte sets the flags of the statement's context; the rest is the statement. A broken
// invariant fails its check.
inline bool runOne(const std::uint8_t *data, std::size_t size) {
  static platform::MemoryStore store;
  static platform::FixedClock clock{{2026, 12, 26, 9, 5, 7, 42}};
  static platform::CapturingConsole console;
  prepareUnit(store, clock, console);
  if (size == 0)
    return true;
  std::uint8_t flags = data[0];
  LOGIC.LINCL = flags & 1;
  LOGIC.LSTART = flags & 2;
  LOGIC.LPARAM = flags & 4;
  LOGIC.LPAREN = flags & 8;
  LOGIC.LGLOBL = flags & 16;
  if (flags & 32) {
    LOGIC.LSTRUC = true;
    KOUNT.JSTRUC = 1;
    TABLES.CSTRNM(1).blank();
    TABLES.CSTRNM(1).sub(1, 32).assign("S");
    if (flags & 64) {
      KOUNT.JUNION = 1;
      MUS.JMAP(1) = 1;
    }
  }
  LOGIC.LFORCE = flags & 128;
  std::size_t n = size - 1 < static_cast<std::size_t>(CAP::STMTLEN) ? size - 1 : CAP::STMTLEN;
  for (std::size_t i = 0; i < n; ++i)
    STATE.CSTMT(static_cast<int>(i) + 1) = static_cast<char>(data[i + 1]);
  int kb = static_cast<int>(n);
  WERK.KF = 1;
  WERK.KB = kb;

  EXPR(1, kb, false, STATE.CSTMT.all());
  QALDO_CHECK(WERK.KB == kb);
  QALDO_CHECK(getI32(STATE.CWORK, NAMREC::JBITS) == 0);
  std::int32_t value = 0;
  PARAEV(1, kb, value);
  PARAEV(kb / 2 + 1, kb, value);
  int jcc = 0;
  STATE.CWORK.blank();
  putI32(STATE.CWORK, NAMREC::JBITS, 0);
  VSETUP(1, kb, jcc, flags & 2, flags & 4, STATE.CSTMT.all());
  QALDO_CHECK(jcc >= 0 && jcc <= 32);
  Chars<80> arg;
  arg.assign(STATE.CSTMT.view(1, kb < 80 ? kb : 80));
  CSETUP(arg.all(), 1, kb < 80 ? kb : 80);
  WERK.KB = kb;
  FMTSYN();
  QALDO_CHECK(WERK.KB == kb || WERK.KB == kb - 1);
  QALDO_CHECK(KOUNT.INAME >= 0 && KOUNT.INAME <= CAP::NAMES);
  QALDO_CHECK(platform::recordCount(UNIT::VNME) == KOUNT.IREC7 - 1);
  return true;
}

} // namespace fuzz_names
