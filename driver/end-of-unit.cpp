// The end of every statement: the end of a program unit with its report and fresh per-unit
// files and state, the switch to the next source file, and the restart of a unit cut short.
#include "common/state.hpp"
#include "common/units.hpp"
#include "driver/driver-state-internal.hpp"
#include "driver/driver.hpp"
#include "driver/file-names-internal.hpp"
#include "driver/loop-internal.hpp"
#include "driver/reader-internal.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "statements/statements.hpp"

namespace {
// After a unit that its END closed: whether nothing but blank records is left in the source
// file, the one read ahead included. The records read here are read again by the next unit.
bool onlyBlankRecordsLeft() {
  const bool waiting = lookAheadWaits();
  if (waiting && !STATE.CREC.sub(1, KOUNT.NCOLS).isBlank())
    return false;
  Chars<CAP::RECLEN> rec;
  int read = 0;
  bool blank = true;
  while (blank && platform::readText(UNIT::SOURCE, rec.sub(1, KOUNT.NCOLS)) == 0) {
    if (read++ == 0 && !waiting)
      WERK.I2WK1 = static_cast<std::int16_t>(rec(1));
    blank = rec.sub(1, KOUNT.NCOLS).isBlank();
  }
  if (!blank)
    for (int k = 0; k < read; ++k)
      platform::backspace(UNIT::SOURCE);
  return blank;
}
} // namespace

At STMTDONE() {
  if (!LOGIC.LWR)
    return At::FILECHK;
  LIST();
  if (WERK.IEOF == -1) {
    LOGIC.LEND = true;
    return At::FILECHK;
  }
  // A unit that no END closed reads its last record again, unless that record waits already.
  if (!LOGIC.LENDS && !lookAheadWaits())
    platform::backspace(UNIT::SOURCE);
  LOGIC.LWR = false;
  WERK.KD = 0;
  WKCLOS();
  newMessageFile();
  // Is there a next unit? Blank records alone after the END make none: the file ends.
  if (LOGIC.LENDS && onlyBlankRecordsLeft()) {
    LOGIC.LEND = true;
    return At::FILECHK;
  }
  LOGIC.LENDS = false;
  WKOPEN();
  LOGIC.LWR = false;
  SETUP(DRIVER.LB);
  DRIVER.L5 = false;
  return At::FILECHK;
}

At FILECHK() {
  if (!LOGIC.LEND)
    return At::STMTEND;
  if (DRIVER.INFILE <= INFILE.JFILES)
    return At::RUNEND;
  platform::close(UNIT::SOURCE, false);
  INFILE.JFILES += 1;
  DRIVER.CFILEN.assign(INFILE.CFILEB.view(INFILE.JFILES));
  std::string_view name = trimmed(DRIVER.CFILEN.view());
  // A file that was there at start-up but is gone now (or is a folder now) stops the run as at
  // start-up.
  if (platform::openText(UNIT::SOURCE, name, platform::Status::Old) != 0)
    sourceNotFound(name);
  WERK.IEOF = 0;
  DRIVER.LB = false;
  SETUP(DRIVER.LB);
  DRIVER.L5 = false;
  WKCLOS();
  WKOPEN();
  newMessageFile();
  LOGIC.LEND = LOGIC.LWR = false;
  KOUNT.ISN = 0;
  return At::UNITTOP;
}

At STMTEND() {
  // The used part of the buffer: up to the statement end the dispatch saw, and up to where the
  // statement's records reached (a FORMAT statement is done before its end is remembered).
  int used = DRIVER.KH;
  if (READER.spans > 0 && TABLES.ICONTL(2, READER.spans) > used)
    used = TABLES.ICONTL(2, READER.spans);
  if (used > 0)
    STATE.CSTMT.sub(1, used > CAP::STMTLEN ? CAP::STMTLEN : used).blank();
  WERK.KB = WERK.KC = WERK.K = 0;
  if (KOUNT.NLINE >= KOUNT.NLINES)
    PDATA.CFMTH(HEADING::CARRIAGE) = '1';
  if (LOGIC.LENDS) {
    // A unit cut short without a report: its state is dropped, while the message lines it
    // wrote stay counted, so that the next unit's report shows them.
    std::int32_t lines = KOUNT.IREC0;
    SETUP(DRIVER.LB);
    KOUNT.IREC0 = lines;
    DRIVER.L5 = false;
    LOGIC.LSTART = false;
    LOCERR(LOGIC.LSTART, KOUNT.ISN, KOUNT.IREC0);
    return At::UNITTOP;
  }
  return At::NEXTSTMT;
}
