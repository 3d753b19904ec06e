// STRUCTURE, UNION and MAP, and the ends of structures and unions: the nesting of a record
// structure's definition and the sizes of its structures, unions and maps. The name recorder and
// the declaration analysis add each field's size to the open structure or to the current map.
#include <algorithm>
#include <cstdint>

#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

namespace {
using namespace USAGE;

constexpr std::string_view NO_CLOSING_SLASH = " STRUCTURE NAME LACKS CLOSING SLASH";
constexpr std::string_view FEW_MAPS = " UNION HAS LESS THAN 2 MAP DEFINITIONS";

// Depths beyond the tables are counted, so that every END pairs with its opener, but touch no
// table.
bool inTables(int depth) { return depth >= 1 && depth <= CAP::DEPTH; }
} // namespace

// STRUCTURE /name/
void STMT53() {
  if (!handler::begin("STRUCTURE"))
    return;
  handler::accept();
  if (handler::assignment(handler::Assignment::Anywhere, 9, true))
    return;
  handler::placement();
  LOGIC.LSTRUC = true;
  KOUNT.JSTRUC += 1;
  int depth = KOUNT.JSTRUC;
  if (inTables(depth))
    TABLES.JSTR(depth) = 0;
  int slash = WERK.KF + 9;
  int first = 0, last = 0;
  int close = stmt::at(slash) == '/' ? stmt::find('/', slash + 1) : 0;
  if (close > 0) {
    first = slash + 1;
    last = close - 1;
  } else if (!LOGIC.LINCL) {
    isnMessage(NO_CLOSING_SLASH);
    return;
  } else {
    // In an INCLUDE file the rest of the statement is the name.
    first = stmt::at(slash) == '/' ? slash + 1 : slash;
    last = WERK.KB;
  }
  if (last < first)
    return;
  stageName(first, last);
  if (inTables(depth)) {
    Slice open = TABLES.CSTRNM(depth);
    open.blank();
    open.sub(STRREC::NAME).assign(STATE.CWORK.view(NAMREC::NAME));
    putI32(open, STRREC::SIZE, 0);
    int ret = 0;
    TABINS(ref(TABLES.CSTR), KOUNT.ISTRUC, STRREC::LENGTH, 1, 32, open.view(), 1, 32, ret,
           CAP::STRUCTS);
  }
  std::int32_t bits = USTRUC | (LOGIC.LINCL ? 0 : UOWNSRC);
  putI32(STATE.CWORK, NAMREC::JBITS, bits);
  CHKNME(STATE.CSTMT.all());
  blankWork();
}

// UNION
void STMT56() {
  if (!handler::begin("UNION"))
    return;
  handler::accept();
  if (handler::assignment(handler::Assignment::Anywhere, 5, true))
    return;
  handler::placement();
  KOUNT.JUNION += 1;
  if (inTables(KOUNT.JUNION))
    MUS.JMAP(KOUNT.JUNION) = 0;
}

// MAP: the fields that follow count in the next map of the innermost union.
void PMAP() {
  LOGIC.LEXEC = false;
  if (stmt::find('=', WERK.KF) > 0) {
    handler::scanAssignment(true);
    return;
  }
  if (WERK.KB != WERK.KF + 2)
    return;
  handler::placement();
  int u = KOUNT.JUNION;
  if (u == 0)
    return;
  if (inTables(u)) {
    if (MUS.JMAP(u) == 0)
      for (int m = 1; m <= CAP::DEPTH; ++m)
        MUS.MAPLEN(u, m) = 0;
  }
  MUS.JMAP(u) += 1;
}

// The end of the innermost UNION: its size, the largest of its maps, counts in the open
// structure.
void EUNION() {
  int u = KOUNT.JUNION;
  if (u == 0)
    return;
  if (inTables(u)) {
    int maps = MUS.JMAP(u);
    if (maps < 2)
      isnMessage(FEW_MAPS);
    std::int32_t size = 0;
    for (int m = 1; m <= std::min(maps, CAP::DEPTH); ++m)
      size = std::max(size, MUS.MAPLEN(u, m));
    if (inTables(KOUNT.JSTRUC))
      growBy(TABLES.JSTR(KOUNT.JSTRUC), size);
    MUS.JMAP(u) = 0;
  }
  KOUNT.JUNION -= 1;
}

// The end of the innermost STRUCTURE: its size goes to its CSTR entry and its name's type field,
// and counts in the structure that encloses it.
void ESTRUC() {
  int d = KOUNT.JSTRUC;
  if (d == 0)
    return;
  if (inTables(d)) {
    std::int32_t size = std::max(TABLES.JSTR(d), 0);
    std::string_view name = TABLES.CSTRNM.view(d).substr(0, 32);
    int k = searchStructure(name);
    if (k > 0)
      putI32(TABLES.CSTR(k), STRREC::SIZE, size);
    int pos = searchName(name);
    if (pos > 0) {
      Slice e = TABLES.CNAME(pos);
      e.sub(NAMREC::CTYLEN).blank();
      e(NAMREC::TYPE_LETTER) = SYMBOL.CQUES;
      ITOC(size, e, NAMREC::LENGTH_TEXT.first, NAMREC::LENGTH_TEXT.last);
      if (!LOGIC.LINCL)
        writeOccurrence(e.data());
    }
    if (d > 1)
      growBy(TABLES.JSTR(d - 1), size);
    TABLES.CSTRNM(d).blank();
    TABLES.JSTR(d) = 0;
  }
  KOUNT.JSTRUC -= 1;
  if (KOUNT.JSTRUC == 0)
    LOGIC.LSTRUC = false;
}
