// ARGCHK: every call of the run against the definition of the subprogram it calls (kind,
// argument count, argument types and lengths), subprograms defined but never called, dummy
// arguments named like subprograms; then every global message of the run into the listing.
#include <cstring>
#include <memory>
#include <span>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "crosscheck/crosscheck.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"

namespace {
using namespace USAGE;

constexpr std::string_view TOO_MANY = " MORE THAN 1000 SUBPROGRAMS EXIST";
constexpr std::string_view DUPLICATE = " A DUPLICATE SUBPROGRAM DEFINITION OCCURS, NAMED: ";
constexpr std::string_view HEADING = "0 GLOBAL MESSAGES";

// The subprograms the check expects at most; more are checked all the same, up to the size of
// the definition table, which is the unit's name table reused.
constexpr int EXPECTED_SUBPROGRAMS = 1000;
constexpr int INDEX_SIZE = 8000;

// INDEX(k): the "SUNP.XXX" record of the definition in entry k of the definition table.
Ints<INDEX_SIZE> INDEX;
int definitions = 0; // entries of the definition table

int findDefinition(std::string_view name) {
  return searchByName(ref(TABLES.CNAME), definitions, name);
}
bool readDefinition(int record) {
  return platform::readDirect(UNIT::SUNP, record, CHECK.CDEF.data()) == 0;
}

// The definition table, in name order, one entry per distinct name.
void buildDefinitionTable() {
  if (KOUNT.IREC3 == 1) {
    if (!readDefinition(1))
      return;
    TABLES.CNAME(1).assign(CHECK.CDEF.view(CDEFREC::HEADER));
    INDEX(1) = 1;
    definitions = 1;
    return;
  }
  clearSortKeys();
  sortKey(1, CDEFREC::NAME, 'C');
  DSORT(UNIT::SUNP, CDEFREC::LENGTH, KOUNT.IREC3, 1);
  for (int r = 1; r <= KOUNT.IREC3; ++r) {
    if (!readDefinition(r))
      break;
    if (findDefinition(CHECK.CDEF.view()) > 0) {
      plainMessage(LineBuf(DUPLICATE).add(CHECK.CDEF.view(CDEFREC::NAME)));
      continue;
    }
    int before = definitions, pos = 0;
    TABINS(ref(TABLES.CNAME), definitions, 52, 1, 32, CHECK.CDEF.view(CDEFREC::HEADER), 1, 32, pos,
           CAP::NAMES);
    if (pos <= 0 || definitions == before)
      continue; // the table is full: the definition is left out
    // The records come in name order, so the new entry is the last; should it not be, the
    // index follows the entries that moved.
    for (int k = definitions; k > pos; --k)
      INDEX(k) = INDEX(k - 1);
    INDEX(pos) = r;
  }
}

// The kinds compared: a record's usage word carries the kind of its own statement besides the
// kinds the pre-pass and the intrinsic-function table lent the name. A CALL statement always
// carries USUBR, which comes first; a function reference carries the kinds its name has. A
// definition carries the kind of its header: ENTRY, else SUBROUTINE, else FUNCTION.
std::int32_t callKind(std::int32_t ICBSW) {
  return (ICBSW & USUBR) ? USUBR : ICBSW & (UENTRY | UFUNC);
}
std::int32_t definitionKind(std::int32_t IDBSW) {
  for (std::int32_t k : {UENTRY, USUBR, UFUNC})
    if (IDBSW & k)
      return k;
  return 0;
}

// Call record r into CHECK.CUSE: its header and the entries of the arguments it counts, all
// that the check and its messages read of a call (the entries past the count are left as the
// calls before left them).
bool readCall(int r) {
  char *cuse = CHECK.CUSE.data();
  if (platform::readDirect(UNIT::CALL, r, cuse, CUSEREC::ICARG.first - 1) != 0)
    return false;
  std::int32_t n = getI32(CHECK.CUSE, CUSEREC::ICNARG);
  if (n > ARGREC::MAX_ARGS)
    n = ARGREC::MAX_ARGS;
  return n <= 0 || platform::readDirect(UNIT::CALL, r, cuse, CUSEREC::argument(n).last) == 0;
}

// What the tables say of a called name: its entry in the definition table (0 or less when it
// has none) and whether it is named in an EXTERNAL statement. The calls come in the order of
// calling unit and called name, so the calls of one name follow each other, and the tables do
// not change while the calls are checked: a name is looked up once for the calls in a row that
// share it.
struct NameLookup {
  bool known = false;
  Chars<32> name;
  int definition = 0;
  bool external = false;
};
NameLookup lookup;

const NameLookup &lookUp(std::string_view name) {
  if (!lookup.known || lookup.name.view() != name) {
    lookup.known = true;
    lookup.name.assign(name);
    lookup.definition = definitions > 0 ? findDefinition(name) : 0;
    lookup.external = lookup.definition <= 0 && searchExternal(name) > 0;
  }
  return lookup;
}

// One call record (in CHECK.CUSE) against its definition, entry k of the table.
void checkCall(int k) {
  Slice entry = TABLES.CNAME(k);
  putI32(entry, NAMREC::JBITS, getI32(entry, NAMREC::JBITS) | UMARK);
  if (!readDefinition(INDEX(k)))
    return;
  std::int32_t ICBSW = callKind(getI32(CHECK.CUSE, CUSEREC::ICBSW));
  std::int32_t IDBSW = definitionKind(getI32(CHECK.CDEF, CDEFREC::IDBSW));
  std::int32_t IDNARG = getI32(CHECK.CDEF, CDEFREC::IDNARG);
  std::int32_t ICNARG = getI32(CHECK.CUSE, CUSEREC::ICNARG);
  // The kinds are compared for every call, with arguments or without.
  if (((IDBSW & (UENTRY | USUBR)) && (ICBSW & UFUNC)) ||
      ((ICBSW & (UENTRY | USUBR)) && (IDBSW & UFUNC)))
    GERR5(ICBSW, IDBSW);
  if (IDNARG == 0 && ICNARG == 0)
    return;
  if (IDNARG == 0 || IDNARG != ICNARG) {
    GERR6();
    return;
  }
  int n = IDNARG < ARGREC::MAX_ARGS ? IDNARG : ARGREC::MAX_ARGS;
  for (int i = 1; i <= n; ++i) {
    std::string_view d = CHECK.CDEF.view(CDEFREC::argument(i));
    std::string_view c = CHECK.CUSE.view(CUSEREC::argument(i));
    std::string_view code = fieldOf(c, ARGREC::NAME);
    bool label = code.substr(0, 6) == ARGREC::LABEL &&
                 code.substr(6).find_first_not_of(BLANK) == std::string_view::npos;
    bool number = code.substr(0, 6) == ARGREC::NUMBER &&
                  code.substr(6).find_first_not_of(BLANK) == std::string_view::npos;
    WERK.I = i;
    char dt = fieldOf(d, ARGREC::CTYLEN)[0], ct = fieldOf(c, ARGREC::CTYLEN)[0];
    if (dt != ct && !label && ct != '|')
      GERR3();
    std::string_view dl = fieldOf(d, ARGREC::LENGTH_TEXT), cl = fieldOf(c, ARGREC::LENGTH_TEXT);
    bool cBlank = cl.find_first_not_of(BLANK) == std::string_view::npos;
    if (dl != cl && dl.substr(0, 3) != "(*)" && !number && !label && cl.substr(0, 3) != "(*)" &&
        !cBlank)
      GERR4();
  }
}

// A dummy argument that has the name of a defined subprogram.
void dummiesNamedLikeSubprograms() {
  for (int k = 1; k <= definitions; ++k) {
    if (!readDefinition(INDEX(k)))
      continue;
    std::int32_t n = getI32(CHECK.CDEF, CDEFREC::IDNARG);
    if (n > ARGREC::MAX_ARGS)
      n = ARGREC::MAX_ARGS;
    std::int32_t bits = getI32(CHECK.CDEF, CDEFREC::IDBSW);
    for (int j = 1; j <= n; ++j) {
      if (findDefinition(CHECK.CDEF.view(CDEFREC::argument(j))) <= 0)
        continue;
      LineBuf line(" ISN:");
      line.addInt(unbiased(getI32(CHECK.CDEF, CDEFREC::ISND)), 6);
      line.add((bits & UENTRY)  ? " IN ENTRY STATEMENT "
               : (bits & UFUNC) ? " IN FUNCTION STATEMENT "
                                : " IN SUBROUTINE STATEMENT ");
      std::int32_t length = getI32(CHECK.CDEF, CDEFREC::IDVLEN);
      line.add(CHECK.CDEF.view(1, length >= 0 && length <= 32 ? length : 32));
      line.add(", ARGUMENT").addInt(j, 3).add(" IS A SUBPROGRAM NAME");
      plainMessage(line);
    }
  }
}

// The global messages of the run into the listing.
void copyMessages() {
  if (KOUNT.IREC0 <= 0)
    return;
  platform::endfile(UNIT::MESS);
  platform::rewind(UNIT::MESS);
  platform::writeText(UNIT::LIST, HEADING);
  platform::writeText(UNIT::LIST, "");
  std::string_view rec;
  for (int i = 1; i <= KOUNT.IREC0 && platform::readText(UNIT::MESS, rec) == 0; ++i)
    platform::writeText(UNIT::LIST, rec.substr(0, rec.find_last_not_of(BLANK) + 1));
}
} // namespace

