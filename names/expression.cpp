// EXPR, the expression scanner: every name of a range of the normalised statement is found,
// classified and recorded, every function reference handed to the argument-list analysis and
// every numeric constant recorded.
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "names/expression-scan-internal.hpp"
#include "names/names-internal.hpp"
#include "names/names.hpp"

using namespace names_detail;
using namespace USAGE;

namespace {
constexpr std::string_view FIELD_DIMENSIONED =
    " VARIABLE DEFINED WITHIN A STRUCTURE IS DIMENSIONED: ";

// Pass 2: what each name is.
void classify(ExpressionScan &s) {
  for (int k = 1; k <= s.IVARKT; ++k) {
    int last = s.last(k);
    char after = s.t.peek(last + 1);
    int inName = s.nameSearch(k);
    if (!LOGIC.LINCL)
      s.setBit(k, UOWNSRC);
    s.recordAndFieldRules(k, after, inName);
    if (s.dimensionSearch(k) > 0) {
      if (inName > 0)
        s.typeOf(k).assign(TABLES.CNAME(inName).view(NAMREC::CTYLEN));
      if ((s.bitsOf(k) & USFLD) != 0) {
        if (last == s.J2)
          isnMessage(FIELD_DIMENSIONED, s.name32(k));
      } else if (after != '(' && after != ')' && after != ',') {
        isnMessage(LACKS_SUBSCRIPTS, s.name32(k));
      }
    } else if (after == '(') {
      s.setBit(k, UFUNC);
    }
    if (commonType(s.name32(k), s.typeOf(k)))
      s.setBit(k, UCOMMN);
    int sub = s.subprogramSearch(k);
    if (sub > 0) {
      std::int32_t w = getI32(TABLES.CSUBTB(sub), NAMREC::JBITS);
      for (std::int32_t n : {UENTRY, USUBR, UFUNC})
        if ((w & n) != 0)
          s.setBit(k, n);
    }
    int in = s.intrinsicSearch(k);
    if (in > 0 && last > s.IEQ) {
      s.setBit(k, UFUNC);
      s.setBit(k, UINTRN);
      std::string_view code = intrinsicCode(in);
      Slice type = s.typeOf(k);
      type(1) = code[0];
      if (code[1] == SYMBOL.CSHARP) {
        type(2) = SYMBOL.CQUES;
        type(3) = BLANK;
      } else {
        type(2) = code[1];
        type(3) = code[2];
      }
    }
    if (LOGIC.LPARAM || s.parameterSearch(k) > 0)
      s.setBit(k, UPARAM);
    if (LOGIC.LSTART && inName > 0)
      s.typeOf(k).assign(TABLES.CNAME(inName).view(NAMREC::CTYLEN));
    else if (s.typeOf(k).isBlank())
      SETTL(s.entry(k));
  }
}
} // namespace

// EXPR(J1, J2, L3, CSTMTA): scans CSTMTA(J1:J2). Every name is classified and recorded through
// CHKNME, every function reference goes to ARGLST, every numeric constant to INSERT or FCHECK.
// L3 is ignored: the statement scanner has no mode of its own. WERK.KB is the same on return as
// on entry.
void EXPR(int J1, int J2, bool /*L3*/, Slice CSTMTA) {
  scanRange(CSTMTA, J1, J2, false, true, classify);
}
