// The closing part of a unit's report: the subprograms the unit uses, its statistics, and its
// message block, copied from "MESS.LST" without the messages the finished name table disproves.
#include <cstring>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"

namespace {
using namespace USAGE;

constexpr int PRINT_WIDTH = 121; // CPRINT
constexpr std::string_view MESSAGES_TITLE = "0MESSAGES";

std::int32_t bitsOf(const Slice &rec) { return getI32(rec, NAMREC::JBITS); }

// Subprograms used; returns the number of names counted for the statistics and of subprograms
// listed.
void subprogramsUsed(int &INAMEP, int &ISUBKT) {
  INAMEP = 0;
  ISUBKT = 0;
  char CPRINT[PRINT_WIDTH];
  int used = 0; // last position of CPRINT in use
  auto writeLine = [&] {
    LineBuf line(" ");
    line.add(std::string_view(CPRINT, PRINT_WIDTH));
    platform::writeText(UNIT::LIST, line);
    KOUNT.NLINE += 1;
  };
  for (int pos = 1; pos <= KOUNT.INAME; ++pos) {
    Slice e = TABLES.CNAME(pos);
    int len = getI32(e, NAMREC::IVCNT);
    if (len < 1 || len > 32)
      len = len < 1 ? 1 : 32;
    // The unit's own name is neither a variable nor a subprogram it uses.
    if (len == KOUNT.IPGNME && e.view(1, len) == PDATA.CPGNME.view(1, len))
      continue;
    std::int32_t bits = bitsOf(e);
    if ((bits & UOWNSRC) == 0)
      continue;
    INAMEP += 1;
    if (getI32(e, NAMREC::IWORK) <= 0 || (bits & (UENTRY | USUBR | UFUNC)) == 0)
      continue;
    if (ISUBKT == 0) {
      char cc = ' ';
      if (KOUNT.NLINE < KOUNT.NLINES && KOUNT.NLINE + 5 < KOUNT.NLINES) {
        cc = '0';
        KOUNT.NLINE += 2;
        PDATA.CFMTH(HEADING::CARRIAGE) = '0';
      } else {
        // A unit that its END line closed makes no page break of its own here.
        if (!LOGIC.LENDS) {
          PDATA.CFMTH(HEADING::CARRIAGE) = '1';
          KOUNT.IPAGE += 1;
          PAGEHEAD();
        }
        KOUNT.NLINE = 5;
      }
      LineBuf title;
      title.add(cc).add("SUBPROGRAMS USED BY THIS ROUTINE");
      platform::writeText(UNIT::LIST, title);
      platform::writeText(UNIT::LIST, "");
      std::memset(CPRINT, BLANK, sizeof CPRINT);
      used = 0;
    }
    // A name is not split: one that would end beyond the line begins the next one.
    int start = used == 0 ? 1 : used + 2;
    if (start + len - 1 > PRINT_WIDTH) {
      writeLine();
      std::memset(CPRINT, BLANK, sizeof CPRINT);
      start = 1;
    }
    std::memcpy(CPRINT + start - 1, e.data(), static_cast<std::size_t>(len));
    used = start + len - 1;
    ISUBKT += 1;
  }
  if (ISUBKT > 0)
    writeLine();
}

void statistics(int INAMEP, int IFNUM, int INUM, int ISUBKT) {
  char cc = '0';
  if (KOUNT.NLINE >= KOUNT.NLINES) {
    cc = '1';
    KOUNT.NLINE = 5;
    KOUNT.IPAGE += 1;
  } else {
    KOUNT.NLINE += 5;
  }
  LineBuf line;
  line.add(cc).add("STATISTICS FOR ROUTINE: ").add(PDATA.CFMTH.view(HEADING::UNIT_NAME));
  platform::writeText(UNIT::LIST, line);
  line.clear();
  line.add("0COUNTS;    VARIABLE NAMES:").addInt(INAMEP, 5);
  line.add("; STATEMENT NUMBERS:").addInt(KOUNT.MNUM, 5);
  line.add("; INPUT-OUTPUT UNITS, CONSTANT:").addInt(KOUNT.IOUTNC, 5);
  line.add("; VARIABLE:").addInt(KOUNT.IOUTNV, 5);
  platform::writeText(UNIT::LIST, line);
  line.clear();
  line.blanks(5).add(" INTEGER CONSTANTS:").addInt(KOUNT.ICONI, 5);
  line.add("; REAL CONSTANTS:").addInt(IFNUM, 5);
  line.add("; CHARACTER CONSTANTS:").addInt(INUM, 5);
  line.add("; SUBPROGRAMS CALLED:").addInt(ISUBKT, 5);
  platform::writeText(UNIT::LIST, line);
}

// The entry of a name, searched on the name alone; 0 when there is none.
int entryOf(std::string_view name) {
  Chars<32> key;
  key.assign(name);
  int iret = searchName(key.view());
  return iret > 0 ? iret : 0;
}

// A message the finished name table shows to be unfounded. rec holds the line, blank-padded to
// 121 characters.
bool dropped(const Chars<RECL::MESS> &rec) {
  if (rec.view(13, 24) == "EQUIVALENCED") {
    // The name runs from column 35 to the character before the last comma in columns 35-66.
    int comma = 0;
    for (int c = 35; c <= 66; ++c)
      if (rec(c) == ',')
        comma = c;
    if (comma == 0)
      return false;
    int pos = entryOf(rec.view(35, comma - 1));
    std::int32_t both = UEQUIV | UDIMEN;
    return pos > 0 && (bitsOf(TABLES.CNAME(pos)) & both) == both;
  }
  if (rec.view(13, 50) == "CALL ARGUMENT VARIABLE IS NOT DEFINED:") {
    int last = 51;
    for (int c = 52; c <= 83; ++c)
      if (rec(c) != BLANK)
        last = c;
    return entryOf(rec.view(52, last)) > 0;
  }
  if (rec.view(13, 34) == "PARAMETER EVALUATION A") {
    int pos = entryOf(rec.view(54, 85));
    return pos > 0 && (bitsOf(TABLES.CNAME(pos)) & UCOMMN) != 0;
  }
  return false;
}

void messageBlock() {
  if (KOUNT.IREC0 <= 0)
    return;
  platform::endfile(UNIT::MESS);
  platform::rewind(UNIT::MESS);
  bool titled = false;          // the block has written its title
  bool openedWithTitle = false; // the opening wrote the title
  if (!LOGIC.LENDS) {
    if (KOUNT.NLINE + 5 >= KOUNT.NLINES) {
      PDATA.CFMTH(HEADING::CARRIAGE) = '1';
      KOUNT.NLINE = 5;
      KOUNT.IPAGE += 1;
    } else {
      PDATA.CFMTH(HEADING::CARRIAGE) = '0';
    }
    PAGEHEAD();
    platform::writeText(UNIT::LIST, MESSAGES_TITLE);
    KOUNT.NLINE += 2;
    titled = true;
    openedWithTitle = true;
  }
  static Chars<RECL::MESS> rec;
  int copied = 0;
  for (int n = 1; n <= KOUNT.IREC0; ++n) {
    if (platform::readText(UNIT::MESS, rec.all()) != 0)
      break;
    if (dropped(rec))
      continue;
    bool pageTitle = false;
    if (!LOGIC.LENDS && KOUNT.NLINE + 3 >= KOUNT.NLINES) {
      PDATA.CFMTH(HEADING::CARRIAGE) = '1';
      KOUNT.NLINE = 4;
      KOUNT.IPAGE += 1;
      PAGEHEAD();
      platform::writeText(UNIT::LIST, MESSAGES_TITLE);
      pageTitle = true;
    }
    if (copied == 0 && !pageTitle) {
      if (!titled)
        platform::writeText(UNIT::LIST, MESSAGES_TITLE);
      titled = true;
      platform::writeText(UNIT::LIST, "  ");
    }
    platform::writeText(UNIT::LIST, rec.view());
    KOUNT.NLINE += 1;
    copied += 1;
  }
  // Nothing left to show: the next record written takes the place of the title.
  if (copied == 0 && openedWithTitle)
    platform::backspace(UNIT::LIST);
  platform::rewind(UNIT::MESS);
}
} // namespace

void closingSections(int IFNUM, int INUM) {
  int INAMEP = 0, ISUBKT = 0;
  subprogramsUsed(INAMEP, ISUBKT);
  statistics(INAMEP, IFNUM, INUM, ISUBKT);
  messageBlock();
}
