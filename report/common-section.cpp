// The COMMON information section of a unit's report: per block its size and its members with
// their relative addresses, the checks of the unit's COMMON declarations against the name table
// and, with the global check on, one COMMON length record per block; the variables equivalenced
// into each block follow it (report/equivalences-section.cpp).
#include <algorithm>
#include <cstdint>
#include <cstring>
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

namespace common_section {

Members members;
Groups groups;

namespace {
qaldo::ResetHook hook{[] {
  members.count = 0;
  groups = Groups{};
}};

constexpr Layout LAYOUTS[] = {
    {10, 4, "VAR. NAME  TYPE   REL. ADDR. "},
    {20, 3, "VAR. NAME            TYPE   REL. ADDR. "},
    {32, 2, "VAR. NAME                        TYPE  REL. ADDR.   "},
};
} // namespace

const Layout &layoutFor(int longest) {
  return longest <= 10 ? LAYOUTS[0] : longest <= 20 ? LAYOUTS[1] : LAYOUTS[2];
}

void writeTitle(const Layout &l) {
  report::SectionLine line;
  line.set(1, '0');
  for (int k = 0; k < l.perLine; ++k)
    line.put(2 + k * static_cast<int>(l.title.size()), l.title);
  line.write();
}

void putNumber(report::SectionLine &line, int col, std::int64_t v, int width) {
  char field[8];
  formatInt(v, Slice(field, width));
  line.put(col, std::string_view(field, static_cast<std::size_t>(width)));
}

void putEntry(report::SectionLine &line, const Layout &l, int k, std::string_view name32,
              std::string_view type8, std::int32_t address) {
  int col = 2 + k * (l.width + 19);
  line.put(col, name32.substr(0, static_cast<std::size_t>(l.width)));
  line.put(col + l.width, " ");
  line.set(col + l.width + 1, type8[0]);
  line.set(col + l.width + 2, '*');
  line.put(col + l.width + 3, type8.substr(1, 6));
  line.put(col + l.width + 9, " ");
  putNumber(line, col + l.width + 10, address, 8);
  line.put(col + l.width + 18, " ");
}

int nameLength(const Slice &e) { return std::clamp(getI32(e, NAMREC::IVCNT), 0, 32); }

int searchDimensions(std::string_view name32) {
  int k = 0;
  TABSRH(ref(TABLES.CDIM), KOUNT.JDIM, DIMREC::LENGTH, 1, 32, name32, 1, 32, k, CAP::DIMS);
  return k;
}

// Two entries are exchanged directly, more are sorted with MSORT.
void sortByName(TableRef t, int count, int length) {
  if (count == 2) {
    if (std::memcmp(t.data, t.data + length, 32) > 0) {
      char tmp[64];
      std::memcpy(tmp, t.data, static_cast<std::size_t>(length));
      std::memcpy(t.data, t.data + length, static_cast<std::size_t>(length));
      std::memcpy(t.data + length, tmp, static_cast<std::size_t>(length));
    }
  } else if (count > 2) {
    clearSortKeys();
    sortKey(1, Field{1, 32}, 'C');
    MSORT(t, count, length, t.rows, 1);
  }
}

} // namespace common_section

