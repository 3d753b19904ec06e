// The member record of "COMM.XXX" of a COMMON member that TYPLST declares: a member with a
// dimension declarator, or one a variable beside its record or structure entry types.
#include <algorithm>

#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/state.hpp"
#include "lists/declared-entities-internal.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"

namespace {
bool recordMembers = true;
qaldo::ResetHook recordMembersHook{[] { recordMembers = true; }};

bool blankWord(Slice e, Field f) { return e.sub(f).isBlank(); }
} // namespace

void recordCommonMembers(bool on) { recordMembers = on; }

// The name's entry that carries UCOMMN, found by the name or beside it, gives the record its name
// length and type field; a blank one, or no such entry, leaves CWORK's.
void entities::commonMemberRecord() {
  if (!recordMembers || LOGIC.LINCL)
    return;
  Chars<NAMREC::LENGTH> &w = STATE.CWORK;
  std::int32_t length = getI32(w, NAMREC::IVCNT);
  Chars<8> type;
  type.assign(w.view(NAMREC::CTYLEN));
  int p = searchName(w.view());
  int entry = 0;
  for (int k : {p, p + 1, p - 1}) {
    if (p <= 0 || k < 1 || k > KOUNT.INAME)
      continue;
    Slice e = TABLES.CNAME(k);
    if (e.view(NAMREC::NAME) == w.view(NAMREC::NAME) &&
        (getI32(e, NAMREC::JBITS) & USAGE::UCOMMN) != 0) {
      entry = k;
      break;
    }
  }
  if (entry > 0) {
    Slice e = TABLES.CNAME(entry);
    if (!blankWord(e, NAMREC::IVCNT))
      length = getI32(e, NAMREC::IVCNT);
    if (!e.sub(NAMREC::CTYLEN).isBlank())
      type.assign(e.view(NAMREC::CTYLEN));
  }
  writeCommonRecord(w.view(NAMREC::NAME), std::clamp(length, 0, 32), type.view());
}
