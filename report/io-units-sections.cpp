// PRINTI and PRTVIO: the two input-output units sections of the report, the integer units with
// the ISNs of the statements that name them, then the unit variables with theirs.
#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "report/section-line-internal.hpp"

namespace {
constexpr std::string_view NUMERICAL_TITLE = " NUMERICAL INPUT-OUTPUT UNITS";
constexpr std::string_view VARIABLE_TITLE = " VARIABLE INPUT-OUTPUT UNITS";
constexpr std::string_view COLUMNS = "  UNIT   INTERNAL STATEMENT NUMBERS (ISN)";
constexpr int ISN_COLUMN = 10; // of every line of an integer unit, and of the middle lines of a
                               // unit variable
constexpr int ISNS_PER_LINE = 17;
constexpr int NAME_COLUMN = 2, UNIT_COLUMN = 5;

void headings(std::string_view title) {
  PAGEHEAD();
  platform::writeText(UNIT::LIST, title);
  platform::writeText(UNIT::LIST, "");
  platform::writeText(UNIT::LIST, COLUMNS);
}

// A new page of the section; the caller's test has found the page full for step lines.
void pageBreak(std::string_view title, int step) {
  NUPAGE(step);
  headings(title);
  KOUNT.NLINE = 5;
}

// The ISNs of the unit being listed. The list holds CAP::ISNLIST of them; further ones are read
// and dropped.
class Isns {
public:
  void clear() {
    for (int i = 1; i <= CAP::ISNLIST; ++i)
      PDATA.ISNW(i) = 0;
    n_ = 0;
  }
  void add(std::int32_t isn) {
    if (n_ < CAP::ISNLIST)
      PDATA.ISNW(++n_) = isn;
  }
  int count() const { return n_; }

private:
  int n_ = 0;
};

// One line: the unit text (when any) at textColumn and count ISNs from the list's from-th on,
// right-justified in six columns each from isnColumn.
void line(std::string_view text, int textColumn, int from, int count, int isnColumn) {
  report::SectionLine l;
  if (!text.empty())
    l.put(textColumn, text);
  for (int i = 0; i < count; ++i)
    l.isn(isnColumn + 6 * i, PDATA.ISNW(from + i));
  l.write();
  KOUNT.NLINE += 1;
}

// The record in hand of the numerical units section.
struct UnitRecord {
  std::int32_t unit = 0, isn = 0;
};

bool readUnitRecord(UnitRecord &r) {
  if (WERK.K >= KOUNT.IREC8)
    return false;
  WERK.K += 1;
  char rec[IUNTREC::LENGTH];
  if (platform::readDirect(UNIT::IUNT, WERK.K, rec) != 0)
    return false;
  r.unit = unbiased(getI32(rec, IUNTREC::UNIT.first));
  r.isn = unbiased(getI32(rec, IUNTREC::ISN.first));
  return true;
}

// The unit number right-justified in columns 5-6.
void printNumericUnit(std::int32_t unit, int n) {
  char text[2];
  formatInt(unit, Slice(text, 2));
  std::string_view unitText(text, 2);
  bool remain = WERK.K < KOUNT.IREC8;
  if (n <= ISNS_PER_LINE) {
    if (KOUNT.NLINE >= KOUNT.NLINES)
      pageBreak(NUMERICAL_TITLE, 5);
    line(unitText, UNIT_COLUMN, 1, n, ISN_COLUMN);
    if (remain && KOUNT.NLINE + 5 >= KOUNT.NLINES)
      pageBreak(NUMERICAL_TITLE, 5);
    return;
  }
  line(unitText, UNIT_COLUMN, 1, ISNS_PER_LINE, ISN_COLUMN);
  if (KOUNT.NLINE + 7 >= KOUNT.NLINES)
    pageBreak(NUMERICAL_TITLE, 7);
  for (int from = ISNS_PER_LINE + 1; from <= n; from += ISNS_PER_LINE) {
    int count = n - from + 1 < ISNS_PER_LINE ? n - from + 1 : ISNS_PER_LINE;
    line({}, 0, from, count, ISN_COLUMN);
    if (count == ISNS_PER_LINE) {
      if (KOUNT.NLINE + 5 >= KOUNT.NLINES)
        pageBreak(NUMERICAL_TITLE, 5);
    } else if (remain && KOUNT.NLINE + 7 >= KOUNT.NLINES) {
      pageBreak(NUMERICAL_TITLE, 7);
    }
  }
}

// The first line of a unit variable: its ISN column and how many ISNs it takes, by the name's
// length.
struct FirstLine {
  int column, count;
};
FirstLine firstLine(int length) {
  if (length <= 8)
    return {10, 17};
  if (length <= 14)
    return {16, 16};
  if (length <= 20)
    return {22, 15};
  if (length <= 26)
    return {28, 14};
  return {32, 13};
}

void printUnitVariable(std::string_view name, int n) {
  FirstLine first = firstLine(static_cast<int>(name.size()));
  if (n <= first.count) {
    if (KOUNT.NLINE >= KOUNT.NLINES)
      pageBreak(VARIABLE_TITLE, 5);
    line(name, NAME_COLUMN, 1, n, first.column);
    return;
  }
  line(name, NAME_COLUMN, 1, first.count, first.column);
  if (KOUNT.NLINE + 7 >= KOUNT.NLINES)
    pageBreak(VARIABLE_TITLE, 7);
  int from = first.count + 1;
  for (; n - from + 1 >= ISNS_PER_LINE; from += ISNS_PER_LINE) {
    line({}, 0, from, ISNS_PER_LINE, ISN_COLUMN);
    if (KOUNT.NLINE + 7 >= KOUNT.NLINES)
      pageBreak(VARIABLE_TITLE, 7);
  }
  if (from <= n) {
    line({}, 0, from, n - from + 1, first.column);
    if (KOUNT.NLINE + 7 >= KOUNT.NLINES)
      pageBreak(VARIABLE_TITLE, 7);
  }
}

bool inUnitTable(std::string_view rec) {
  int pos = 0;
  TABSRH(ref(TABLES.COUTV), KOUNT.IOUTNV, 32, 1, 32, rec, 1, 32, pos, CAP::UNITS);
  return pos > 0;
}
} // namespace

