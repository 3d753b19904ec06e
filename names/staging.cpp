// Staging a name for the name recorder: the work record STATE.CWORK blanked with a zero usage
// word, and a name of the statement put in it with its length and the current ISN.
#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "names/names-internal.hpp"
#include "names/names.hpp"

void names_detail::blankRecord(Slice rec) {
  rec.blank();
  putI32(rec, NAMREC::JBITS, 0);
}

void blankWork() { names_detail::blankRecord(STATE.CWORK); }

void stageName(int first, int last) {
  blankWork();
  int length = last - first + 1;
  int kept = length < NAMREC::NAME.len() ? length : NAMREC::NAME.len();
  STATE.CWORK.sub(NAMREC::NAME).assign(STATE.CSTMT.view(first, first + kept - 1));
  putI32(STATE.CWORK, NAMREC::IVCNT, length);
  putI32(STATE.CWORK, NAMREC::IWORK, biased(KOUNT.ISN));
  WERK.NA = last + 1;
}
