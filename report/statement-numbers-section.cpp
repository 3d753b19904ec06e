// PRINTS, the statement numbers section: the unit's labels, each with the ISN of the statement
// that carries it and the ISNs of the statements that refer to it, merged from the sorted label
// table and the sorted label references; and the messages of that merge.
#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "report/section-line-internal.hpp"

namespace {
constexpr std::string_view TITLE = " STATEMENT NUMBERS";
constexpr std::string_view COLUMNS = "  LABEL   DEFINED REFERENCED ISNS";
constexpr std::string_view NOT_DEFINED = " STATEMENT NUMBER NOT DEFINED: ";
constexpr std::string_view NOT_REFERENCED = " STATEMENT NUMBER NOT REFERENCED: ";
constexpr std::string_view DEFINED_TWICE = " STATEMENT NUMBER IS DEFINED MORE THAN ONCE: ";

constexpr int LABEL_COLUMN = 2, DEFINED_COLUMN = 10, REFERENCES_COLUMN = 18;
constexpr int REFERENCES_PER_LINE = 16;
// The lines a new page of the section takes before its first label: the page heading and the
// section's own three.
constexpr int HEADING_LINES = 4;

// " ISN:", an ISN, the text and a label in five columns ("*****" for one that does not fit).
void labelMessage(std::int32_t isn, std::string_view text, std::int32_t label) {
  LineBuf line(" ISN:");
  plainMessage(line.addInt(isn, 6).add(text).addInt(label, 5));
}

void headings() {
  PAGEHEAD();
  platform::writeText(UNIT::LIST, TITLE);
  platform::writeText(UNIT::LIST, "");
  platform::writeText(UNIT::LIST, COLUMNS);
}

void newPage() {
  NUPAGE(7);
  headings();
  KOUNT.NLINE = 5;
}

// The label references in their sorted order, read one at a time. Labels are compared as they
// were sorted, with the bias on, so that a label too large for its biased word keeps the place
// the sort gave it.
class References {
public:
  explicit References(int count) : count_(count) { read(); }
  bool left() const { return next_ <= count_; }
  std::int32_t word() const { return getI32(rec_, SNUMREC::IIB.first); }
  std::int32_t label() const { return unbiased(word()); }
  std::int32_t isn() const { return unbiased(getI32(rec_, SNUMREC::IISN.first)); }
  void use() {
    ++next_;
    read();
  }
  // How many references from the next one on name the label of the biased word, counting no
  // further than limit.
  int countOf(std::int32_t word, int limit) const {
    int n = 0;
    char r[SNUMREC::LENGTH];
    for (int k = next_; k <= count_ && n < limit; ++k, ++n)
      if (platform::readDirect(UNIT::SNUM, k, r) != 0 || getI32(r, SNUMREC::IIB.first) != word)
        break;
    return n;
  }
  // The biased label of the last reference, the highest of all.
  std::int32_t highestWord() const {
    char r[SNUMREC::LENGTH];
    return platform::readDirect(UNIT::SNUM, count_, r) == 0 ? getI32(r, SNUMREC::IIB.first) : 0;
  }

private:
  void read() {
    if (left() && platform::readDirect(UNIT::SNUM, next_, rec_) != 0)
      next_ = count_ + 1;
  }
  int count_;
  int next_ = 1;
  char rec_[SNUMREC::LENGTH] = {};
};
} // namespace

void PRINTS() {
  const int labels = KOUNT.MNUM < CAP::LABELS ? KOUNT.MNUM : CAP::LABELS;
  References refs(KOUNT.IREC4);
  auto defined = [](int e) { return TABLES.ISNUM(1, e); };
  auto definedAt = [](int e) { return TABLES.ISNUM(2, e); };
  auto undefined = [&] {
    labelMessage(refs.isn(), NOT_DEFINED, refs.label());
    refs.use();
  };

  // A unit without labels or without references has no section, only messages.
  if (labels == 0) {
    while (refs.left())
      undefined();
    return;
  }
  if (!refs.left()) {
    for (int e = 1; e <= labels; ++e)
      labelMessage(definedAt(e), NOT_REFERENCED, defined(e));
    return;
  }

  NUPAGE(HEADING_LINES);
  headings();
  const std::int32_t highest = refs.highestWord();
  for (int e = 1; e <= labels; ++e) {
    const std::int32_t label = defined(e);
    // Of a label defined more than once only the last definition is listed.
    if (e < labels && defined(e + 1) == label) {
      labelMessage(definedAt(e), DEFINED_TWICE, label);
      continue;
    }
    const std::int32_t word = biased(label);
    while (refs.left() && refs.word() < word)
      undefined();
    const int count = refs.countOf(word, REFERENCES_PER_LINE + 1);
    if (count == 0 && !refs.left()) {
      labelMessage(definedAt(e), NOT_REFERENCED, label);
      continue;
    }
    // A later label has a line when some reference is not below it.
    const bool laterLine = e < labels && biased(defined(e + 1)) <= highest;
    if (count <= REFERENCES_PER_LINE && KOUNT.NLINE >= KOUNT.NLINES)
      newPage();
    report::SectionLine line;
    line.isn(LABEL_COLUMN, label);
    line.isn(DEFINED_COLUMN, definedAt(e));
    int onLine = 0;
    auto lineDone = [&](bool more) {
      line.write();
      KOUNT.NLINE += 1;
      // No page of headings alone: a break only before a line that follows.
      if (KOUNT.NLINE >= KOUNT.NLINES && e < labels && (more || laterLine))
        newPage();
      line = report::SectionLine();
      onLine = 0;
    };
    for (; refs.left() && refs.word() == word; refs.use()) {
      if (onLine == REFERENCES_PER_LINE)
        lineDone(true);
      line.isn(REFERENCES_COLUMN + 6 * onLine, refs.isn());
      ++onLine;
    }
    lineDone(false);
  }
  while (refs.left())
    undefined();
}