void ARGCHK() {
  if (KOUNT.IREC3 > EXPECTED_SUBPROGRAMS)
    plainMessage(TOO_MANY);
  // INDEX(k) is set when definition k enters the table, before anything reads it: the index
  // needs no clearing (most of its 32 kilobytes are never touched).
  // The name table becomes the definition table. Entries past those the last unit used are
  // blank or were never used, and no search reads past the table's count: only the used
  // entries are blanked (the whole table is 208 kilobytes, most of them never touched).
  int used = KOUNT.INAME < 0 ? 1 : KOUNT.INAME >= CAP::NAMES ? CAP::NAMES : KOUNT.INAME + 1;
  std::memset(TABLES.CNAME.data(), BLANK, static_cast<std::size_t>(used) * 52);
  definitions = 0;
  lookup.known = false;
  if (KOUNT.IREC3 > 0)
    buildDefinitionTable();
  KOUNT.IREC3 = definitions;

  // The calls are taken in the order of the calling unit, the called name and the ISN: in the
  // order the sort gives in memory where it can, else in the order of the sort on disk (the
  // call file is never sorted in place).
  std::span<const std::int32_t> order;
  std::unique_ptr<RecordOrder> onDisk;
  if (KOUNT.IREC10 > 1) {
    clearSortKeys();
    sortKey(1, CUSEREC::CALLER, 'C');
    sortKey(2, CUSEREC::NAME, 'C');
    sortKey(3, CUSEREC::ISNU, 'I');
    order = sortedOrder(UNIT::CALL, KOUNT.IREC10, 3);
    if (order.empty())
      onDisk = std::make_unique<RecordOrder>(UNIT::CALL, CUSEREC::LENGTH, KOUNT.IREC10, 3);
  }
  if (definitions > 0 || KOUNT.IREC10 > 0) {
    for (int r = 1; r <= KOUNT.IREC10; ++r) {
      auto taken = static_cast<std::size_t>(r - 1);
      int record = taken < order.size()             ? order[taken]
                   : onDisk && r <= onDisk->count() ? onDisk->record(r)
                                                    : r;
      if (!readCall(record))
        break;
      const NameLookup &called = lookUp(CHECK.CUSE.view(CUSEREC::NAME));
      if (called.definition > 0)
        checkCall(called.definition);
      else if (!called.external)
        GERR2();
    }
    for (int k = 1; k <= definitions; ++k) {
      Slice e = TABLES.CNAME(k);
      if ((getI32(e, NAMREC::JBITS) & UMARK) == 0)
        GERR1(getI32(e, NAMREC::IVCNT), e.view(NAMREC::NAME));
    }
  }
  if (definitions > 0)
    dummiesNamedLikeSubprograms();
  copyMessages();
}
