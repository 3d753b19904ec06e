// One fuzz input through the analysis of calls and declarations: the input is the text of a
// CALL, ENTRY, EXTERNAL or INTRINSIC statement, or of a declaration (a type statement, IMPLICIT,
// PARAMETER, DIMENSION, VIRTUAL, DATA, SAVE, VOLATILE or NAMELIST), after its keyword, in
// normalised form; its handler runs with the cross-unit check on, against the unit of the names
// fuzz target, and then the check of definitions against calls runs over the records it left.
// Used by the libFuzzer target and by the unit test that replays the corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "crosscheck/crosscheck.hpp"
#include "lists/lists.hpp"
#include "statements/statements.hpp"
#include "tests/fuzz/expression-harness.hpp"

namespace fuzz_calls {

// Every record of "CALL.XXX" stays inside its layout.
inline void checkCallRecords() {
  QALDO_CHECK(platform::recordCount(UNIT::CALL) == KOUNT.IREC10);
  char rec[RECL::CALL];
  for (int k = 1; k <= KOUNT.IREC10; ++k) {
    QALDO_CHECK(platform::readDirect(UNIT::CALL, k, rec) == 0);
    std::int32_t n = getI32(rec, CUSEREC::ICNARG.first);
    QALDO_CHECK(n >= 0 && n <= ARGREC::MAX_ARGS);
    std::int32_t name = getI32(rec, CUSEREC::IQVLEN.first);
    std::int32_t unit = getI32(rec, CUSEREC::ICVLEN.first);
    QALDO_CHECK(name >= 0 && name <= 32 && unit >= 0 && unit <= 32);
    for (int i = n + 1; i <= ARGREC::MAX_ARGS; ++i) {
      std::string_view e(rec + CUSEREC::argument(i).first - 1, ARGREC::LENGTH);
      QALDO_CHECK(e.find_first_not_of(' ') == std::string_view::npos);
    }
  }
}

// The declaration tables stay inside their capacities and in their order, and the dimension
// entries hold one to seven dimensions. (LFORCE may outlive the statement, which the name
// recorder sets for a subprogram's name; the driver clears it before the next one.)
inline void checkDeclarations(int kb) {
  QALDO_CHECK(WERK.KB >= 0 && WERK.KB <= kb);
  QALDO_CHECK(getI32(STATE.CWORK, NAMREC::JBITS) == 0);
  QALDO_CHECK(!LOGIC.LCALL);
  QALDO_CHECK(KOUNT.INAME >= 0 && KOUNT.INAME <= CAP::NAMES);
  QALDO_CHECK(KOUNT.IP >= 0 && KOUNT.IP <= CAP::NAMES);
  QALDO_CHECK(KOUNT.JDIM >= 0 && KOUNT.JDIM <= CAP::DIMS);
  for (int k = 1; k <= KOUNT.JDIM; ++k) {
    std::int32_t n = getI32(TABLES.CDIM(k), DIMREC::NDIM);
    QALDO_CHECK(n >= 1 && n <= 7);
    if (k > 1)
      QALDO_CHECK(TABLES.CDIM.view(k - 1).substr(0, 32) < TABLES.CDIM.view(k).substr(0, 32));
  }
  for (int k = 2; k <= KOUNT.IP; ++k)
    QALDO_CHECK(TABLES.CPARAM.view(k - 1).substr(0, 32) < TABLES.CPARAM.view(k).substr(0, 32));
  QALDO_CHECK(platform::recordCount(UNIT::VNME) == KOUNT.IREC7 - 1);
  QALDO_CHECK(platform::recordCount(UNIT::SLIT) == KOUNT.ILIT);
}

// The first byte chooses the handler (bits 0-1, or with bit 4 bits 0-3 among the declarations),
// a statement from an INCLUDE file (bit 2, or bit 5 for a declaration), EXTERNAL names in the run
// (bit 3), an open STRUCTURE with a UNION for a declaration (bit 6) and the executable part begun
// (bit 7 for a declaration); the rest is the text after the keyword. A broken invariant fails its
// check.
inline bool runOne(const std::uint8_t *data, std::size_t size) {
  static platform::MemoryStore store;
  static platform::FixedClock clock{{2026, 12, 26, 9, 5, 7, 42}};
  static platform::CapturingConsole console;
  fuzz_names::prepareUnit(store, clock, console);
  platform::openDirect(UNIT::SUNP, "SUNP.XXX", RECL::SUNP);
  platform::openDirect(UNIT::CALL, "CALL.XXX", RECL::CALL);
  platform::openText(UNIT::LIST, "LIST.PRT", platform::Status::Unknown);
  if (size == 0)
    return true;
  std::uint8_t flags = data[0];
  LOGIC.LGLOBL = true;
  LOGIC.LINCL = flags & 4;
  if (flags & 8) {
    TABLES.CEXTNL(1).assign("EXT");
    KOUNT.IEXTNL = 1;
  }
  PDATA.CPGNME.assign("FUZZ");
  KOUNT.IPGNME = 4;
  CHECK.CDEF.blank();
  constexpr std::string_view KEYWORDS[] = {"CALL", "ENTRY", "EXTERNAL", "INTRINSIC"};
  constexpr std::string_view DECLARATIONS[] = {
      "INTEGER", "REAL",      "LOGICAL",  "COMPLEX",   "DOUBLEPRECISION", "DOUBLECOMPLEX",
      "BYTE",    "CHARACTER", "IMPLICIT", "PARAMETER", "DIMENSION",       "DATA",
      "SAVE",    "NAMELIST",  "VIRTUAL",  "VOLATILE"};
  bool declaration = flags & 16;
  std::string_view keyword = declaration ? DECLARATIONS[flags & 15] : KEYWORDS[flags & 3];
  std::size_t room = static_cast<std::size_t>(CAP::STMTLEN) - keyword.size();
  std::size_t n = size - 1 < room ? size - 1 : room;
  STATE.CSTMT.blank();
  STATE.CSTMT.sub(1, static_cast<int>(keyword.size())).assign(keyword);
  for (std::size_t i = 0; i < n; ++i)
    STATE.CSTMT(static_cast<int>(keyword.size() + i) + 1) = static_cast<char>(data[i + 1]);
  int kb = static_cast<int>(keyword.size() + n);
  WERK.KF = 1;
  WERK.KB = kb;
  if (declaration) {
    platform::openDirect(UNIT::SLIT, "SLIT.XXX", RECL::SLIT);
    LOGIC.LINCL = flags & 32;
    LOGIC.LSTART = flags & 128;
    if (flags & 64) {
      LOGIC.LSTRUC = true;
      KOUNT.JSTRUC = 1;
      TABLES.CSTRNM(1).blank();
      TABLES.CSTRNM(1).sub(1, 32).assign("S");
      KOUNT.JUNION = 1;
      MUS.JMAP(1) = 1;
    }
    switch (flags & 15) {
    case 0:
      STMT35();
      break;
    case 1:
      STMT46();
      break;
    case 2:
      STMT37();
      break;
    case 3:
      STMT11();
      break;
    case 4:
    case 5:
      STMT18();
      break;
    case 6:
      STMT06();
      break;
    case 7:
      STMT08();
      break;
    case 8:
      STMT32();
      break;
    case 9:
      STMT41();
      break;
    case 10:
      STMT15(false);
      break;
    case 11:
      STMT13();
      break;
    case 12:
      STMT50(false);
      break;
    case 13:
      STMT38();
      break;
    case 14:
      STMT15(true);
      break;
    default:
      STMT50(true);
      break;
    }
    QALDO_CHECK(LOGIC.LEXEC); // every declaration handler takes a statement of its keyword
    checkDeclarations(kb);
    return true;
  }
  LOGIC.LSTART = (flags & 3) < 2;
  bool cell = false;
  switch (flags & 3) {
  case 0:
    STMT07(cell, cell);
    break;
  case 1:
    STMT25();
    break;
  case 2:
    STMT27();
    break;
  default:
    STMT36();
    break;
  }
  QALDO_CHECK(WERK.KB >= 0 && WERK.KB <= kb);
  QALDO_CHECK(getI32(STATE.CWORK, NAMREC::JBITS) == 0);
  QALDO_CHECK(!LOGIC.LCALL || (flags & 3) == 1);
  QALDO_CHECK(KOUNT.IEXTNL >= 0 && KOUNT.IEXTNL <= CAP::EXTERNALS);
  checkCallRecords();
  // The calls against a definition of the first called name, with the call's own arguments
  // taken for dummies, and against the entry's definition when there is one.
  if (KOUNT.IREC10 > 0) {
    char rec[RECL::CALL];
    platform::readDirect(UNIT::CALL, 1, rec);
    CHECK.CDEF.blank();
    CHECK.CDEF.sub(1, 52).assign(std::string_view(rec, 52));
    putI32(CHECK.CDEF, CDEFREC::IDBSW, getI32(rec, CUSEREC::ICBSW.first));
    CHECK.CDEF.sub(CDEFREC::IDNARG.first, CDEFREC::LENGTH)
        .assign(std::string_view(rec + CUSEREC::ICNARG.first - 1, 4 + 30 * ARGREC::LENGTH));
    KOUNT.IREC3 += 1;
    platform::writeDirect(UNIT::SUNP, KOUNT.IREC3, CHECK.CDEF.data());
  }
  int before = KOUNT.IREC0;
  ARGCHK();
  QALDO_CHECK(KOUNT.IREC0 >= before);
  std::string_view line;
  platform::rewind(UNIT::MESS);
  while (platform::readText(UNIT::MESS, line) == 0)
    QALDO_CHECK(line.size() <= static_cast<std::size_t>(RECL::MESS));
  return true;
}

} // namespace fuzz_calls
