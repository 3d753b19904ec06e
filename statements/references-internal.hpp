// What several statement handlers record of their statement: a statement label it refers to, a
// part of it scanned as an expression, a variable or record-field reference it names.
#pragma once

#include <cstdint>

namespace handler {

// The label whose digits begin at position at (none when no digit stands there): its value and
// the position of its last digit (at - 1 when there is none).
struct Label {
  std::int32_t value = 0;
  int last = 0;
};
Label labelAt(int at);
// The label at position at referred to: one "SNUM.XXX" record when a digit stands there.
Label referToLabel(int at);

// CSTMT(first:last) scanned as an expression, the scan limit KB set to last for the scan.
void scanPart(int first, int last);
// The variable, array element or record-field reference CSTMT(first:last) recorded.
void recordReference(int first, int last);
// The same for a single name, which takes the type field of the first entry of its name, or its
// implicit type when it has none.
void recordTypedReference(int first, int last);

} // namespace handler
