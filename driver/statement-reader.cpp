// The statement reader: RDSTMT assembles the next statement from its initial record and its
// continuation records in STATE.CSTMT, MOVREC appends one record and notes its span in
// TABLES.ICONTL. One record is read ahead: it waits in STATE.CREC between two statements.
#include "common/state.hpp"
#include "driver/reader-internal.hpp"

namespace {
// KB moves back to the last non-blank position at or before it; a blank buffer keeps it.
void trimToText() {
  if (WERK.KB <= 0)
    return;
  int last = STATE.CSTMT.sub(1, WERK.KB).lastNonBlank();
  if (last > 0)
    WERK.KB = last;
}

} // namespace

// RDSTMT(file, firstCall): the next statement in CSTMT(1:KB), its records listed and the ISN
// counted. A fresh record is read on the first call for a file and at the start of a unit,
// unless the record read ahead before is still waiting: it is the unit's first record then
// (after an END statement that ends the unit, or the restart after a missing END).
void RDSTMT(std::string_view file, bool &firstCall) {
  READER.K1 = 0;
  READER.haveFirst = false;
  READER.blankTail = false;
  if (WERK.INPUT == 5)
    LOGIC.LINCL = false;
  if (!firstCall) {
    if (!(lookAheadWaits() && WERK.INPUT == 5))
      GETRCD(READER.K1, STATE.CREC, file);
    PRCD(READER.K1, file);
    firstCall = true;
    trimToText();
    return;
  }
  // A record taken as a statement before, with nothing read after it, is passed: a unit that
  // did not end at it (an END statement that the dispatch took for another one) goes on with
  // the next record instead of taking the same one for ever.
  if ((KOUNT.ISN == 0 && !(lookAheadWaits() && WERK.INPUT == 5)) || READER.taken)
    GETRCD(READER.K1, STATE.CREC, file);
  PRCD(READER.K1, file);
  if (!READER.readAhead) {
    // An INCLUDE comment handed over as an empty statement is left behind here.
    if (LOGIC.LINCL && !STATE.CREC.sub(1, KOUNT.NCOLS).isBlank()) {
      GETRCD(READER.K1, STATE.CREC, file);
      noteLookAhead();
    }
    trimToText();
  }
}

// MOVREC(count, firstColumn): the first record of a statement (count 0, or none in the buffer
// yet) fills columns 1 to NCOLS of a blank buffer; a continuation record's columns firstColumn
// to NCOLS follow the previous record's text directly. A continuation beyond the capacity, or
// one whose text would end past the buffer, is not appended.
void MOVREC(std::int32_t count, int firstColumn) {
  const int ncols = KOUNT.NCOLS;
  if (count == 0 || !READER.haveFirst) {
    // Only the spans of the statement before are set: every entry after them is 0 already.
    for (int k = 1; k <= READER.spans; ++k)
      TABLES.ICONTL(1, k) = TABLES.ICONTL(2, k) = 0;
    // The buffer beyond the record is blanked only as far as text may stand in it: beyond
    // STATE.cstmtUsed it is blank already.
    STATE.CSTMT.sub(1, ncols).assign(STATE.CREC.view(1, ncols));
    if (STATE.cstmtUsed > ncols)
      STATE.CSTMT.sub(ncols + 1, STATE.cstmtUsed).blank();
    STATE.cstmtUsed = ncols;
    TABLES.ICONTL(1, 1) = 1;
    TABLES.ICONTL(2, 1) = ncols;
    WERK.KB = ncols;
    READER.haveFirst = true;
    READER.blankTail = true;
    READER.spans = 1;
    return;
  }
  if (count > KOUNT.ICONT || READER.spans >= CAP::SPANS)
    return;
  int first = TABLES.ICONTL(2, READER.spans) + 1;
  int last = first + (ncols - firstColumn);
  if (last > CAP::STMTLEN)
    return;
  STATE.CSTMT.sub(first, last).assign(STATE.CREC.view(firstColumn, ncols));
  noteStatementText(last);
  READER.spans += 1;
  TABLES.ICONTL(1, READER.spans) = first;
  TABLES.ICONTL(2, READER.spans) = last;
  WERK.KB = last;
}
