// INCLUDE and the end of an INCLUDE file. An INCLUDE statement makes the reader go on with the
// named file, one unit per nesting level (14 for the first, 19 for the sixth and last); the end of
// that file brings back the enclosing file's look-ahead record with its read status, its unit and
// the ISN of the INCLUDE statement. Every end of an INCLUDE file puts back the implicit types as
// they were at the last INCLUDE statement, and the return to the main source file the executable
// part's flag as it was at the outermost one.
#include <cstring>

#include "common/source-records.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "normalise/normalise.hpp"
#include "platform/platform.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

namespace {
constexpr std::string_view TOO_DEEP = " MORE THAN 6 NESTED INCLUDE STATEMENTS";
constexpr std::string_view NAME_TOO_LONG = " INCLUDE FILE NAME EXCEEDS 80 CHARACTERS";
constexpr std::string_view NOT_FOUND = " INCLUDE FILE NOT FOUND";
constexpr std::string_view SAME_AS_OUTPUT = " INPUT AND OUTPUT FILE NAMES ARE IDENTICAL";
constexpr std::string_view STOP_NAME = "QALDO CAN NOT PROCESS FILE NAME";
constexpr std::string_view STOP_MISSING = "QALDO REQUIRES A MISSING FILE";

constexpr int MAIN_UNIT = 5;
constexpr int FIRST_UNIT = 14, LAST_UNIT = 19;
// A file name, its folder put in front, has fewer characters than this.
constexpr int NAME_FIELD = 80;

bool LSAVE = false;      // LSTART at the outermost INCLUDE statement
CharTable<27, 8> CSIMPL; // CIMPL at the last INCLUDE statement
// The read status of the look-ahead record saved at each depth: -1 when that record was the end
// of its file, which then ends in turn when the record comes back.
Ints<CAP::DEPTH> savedStatus;
// The first source file's folder: its name up to its last "/" or "\", looked for at each INCLUDE
// statement until found and kept for the run.
Chars<NAME_FIELD> prefix;
int prefixLength = 0;

qaldo::ResetHook includeHook{[] {
  LSAVE = false;
  savedStatus.fill(0);
  prefixLength = 0;
}};

void findPrefix() {
  if (prefixLength > 0)
    return;
  std::string_view first = INFILE.CFILEB.view(1);
  for (int i = 1; i <= NAME_FIELD; ++i)
    if (isPathSeparator(first[static_cast<std::size_t>(i - 1)]))
      prefixLength = i;
  prefix.assign(first.substr(0, static_cast<std::size_t>(prefixLength)));
}

// A console line " ISN:", the ISN and the text, then one blank and the name.
void consoleLines(std::string_view text, std::string_view name) {
  LineBuf line(" ISN:");
  platform::console(line.addInt(KOUNT.ISN, 6).add(text));
  LineBuf second(" ");
  platform::console(second.add(name));
}

void saveIncluding() {
  std::memcpy(CSIMPL.data(), TABLES.CIMPL.data(), sizeof CSIMPL);
  STATE.CSREC(KOUNT.JINCL).assign(STATE.CREC.view(1, KOUNT.NCOLS));
  savedStatus(KOUNT.JINCL) = WERK.IEOF;
  WERK.KISN = KOUNT.ISN;
}

// The enclosing file's look-ahead record and read status come back; its unit is read again.
void backOneLevel() {
  STATE.CREC.sub(1, KOUNT.NCOLS).assign(STATE.CSREC(KOUNT.JINCL).view(1, KOUNT.NCOLS));
  STATE.CSREC(KOUNT.JINCL).blank();
  WERK.IEOF = savedStatus(KOUNT.JINCL);
  KOUNT.JINCL -= 1;
  WERK.INPUT -= 1;
}

void backInMainFile() {
  WERK.INPUT = MAIN_UNIT;
  LOGIC.LINCL = false;
  LOGIC.LSTART = LSAVE;
}

// The end of STMT33's refusal and empty-file paths, and of EINCL.
void commonExit() {
  std::memcpy(TABLES.CIMPL.data(), CSIMPL.data(), sizeof CSIMPL);
  KOUNT.ISN = WERK.KISN;
  LOGIC.LEND = LOGIC.LWR = LOGIC.LSTRUC = false;
}

// The name of the file to open: the folder of the first source file in front of a name without
// a folder of its own. The run stops when they reach 80 characters together.
std::string_view fileName(char (&full)[NAME_FIELD]) {
  Slice field = TABLES.CIFILE(KOUNT.JINCL);
  const std::string_view written = field.view(1, field.lastNonBlank());
  bool ownFolder = false;
  for (char c : written)
    ownFolder = ownFolder || isPathSeparator(c);
  findPrefix();
  const int front = ownFolder ? 0 : prefixLength;
  const int length = front + static_cast<int>(written.size());
  if (length + 1 > NAME_FIELD) {
    consoleLines(NAME_TOO_LONG, written);
    platform::stop(STOP_NAME);
  }
  std::memcpy(full, prefix.data(), static_cast<std::size_t>(front));
  std::memcpy(full + front, written.data(), written.size());
  return {full, static_cast<std::size_t>(length)};
}

// The first record of the file that is neither blank nor a comment with C or c in column 1,
// its tabs expanded. False when the file has none.
bool readFirstRecord() {
  Slice rec = STATE.CREC.sub(1, KOUNT.NCOLS);
  for (;;) {
    STATE.CREC.blank();
    if (platform::readText(WERK.INPUT, rec) != 0)
      return false;
    const char c = rec(1);
    if (c == 'C' || c == 'c' || rec.isBlank())
      continue;
    // A comment record of an INCLUDE file ("*") goes on as it was read, as the reader takes it.
    if (c != '*')
      REMTAB(rec);
    WERK.KD = rec.lastNonBlank();
    WERK.IEOF = 0;
    return true;
  }
}
} // namespace

