// The name table of one expression scan and the passes that the statement scanner (EXPR) and the
// argument scanner (EXPRA) share: finding the names, the record-variable and structure-field
// rules of the classification, handing function references to the argument-list analysis,
// recording the names and the numeric constants. Each scanner classifies with its own rules.
// A scan lives on its caller's stack frame, so a scan may start while another one runs.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"
#include "common/record-layouts.hpp"
#include "common/records.hpp"
#include "common/state.hpp"
#include "names/names-internal.hpp"

namespace names_detail {

inline constexpr std::string_view LACKS_SUBSCRIPTS = " DIMENSIONED VARIABLE LACKS SUBSCRIPTS: ";

class ExpressionScan {
public:
  static constexpr int MAX_NAMES = 50;
  ExpressionScan(Slice text, int first, int last) : t(text), J1(first), J2(last) {}

  // Pass 1: the names of the range, in order. An "=" directly after a name is remembered in IEQ;
  // with everyEquals, every "=" passed over is.
  void names(bool everyEquals);
  // The record-variable and structure-field rules of pass 2 for name k (after: the character
  // after the name, inName: its entry in the unit's name table or <= 0).
  void recordAndFieldRules(int k, char after, int inName);
  // Pass 3: every function reference with a list goes to the argument-list analysis. With
  // stopAtColon, a ":" met while looking for the list's end ends the pass.
  void functionReferences(bool stopAtColon);
  // Pass 4: every name goes to the name recorder.
  void record();
  // Pass 5: the numeric constants of the range.
  void constants();

  Slice t;
  int J1, J2;
  int IVARKT = 0;
  int IEQ = 0;

  // The searches of the unit's tables by entry k's name. None of those tables changes while the
  // names are classified, so each search is made once for all the entries of one name, when it
  // is first asked for.
  int nameSearch(int k);       // searchName
  int dimensionSearch(int k);  // searchDimension
  int subprogramSearch(int k); // searchSubprogram
  int intrinsicSearch(int k);  // intrinsicIndex
  int parameterSearch(int k);  // searchParameter
  // What the name recorder may take of these for entry k (pass 4).
  KnownSearches known(int k);

  // Entry k of the name table: a NAMREC, with the name's full length in its length word; the
  // name's first and last position in the text are kept beside it. The words of an entry are
  // read and written in place, each field of the layout lying inside the entry.
  Slice entry(int k) { return CEXVAR(k); }
  std::string_view record52(int k) { return CEXVAR.view(k); }
  std::int32_t bitsOf(int k) { return getI32(CEXVAR(k).data(), NAMREC::JBITS.first); }
  void setBit(int k, std::int32_t mask) { putBits(k, bitsOf(k) | mask); }
  void clearBit(int k, std::int32_t mask) { putBits(k, bitsOf(k) & ~mask); }
  Slice typeOf(int k) { return entry(k).sub(NAMREC::CTYLEN); }
  std::string_view name32(int k) { return fieldOf(CEXVAR.view(k), NAMREC::NAME); }
  int first(int k) { return at(first_, k); }
  int last(int k) { return at(last_, k); }

private:
  // Only entries 1..IVARKT are read: each is set when the scan takes it.
  CharTable<MAX_NAMES, NAMREC::LENGTH> CEXVAR{CharTable<MAX_NAMES, NAMREC::LENGTH>::Unset{}};
  int first_[MAX_NAMES + 1], last_[MAX_NAMES + 1];
  bool nameChars_[MAX_NAMES + 1]; // the name holds no "#"
  static int at(const int (&v)[MAX_NAMES + 1], int k) {
    QALDO_CHECK(k >= 1 && k <= MAX_NAMES);
    return v[k];
  }
  void putBits(int k, std::int32_t v) { putI32(CEXVAR(k).data(), NAMREC::JBITS.first, v); }

  // The searches made for a name, kept at the name's first entry; NOT_MADE until made. Like the
  // entries, both arrays are set for an entry when the scan takes it, and read only up to IVARKT.
  static constexpr int NOT_MADE = INT32_MIN;
  struct Searches {
    int name, namesAt, dimension, subprogram, intrinsic, parameter;
  };
  Searches searches_[MAX_NAMES + 1];
  int firstOfName_[MAX_NAMES + 1]; // the first entry with entry k's name (its first 32)
  Searches &searchesOf(int k) { return searches_[firstOfName_[k]]; }
  void noteName(int k);
};

// The five passes over text(J1:J2), the range cut to the text, with the scanner's own
// classification (pass 2). WERK.KB is the same on return as on entry.
template <typename Classify>
void scanRange(Slice text, int J1, int J2, bool everyEquals, bool stopAtColon, Classify classify) {
  int savedKB = WERK.KB;
  if (J1 < 1)
    J1 = 1;
  if (J2 > text.len())
    J2 = text.len();
  if (J1 <= J2) {
    ExpressionScan scan(text, J1, J2);
    scan.names(everyEquals);
    classify(scan);
    scan.functionReferences(stopAtColon);
    scan.record();
    scan.constants();
  }
  WERK.KB = savedKB;
}

} // namespace names_detail
