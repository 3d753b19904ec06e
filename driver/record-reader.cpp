// The source record reader: GETRCD reads and classifies one record (its tabs expanded by
// REMTAB), PRCD processes records until one statement is complete. Fixed form: a comment letter in
// column 1, "&" in column 1 or a non-blank column 6 for a continuation, a digit or a blank in
// column 1 for an initial record, anything else an illegal record.
#include <algorithm>

#include "common/source-records.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "driver/reader-internal.hpp"
#include "platform/platform.hpp"
#include "statements/statements.hpp"

ReaderBlock READER;

namespace {
qaldo::ResetHook readerHook{[] { READER = ReaderBlock{}; }};

constexpr char FORMFEED = '\f';

Slice record() { return STATE.CREC.sub(1, KOUNT.NCOLS); }

// Inside INCLUDE files only "C", "c" and "*" make a comment record.
bool isCommentRecord(char c) {
  return LOGIC.LINCL ? (c == 'C' || c == 'c' || c == '*') : isCommentColumn(c);
}

bool isIllegal(char c) { return !(isDigit(c) || c == BLANK || c == '&' || isCommentColumn(c)); }

// An END line: the record's only text, anywhere, is END or end. last is the record's last
// non-blank column.
bool isEndLine(const Slice &rec, int last) {
  if (last < 3)
    return false;
  std::string_view w = rec.view(last - 2, last);
  return (w == "END" || w == "end") && blankFrom(rec.data(), last - 3) == 0;
}

// The statement text from column 7 to the last non-blank column is END in any case mixture
// (a labelled END statement): no record is read ahead after it. The statement is one record,
// whose last non-blank column is last.
bool isEndStatement(int last) {
  if (last - 7 + 1 != 3)
    return false;
  return toUpper(STATE.CSTMT(7)) == 'E' && toUpper(STATE.CSTMT(8)) == 'N' &&
         toUpper(STATE.CSTMT(9)) == 'D';
}

void continuationLimit(std::int32_t count) {
  LineBuf text(" MORE THAN");
  text.addInt(count, 3).add(" CONTINUATION RECORDS");
  isnMessage(text);
}

void illegalRecord() {
  plainMessage(" COLUMN 1 OF FORTRAN RECORD IS AN ILLEGAL CHARACTER");
  LineBuf line;
  line.blanks(5).add(STATE.CREC.view(1, 72));
  plainMessage(line);
}
} // namespace

bool isCommentColumn(char c) {
  switch (c) {
  case 'C':
  case 'c':
  case '*':
  case '$':
  case '!':
  case 'D':
  case 'd':
  case 'X':
  case 'x':
    return true;
  default:
    return false;
  }
}

bool isContinuation(const Slice &rec) { return rec(1) == '&' || rec(6) != BLANK; }

void noteLookAhead() {
  READER.readAhead = true;
  READER.heldFile = INFILE.JFILES;
  READER.heldUnit = WERK.INPUT;
}

bool lookAheadWaits() {
  return READER.readAhead && READER.heldUnit == 5 && READER.heldFile == INFILE.JFILES;
}

// GETRCD(count, record, file): the next record that is not skipped. Comment records outside
// INCLUDE files are listed and skipped, blank records inside them skipped, form-feed records
// outside them copied to the message file and skipped. The record argument is ignored: the
// record is always read into STATE.CREC.
void GETRCD(std::int32_t &count, Slice /*record*/, std::string_view file) {
  READER.taken = false;
  const std::size_t columns = static_cast<std::size_t>(KOUNT.NCOLS);
  for (;;) {
    std::string_view text;
    WERK.IEOF = platform::readText(WERK.INPUT, text) == 0 ? 0 : -1;
    if (WERK.IEOF == -1)
      text = {}; // no record: a blank one
    text = text.substr(0, std::min(text.size(), columns));
    // A comment record outside INCLUDE files is listed from the text as read: most records are
    // comments, and nothing else looks at them.
    if (WERK.IEOF == 0 && !LOGIC.LENDS && !LOGIC.LINCL && !text.empty() &&
        isCommentColumn(text[0])) {
      listRecord(false, text, file);
      continue;
    }
    // The record fills columns 1 to NCOLS, blank-padded; the columns after them stay blank.
    STATE.CREC.sub(KOUNT.NCOLS + 1, STATE.CREC.len()).blank();
    Slice rec = record();
    rec.assign(text);
    if (LOGIC.LENDS)
      return;
    if (WERK.IEOF == -1) {
      if (LOGIC.LINCL)
        STATE.CREC.sub(7, 9).assign("END");
      return;
    }
    char c1 = rec(1);
    // The comment records outside INCLUDE files have been listed above.
    if (LOGIC.LINCL && isCommentRecord(c1))
      return;
    if (rec.isBlank()) {
      if (LOGIC.LINCL)
        continue;
      return;
    }
    if (c1 == FORMFEED && !LOGIC.LINCL) {
      plainMessage(STATE.CREC.view(1, 72));
      continue;
    }
    REMTAB(rec);
    if (isContinuation(rec))
      count += 1;
    return;
  }
}