// INCLUDE 'name': the reader goes on with the named file. A seventh nested level is refused with
// a message; a name that its folder makes too long, a missing file and a file the run writes
// stop the run.
void STMT33() {
  LOGIC.LEND = LOGIC.LWR = false;
  KOUNT.JSTRUC = 0;
  if (!handler::begin("INCLUDE"))
    return;
  handler::accept();
  // Nothing but a literal that the normaliser took for this statement names a file: not another
  // argument, nor an INCLUDE that a logical IF governs.
  if (stmt::at(WERK.KF + 7) != SYMBOL.CSYMCF || !includeNameTaken())
    return;
  if (KOUNT.JINCL == 1)
    LSAVE = LOGIC.LSTART;
  LOGIC.LINCL = true;
  saveIncluding();
  const int unit = WERK.INPUT == MAIN_UNIT ? FIRST_UNIT : WERK.INPUT + 1;
  if (unit > LAST_UNIT) {
    isnMessage(TOO_DEEP);
    KOUNT.JINCL -= 1;
    commonExit();
    return;
  }
  char full[NAME_FIELD];
  const std::string_view name = fileName(full);
  const int opened = platform::openText(unit, name, platform::Status::Old);
  if (opened == platform::IS_AN_OUTPUT) {
    // A file the run writes (the listing, a PostScript file) is never read: the run stops, and
    // the output is not given the name.
    consoleLines(SAME_AS_OUTPUT, name);
    platform::stopWithoutText();
  }
  if (opened != 0) {
    consoleLines(NOT_FOUND, name);
    platform::stop(STOP_MISSING);
  }
  WERK.INPUT = unit;
  LOGIC.LSTRUC = false;
  if (readFirstRecord())
    return;
  // A file of comments and blank records only: closed at once, and the including file goes on.
  platform::close(WERK.INPUT, false);
  backOneLevel();
  LOGIC.LEND = LOGIC.LENDS = LOGIC.LWR = false;
  if (WERK.INPUT < FIRST_UNIT) {
    backInMainFile();
    LOGIC.LSTRUC = false;
  }
  commonExit();
}

// The end of an INCLUDE file, from the reader: the enclosing file goes on with the record that
// followed the INCLUDE statement, at the INCLUDE statement's ISN.
void EINCL() {
  platform::close(WERK.INPUT, false);
  KOUNT.JSTRUC = 0;
  if (KOUNT.JINCL < 1) {
    // No INCLUDE statement opened the unit read last: the main file goes on as it stands.
    backInMainFile();
    commonExit();
    return;
  }
  backOneLevel();
  if (WERK.INPUT < FIRST_UNIT) {
    backInMainFile();
    KOUNT.ISN = WERK.KISN;
  }
  LOGIC.LENDS = false;
  if (const int last = STATE.CSTMT.sub(1, KOUNT.NCOLS).lastNonBlank(); last > 0)
    WERK.KB = last;
  commonExit();
}
