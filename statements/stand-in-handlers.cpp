// Stand-ins for the handlers of IF, WHILE, INCLUDE and MAP and for the ends of structures and
// unions until the real ones land: each does what the driver's protocol needs of it: IF and
// WHILE move the statement they govern to the front, INCLUDE switches the reader to the named
// file and EINCL back, ESTRUC and EUNION leave the structure or union they close.
#include <cstring>

#include "common/namrec.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "statements/statements.hpp"

namespace {
bool LSAVE = false; // LSTART at the outermost INCLUDE statement
CharTable<27, 8> CSIMPL;
qaldo::ResetHook handlersHook{[] { LSAVE = false; }};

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

} // namespace

void PMAP() { accept(); }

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

void ESTRUC() {
  if (KOUNT.JSTRUC > 0)
    KOUNT.JSTRUC -= 1;
}

void EUNION() {
  if (KOUNT.JUNION > 0)
    KOUNT.JUNION -= 1;
}