namespace {
using namespace USAGE;
using namespace common_section;

// The size word of a length record must hold the size + 128.
constexpr std::int32_t LENGTH_RECORD_SIZE_LIMIT = INT32_MAX - ISNBIAS;
constexpr int BLANK_COMMON_PRINTED = 6; // blank COMMON prints six blanks for its name

constexpr std::string_view SECTION_TITLE = "***  COMMON INFORMATION  ***";
constexpr int SECTION_TITLE_COLUMN = 46;

constexpr std::string_view NOT_DEFINED = " BLOCK COMMON NAME NOT DEFINED: ";
constexpr std::string_view NOT_FOUND = " COMMON VARIABLE NOT FOUND: ";
constexpr std::string_view NOT_COMMON = " NOT A COMMON VARIABLE: ";
constexpr std::string_view IN_TWO_BLOCKS = " VARIABLE IS DEFINED IN MORE THAN ONE COMMON BLOCK: ";

// The characters before the first blank of a field, all of them when it has none.
int beforeBlank(std::string_view s) {
  std::size_t b = s.find(BLANK);
  return static_cast<int>(b == std::string_view::npos ? s.size() : b);
}

std::int32_t bitsOf(const Slice &e) { return getI32(e, NAMREC::JBITS); }

int searchNameTable(std::string_view name32) {
  return searchByName(ref(TABLES.CNAME), KOUNT.INAME, name32);
}

std::string_view commonRecord(int r) {
  return {platform::records(UNIT::COMM) + static_cast<std::ptrdiff_t>(r - 1) * COMREC::LENGTH,
          static_cast<std::size_t>(COMREC::LENGTH)};
}

// A page break inside the section: the heading on a new page, one empty line.
void sectionPage() {
  PDATA.CFMTH(HEADING::CARRIAGE) = '1';
  KOUNT.IPAGE += 1;
  PAGEHEAD();
  platform::writeText(UNIT::LIST, "");
  KOUNT.NLINE = 4;
}

// The groups, from the negative ISN words of "EQUI.XXX".
void findGroups() {
  groups.count = 0;
  int n = std::min(KOUNT.IREC12, platform::recordCount(UNIT::EQUI));
  char rec[EQUREC::LENGTH];
  for (int r = 1; r <= n; ++r) {
    platform::readDirect(UNIT::EQUI, r, rec);
    if (getI32(rec, EQUREC::ISN.first) >= 0)
      continue;
    if (groups.count > 0)
      groups.records(groups.count) = r - groups.first(groups.count);
    // Groups beyond the table are not placed; the last placed one ends before the next.
    if (groups.count == GROUPS)
      return;
    groups.count += 1;
    groups.first(groups.count) = r;
  }
  if (groups.count > 0)
    groups.records(groups.count) = n - groups.first(groups.count) + 1;
}

// The records of the occurrence of COMTBL entry k: after its header up to the record before the
// next entry's header, or up to the last record for the last entry.
void occurrenceRange(int k, int &from, int &to) {
  from = getI32(TABLES.COMTBL(k), BLKREC::HEADER) + 1;
  to = k < KOUNT.ICOMKT ? getI32(TABLES.COMTBL(k + 1), BLKREC::HEADER) - 1 : KOUNT.IREC11;
  to = std::min(to, KOUNT.IREC11);
}

// A member that a later COMMON statement of the unit names again, in any block.
void membersInTwoStatements() {
  for (int j = 1; j < KOUNT.ICOMKT; ++j) {
    int from = 0, to = 0;
    occurrenceRange(j, from, to);
    int later = std::max(getI32(TABLES.COMTBL(j + 1), BLKREC::HEADER), 1);
    for (int r = from; r <= to; ++r) {
      std::string_view a = commonRecord(r);
      for (int s = later; s <= KOUNT.IREC11; ++s) {
        std::string_view b = commonRecord(s);
        std::int32_t len = getI32(b.data(), COMREC::NAMELEN.first);
        if (len < 0 || a.substr(0, 32) != b.substr(0, 32))
          continue;
        LineBuf line(IN_TWO_BLOCKS);
        line.add(b.substr(0, static_cast<std::size_t>(std::min(len, 32))));
        plainMessage(line);
      }
    }
  }
}

// The name-table entry of a member of the first occurrence of a block: for a name that also has a
// typed entry just before its "|" entry, that one when its type field is the member's or the
// member's is blank.
int memberEntry(std::string_view rec, bool first) {
  int pos = searchNameTable(rec.substr(0, 32));
  if (!first || pos <= 1 || TABLES.CNAME(pos)(NAMREC::TYPE_LETTER) != SYMBOL.CBAR)
    return pos;
  Slice before = TABLES.CNAME(pos - 1);
  std::string_view type = rec.substr(COMREC::CTYLEN.first - 1, 8);
  if (before.view(NAMREC::NAME) == rec.substr(0, 32) &&
      (before.view(NAMREC::CTYLEN) == type || type == std::string_view("        ")))
    return pos - 1;
  return pos;
}

// The members of one occurrence of a block: listed with their addresses, checked against the name
// table, and counted in the block's size.
void placeMembers(int k, bool first, std::int64_t &address, int &longest) {
  int from = 0, to = 0;
  occurrenceRange(k, from, to);
  char rec[COMREC::LENGTH];
  for (int r = from; r <= to; ++r) {
    std::memcpy(rec, commonRecord(r).data(), sizeof rec);
    std::string_view name(rec, 32);
    std::int32_t recordLength = std::clamp(getI32(rec, COMREC::NAMELEN.first), 0, 32);
    int pos = memberEntry(std::string_view(rec, sizeof rec), first);
    if (pos <= 0) {
      LineBuf line(NOT_FOUND);
      int len = std::max(recordLength, 1);
      line.blanks(32 - len).add(name.substr(0, static_cast<std::size_t>(len)));
      isnMessage(line);
      continue;
    }
    Slice e = TABLES.CNAME(pos);
    std::int32_t bits = bitsOf(e);
    Slice type(rec + COMREC::CTYLEN.first - 1, 8);
    if (first && type.view() != e.view(NAMREC::CTYLEN) &&
        (bits & (UUNION | USFLD)) != (UUNION | USFLD))
      type.assign(e.view(NAMREC::CTYLEN));
    bool notCommon = false;
    bool listed = (bits & UOWNSRC) != 0 && (bits & UCOMMN) != 0;
    if (first) {
      notCommon = type(1) != SYMBOL.CBAR && e(NAMREC::TYPE_LETTER) != SYMBOL.CBAR &&
                  type(1) != e(NAMREC::TYPE_LETTER) && (bits & UCOMMN) == 0 &&
                  (bits & UOWNSRC) != 0;
    } else if ((bits & UCOMMN) == 0) {
      notCommon = true;
      listed = false;
    }
    if (notCommon) {
      LineBuf line(NOT_COMMON);
      line.add(name.substr(0, static_cast<std::size_t>(recordLength)));
      isnMessage(line);
    }
    if (listed && members.count < MEMBERS) {
      members.count += 1;
      Slice m = members.table(members.count);
      m.blank();
      m.sub(MEMBER::NAME).assign(e.view(NAMREC::NAME));
      putI32(m, MEMBER::ADDRESS, clamp32(address));
      m.sub(MEMBER::CTYLEN).assign(e.view(NAMREC::CTYLEN));
      putI32(m, MEMBER::NAMELEN, nameLength(e));
      longest = std::max(longest, nameLength(e));
    }
    // The member's size: its element length times its element count; no alignment.
    std::int64_t count = 1;
    if (bits & UDIMEN) {
      int d = searchDimensions(e.view(NAMREC::NAME));
      count = d > 0 ? getI32(TABLES.CDIM(d), DIMREC::ELEMENTS) : 0;
    }
    std::int64_t size = clamp32(std::int64_t{lengthValue(e.view(NAMREC::CTYLEN))} * count);
    address = clamp32(address + size);
  }
}

// The COMMON length record of a printed block ("CLEN.XXX", one per block of every unit of the run).
void writeLengthRecord(std::string_view blockName, int printedLength, std::int64_t size) {
  Chars<CGCOMM::LENGTH> r;
  r.blank();
  Slice unit = r.sub(CGCOMM::UNIT);
  Slice block = r.sub(CGCOMM::BLOCK);
  constexpr std::string_view BLOCK_DATA = "BLOCK DATA";
  int unitLength = 0;
  if (PDATA.CPGNME.view(1, 10) == BLOCK_DATA) {
    unit.assign(BLOCK_DATA);
    unitLength = 10;
  } else {
    int n = std::clamp(KOUNT.IPGNME, 0, 32);
    unit.assign(PDATA.CPGNME.view(1, 32).substr(0, static_cast<std::size_t>(n)));
    unitLength = beforeBlank(unit.view());
  }
  block.assign(blockName.substr(0, static_cast<std::size_t>(printedLength)));
  putI32(r, CGCOMM::UNITLEN, biased(unitLength));
  putI32(r, CGCOMM::BLOCKLEN, biased(beforeBlank(block.view())));
  putI32(r, CGCOMM::SIZE, biased(clamp32(std::min<std::int64_t>(size, LENGTH_RECORD_SIZE_LIMIT))));
  // The file is opened by the run's first length record and stays open until the length check;
  // the control-card file, still open on its unit after a list of ten sources, is done with.
  if (platform::unitName(UNIT::CLEN) != FILES.CFCLEN.view()) {
    platform::close(UNIT::CCD, false);
    if (platform::openDirect(UNIT::CLEN, FILES.CFCLEN.view(), RECL::CLEN) != 0)
      return;
  }
  KOUNT.IREC1 += 1;
  platform::writeDirect(UNIT::CLEN, KOUNT.IREC1, r.data());
}

// The table of a block's members, N to a line, with its page breaks. Once the table has broken to
// a new page, the test after a line is whether the page is full.
void memberTable(int longest) {
  const Layout &l = layoutFor(longest);
  int full = members.count / l.perLine;
  bool broke = false;
  auto pageTest = [&] {
    bool pageFull =
        KOUNT.NLINE >= KOUNT.NLINES || (!broke && KOUNT.NLINE + full + 1 > KOUNT.NLINES);
    if (pageFull) {
      sectionPage();
      broke = true;
    }
  };
  pageTest();
  writeTitle(l);
  KOUNT.NLINE += 1;
  int written = 0;
  do {
    report::SectionLine line;
    line.set(1, ' ');
    for (int k = 0; k < l.perLine && written < members.count; ++k) {
      written += 1;
      Slice m = members.table(written);
      putEntry(line, l, k, m.view(MEMBER::NAME), m.view(MEMBER::CTYLEN),
               getI32(m, MEMBER::ADDRESS));
    }
    line.write();
    KOUNT.NLINE += 1;
    pageTest();
  } while (written < members.count);
}

// The block header line: its name in n characters between asterisks and its size.
void blockHeader(Slice b, int printed, std::int64_t size) {
  report::SectionLine line;
  line.put(1, "0 NAME OF COMMON BLOCK  *");
  line.put(26, b.view(1, printed));
  line.put(26 + printed, "*     BLOCK SIZE: ");
  putNumber(line, 44 + printed, size, 8);
  line.put(52 + printed, " BYTES");
  line.write();
}
} // namespace

