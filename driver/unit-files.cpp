// SETUP (the per-unit reset of the shared blocks), WKOPEN and WKCLOS (the per-unit work files),
// and the run's stop when a file cannot be opened.
#include <cstring>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"

namespace {
bool setupCalled = false;
qaldo::ResetHook setupHook{[] { setupCalled = false; }};

struct WorkFile {
  int unit;
  const Chars<8> &name;
  int reclen;
};
// The per-unit work files in unit order.
const WorkFile perUnit[] = {
    {UNIT::FUNT, FILES.CFFUNT, RECL::FUNT}, {UNIT::SNUM, FILES.CFSNUM, RECL::SNUM},
    {UNIT::VNME, FILES.CFVNME, RECL::VNME}, {UNIT::IUNT, FILES.CFIUNT, RECL::IUNT},
    {UNIT::SLIT, FILES.CFSLIT, RECL::SLIT}, {UNIT::COMM, FILES.CFCOMM, RECL::COMM},
    {UNIT::EQUI, FILES.CFEQUI, RECL::EQUI}};

void resetCounters() {
  KOUNT.ICALKT = KOUNT.ICOMKT = KOUNT.ICONF = KOUNT.ICONI = KOUNT.JDIM = KOUNT.ILIT = 0;
  KOUNT.INAME = KOUNT.IOUTNC = KOUNT.IOUTNV = KOUNT.IP = KOUNT.IPAGE = KOUNT.IRECD = 0;
  KOUNT.IREC0 = KOUNT.IREC2 = KOUNT.IREC4 = KOUNT.IREC5 = KOUNT.IREC9 = KOUNT.IREC12 = 0;
  KOUNT.IREC7 = KOUNT.IREC8 = KOUNT.IREC11 = 1; // next-free counters
  KOUNT.ISN = KOUNT.ISTRUC = KOUNT.IUNION = KOUNT.JINCL = KOUNT.JSTRUC = KOUNT.JUNION = 0;
  KOUNT.MNUM = KOUNT.NARGS = KOUNT.NARGM = KOUNT.NLINE = KOUNT.NVARST = 0;
  WERK.KI = 0;
}
} // namespace

// Blanks entries 1 to the count the unit left, and one more (at most the whole table). No
// reader looks beyond a table's count, so the entries after these need no blanking.
namespace {
template <int R, int L> void blankUsed(CharTable<R, L> &table, std::int32_t count) {
  int n = count < 0 ? 1 : count >= R ? R : count + 1;
  std::memset(table.data(), BLANK, static_cast<std::size_t>(n) * L);
}
} // namespace

// SETUP(LB): every per-unit member back to its reset value; on the first call also the run-wide
// EXTERNAL table. The current record is blanked only while the first-record flag is false.
void SETUP(bool LB) {
  blankWork();
  STATE.CSTMT.sub(1, 6536).blank();
  // Entries 1 to CAP::LABELS of the statement-number, constant and ISN-list tables: in each
  // table a run of bytes from its start (a two-row table is held column by column).
  static_assert(CAP::LABELS <= CAP::REALCONSTS && CAP::LABELS <= CAP::ISNLIST &&
                CAP::LABELS <= CAP::INTCONSTS);
  constexpr auto LABELS = static_cast<std::size_t>(CAP::LABELS);
  std::memset(TABLES.ISNUM.data(), 0, 2 * LABELS * sizeof(std::int32_t));
  std::memset(TABLES.JCONFT.data(), 0, LABELS * sizeof(std::int32_t));
  std::memset(PDATA.ISNW.data(), 0, LABELS * sizeof(std::int32_t));
  std::memset(TABLES.FCONFT.data(), BLANK, LABELS * sizeof(double));
  std::memset(TABLES.ICONIT.data(), BLANK, 2 * LABELS * sizeof(std::int32_t));
  blankUsed(TABLES.CDIM, KOUNT.JDIM);
  blankUsed(TABLES.CNAME, KOUNT.INAME);
  TABLES.COUTV.blankAll();
  TABLES.IOUTC.fill(0);
  if (!LB)
    STATE.CREC.blank();
  blankUsed(TABLES.CPARAM, KOUNT.IP);
  for (int i = 1; i <= 27; ++i)
    TABLES.CIMPL(i).assign(i >= 9 && i <= 14 ? "I4" : "R4");
  resetCounters();
  LOGIC.LCALL = LOGIC.LENDS = LOGIC.LINCLM = LOGIC.LNONE = false;
  LOGIC.LSTART = LOGIC.LSTRUC = LOGIC.LTEST = LOGIC.LWR = false;
  for (int d = 1; d <= CAP::DEPTH; ++d) {
    MUS.JMAP(d) = 0;
    TABLES.JSTR(d) = 0;
    TABLES.CSTRNM(d).blank();
  }
  CHECK.CDEF.blank();
  putI32(CHECK.CDEF, NAMREC::JBITS, 0);
  if (!setupCalled) {
    blankUsed(TABLES.CEXTNL, KOUNT.IEXTNL);
    KOUNT.IEXTNL = 0;
    setupCalled = true;
  }
}

// WKOPEN: the seven per-unit work files, direct access, created or reused.
void WKOPEN() {
  for (const WorkFile &w : perUnit)
    openedOrStop(platform::openDirect(w.unit, w.name.view(), w.reclen), w.name.view());
}

// WKCLOS: "MESS.LST" and the per-unit work files, each deleted when it exists or is open.
void WKCLOS() {
  auto drop = [](int unit, std::string_view name) {
    if (platform::isOpen(unit))
      platform::close(unit, true);
    else if (platform::exists(name))
      platform::removeFile(name);
  };
  drop(UNIT::MESS, FILES.CFMESS.view());
  for (const WorkFile &w : perUnit)
    drop(w.unit, w.name.view());
}

void newMessageFile() {
  openedOrStop(platform::openText(UNIT::MESS, FILES.CFMESS.view(), platform::Status::New),
               FILES.CFMESS.view());
}

void openedOrStop(int status, std::string_view name) {
  if (status == 0)
    return;
  LineBuf line(" FILE CAN NOT BE OPENED: ");
  line.add(name).trimRight();
  platform::console(line);
  platform::stop("QALDO CAN NOT OPEN A FILE");
}

void sourceNotFound(std::string_view name) {
  LineBuf line(" FILE NOT FOUND: ");
  platform::console(line.add(name));
  platform::stop("UNIT 5 INPUT FILE NOT FOUND");
}
