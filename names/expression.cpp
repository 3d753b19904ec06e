// EXPR, the expression scanner: every name of a range of the normalised statement is found,
// classified and recorded, every function reference handed to the argument-list analysis and
// every numeric constant recorded.
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "lists/lists.hpp"
#include "names/internal.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"

using namespace names_detail;

namespace names_detail {
// Whether the "D" or "E" at p is the exponent letter of a constant rather than a name.
bool exponentLetter(Slice t, int p, int s, int J2) {
  if (p == s || p == J2)
    return false;
  char before = t(p - 1);
  if (isUpper(before) || before == SYMBOL.CUNDER || before == '+' || before == '-' ||
      before == '/' || before == '*' || before == '(' || before == ':' || before == SYMBOL.CSYMCD)
    return false;
  if (before == SYMBOL.CDOT)
    return true;
  char after = t(p + 1);
  if (isUpper(after) || after == SYMBOL.CUNDER || after == SYMBOL.CDOL || after == ')' ||
      after == SYMBOL.CSYMCD)
    return false;
  if (after != '+' && after != '-')
    return false;
  if (p + 2 > J2 || !isDigit(t(p + 2)))
    return false;
  for (int k = p + 2; k <= J2; ++k) {
    char c = t(k);
    if (isDigit(c))
      continue;
    if (c == '+' || c == '-' || c == '/' || c == '*' || c == SYMBOL.CSYMCD)
      return true;
    if (isUpper(c) || c == SYMBOL.CUNDER || c == SYMBOL.CDOL)
      return false;
  }
  return false;
}

// The type field of the first record of "COMM.XXX" (block headers included) with this name;
// false when there is none.
bool commonType(std::string_view name, Slice type) {
  char rec[RECL::COMM];
  for (int r = 1; r < KOUNT.IREC11; ++r) {
    if (platform::readDirect(UNIT::COMM, r, rec) != 0)
      return false;
    if (std::string_view(rec, 32) == name) {
      type.assign(std::string_view(rec + 36, 8));
      return true;
    }
  }
  return false;
}
} // namespace names_detail