// The COMMON information section, for a unit whose "COMM.XXX" holds records.
void PCOMM() {
  groups.count = 0;
  if (KOUNT.IREC12 > 0)
    findGroups();
  membersInTwoStatements();
  NUPAGE(5);
  PAGEHEAD();
  report::SectionLine heading;
  heading.set(1, '0');
  heading.put(SECTION_TITLE_COLUMN, SECTION_TITLE);
  heading.write();
  bool firstCall = true;
  for (int i = 1; i <= KOUNT.ICOMKT; ++i) {
    Slice b = TABLES.COMTBL(i);
    std::int32_t length = getI32(b, BLKREC::NAMELEN);
    if (length < 0)
      continue;
    int header = getI32(b, BLKREC::HEADER);
    if (header < 1 || header > KOUNT.IREC11 ||
        commonRecord(header).substr(0, 32) != b.view(BLKREC::NAME)) {
      LineBuf line(NOT_DEFINED);
      line.add(b.view(BLKREC::NAME));
      isnMessage(line);
      continue;
    }
    int printed = b.sub(BLKREC::NAME).isBlank() ? BLANK_COMMON_PRINTED : std::clamp(length, 1, 32);
    putI32(b, BLKREC::NAMELEN, -length);
    members.count = 0;
    std::int64_t address = 0;
    int longest = 0;
    placeMembers(i, true, address, longest);
    for (int j = i + 1; j <= KOUNT.ICOMKT; ++j) {
      Slice later = TABLES.COMTBL(j);
      if (later.view(BLKREC::NAME) != b.view(BLKREC::NAME) || getI32(later, BLKREC::NAMELEN) < 0)
        continue;
      putI32(later, BLKREC::NAMELEN, -getI32(later, BLKREC::NAMELEN));
      placeMembers(j, false, address, longest);
    }
    blockHeader(b, printed, address);
    if (KOUNT.NLINE + 7 >= KOUNT.NLINES)
      sectionPage();
    if (LOGIC.LGLOBL)
      writeLengthRecord(b.view(BLKREC::NAME), printed, address);
    memberTable(longest);
    sortByName(ref(members.table), members.count, MEMBER::LENGTH);
    if (KOUNT.IREC12 > 0) {
      PEQUIV(address, firstCall);
      firstCall = false;
    }
  }
}
