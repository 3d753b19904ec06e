// SETTL: the implicit type of a name from the initial-letter table CIMPL (and, for statements
// from INCLUDE files, from the name table).
#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "names/names.hpp"

// SETTL(CWERK): CWERK is a NAMREC-shaped record of at least 44 characters; its type field
// (37-44) receives the implicit type of the name in 1-32. The initial's index is left in
// WERK.I2WK1 for the caller.
void SETTL(Slice CWERK) {
  QALDO_CHECK(CWERK.len() >= NAMREC::CTYLEN.last);
  char initial = CWERK(1);
  int index = initial == SYMBOL.CUNDER ? 27 : static_cast<int>(ub(initial)) - ASCII.ICTN;
  WERK.I2WK1 = static_cast<std::int16_t>(index);
  Slice type = CWERK.sub(NAMREC::CTYLEN);

  if (LOGIC.LINCL) {
    // Inside an INCLUDE file a name the unit already knows keeps the type it has there.
    int found = searchByName(ref(TABLES.CNAME), KOUNT.INAME, CWERK.view());
    if (found > 0) {
      type.assign(TABLES.CNAME(found).view(NAMREC::CTYLEN));
      return;
    }
  }
  // Only A-Z and "_" have an entry; any other initial gets no implicit type.
  if (initial != SYMBOL.CUNDER && !isUpper(initial)) {
    type.blank();
    return;
  }
  type.assign(TABLES.CIMPL(index).view());
}
