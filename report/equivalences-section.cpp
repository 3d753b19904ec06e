// The variables equivalenced into a COMMON block, printed under its member table with the
// relative address at which each is associated, and the checks of the unit's EQUIVALENCE groups.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "report/common-section-internal.hpp"
#include "report/report.hpp"
#include "report/section-line-internal.hpp"

namespace {
using namespace USAGE;
using namespace common_section;

// The variables equivalenced into one block (CEQNAM): name, type field, relative address, and
// the ISN of the EQUIVALENCE statement for the location check.
namespace EQUIVALENCED {
inline constexpr int LENGTH = 48;
inline constexpr Field NAME{1, 32}, CTYLEN{33, 40}, ADDRESS{41, 44}, ISN{45, 48};
inline constexpr Field LAYOUT[] = {NAME, CTYLEN, ADDRESS, ISN};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace EQUIVALENCED

constexpr int EQUIVALENCES = 100; // listed equivalenced variables of one block
constexpr int LONG_GROUP = 20;    // a group of more variables is reported

constexpr std::string_view EQUIVALENCE_TITLE = "EQUIVALENCED VARIABLES WITHIN THIS COMMON BLOCK";
constexpr int EQUIVALENCE_TITLE_COLUMN = 36;

constexpr std::string_view LONG_GROUP_TEXT = " MORE THAN 20 VARIABLES IN AN EQUIVALENCE GROUP: ";
constexpr std::string_view SINGLE = " EQUIVALENCED GROUP HAS A SINGLE VARIABLE";
constexpr std::string_view MORE_SUBSCRIPTS =
    " EQUIVALENCE VARIABLE HAS MORE SUBSCRIPTS THAN ITS DIMENSION: ";
constexpr std::string_view LOCATION = " LOCATION OF EQUIVALENCED VARIABLE ";
constexpr std::string_view GREATER = " IS GREATER THAN DEFINED COMMON LENGTH ";
constexpr std::string_view VARIABLE = " VARIABLE ";
constexpr std::string_view MULTIPLE = " IS EQUIVALENCED TO MULTIPLE COMMON BLOCKS";

CharTable<EQUIVALENCES, EQUIVALENCED::LENGTH> equivalenced;
int equivalencedCount = 0;

// The name-table entries that one block's equivalences have reached (marked UMARK when the
// block is done) and those that have drawn the multiple-block message for it.
Ints<CAP::NAMES, bool> reached, reported;

qaldo::ResetHook hook{[] {
  equivalencedCount = 0;
  reached.fill(false);
  reported.fill(false);
}};

std::int32_t bitsOf(const Slice &e) { return getI32(e, NAMREC::JBITS); }

int searchNameTable(std::string_view name32) {
  return searchByName(ref(TABLES.CNAME), KOUNT.INAME, name32);
}

int searchMembers(std::string_view name32) {
  int m = 0;
  TABSRH(ref(members.table), members.count, MEMBER::LENGTH, 1, 32, name32, 1, 32, m, MEMBERS);
  return m;
}

// An EQUIVALENCE record of "EQUI.XXX".
struct EquRecord {
  char r[EQUREC::LENGTH];
  std::string_view name() const { return {r, 32}; }
  int isn() const {
    std::int32_t w = getI32(r, EQUREC::ISN.first);
    return unbiased(w < 0 ? -w : w);
  }
  std::int32_t word(Field f) const { return getI32(r, f.first); }
  std::int32_t subscript(int k) const { return getI32(r, EQUREC::EQSUBS.first + 4 * (k - 1)); }
};
bool readEquivalence(int n, EquRecord &e) { return platform::readDirect(UNIT::EQUI, n, e.r) == 0; }

// A message line that begins with the ISN in six columns.
void isnLine(int isn, std::string_view text) {
  LineBuf line(" ISN:");
  line.addInt(isn, 6).add(text);
  plainMessage(line);
}

// Groups of more than 20 variables and groups of one, when the unit has two groups or more.
void checkGroups() {
  if (groups.count < 2)
    return;
  EquRecord e;
  for (int g = 1; g <= groups.count; ++g) {
    if (!readEquivalence(groups.first(g), e))
      continue;
    if (groups.records(g) > LONG_GROUP) {
      LineBuf text(LONG_GROUP_TEXT);
      text.add(e.name());
      isnLine(e.isn(), text.view());
    } else if (groups.records(g) == 1) {
      isnLine(e.isn(), SINGLE);
    }
  }
}

// Word k (from 1) of a run of 4-byte words that begins at field f.
Field wordOf(Field f, int k) { return Field{f.first + 4 * (k - 1), f.first + 4 * k - 1}; }

// The relative address, in the block, of the element and substring an EQUIVALENCE record names
// of member m: the Fortran subscript value less 1 over the subscripts the dimensions cover (a
// missing one adds nothing), times the element length, plus the substring start less 1.
std::int64_t associationAddress(const Slice &m, const Slice &entry, const EquRecord &e) {
  std::int64_t address = getI32(m, MEMBER::ADDRESS);
  std::int64_t length = lengthValue(entry.view(NAMREC::CTYLEN));
  std::int32_t substring = e.word(EQUREC::EQCHR1);
  std::int32_t nsub = e.word(EQUREC::EQNSUB);
  bool dimensioned = (bitsOf(entry) & UDIMEN) != 0;
  if (dimensioned && nsub > 0) {
    int d = searchDimensions(entry.view(NAMREC::NAME));
    if (d > 0) {
      Slice dim = TABLES.CDIM(d);
      std::int32_t ndim = getI32(dim, DIMREC::NDIM);
      if (nsub > ndim) {
        LineBuf text(MORE_SUBSCRIPTS);
        int len = std::max(nameLength(entry), 1);
        text.blanks(32 - len).add(entry.view(1, len));
        isnLine(e.isn(), text.view());
      }
      std::int64_t offset = 0, stride = 1;
      int n = std::min({nsub, ndim, EQUREC::MAX_SUBSCRIPTS});
      for (int k = 1; k <= n; ++k) {
        std::int64_t lower = getI32(dim, wordOf(DIMREC::LOWER, k));
        std::int64_t extent = getI32(dim, wordOf(DIMREC::EXTENTS, k));
        offset = clamp32(offset + clamp32((e.subscript(k) - lower) * stride));
        stride = clamp32(stride * extent);
      }
      address = clamp32(address + clamp32(offset * length));
    }
    if (substring != 0)
      address = clamp32(address + substring - 1);
  } else if (!dimensioned && substring != 0) {
    address = clamp32(address + substring - 1);
  }
  return address;
}

// The variable of name-table entry pos, associated at `address`; one an earlier block's call
// marked draws the multiple-block message, once per block.
void addEquivalenced(int pos, std::int64_t address, int isn, int &longest) {
  Slice v = TABLES.CNAME(pos);
  longest = std::max(longest, nameLength(v));
  if ((bitsOf(v) & UMARK) && !reported(pos)) {
    reported(pos) = true;
    LineBuf text(VARIABLE);
    text.add(v.view(1, std::max(nameLength(v), 1))).add(MULTIPLE);
    isnLine(isn, text.view());
  }
  reached(pos) = true;
  if (equivalencedCount == EQUIVALENCES)
    return;
  equivalencedCount += 1;
  Slice q = equivalenced(equivalencedCount);
  q.blank();
  q.sub(EQUIVALENCED::NAME).assign(v.view(NAMREC::NAME));
  q.sub(EQUIVALENCED::CTYLEN).assign(v.view(NAMREC::CTYLEN));
  putI32(q, EQUIVALENCED::ADDRESS, clamp32(address));
  putI32(q, EQUIVALENCED::ISN, isn);
}

// The variables of every group that are associated with the block's members.
void associate(int &longest) {
  EquRecord e, other;
  for (int g = 1; g <= groups.count; ++g) {
    int first = groups.first(g), last = first + groups.records(g) - 1;
    for (int r = first; r <= last; ++r) {
      if (!readEquivalence(r, e))
        break;
      int m = searchMembers(e.name());
      if (m <= 0)
        continue;
      int pos = searchNameTable(e.name());
      if (pos <= 0)
        continue;
      Slice entry = TABLES.CNAME(pos);
      longest = std::max(longest, nameLength(entry));
      std::int64_t address = associationAddress(members.table(m), entry, e);
      for (int s = first; s <= last; ++s) {
        if (!readEquivalence(s, other))
          break;
        if (searchMembers(other.name()) > 0)
          continue;
        int v = searchNameTable(other.name());
        if (v > 0)
          addEquivalenced(v, address, other.isn(), longest);
      }
    }
  }
  for (int pos = 1; pos <= KOUNT.INAME; ++pos)
    if (reached(pos)) {
      Slice v = TABLES.CNAME(pos);
      putI32(v, NAMREC::JBITS, bitsOf(v) | UMARK);
    }
}

// The two-line message of every variable associated past the end of the block.
void checkLocations(std::int64_t blockSize) {
  for (int k = 1; k <= equivalencedCount; ++k) {
    Slice q = equivalenced(k);
    std::int32_t address = getI32(q, EQUIVALENCED::ADDRESS);
    if (address <= blockSize)
      continue;
    Chars<32> name;
    name.assign(q.view(EQUIVALENCED::NAME));
    int len = std::max(static_cast<int>(name.view().find_last_not_of(BLANK) + 1), 1);
    LineBuf text(LOCATION);
    text.add(name.view(1, len)).add(" AT ").addInt(address, 8);
    isnLine(getI32(q, EQUIVALENCED::ISN), text.view());
    LineBuf second;
    second.blanks(11).add(GREATER).addInt(clamp32(blockSize), 8);
    plainMessage(second);
  }
}

void equivalencePage() {
  PDATA.CFMTH(HEADING::CARRIAGE) = '1';
  KOUNT.IPAGE += 1;
  PAGEHEAD();
  KOUNT.NLINE = 4;
}

void printEquivalenced(int longest) {
  NUPAGE(4);
  if (PDATA.CFMTH(HEADING::CARRIAGE) == '1')
    PAGEHEAD();
  report::SectionLine title;
  title.set(1, '0');
  title.put(EQUIVALENCE_TITLE_COLUMN, EQUIVALENCE_TITLE);
  title.write();
  KOUNT.NLINE += 2;
  const Layout &l = layoutFor(longest);
  auto full = [] { return KOUNT.NLINE >= KOUNT.NLINES || KOUNT.NLINE + 4 > KOUNT.NLINES; };
  auto entryLine = [&](int from) {
    report::SectionLine line;
    line.set(1, ' ');
    for (int k = from; k < from + l.perLine && k <= equivalencedCount; ++k) {
      Slice q = equivalenced(k);
      putEntry(line, l, k - from, q.view(EQUIVALENCED::NAME), q.view(EQUIVALENCED::CTYLEN),
               getI32(q, EQUIVALENCED::ADDRESS));
    }
    line.write();
  };
  if (equivalencedCount <= l.perLine) {
    KOUNT.NLINE += 5;
    if (full())
      equivalencePage();
    writeTitle(l);
    entryLine(1);
    return;
  }
  writeTitle(l);
  for (int from = 1; from <= equivalencedCount; from += l.perLine) {
    KOUNT.NLINE += 1;
    if (full()) {
      equivalencePage();
      writeTitle(l);
    }
    entryLine(from);
  }
}
} // namespace

namespace common_section {

void PEQUIV(std::int64_t blockSize, bool firstCall) {
  if (firstCall)
    checkGroups();
  equivalencedCount = 0;
  reached.fill(false);
  reported.fill(false);
  int longest = 0;
  associate(longest);
  checkLocations(blockSize);
  if (equivalencedCount == 0)
    return;
  sortByName(ref(equivalenced), equivalencedCount, EQUIVALENCED::LENGTH);
  printEquivalenced(longest);
}

} // namespace common_section