namespace {
// Outside INCLUDE files, the blank record just read ahead is a comment line when the next record
// that is neither blank nor a comment continues the statement; otherwise it ends the statement.
// The records after it are looked at as GETRCD would take them, and then read again; what was
// found holds for every blank record up to that next record.
bool blankBeforeContinuation() {
  if (LOGIC.LINCL || LOGIC.LENDS || WERK.IEOF == -1 || !record().isBlank())
    return false;
  const std::uint64_t from = platform::position(WERK.INPUT);
  if (READER.peekUnit == WERK.INPUT && READER.peekFile == INFILE.JFILES && from < READER.peekEnd)
    return READER.peekContinues;
  bool continues = false;
  char columns[132];
  Slice rec(columns, KOUNT.NCOLS);
  std::string_view text;
  while (platform::readText(WERK.INPUT, text) == 0) {
    rec.assign(text);
    if (rec.isBlank() || isCommentColumn(rec(1)) || rec(1) == FORMFEED)
      continue;
    REMTAB(rec);
    continues = isContinuation(rec);
    break;
  }
  READER.peekUnit = WERK.INPUT;
  READER.peekFile = INFILE.JFILES;
  READER.peekEnd = platform::position(WERK.INPUT);
  READER.peekContinues = continues;
  platform::reposition(WERK.INPUT, from);
  return continues;
}

// The record after the statement's last one; blank records before a continuation of the
// statement are listed as the comment lines they are and passed over.
void readAhead(std::int32_t &count, std::string_view file) {
  GETRCD(count, STATE.CREC, file);
  while (blankBeforeContinuation()) {
    WRSTMT(false, file);
    GETRCD(count, STATE.CREC, file);
  }
  noteLookAhead();
}

// The continuation record in STATE.CREC and every one after it. Beyond the limit (99 records
// of 72 columns, 49 of 132) each draws the message and is neither appended nor listed.
void continuationRecords(std::int32_t &count, std::string_view file) {
  Slice rec = record();
  do {
    const int limit = KOUNT.NCOLS == 72 ? 99 : 49;
    bool amp = rec(1) == '&';
    if (count > limit) {
      continuationLimit(count);
    } else {
      MOVREC(count, amp ? 2 : 7);
      if (!LOGIC.LINCL) {
        WRSTMT(false, file);
        if (!rec.sub(1, 5).isBlank() && !(amp && rec(6) == BLANK))
          isnMessage(" COLUMNS 1-5 MUST BE BLANK IN CONTINUATION RECORDS");
      }
    }
    readAhead(count, file);
  } while (WERK.IEOF != -1 && isContinuation(rec));
}
} // namespace

// PRCD(count, file): one statement, from the record held in STATE.CREC to the first record
// that does not continue it, which is left in STATE.CREC as the look-ahead.
void PRCD(std::int32_t &count, std::string_view file) {
  READER.readAhead = false;
  Slice rec = record();
  for (;;) {
    if (WERK.IEOF == -1) {
      if (!LOGIC.LINCL) {
        LOGIC.LEND = LOGIC.LWR = true;
        break; // the blank buffer goes on as an initial record
      }
      EINCL(); // the record after the INCLUDE statement is back in STATE.CREC
      continue;
    }
    if (LOGIC.LINCL && (rec(1) == 'C' || rec(1) == 'c' || rec(1) == '*')) {
      // A comment of an INCLUDE file reaches the driver as an empty statement.
      int last = rec.lastNonBlank();
      STATE.CSTMT.sub(1, last).assign(rec.view(1, last));
      READER.blankTail = false; // the buffer beyond keeps what it held
      return;
    }
    if (isIllegal(rec(1))) {
      if (!LOGIC.LINCL) {
        WRSTMT(false, file);
        illegalRecord();
      }
      GETRCD(count, STATE.CREC, file);
      continue;
    }
    if (isContinuation(rec)) {
      continuationRecords(count, file);
      return;
    }
    break;
  }
  // An initial record.
  // An END line is no statement text: the statement has no record, so that nothing of the
  // statement before it is seen again. Inside an INCLUDE file such a record is a statement like
  // any other: no unit ends inside an INCLUDE file.
  // The record's text ends at the same column for every test and for the listing.
  const int last = rec.lastNonBlank();
  bool endLine = !LOGIC.LINCL && isEndLine(rec, last);
  if (endLine) {
    LOGIC.LENDS = LOGIC.LWR = true;
    TABLES.ICONTL.fill(0);
    READER.spans = 0;
  } else {
    MOVREC(0, 1);
  }
  if (!LOGIC.LINCL) {
    bool numbered = last > 0;
    if (numbered)
      KOUNT.ISN += 1;
    listRecord(numbered, rec.view(1, last), file);
  }
  // Nothing is read ahead after an END line or END statement, nor while no statement of the
  // unit has been numbered.
  if (endLine || (!LOGIC.LINCL && isEndStatement(last)) || KOUNT.ISN == 0) {
    READER.taken = true;
    return;
  }
  readAhead(count, file);
  if (WERK.IEOF != -1 && isContinuation(rec))
    continuationRecords(count, file);
}
