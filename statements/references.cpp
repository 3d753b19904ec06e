// What several statement handlers record of their statement: a label reference, a part scanned
// as an expression, a variable reference.
#include "statements/references-internal.hpp"

#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "names/names.hpp"

namespace handler {

Label labelAt(int at) {
  Label label;
  label.last = at - 1;
  if (!isDigit(stmt::at(at)))
    return label;
  int last = at;
  while (isDigit(stmt::at(last + 1)))
    ++last;
  // The label is its digits alone: NUMBER reads no further than the last of them.
  label.value = scanNumber(STATE.CSTMT.all(), at, last).value;
  label.last = last;
  return label;
}

Label referToLabel(int at) {
  Label label = labelAt(at);
  if (label.last >= at)
    writeLabelReference(label.value);
  return label;
}

void scanPart(int first, int last) {
  if (first > last)
    return;
  const int savedKB = WERK.KB;
  WERK.KB = last;
  blankWork();
  EXPR(first, last, false, STATE.CSTMT.all());
  WERK.KB = savedKB;
  blankWork();
}

void recordReference(int first, int last) {
  if (first > last)
    return;
  int length = 0;
  stageName(first, last);
  VSETUP(first, last, length, false, false, STATE.CSTMT.all());
  blankWork();
}

void recordTypedReference(int first, int last) {
  if (first > last)
    return;
  int length = 0;
  stageName(first, last);
  int pos = searchName(STATE.CWORK.view());
  if (pos > 0) {
    while (pos > 1 && TABLES.CNAME(pos - 1).view(NAMREC::NAME) == STATE.CWORK.view(NAMREC::NAME))
      --pos;
    STATE.CWORK.sub(NAMREC::CTYLEN).assign(TABLES.CNAME(pos).view(NAMREC::CTYLEN));
  } else {
    SETTL(STATE.CWORK.all());
  }
  VSETUP(first, last, length, false, false, STATE.CSTMT.all());
  blankWork();
}

} // namespace handler
