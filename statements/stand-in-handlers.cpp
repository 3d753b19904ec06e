// Stand-ins for the statement handlers until the real ones land: each accepts its statement
// and analyses nothing, except what the driver's protocol needs of them: END ends the unit,
// IF and WHILE move the statement they govern to the front, INCLUDE switches the reader to the
// named file and EINCL back, LOCERR reports a misplaced statement once per ISN.
#include <cstring>

#include "common/namrec.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "statements/statements.hpp"

namespace {
int ISNK = 0;          // ISN that LOCERR reported last
bool LSAVE = false;    // LSTART at the outermost INCLUDE statement
CharTable<27, 8> CSIMPL;
qaldo::ResetHook handlersHook{[] {
  ISNK = 0;
  LSAVE = false;
}};

void accept() { LOGIC.LEXEC = true; }

char at(int i) { return i <= WERK.KB ? STATE.CSTMT(i) : BLANK; }

// The position of the ")" that closes the "(" at open, 0 when none does.
int closing(int open) {
  int depth = 0;
  for (int i = open; i <= WERK.KB; ++i) {
    if (STATE.CSTMT(i) == '(')
      ++depth;
    else if (STATE.CSTMT(i) == ')' && --depth == 0)
      return i;
  }
  return 0;
}

// Moves CSTMT(from:last) to the front and blanks the rest of the old text up to KB.
void moveToFront(int from, int last) {
  int n = last - from + 1;
  std::memmove(STATE.CSTMT.data(), STATE.CSTMT.data() + from - 1, static_cast<std::size_t>(n));
  STATE.CSTMT.sub(n + 1, WERK.KB).blank();
}

int lastText() { return WERK.KB > 0 ? STATE.CSTMT.sub(1, WERK.KB).lastNonBlank() : 0; }

// The text of the statement up to its last non-blank character is exactly s.
bool exactly(std::string_view s) {
  int last = lastText();
  return last == static_cast<int>(s.size()) && STATE.CSTMT.view(1, last) == s;
}
} // namespace

void STMT01() { accept(); }
void STMT02() { accept(); }
void STMT04() { accept(); }
void STMT05() { accept(); }
void STMT06() { accept(); }
void STMT07(bool &, bool &) { accept(); }
void STMT08() { accept(); }
void STMT09() { accept(); }
void STMT10(bool) { accept(); }
void STMT11() { accept(); }
void STMT12() { accept(); }
void STMT13() { accept(); }
void STMT14() { accept(); }
void STMT15(bool) { accept(); }
void STMT16() { accept(); }
void STMT18() { accept(); }
void STMT19() { accept(); }
void STMT23() { accept(); }
void STMT25() { accept(); }
void STMT26() { accept(); }
void STMT27() { accept(); }
void STMT29(Slice, Slice) { accept(); }
void STMT30() { accept(); }
void STMT32() { accept(); }
void STMT34() { accept(); }
void STMT35() { accept(); }
void STMT36() { accept(); }
void STMT37() { accept(); }
void STMT38() { accept(); }
void STMT39() { accept(); }
void STMT41() { accept(); }
void STMT42() { accept(); }
void STMT43(bool) { accept(); }
void STMT44() { accept(); }
void STMT45(bool) { accept(); }
void STMT46() { accept(); }
void STMT47() { accept(); }
void STMT48() { accept(); }
void STMT49() { accept(); }
void STMT50(bool) { accept(); }
void STMT52() { accept(); }
void STMT53() { accept(); }
void STMT54() { accept(); }
void STMT56() { accept(); }
void PMAP() { accept(); }

// END: a statement that is exactly END ends the unit (outside INCLUDE files).
HandlerResult STMT21() {
  LOGIC.LEXEC = false;
  if (exactly("END")) {
    if (LOGIC.LINCL) {
      isnMessage("END STATEMENT ILLEGAL IN AN INCLUDE STATEMENT");
    } else {
      LOGIC.LENDS = LOGIC.LWR = LOGIC.LZEND = true;
    }
  }
  accept();
  return HandlerResult::Normal;
}

// IF (e) s: the statement s goes to the front. Block and arithmetic IF are accepted; an "="
// after the condition makes an assignment to an array named IF.
HandlerResult STMT31(bool) {
  LOGIC.LEXEC = false;
  int close = closing(3);
  int last = lastText();
  if (close == 0 || close == last || at(close + 1) == '=')
    return HandlerResult::Normal;
  accept();
  if (isDigit(at(close + 1)) || STATE.CSTMT.view(close + 1, last) == "THEN")
    return HandlerResult::Normal;
  moveToFront(close + 1, last);
  WERK.KB = last - close;
  return HandlerResult::Moved;
}

// WHILE (e) [DO]: other text behind the condition goes to the front; KB stays.
HandlerResult STMT59() {
  LOGIC.LEXEC = false;
  int close = at(6) == '(' ? closing(6) : 0;
  int last = lastText();
  if (close == 0 || at(close + 1) == '=')
    return HandlerResult::Normal;
  accept();
  if (close == last || STATE.CSTMT.view(close + 1, last) == "DO")
    return HandlerResult::Normal;
  moveToFront(close + 1, last);
  return HandlerResult::Moved;
}

// INCLUDE 'name': the reader goes on with the named file; a missing file stops the run.
void STMT33() {
  LOGIC.LEXEC = false;
  accept();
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
  if (!platform::exists(file) ||
      platform::openText(WERK.INPUT == 5 ? 14 : WERK.INPUT + 1, file, platform::Status::Old) != 0) {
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

void LOCERR(bool &LSTART, int &ISN, int &IREC0) {
  if (!LSTART) {
    ISNK = 0;
    return;
  }
  if (ISN == ISNK)
    return;
  ISNK = ISN;
  LineBuf line(" ISN:");
  line.addInt(ISN, 6).add(" THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT");
  platform::writeText(UNIT::MESS, line);
  IREC0 += 1;
}
