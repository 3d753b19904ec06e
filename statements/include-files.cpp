// INCLUDE and the end of an INCLUDE file: the reader goes on with the named file, one unit per
// nesting level, and comes back to the enclosing file's look-ahead record, unit and ISN at its
// end. The name's own checks and messages are not made yet.
#include <cstring>

#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "platform/platform.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

namespace {
bool LSAVE = false; // LSTART at the outermost INCLUDE statement
CharTable<27, 8> CSIMPL;
qaldo::ResetHook includeHook{[] { LSAVE = false; }};

using stmt::at;
} // namespace

// INCLUDE 'name': the reader goes on with the named file; a missing file, or one the run
// writes, stops the run.
void STMT33() {
  LOGIC.LEXEC = false;
  handler::accept();
  Chars<80> name;
  name.blank();
  if (at(8) == SYMBOL.CSYMCF) {
    name.assign(TABLES.CIFILE.view(KOUNT.JINCL));
  } else if (at(8) == '\'' || at(8) == '"') {
    // The name still stands in quotes; the depth is raised here.
    int end = 9;
    while (end <= WERK.KB && STATE.CSTMT(end) != at(8))
      ++end;
    if (end > WERK.KB || KOUNT.JINCL >= CAP::DEPTH)
      return;
    KOUNT.JINCL += 1;
    name.assign(STATE.CSTMT.view(9, end - 1));
  } else {
    return;
  }
  if (KOUNT.JINCL > 6 || KOUNT.JINCL < 1) {
    if (KOUNT.JINCL > 0)
      KOUNT.JINCL -= 1;
    return;
  }
  std::string_view file = name.view(1, name.lastNonBlank());
  const int opened =
      platform::openText(WERK.INPUT == 5 ? 14 : WERK.INPUT + 1, file, platform::Status::Old);
  if (opened == platform::IS_AN_OUTPUT) {
    // A file the run writes (the listing, a PostScript file) is never read: the run stops, and
    // the output is not given the name.
    LineBuf line(" ISN:");
    platform::console(line.addInt(KOUNT.ISN, 6).add(" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL"));
    LineBuf second(" ");
    platform::console(second.add(file));
    platform::stopWithoutText();
  }
  if (opened != 0) {
    LineBuf line(" ISN:");
    platform::console(line.addInt(KOUNT.ISN, 6).add(" INCLUDE FILE NOT FOUND"));
    LineBuf second(" ");
    platform::console(second.add(name.view()));
    platform::stop("QALDO REQUIRES A MISSING FILE");
  }
  if (KOUNT.JINCL == 1)
    LSAVE = LOGIC.LSTART;
  LOGIC.LINCL = true;
  std::memcpy(CSIMPL.data(), TABLES.CIMPL.data(), 27 * 8);
  STATE.CSREC(KOUNT.JINCL).assign(STATE.CREC.view(1, KOUNT.NCOLS));
  WERK.KISN = KOUNT.ISN;
  WERK.INPUT = WERK.INPUT == 5 ? 14 : WERK.INPUT + 1;
  // The first record that is not blank and not a C comment.
  for (;;) {
    STATE.CREC.blank();
    if (platform::readText(WERK.INPUT, STATE.CREC.sub(1, KOUNT.NCOLS)) != 0) {
      EINCL();
      return;
    }
    char c = STATE.CREC(1);
    if (c != 'C' && c != 'c' && !STATE.CREC.isBlank())
      break;
  }
  WERK.IEOF = 0;
}

// The end of an INCLUDE file: the enclosing file's look-ahead record, unit and ISN come back.
void EINCL() {
  platform::close(WERK.INPUT, false);
  KOUNT.JSTRUC = 0;
  if (KOUNT.JINCL >= 1) {
    STATE.CREC.assign(STATE.CSREC.view(KOUNT.JINCL));
    STATE.CSREC(KOUNT.JINCL).blank();
    KOUNT.JINCL -= 1;
  }
  WERK.INPUT -= 1;
  if (WERK.INPUT < 14) {
    WERK.INPUT = 5;
    LOGIC.LINCL = false;
    LOGIC.LSTART = LSAVE;
  }
  LOGIC.LENDS = false;
  WERK.IEOF = 0;
  int last = STATE.CSTMT.sub(1, KOUNT.NCOLS).lastNonBlank();
  if (last > 0)
    WERK.KB = last;
  std::memcpy(TABLES.CIMPL.data(), CSIMPL.data(), 27 * 8);
  KOUNT.ISN = WERK.KISN;
  LOGIC.LEND = LOGIC.LWR = LOGIC.LSTRUC = false;
}