// The integer units of TABLES.IOUTC with the ISNs of their "IUNT.XXX" records, both sorted.
void PRINTI() {
  NUPAGE(5);
  headings(NUMERICAL_TITLE);
  WERK.K = 0;
  Isns isns;
  UnitRecord held;
  bool kept = false;
  for (int e = 1; e <= KOUNT.IOUTNC && e <= CAP::UNITS; ++e) {
    std::int32_t unit = TABLES.IOUTC(e);
    isns.clear();
    if (!kept && !readUnitRecord(held))
      return;
    while (held.unit == unit) {
      isns.add(held.isn);
      if (!readUnitRecord(held))
        break;
    }
    if (isns.count() > 0) {
      printNumericUnit(unit, isns.count());
      kept = true;
    }
  }
}

// The unit variables of TABLES.COUTV with the ISNs of their "FUNT.XXX" records, both sorted.
void PRTVIO() {
  NUPAGE(5);
  headings(VARIABLE_TITLE);
  WERK.K = 0;
  Isns isns;
  char rec[FUNTREC::LENGTH], next[FUNTREC::LENGTH];
  for (int e = 1; e <= KOUNT.IOUTNV && e <= CAP::UNITS; ++e) {
    isns.clear();
    int length = 0;
    for (;;) {
      if (WERK.K >= KOUNT.IREC2)
        return;
      WERK.K += 1;
      if (platform::readDirect(UNIT::FUNT, WERK.K, rec) != 0)
        return;
      // A record whose name the table does not hold is passed over.
      if (!inUnitTable(std::string_view(rec, FUNTREC::LENGTH)))
        continue;
      isns.add(unbiased(getI32(rec, FUNTREC::ISN.first)));
      length = unbiased(getI32(rec, FUNTREC::NAMELEN.first));
      if (WERK.K >= KOUNT.IREC2 || platform::readDirect(UNIT::FUNT, WERK.K + 1, next) != 0 ||
          std::string_view(next, 32) != std::string_view(rec, 32))
        break;
    }
    if (length < 1)
      length = 1;
    if (length > 32)
      length = 32;
    printUnitVariable(std::string_view(rec, static_cast<std::size_t>(length)), isns.count());
  }
}
