// PRINTV and VFMTC: the variables section, one entry per name and type field of the name table
// with its usage letters, its type and the ISNs of the statements it occurs in, merged from the
// sorted name table and the sorted occurrence file.
#include <cstring>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "report/section-line-internal.hpp"

namespace {
constexpr std::string_view LEGEND1 =
    " USAGE: A - ARGUMENT, B - ENTRY, C - COMMON, D - DIMENSIONED, E - EQUIVALENCED, F - FUNCTION,";
constexpr std::string_view LEGEND2 =
    "        N - NAMELIST, P - PARAMETER, R - RECORD, S - SUBROUTINE, T - STRUCTURE, U - UNION";
constexpr std::string_view LEGEND3 = "  TYPE: A-BYTE, B-COMPLEX, C-CHARACTER, D-DBL PRECISION, "
                                     "E-DBL COMPLEX, I-INTEGER, L-LOGICAL, R-REAL";
constexpr std::string_view COLUMNS = "0USAGE  TYPE    VAR NAME    INTERNAL STATEMENT NUMBERS (ISN)";
constexpr std::string_view TOO_MANY = " MORE THAN 1000 ISNS FOR A VARIABLE: ";
constexpr std::string_view NOT_REFERENCED = " VARIABLE NOT REFERENCED: ";
constexpr std::string_view NOT_DEFINED = " VARIABLE NOT DEFINED: ";

// The first-line format: A<width>, T<column>, <count>I6 in characters 26-28, 30-31 and 33-34.
constexpr std::string_view FORMAT_HEAD = "(1X,A6,1X,A1,'*',A7,T19,A";
constexpr int CONTINUATION_COLUMN = 26;
constexpr int ISNS_PER_CONTINUATION = 16;

using namespace USAGE;

std::int32_t bitsOf(const Slice &rec) { return getI32(rec, NAMREC::JBITS); }
std::int32_t isnOf(const Slice &rec) { return unbiased(getI32(rec, NAMREC::IWORK)); }
// Whether two name records have the same type field: eight bytes compared at once (the merge
// compares them for every occurrence).
bool sameType(const Slice &a, const Slice &b) {
  constexpr auto at = static_cast<std::size_t>(NAMREC::CTYLEN.first - 1);
  return std::memcmp(a.data() + at, b.data() + at, NAMREC::CTYLEN.len()) == 0;
}

// " ISN:" with a given ISN (not the current statement's), the text and a name in 32 columns.
void messageForIsn(std::int32_t isn, std::string_view text, std::string_view name32) {
  LineBuf line(" ISN:");
  line.addInt(isn, 6).add(text).add(name32);
  plainMessage(line);
}

void writeHeadingBlock() {
  PAGEHEAD();
  platform::writeText(UNIT::LIST, LEGEND1);
  platform::writeText(UNIT::LIST, LEGEND2);
  platform::writeText(UNIT::LIST, LEGEND3);
  platform::writeText(UNIT::LIST, COLUMNS);
}

int twoDigits(const Chars<42> &f, int at) {
  int v = 0;
  for (int i = at; i <= at + 1; ++i)
    if (isDigit(f(i)))
      v = v * 10 + (f(i) - '0');
  return v;
}

// The state of the entry being listed.
struct Entry {
  int pos = 0;
  std::int32_t bits = 0;
  int isnCount = 0;
  int recordCount = 0; // records collected, less repeats of the ISN just before
  bool collected = false;
  bool havePrevious = false;
  std::int32_t previousIsn = 0;
  char usage[6];
  int letters = 0;
  Chars<8> typ;
  bool noType = false;
  bool structType = false;

