// LIST, the end-of-unit report: completes the unit's name table, occurrence file and definition
// record, orders each table and work file for its section, prints the sections and the closing
// part, and leaves the state ready for the next unit.
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"

namespace {
using namespace USAGE;

constexpr std::string_view UNDEFINED_TYPE = " UNDEFINED TYPE FOR VARIABLE: ";
// The entries of the unit tables as MSORT takes them: a unit number of IOUTC, the name of a unit
// variable of COUTV.
constexpr Field UNIT_NUMBER{1, 4};
constexpr Field UNIT_NAME{1, decltype(TABLES.COUTV)::LEN};

using CDEFREC::IDNARG;
using CDEFREC::IDVLEN;

std::int32_t bitsOf(const Slice &rec) { return getI32(rec, NAMREC::JBITS); }

// The implicit type of a name's initial letter; null when the initial is neither a letter nor "_".
const char *implicitType(char initial) {
  int k = 0;
  if (isUpper(initial))
    k = initial - 'A' + 1;
  else if (initial == '_')
    k = 27;
  else
    return nullptr;
  return TABLES.CIMPL(k).data();
}

// Dimensioned names and functions without a length get the implicit type of their name.
void typeDimensionedAndFunctions() {
  for (int pos = 1; pos <= KOUNT.INAME; ++pos) {
    Slice e = TABLES.CNAME(pos);
    if (!e.sub(NAMREC::LENGTH_TEXT).isBlank() || (bitsOf(e) & (UDIMEN | UFUNC)) == 0)
      continue;
    STATE.CWORK.blank();
    STATE.CWORK.sub(NAMREC::NAME).assign(e.view(NAMREC::NAME));
    SETTL(STATE.CWORK.all());
    e.sub(NAMREC::CTYLEN).assign(STATE.CWORK.view(NAMREC::CTYLEN));
  }
}

// The entry of the occurrence record's name when it is searched by name alone. When the unit has
// several entries of the name, the one with the record's own type field is taken, else one with
// its type letter, else any.
int entryForRecord(const Slice &r) {
  int pos = searchName(r.view());
  if (pos <= 0)
    return pos;
  int first = pos, last = pos;
  while (first > 1 && TABLES.CNAME(first - 1).view(NAMREC::NAME) == r.view(NAMREC::NAME))
    --first;
  while (last < KOUNT.INAME && TABLES.CNAME(last + 1).view(NAMREC::NAME) == r.view(NAMREC::NAME))
    ++last;
  if (first == last)
    return pos;
  for (int p = first; p <= last; ++p)
    if (TABLES.CNAME(p).view(NAMREC::CTYLEN) == r.view(NAMREC::CTYLEN))
      return p;
  for (int p = first; p <= last; ++p)
    if (TABLES.CNAME(p)(NAMREC::TYPE_LETTER) == r(NAMREC::TYPE_LETTER))
      return p;
  return pos;
}

// The entries found for the occurrence records of one alignment. entryForRecord reads only the
// record's name (1-32) and type field (37-44), and the name table does not change while the
// records are aligned: records that agree in both find the same entry. A slot filled in an
// earlier alignment is told by its pass number.
class FoundEntries {
public:
  void newPass() {
    if (++pass_ == 0) { // after four thousand million units: forget every slot
      for (Slot &s : slots_)
        s.pass = 0;
      pass_ = 1;
    }
  }
  int entryFor(char *rec) {
    Slot &s = slots_[slotOf(rec)];
    if (s.pass == pass_ && std::memcmp(s.key, rec, 32) == 0 &&
        std::memcmp(s.key + 32, rec + 36, 8) == 0)
      return s.pos;
    s.pass = pass_;
    std::memcpy(s.key, rec, 32);
    std::memcpy(s.key + 32, rec + 36, 8);
    s.pos = entryForRecord(Slice(rec, NAMREC::LENGTH));
    return s.pos;
  }

private:
  static constexpr unsigned SLOTS = 512;
  struct Slot {
    char key[40]; // name and type field
    int pos;
    unsigned pass;
  };
  static std::uint64_t word(const char *p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  static unsigned slotOf(const char *rec) {
    std::uint64_t h = word(rec);
    for (int at : {8, 16, 24, 36})
      h = (h ^ (h >> 29)) * 0x9E3779B97F4A7C15u ^ word(rec + at);
    h = (h ^ (h >> 32)) * 0x9E3779B97F4A7C15u;
    return static_cast<unsigned>(h >> 40) % SLOTS;
  }
  Slot slots_[SLOTS] = {};
  unsigned pass_ = 0;
};
FoundEntries foundEntries;

// An occurrence record in place, its type field and usage word read and written as bytes: the
// alignment runs over every record of the unit.
class Occurrence {
public:
  explicit Occurrence(char *rec) : p_(rec) {}
  char *data() const { return p_; }
  std::string_view type() const { return {p_ + TYPE_AT, TYPE_LENGTH}; }
  char letter() const { return p_[TYPE_AT]; }
  bool untyped() const { return type() == std::string_view("        ", TYPE_LENGTH); }
  // The type field of a name-table entry.
  void takeType(const Slice &e) { std::memcpy(p_ + TYPE_AT, e.data() + TYPE_AT, TYPE_LENGTH); }
  std::int32_t bits() const { return getI32(p_, NAMREC::JBITS.first); }
  void setBits(std::int32_t b) { putI32(p_, NAMREC::JBITS.first, b); }

private:
  static constexpr std::size_t TYPE_AT = NAMREC::CTYLEN.first - 1;
  static constexpr std::size_t TYPE_LENGTH = NAMREC::CTYLEN.len();
  char *p_;
};

// An occurrence record takes the type field and usage word of its name's entry, so that the
// sort brings all occurrences of one entry together.
void alignRecord(Occurrence r) {
  std::int32_t bits = r.bits();
  int pos = 0;
  bool byName = (bits & USFLD) == 0;
  if (byName)
    pos = foundEntries.entryFor(r.data());
  else
    pos = searchExact(std::string_view(r.data(), NAMREC::LENGTH));
  bool searchedAgain = pos <= 0 || r.untyped();
  if (searchedAgain && !byName) // else r is as it was: the search by name gave pos already
    pos = foundEntries.entryFor(r.data());
  if (pos <= 0)
    return;
  const Slice e = TABLES.CNAME(pos);
  if (!searchedAgain || e(NAMREC::TYPE_LETTER) != '|')
    r.takeType(e);
  const std::int32_t entryBits = getI32(e.data(), NAMREC::JBITS.first);
  if (bits & USTRUC) {
    if (r.type() != e.view(NAMREC::CTYLEN) && (entryBits & (UUNION | USFLD)) != 0)
      r.takeType(e);
  } else if (!(r.letter() == '|' && e(NAMREC::TYPE_LETTER) == '|' && bits == entryBits)) {
    if (r.letter() == '|' || r.letter() == BLANK)
      r.takeType(e);
    if (bits != entryBits)
      r.setBits(entryBits);
  }
}

// Aligns every occurrence record: in place when the file is in memory, else each record read
// into the work record and written back when it changed. Either way the work record ends as the
// last record, aligned.
void alignOccurrences() {
  Chars<52> &r = STATE.CWORK;
  foundEntries.newPass();
  if (platform::inMemory(UNIT::VNME)) {
    int n = KOUNT.IREC7 < platform::recordCount(UNIT::VNME) ? KOUNT.IREC7
                                                            : platform::recordCount(UNIT::VNME);
    QALDO_CHECK(platform::recordLength(UNIT::VNME) == NAMREC::LENGTH);
    char *base = platform::records(UNIT::VNME);
    for (int k = 1; k <= n; ++k)
      alignRecord(Occurrence(base + static_cast<std::size_t>(k - 1) * NAMREC::LENGTH));
    if (n >= 1)
      std::memcpy(r.data(), base + static_cast<std::size_t>(n - 1) * NAMREC::LENGTH,
                  NAMREC::LENGTH);
    return;
  }
  for (int k = 1; k <= KOUNT.IREC7; ++k) {
    if (platform::readDirect(UNIT::VNME, k, r.data()) != 0)
      continue;
    Chars<52> before = r;
    alignRecord(Occurrence(r.data()));
    if (r.view() != before.view())
      platform::writeDirect(UNIT::VNME, k, r.data());
  }
}

// The definition record of a SUBROUTINE or FUNCTION unit, completed from the name table.
void completeDefinition() {
  if (!LOGIC.LGLOBL || !LOGIC.LTEST ||
      PDATA.CFMTH.view(HEADING::UNIT_NAME).substr(0, 10) == "BLOCK DATA")
    return;
  Chars<1496> &d = CHECK.CDEF;
  int nargs = KOUNT.NARGM < ARGREC::MAX_ARGS ? KOUNT.NARGM : ARGREC::MAX_ARGS;
  for (int k = 1; k <= nargs; ++k) {
    Slice a = d.sub(CDEFREC::argument(k));
    int pos = searchName(a.view(ARGREC::NAME));
    if (pos > 0 && TABLES.CNAME(pos)(NAMREC::TYPE_LETTER) == '|') {
      // A name of no data type: its typed entry, when there is one, stands just before it.
      if (pos > 1 && TABLES.CNAME(pos - 1).view(NAMREC::NAME) == a.view(ARGREC::NAME))
        pos -= 1;
      Slice e = TABLES.CNAME(pos);
      a.sub(ARGREC::CTYLEN).assign(e.view(NAMREC::CTYLEN));
      a.sub(ARGREC::JBITS).assign(e.view(NAMREC::JBITS));
      a.sub(ARGREC::IVCNT).assign(e.view(NAMREC::IVCNT));
    } else if (pos > 0) {
      Slice e = TABLES.CNAME(pos);
      if (e.view(NAMREC::LENGTH_TEXT).substr(0, 3) == "(*)") {
        a.sub(ARGREC::CTYLEN).assign(e.view(NAMREC::CTYLEN));
      } else {
        a.sub(ARGREC::LENGTH_TEXT).assign(e.view(NAMREC::LENGTH_TEXT));
        if (e(NAMREC::TYPE_LETTER) != BLANK)
          a(ARGREC::TYPE_LETTER) = e(NAMREC::TYPE_LETTER);
      }
    } else if (const char *t = implicitType(a(1))) {
      a.sub(ARGREC::CTYLEN).assign(std::string_view(t, 8));
    }
  }
  putI32(d, IDNARG, KOUNT.NARGM > 0 ? KOUNT.NARGM : 0);
  putI32(d, IDVLEN, d.sub(CDEFREC::NAME).lastNonBlank());
  if (d(1) != BLANK)
    writeDefinition(d);
}

// Record variables take the size of their record-table entry; functions still untyped
// take the implicit type of their name.
void sizeRecordsAndTypeFunctions() {
  for (int pos = 1; pos <= KOUNT.INAME; ++pos) {
    Slice e = TABLES.CNAME(pos);
    std::int32_t bits = bitsOf(e);
    if ((bits & URECRD) && e.sub(NAMREC::LENGTH_TEXT).isBlank()) {
      int r = 0;
      TABSRH(ref(TABLES.CRECTB), KOUNT.IRECD, 68, 33, 64, e.view(), 1, 32, r, CAP::STRUCTS);
      if (r > 0 && TABLES.CRECTB(r).view(RVARREC::SIZE) != "    ") {
        std::int32_t size = getI32(TABLES.CRECTB(r), RVARREC::SIZE);
        ITOC(size, e, 38, 44);
      }
    }
    if ((bits & UFUNC) && !(bits & (UENTRY | USUBR)) && e(NAMREC::TYPE_LETTER) == BLANK) {
      const char *t = implicitType(e(1));
      if (t)
        e.sub(NAMREC::CTYLEN).assign(std::string_view(t, 8));
      if (!t || std::string_view(t, 8) == "        ") {
        LineBuf line(" ISN:");
        line.addInt(unbiased(getI32(e, NAMREC::IWORK)), 6)
            .add(UNDEFINED_TYPE)
            .add(e.view(NAMREC::NAME));
        plainMessage(line);
      }
    }
  }
}

// Exchanges the first n bytes of records 1 and 2 of a work file.
void exchangeTwo(int unit, int n) {
  char *base = platform::records(unit);
  if (!base || platform::recordCount(unit) < 2)
    return;
  char *second = base + platform::recordLength(unit);
  char held[LONGEST_RECORD];
  std::memcpy(held, base, static_cast<std::size_t>(n));
  std::memcpy(base, second, static_cast<std::size_t>(n));
  std::memcpy(second, held, static_cast<std::size_t>(n));
}
// Compares a field of records 1 and 2 of a work file; 0 when the file has fewer records.
int compareTwo(int unit, Field f, bool asInteger) {
  char a[LONGEST_RECORD], b[LONGEST_RECORD];
  if (platform::readDirect(unit, 1, a) != 0 || platform::readDirect(unit, 2, b) != 0)
    return 0;
  if (asInteger) {
    std::int32_t x = getI32(a, f.first), y = getI32(b, f.first);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return compareFields(std::string_view(a + f.first - 1, static_cast<std::size_t>(f.len())),
                       std::string_view(b + f.first - 1, static_cast<std::size_t>(f.len())));
}

template <int R, int L> void exchangeTwoRows(CharTable<R, L> &t) {
  constexpr auto n = static_cast<std::size_t>(L);
  char held[n];
  std::memcpy(held, t(1).data(), n);
  std::memcpy(t(1).data(), t(2).data(), n);
  std::memcpy(t(2).data(), held, n);
}

void orderOccurrences() {
  int n = KOUNT.IREC7;
  if (n == 2) {
    if (KOUNT.INAME >= 2 && compareTwo(UNIT::VNME, NAMREC::NAME, false) > 0)
      exchangeTwo(UNIT::VNME, NAMREC::LENGTH);
  } else if (n > 2) {
    clearSortKeys();
    sortKey(1, NAMREC::NAME, 'C');
    sortKey(2, NAMREC::CTYLEN, 'C');
    sortKey(3, NAMREC::IWORK, 'I');
    DSORT(UNIT::VNME, NAMREC::LENGTH, n, 3);
  }
}

void orderLabels() {
  int m = KOUNT.MNUM;
  if (m > 2) {
    MISORT(TABLES.ISNUM.data(), m, 2, CAP::LABELS);
  } else if (m == 2) {
    Ints2<2, CAP::LABELS> &t = TABLES.ISNUM;
    if (t(1, 1) > t(1, 2) || (t(1, 1) == t(1, 2) && t(2, 1) > t(2, 2))) {
      std::swap(t(1, 1), t(1, 2));
      std::swap(t(2, 1), t(2, 2));
    }
  }
  int n = KOUNT.IREC4;
  if (n == 2) {
    if (compareTwo(UNIT::SNUM, SNUMREC::IIB, true) > 0)
      exchangeTwo(UNIT::SNUM, SNUMREC::LENGTH);
  } else if (n > 2) {
    clearSortKeys();
    sortKey(1, SNUMREC::IIB, 'I');
    sortKey(2, SNUMREC::IISN, 'I');
    DSORT(UNIT::SNUM, SNUMREC::LENGTH, n, 2);
  }
}

void orderNumericUnits() {
  int m = KOUNT.IOUTNC;
  if (m == 2) {
    if (TABLES.IOUTC(1) > TABLES.IOUTC(2))
      std::swap(TABLES.IOUTC(1), TABLES.IOUTC(2));
  } else if (m > 2) {
    static_assert(std::endian::native == std::endian::little, "integer keys read little-endian");
    clearSortKeys();
    sortKey(1, UNIT_NUMBER, 'I');
    MSORT(TableRef{reinterpret_cast<char *>(TABLES.IOUTC.data()), 4, CAP::UNITS}, m, 4, CAP::UNITS,
          1);
  }
  int n = KOUNT.IREC8;
  if (n == 2) {
    if (compareTwo(UNIT::IUNT, IUNTREC::UNIT, true) > 0)
      exchangeTwo(UNIT::IUNT, IUNTREC::USED);
  } else if (n > 2 && m > 1) {
    // The records of a single unit are already in ISN order.
    clearSortKeys();
    sortKey(1, IUNTREC::UNIT, 'I');
    sortKey(2, IUNTREC::ISN, 'I');
    DSORT(UNIT::IUNT, IUNTREC::USED, n, 2);
  }
}

void orderVariableUnits() {
  int m = KOUNT.IOUTNV;
  if (m == 2) {
    if (compareFields(TABLES.COUTV.view(1), TABLES.COUTV.view(2)) > 0)
      exchangeTwoRows(TABLES.COUTV);
  } else if (m > 2) {
    clearSortKeys();
    sortKey(1, UNIT_NAME, 'C');
    MSORT(ref(TABLES.COUTV), m, 32, CAP::UNITS, 1);
  }
  int n = KOUNT.IREC2;
  if (n == 2) {
    if (compareTwo(UNIT::FUNT, FUNTREC::NAME, false) > 0)
      exchangeTwo(UNIT::FUNT, FUNTREC::LENGTH);
  } else if (n > 2) {
    clearSortKeys();
    sortKey(1, FUNTREC::NAME, 'C');
    sortKey(2, FUNTREC::ISN, 'I');
    DSORT(UNIT::FUNT, FUNTREC::LENGTH, n, 2);
  }
}

void orderIntegerConstants() {
  if (KOUNT.ICONI > CAP::INTCONSTS)
    KOUNT.ICONI = CAP::INTCONSTS;
  int m = KOUNT.ICONI;
  Ints2<2, CAP::INTCONSTS> &t = TABLES.ICONIT;
  if (m == 2) {
    if (t(1, 1) > t(1, 2)) {
      std::swap(t(1, 1), t(1, 2));
      std::swap(t(2, 1), t(2, 2));
    }
  } else if (m > 2) {
    MISORT(t.data(), m, 2, CAP::INTCONSTS);
  }
}

void orderRealConstants() {
  int m = KOUNT.ICONF < CAP::REALCONSTS ? KOUNT.ICONF : CAP::REALCONSTS;
  if (m == 2) {
    if (TABLES.FCONFT(1) > TABLES.FCONFT(2)) {
      std::swap(TABLES.FCONFT(1), TABLES.FCONFT(2));
      std::swap(TABLES.JCONFT(1), TABLES.JCONFT(2));
    }
  } else if (m > 2) {
    MFSORT(TABLES.FCONFT.data(), TABLES.JCONFT.data(), m, CAP::REALCONSTS);
  }
}

// Literals by length, text and ISN; the fourth word of a record stays where it is.
void orderLiterals() {
  int n = KOUNT.ILIT;
  if (n < 2)
    return;
  clearSortKeys();
  sortKey(1, SLITREC::ILOC1, 'I');
  sortKey(2, SLITREC::CLIT, 'C');
  sortKey(3, SLITREC::ILOC2, 'I');
  DSORT(UNIT::SLIT, SLITREC::ILOC2.last, n, 3);
}
} // namespace

void LIST() {
  typeDimensionedAndFunctions();
  PDATA.CFMTH.sub(HEADING::UNIT_NAME).assign(PDATA.CPGNME.view());
  // The next-free counters become record counts (an empty file and a file of one record both
  // give 1 for the occurrence and unit files).
  if (KOUNT.IREC7 > 1)
    KOUNT.IREC7 -= 1;
  if (KOUNT.IREC8 > 1)
    KOUNT.IREC8 -= 1;
  if (KOUNT.IREC11 > 0)
    KOUNT.IREC11 -= 1;
  if (KOUNT.IREC7 > 1)
    alignOccurrences();
  completeDefinition();
  sizeRecordsAndTypeFunctions();

  // The sections, each after its ordering and only when it has data.
  int IFNUM = 0, INUM = 0;
  if (KOUNT.INAME > 0) {
    orderOccurrences();
    PRINTV();
  }
  if (KOUNT.IREC4 > 0 || KOUNT.MNUM > 0) {
    orderLabels();
    PRINTS();
  }
  if (KOUNT.IOUTNC > 0) {
    orderNumericUnits();
    PRINTI();
  }
  if (KOUNT.IOUTNV > 0 && KOUNT.IREC2 > 0) {
    orderVariableUnits();
    PRTVIO();
  }
  if (KOUNT.ICONI > 0) {
    orderIntegerConstants();
    PRINTC();
  }
  if (KOUNT.ICONF > 0) {
    orderRealConstants();
    PRINTF(IFNUM);
  }
  if (KOUNT.ILIT > 0) {
    orderLiterals();
    PRINTL(INUM);
  }
  if (KOUNT.IREC11 > 0)
    PCOMM();
  closingSections(IFNUM, INUM);

  LOGIC.LZEND = false;
  KOUNT.IPAGE = 1;
  LOGIC.LSTART = false;
  putI32(CHECK.CDEF, IDNARG, 0);
}