namespace {
constexpr std::string_view TOO_MANY_NAMES = " MORE THAN 50 VARIABLES IN AN EXPRESSION";
constexpr std::string_view RECORD_MISUSED = " ILLEGAL USE OF A RECORD VARIABLE: ";
constexpr std::string_view FIELD_DIMENSIONED =
    " VARIABLE DEFINED WITHIN A STRUCTURE IS DIMENSIONED: ";
constexpr std::string_view LACKS_SUBSCRIPTS = " DIMENSIONED VARIABLE LACKS SUBSCRIPTS: ";

// The scanner's name table: one entry per name occurrence of the range, in order. Characters
// 1-52 a NAMREC (with the name's full length in 49-52), 53-56 and 57-60 its first and last
// position in the text.
constexpr int MAX_NAMES = 50;
CharTable<MAX_NAMES, 60> CEXVAR;
int IVARKT = 0;
int IEQ = 0;
constexpr Field FIRST{53, 56}, LAST{57, 60};

enum : int { COMMN = 1, RECRD = 2, SFLD = 6, ENTRY = 8, SUBR = 9, FUNC = 10, PARAM = 14,
             OWNSRC = 15, INTRN = 16, ARGMT = 7, DIMEN = 17 };

bool nameChar(char c) { return isUpper(c) || isDigit(c) || c == SYMBOL.CUNDER || c == SYMBOL.CDOL; }

Slice entry(int k) { return CEXVAR(k); }
std::int32_t bitsOf(int k) { return getI32(entry(k), NAMREC::JBITS); }
void setBit(int k, int n) { putI32(entry(k), NAMREC::JBITS, bitsOf(k) | bit(n)); }
void clearBit(int k, int n) { putI32(entry(k), NAMREC::JBITS, bitsOf(k) & ~bit(n)); }
Slice typeOf(int k) { return entry(k).sub(37, 44); }
std::string_view name32(int k) { return CEXVAR.view(k).substr(0, 32); }
// An entry as the scan takes it: blank, with zero words. Only entries 1..IVARKT are read.
void clearEntry(Slice e) {
  e.blank();
  putI32(e, NAMREC::JBITS, 0);
  putI32(e, NAMREC::IVCNT, 0);
  putI32(e, FIRST, 0);
  putI32(e, LAST, 0);
}

// Pass 1: the names of the range.
void findNames(Slice t, int J1, int J2) {
  int s = J1;
  for (int p = J1; p <= J2; ++p) {
    char c = t(p);
    if (!isUpper(c) && c != SYMBOL.CUNDER)
      continue;
    if ((c == 'D' || c == 'E') && exponentLetter(t, p, s, J2))
      continue;
    if (IVARKT >= MAX_NAMES) {
      isnMessage(TOO_MANY_NAMES);
      return;
    }
    IVARKT += 1;
    Slice e = entry(IVARKT);
    clearEntry(e);
    putI32(e, NAMREC::IWORK, biased(KOUNT.ISN));
    putI32(e, FIRST, p);
    int q = p;
    while (q <= J2) {
      char d = t(q);
      bool hash = d == SYMBOL.CSHARP &&
                  (t.peek(q - 1) == SYMBOL.CSHARP || t.peek(q + 1) == SYMBOL.CSHARP);
      if (!nameChar(d) && !hash)
        break;
      ++q;
    }
    int last = q - 1;
    putI32(e, LAST, last);
    putI32(e, NAMREC::IVCNT, q - p);
    int n = q - p < 32 ? q - p : 32;
    e.sub(1, 32).assign(t.view(p, p + n - 1));
    if (q > J2)
      return;
    if (t(q) == SYMBOL.CEQ)
      IEQ = q;
    p = q; // the loop's step passes over the character that ended the name
    s = q + 1;
  }
}

// Pass 2: what each name is.
void classify(Slice t, int J2) {
  for (int k = 1; k <= IVARKT; ++k) {
    std::string_view rec = CEXVAR.view(k);
    int last = getI32(entry(k), LAST);
    char after = t.peek(last + 1);
    int inName = searchName(rec);
    if (!LOGIC.LINCL)
      setBit(k, OWNSRC);

    int r = searchRecordVariable(rec);
    if (r > 0) {
      if (last < J2 && (after == SYMBOL.CDOT || after == SYMBOL.CPERC)) {
        setBit(k, RECRD);
        std::int32_t size = getI32(TABLES.CRECTB(r), Field{65, 68});
        ITOC(size, WERK.CWK8.all(), 2, 8);
        typeOf(k).blank();
        typeOf(k)(1) = SYMBOL.CQUES;
        typeOf(k).sub(2, 8).assign(WERK.CWK8.view(2, 8));
        int f = searchField(rec);
        if (f > 0)
          setBit(k, SFLD);
        else
          clearBit(k, SFLD);
      } else if (inName > 0) {
        std::int32_t w = getI32(TABLES.CNAME(inName), NAMREC::JBITS);
        if (!has(w, ARGMT) && !has(w, DIMEN))
          isnMessage(RECORD_MISUSED, name32(k));
      }
    }
    int f = searchField(rec);
    if (f > 0) {
      typeOf(k).assign(TABLES.CVARST.view(f).substr(64, 8));
      setBit(k, SFLD);
    }
    if (searchDimension(rec) > 0) {
      if (inName > 0)
        typeOf(k).assign(TABLES.CNAME.view(inName).substr(36, 8));
      if (has(bitsOf(k), SFLD)) {
        if (last == J2)
          isnMessage(FIELD_DIMENSIONED, name32(k));
      } else if (after != '(' && after != ')' && after != ',') {
        isnMessage(LACKS_SUBSCRIPTS, name32(k));
      }
    } else if (after == '(') {
      setBit(k, FUNC);
    }
    if (commonType(name32(k), typeOf(k)))
      setBit(k, COMMN);
    int sub = searchSubprogram(rec);
    if (sub > 0) {
      std::int32_t w = getI32(TABLES.CSUBTB(sub), NAMREC::JBITS);
      for (int n : {ENTRY, SUBR, FUNC})
        if (has(w, n))
          setBit(k, n);
    }
    int in = findIntrinsic(rec);
    if (in > 0 && last > IEQ) {
      setBit(k, FUNC);
      setBit(k, INTRN);
      std::string_view code = intrinsicCode(in);
      Slice type = typeOf(k);
      type(1) = code[0];
      if (code[1] == SYMBOL.CSHARP) {
        type(2) = SYMBOL.CQUES;
        type(3) = BLANK;
      } else {
        type(2) = code[1];
        type(3) = code[2];
      }
    }
    if (LOGIC.LPARAM || searchParameter(rec) > 0)
      setBit(k, PARAM);
    if (LOGIC.LSTART && inName > 0)
      typeOf(k).assign(TABLES.CNAME.view(inName).substr(36, 8));
    else if (typeOf(k).isBlank())
      SETTL(entry(k));
  }
}

// Pass 3: every function reference with a list goes to the argument-list analysis.
void functionReferences(Slice t, int J2) {
  for (int k = 1; k <= IVARKT; ++k) {
    if (!has(bitsOf(k), INTRN) && !has(bitsOf(k), FUNC))
      continue;
    int count = 0, open = 0, close = 0;
    for (int p = getI32(entry(k), LAST) + 1; p <= J2; ++p) {
      char c = t(p);
      if (c == ':')
        return;
      if (c == '(') {
        if (open == 0)
          open = p;
        ++count;
      } else if (c == ')') {
        --count;
        if (count == 0) {
          close = p;
          break;
        }
      }
    }
    if (close == 0 || close == open + 1)
      return;
    Chars<8> type;
    type.assign(typeOf(k).view());
    LOGIC.LCALL = true;
    WERK.JA = getI32(entry(k), FIRST);
    ARGLST(ListKind::FunctionRef, type.view(), t, close);
    LOGIC.LCALL = false;
  }
}

// Pass 5: the numeric constants of the range.
void constants(Slice t, int J1, int J2) {
  int p = J1;
  // The names lie apart in ascending order and p only grows: the one name that can hold p is
  // the first that does not end before it.
  int next = 1;
  while (p <= J2) {
    while (next <= IVARKT && getI32(entry(next), LAST) < p)
      ++next;
    bool inside = next <= IVARKT && getI32(entry(next), FIRST) <= p;
    if (!isDigit(t(p)) || inside) {
      ++p;
      continue;
    }
    double savedFP = WERK.FP;
    WERK.KB = J2;
    bool integer = true;
    std::int32_t value = 0;
    int q = p;
    NUMBER(t, integer, p, value, WERK.FP, q);
    WERK.KB = J2;
    if (integer)
      INSERT(value);
    else
      FCHECK();
    if (q >= J2)
      return;
    WERK.FP = savedFP;
    if (q + 1 >= J2)
      return;
    p = q + 1 > p ? q + 1 : p + 1;
  }
}
} // namespace

// EXPR(J1, J2, L3, CSTMTA): scans CSTMTA(J1:J2). Every name is classified and recorded through
// CHKNME, every function reference goes to ARGLST, every numeric constant to INSERT or FCHECK.
// L3 selects nothing. WERK.KB is the same on return as on entry.
void EXPR(int J1, int J2, bool /*L3*/, Slice CSTMTA) {
  int savedKB = WERK.KB;
  IVARKT = 0;
  IEQ = 0;
  if (J1 < 1)
    J1 = 1;
  if (J2 > CSTMTA.len())
    J2 = CSTMTA.len();
  if (J1 <= J2) {
    findNames(CSTMTA, J1, J2);
    classify(CSTMTA, J2);
    functionReferences(CSTMTA, J2);
    for (int k = 1; k <= IVARKT; ++k) {
      STATE.CWORK.assign(CEXVAR.view(k).substr(0, 52));
      WERK.NA = getI32(entry(k), LAST) + 1;
      CHKNME(CSTMTA);
    }
    constants(CSTMTA, J1, J2);
  }
  WERK.KB = savedKB;
}