  Slice rec() { return TABLES.CNAME(pos); }
  void addIsn(std::int32_t isn) {
    // The occurrences come in ISN order: an ISN above the last of the ascending list goes at
    // its end, where the insertion would put it.
    if (isnCount > 0 && isnCount < CAP::ISNLIST && isn > PDATA.ISNW(isnCount)) {
      isnCount += 1;
      PDATA.ISNW(isnCount) = isn;
      return;
    }
    int iret = 0;
    ITABIN(ref(PDATA.ISNW), isnCount, 4, 1, 4, isn, 1, 4, iret, CAP::ISNLIST);
  }
  void letter(char l) {
    // The usage column holds six letters; further ones are not shown.
    if (letters < 6)
      usage[letters++] = l;
  }
};

Entry E;
// The first-line format of the entry printed last.
Chars<42> entryFormat;

// The occurrence record in hand, record WERK.K once it is read. While the file is in memory the
// record is taken where it stands; else it is read into the work record. A record past the end
// of the file leaves the one in hand, as a read past the end leaves the work record.
class OccurrenceInHand {
public:
  void start() {
    STATE.CWORK.blank();
    held_ = STATE.CWORK.data();
    base_ = platform::inMemory(UNIT::VNME) ? platform::records(UNIT::VNME) : nullptr;
    count_ = base_ ? platform::recordCount(UNIT::VNME) : 0;
    if (base_)
      QALDO_CHECK(platform::recordLength(UNIT::VNME) == NAMREC::LENGTH);
  }
  void read(int k) {
    if (!base_)
      platform::readDirect(UNIT::VNME, k, STATE.CWORK.data());
    else if (k >= 1 && k <= count_)
      held_ = base_ + static_cast<std::size_t>(k - 1) * NAMREC::LENGTH;
  }
  Slice rec() const { return Slice(held_, NAMREC::LENGTH); }
  // The work record holds the record in hand, as a reader's last read leaves it.
  void finish() {
    if (held_ != STATE.CWORK.data())
      std::memcpy(STATE.CWORK.data(), held_, NAMREC::LENGTH);
  }

private:
  char *base_ = nullptr;
  char *held_ = nullptr;
  int count_ = 0;
};
OccurrenceInHand occurrence;

void startEntry(int pos) {
  E.pos = pos;
  E.bits = bitsOf(TABLES.CNAME(pos));
  // Only the list of the entry before holds ISNs: clearing it leaves the whole list zero.
  for (int i = 1; i <= E.isnCount; ++i)
    PDATA.ISNW(i) = 0;
  E.isnCount = 0;
  E.recordCount = 0;
  E.collected = false;
  E.havePrevious = false;
  E.previousIsn = 0;
  std::memset(E.usage, BLANK, sizeof E.usage);
  E.letters = 0;
  E.typ.blank();
  E.noType = false;
  E.structType = false;
}

void collect() {
  E.collected = true;
  E.recordCount += 1;
  if (E.recordCount > CAP::ISNLIST) {
    LineBuf line(TOO_MANY);
    line.add(E.rec().view(NAMREC::NAME));
    plainMessage(line);
    return;
  }
  std::int32_t isn = isnOf(occurrence.rec());
  if (E.havePrevious && isn == E.previousIsn) {
    E.recordCount -= 1;
    return;
  }
  E.havePrevious = true;
  E.previousIsn = isn;
  E.addIsn(isn);
}

// A STRUCTURE field or name that no statement refers to: reported, and then not listed.
bool unreferenced() {
  Slice e = E.rec();
  std::int32_t isn = isnOf(e);
  if (E.collected || (E.bits & (UENTRY | USUBR | UFUNC)) != 0 || !sameType(occurrence.rec(), e) ||
      isn <= 0)
    return false;
  messageForIsn(isn, NOT_REFERENCED, e.view(NAMREC::NAME));
  return true;
}

// An occurrence of a name that belongs to no listed entry, met while a STRUCTURE field or name is
// being listed.
void undefinedCheck() {
  const Slice r = occurrence.rec();
  std::string_view typed = "ABCDEILR";
  if (typed.find(r(NAMREC::TYPE_LETTER)) != std::string_view::npos)
    return;
  if ((getI32(r, NAMREC::JBITS) & (URECRD | USFLD | USTRUC | UENTRY | USUBR | UFUNC)) != 0)
    return;
  int iret = searchName(r.view());
  if (iret > 0 && (bitsOf(TABLES.CNAME(iret)) & UCBLK) != 0)
    return;
  messageForIsn(isnOf(r), NOT_DEFINED, r.view(NAMREC::NAME));
}

// Merges the occurrence records of the entry; returns false when the entry is not to be listed.
bool mergeOccurrences() {
  Slice e = E.rec();
  bool structEntry = (E.bits & (USFLD | USTRUC)) != 0;
  if (occurrence.rec().view(NAMREC::NAME) == e.view(NAMREC::NAME))
    E.addIsn(isnOf(occurrence.rec()));
  for (;;) {
    occurrence.read(WERK.K);
    const Slice r = occurrence.rec();
    // Names of equal length: their bytes decide, as for any two fields.
    int order = compareBytes(r.data(), e.data(), static_cast<std::size_t>(NAMREC::NAME.len()));
    if (order == 0) {
      // References of a FUNCTION may carry other type fields; anything else of another type
      // field belongs to the next entry of the name.
      if (!sameType(r, e) && (E.bits & UFUNC) == 0)
        return true;
      collect();
    } else if (order > 0) {
      return !(structEntry && unreferenced());
    } else if (structEntry) {
      if (r.view(1, 3) == "C##")
        return true;
      undefinedCheck();
    }
    WERK.K += 1;
    if (WERK.K > KOUNT.IREC7)
      return true;
  }
}

void typeText() {
  Slice e = E.rec();
  auto clearType = [] { E.typ.blank(); };
  auto letterStarLength = [&] {
    E.typ(1) = e(NAMREC::TYPE_LETTER);
    E.typ(2) = '*';
    E.typ.sub(3, 8).assign(e.view(38, 43));
  };
  std::int32_t b = E.bits;
  if (b & UARGMT)
    E.letter('A');
  if (b & UENTRY) {
    E.letter('B');
    E.noType = true;
    clearType();
  }
  if (b & UCBLK) {
    if (!E.noType)
      E.letter('C');
    E.noType = true;
    clearType();
  }
  if ((b & UCOMMN) && !E.noType)
    E.letter('C');
  if (b & UDIMEN)
    E.letter('D');
  if (b & UEQUIV)
    E.letter('E');
  if (b & UFUNC) {
    E.letter('F');
    // The pre-pass type of a function stands in the name table from here on.
    int iret = searchSubprogram(e.view(NAMREC::NAME));
    if (iret > 0) {
      e.sub(NAMREC::CTYLEN).assign(TABLES.CSUBTB(iret).view(NAMREC::CTYLEN));
      letterStarLength();
    } else if (e(NAMREC::TYPE_LETTER) != BLANK) {
      letterStarLength();
    } else {
      clearType();
      E.noType = true;
    }
  }
  if (b & UNMLGP) {
    E.letter('N');
    E.noType = true;
    clearType();
  }
  if (b & UNMLST) {
    E.letter('N');
    E.noType = false;
    clearType();
  }
  if (b & UPARAM)
    E.letter('P');
  if (b & URECRD) {
    E.letter('R');
    E.noType = false;
    E.structType = true;
    clearType();
  }
  if (b & USUBR) {
    E.letter('S');
    E.noType = true;
    clearType();
  }
  if (b & (USTRUC | USFLD)) {
    E.letter('T');
    E.structType = true;
    clearType();
  }
  if (b & UUNION) {
    E.letter('U');
    E.structType = true;
    clearType();
  }
  if (E.structType) {
    E.typ(1) = (b & (USFLD | UTYPSH)) ? e(NAMREC::TYPE_LETTER) : '?';
    E.typ.sub(2, 8).assign(e.view(NAMREC::LENGTH_TEXT));
  } else if (!E.noType) {
    E.typ.assign(e.view(NAMREC::CTYLEN));
  }
}

// A new page of the section in the middle of its entries.
void pageTest() {
  if (WERK.K < KOUNT.IREC7 && KOUNT.NLINE + 7 >= KOUNT.NLINES) {
    PDATA.CFMTH(HEADING::CARRIAGE) = '1';
    KOUNT.IPAGE += 1;
    writeHeadingBlock();
    KOUNT.NLINE = 7;
  }
}

void printEntry() {
  Slice e = E.rec();
  int width = getI32(e, NAMREC::IVCNT);
  if (width < 1)
    width = 1;
  if (width > 32)
    width = 32;
  typeText();
  int lines = 0;
  std::int16_t first = 0;
  VFMTC(lines, width, entryFormat, E.isnCount, first);
  int column = twoDigits(entryFormat, 30);
  int onFirst = E.isnCount < first ? E.isnCount : first;

  report::SectionLine line;
  line.put(1, " ");
  line.put(2, std::string_view(E.usage, 6));
  if (!E.noType) {
    line.put(9, E.typ.view(1, 1));
    line.put(10, "*");
    line.put(11, E.typ.view(2, 8));
  } else if (lines == 1) {
    line.put(9, E.typ.view());
  }
  // A line without ISNs ends after the name.
  line.endAt(18);
  line.put(19, e.view(1, width));
  for (int i = 1; i <= onFirst; ++i)
    line.isn(column + 6 * (i - 1), PDATA.ISNW(i));
  line.write();
  KOUNT.NLINE += 1;
  if (lines == 1) {
    pageTest();
    return;
  }
  for (int next = onFirst + 1; next <= E.isnCount; next += ISNS_PER_CONTINUATION) {
    pageTest();
    report::SectionLine more;
    more.put(1, " ");
    int last = next + ISNS_PER_CONTINUATION - 1;
    if (last > E.isnCount)
      last = E.isnCount;
    for (int i = next; i <= last; ++i)
      more.isn(CONTINUATION_COLUMN + 6 * (i - next), PDATA.ISNW(i));
    more.write();
    KOUNT.NLINE += 1;
  }
}
} // namespace

