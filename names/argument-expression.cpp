// EXPRA, the expression scanner for the text of one actual argument: the same five passes as the
// statement scanner, over the argument-list analysis' own argument text, with its own rules for
// what each name is. It is entered again while it runs (an intrinsic function reference in the
// argument goes to the argument-list analysis, which scans that function's arguments here).
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "names/expression-scan-internal.hpp"
#include "names/names-internal.hpp"
#include "names/names.hpp"

using namespace names_detail;
using namespace USAGE;

namespace {
// Pass 2: what each name is. In an argument text only intrinsic functions are function
// references, and the pre-pass subprograms are not looked up.
void classify(ExpressionScan &s) {
  for (int k = 1; k <= s.IVARKT; ++k) {
    char after = s.t.peek(s.last(k) + 1);
    int inName = s.nameSearch(k);
    if (!LOGIC.LINCL)
      s.setBit(k, UOWNSRC);
    s.recordAndFieldRules(k, after, inName);
    if (s.dimensionSearch(k) > 0) {
      s.setBit(k, UDIMEN);
      if (inName > 0 && (s.bitsOf(k) & USFLD) == 0)
        s.typeOf(k).assign(TABLES.CNAME(inName).view(NAMREC::CTYLEN));
      // An array is checked for subscripts once in the unit's argument texts: the check marks
      // its name-table entry as an argument, and an argument is not checked.
      Slice e = inName > 0 ? TABLES.CNAME(inName) : Slice();
      if (inName <= 0 || (getI32(e, NAMREC::JBITS) & UARGMT) == 0) {
        if (inName > 0)
          putI32(e, NAMREC::JBITS, getI32(e, NAMREC::JBITS) | UARGMT);
        if (after != '(' && after != ')' && after != ',')
          isnMessage(LACKS_SUBSCRIPTS, s.name32(k));
      }
    }
    if (commonType(s.name32(k), s.typeOf(k)))
      s.setBit(k, UCOMMN);
    int in = s.intrinsicSearch(k);
    if (in > 0 && s.IEQ == 0) {
      s.setBit(k, UFUNC);
      s.setBit(k, UINTRN);
      s.typeOf(k).sub(1, 3).assign(intrinsicCode(in));
    }
    if (s.parameterSearch(k) > 0)
      s.setBit(k, UPARAM);
    if (inName > 0) {
      std::string_view known = TABLES.CNAME(inName).view(NAMREC::CTYLEN);
      if (known.find_first_not_of(BLANK) != std::string_view::npos)
        s.typeOf(k).assign(known);
      else if (s.typeOf(k).isBlank())
        SETTL(s.entry(k));
    }
  }
}
} // namespace

// EXPRA(J1, J2, L3, CSTMTA): scans the argument text CSTMTA(J1:J2) as EXPR scans a statement
// range. L3 (an argument that is an expression as a whole) makes every "=" of the text end the
// intrinsic-function rule. WERK.KB is the same on return as on entry; LOGIC.LCALL is false after
// a function reference.
void EXPRA(int J1, int J2, bool L3, Slice CSTMTA) {
  scanRange(CSTMTA, J1, J2, L3, false, classify);
}