// Where the ISNs of an entry begin and how many stand on its first line, by the name's length;
// II is the number of lines the entry takes with J ISNs.
void VFMTC(int &II, int IVCNT, Chars<42> &CFMT1, int J, std::int16_t &I2WK1) {
  struct Band {
    int longest, column, count;
  };
  static constexpr Band bands[] = {
      {7, 26, 16}, {13, 32, 15}, {20, 38, 14}, {26, 43, 13}, {32, 49, 12}};
  const Band *b = &bands[4];
  for (const Band &x : bands)
    if (IVCNT <= x.longest) {
      b = &x;
      break;
    }
  CFMT1.blank();
  CFMT1.sub(1, 25).assign(FORMAT_HEAD);
  char len4[4];
  formatInt(IVCNT, Slice(len4, 4));
  if (len4[2] == BLANK) { // one digit, then "," and a blank
    CFMT1(26) = len4[3];
    CFMT1(27) = ',';
    CFMT1(28) = BLANK;
  } else {
    CFMT1(26) = len4[2];
    CFMT1(27) = len4[3];
    CFMT1(28) = ',';
  }
  CFMT1(29) = 'T';
  formatInt(b->column, CFMT1.sub(30, 31));
  CFMT1(32) = ',';
  formatInt(b->count, CFMT1.sub(33, 34));
  CFMT1.sub(35, 37).assign("I6)");
  I2WK1 = static_cast<std::int16_t>(b->count);
  II = 1;
  if (J > b->count)
    II += (J - b->count + ISNS_PER_CONTINUATION - 1) / ISNS_PER_CONTINUATION;
}

void PRINTV() {
  NUPAGE(7);
  writeHeadingBlock();
  occurrence.start();
  WERK.K = 1;
  occurrence.read(1);
  for (int pos = 1; pos <= KOUNT.INAME; ++pos) {
    Slice e = TABLES.CNAME(pos);
    // Literal pseudo-names and names seen only in INCLUDE files are not listed.
    if (e.view(2, 3) == "##" || (bitsOf(e) & UOWNSRC) == 0)
      continue;
    startEntry(pos);
    if (mergeOccurrences()) {
      printEntry();
      // The record in hand after a STRUCTURE name is passed over.
      if (E.bits & USTRUC)
        WERK.K += 1;
    }
    if (WERK.K > KOUNT.IREC7)
      break;
  }
  occurrence.finish();
}
