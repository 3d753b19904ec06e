// EXPRA, the expression scanner for the text of one actual argument: the same five passes as the
// statement scanner, over the argument-list analysis' own argument text. It is entered again
// while it runs (an intrinsic function reference in the argument goes to the argument-list
// analysis, which scans that function's arguments here), so each call keeps its name table on
// its own stack frame.
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "lists/lists.hpp"
#include "names/internal.hpp"
#include "names/names.hpp"

using namespace names_detail;

namespace {
constexpr std::string_view TOO_MANY_NAMES = " MORE THAN 50 VARIABLES IN AN EXPRESSION";
constexpr std::string_view RECORD_MISUSED = " ILLEGAL USE OF A RECORD VARIABLE: ";
constexpr std::string_view LACKS_SUBSCRIPTS = " DIMENSIONED VARIABLE LACKS SUBSCRIPTS: ";

enum : int { COMMN = 1, RECRD = 2, SFLD = 6, ARGMT = 7, FUNC = 10, PARAM = 14, OWNSRC = 15,
             INTRN = 16, DIMEN = 17 };

bool nameChar(char c) { return isUpper(c) || isDigit(c) || c == SYMBOL.CUNDER || c == SYMBOL.CDOL; }

// One call of the scanner. Its name table holds one entry per name occurrence of the text, in
// order: characters 1-52 a NAMREC (with the name's full length in 49-52), 53-56 and 57-60 the
// name's first and last position in the text.
class Scan {
public:
  static constexpr int MAX_NAMES = 50;
  Scan(Slice text, int J1, int J2, bool L3) : t_(text), J1_(J1), J2_(J2), L3_(L3) {}
  void names();
  void classify();
  void functionReferences();
  void record();
  void constants();

private:
  static constexpr Field FIRST{53, 56}, LAST{57, 60};
  Slice t_;
  int J1_, J2_;
  bool L3_;
  CharTable<MAX_NAMES, 60> CEXVAR;
  int IVARKT = 0;
  int IEQ = 0;

  Slice entry(int k) { return CEXVAR(k); }
  std::int32_t bitsOf(int k) { return getI32(entry(k), NAMREC::JBITS); }
  void setBit(int k, int n) { putI32(entry(k), NAMREC::JBITS, bitsOf(k) | bit(n)); }
  void clearBit(int k, int n) { putI32(entry(k), NAMREC::JBITS, bitsOf(k) & ~bit(n)); }
  Slice typeOf(int k) { return entry(k).sub(37, 44); }
  std::string_view name32(int k) { return CEXVAR.view(k).substr(0, 32); }
  int first(int k) { return getI32(entry(k), FIRST); }
  int last(int k) { return getI32(entry(k), LAST); }
  // An entry as the scan takes it: blank, with zero words. Only entries 1..IVARKT are read.
  void clearEntry(Slice e) {
    e.blank();
    putI32(e, NAMREC::JBITS, 0);
    putI32(e, NAMREC::IVCNT, 0);
    putI32(e, FIRST, 0);
    putI32(e, LAST, 0);
  }
};

// Pass 1: the names of the text. With L3, every "=" passed over counts as well as one that
// directly follows a name, so that no name after it is taken for an intrinsic function.
void Scan::names() {
  int s = J1_;
  for (int p = J1_; p <= J2_; ++p) {
    char c = t_(p);
    if (!isUpper(c) && c != SYMBOL.CUNDER) {
      if (L3_ && c == SYMBOL.CEQ)
        IEQ = p;
      continue;
    }
    if ((c == 'D' || c == 'E') && exponentLetter(t_, p, s, J2_))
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
    while (q <= J2_) {
      char d = t_(q);
      bool hash = d == SYMBOL.CSHARP &&
                  (t_.peek(q - 1) == SYMBOL.CSHARP || t_.peek(q + 1) == SYMBOL.CSHARP);
      if (!nameChar(d) && !hash)
        break;
      ++q;
    }
    putI32(e, LAST, q - 1);
    putI32(e, NAMREC::IVCNT, q - p);
    int n = q - p < 32 ? q - p : 32;
    e.sub(1, 32).assign(t_.view(p, p + n - 1));
    if (q > J2_)
      return;
    if (t_(q) == SYMBOL.CEQ)
      IEQ = q;
    p = q; // the loop's step passes over the character that ended the name
    s = q + 1;
  }
}

// Pass 2: what each name is. In an argument text only intrinsic functions are function
// references, and the pre-pass subprograms are not looked up.
void Scan::classify() {
  for (int k = 1; k <= IVARKT; ++k) {
    std::string_view rec = CEXVAR.view(k);
    char after = t_.peek(last(k) + 1);
    int inName = searchName(rec);
    if (!LOGIC.LINCL)
      setBit(k, OWNSRC);

    int r = searchRecordVariable(rec);
    if (r > 0) {
      if (last(k) < J2_ && (after == SYMBOL.CDOT || after == SYMBOL.CPERC)) {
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
      setBit(k, DIMEN);
      if (inName > 0 && !has(bitsOf(k), SFLD))
        typeOf(k).assign(TABLES.CNAME.view(inName).substr(36, 8));
      // An array is checked for subscripts once in the unit's argument texts: the check marks
      // its name-table entry as an argument, and an argument is not checked.
      Slice e = inName > 0 ? TABLES.CNAME(inName) : Slice();
      if (inName <= 0 || !has(getI32(e, NAMREC::JBITS), ARGMT)) {
        if (inName > 0)
          putI32(e, NAMREC::JBITS, getI32(e, NAMREC::JBITS) | bit(ARGMT));
        if (after != '(' && after != ')' && after != ',')
          isnMessage(LACKS_SUBSCRIPTS, name32(k));
      }
    }
    if (commonType(name32(k), typeOf(k)))
      setBit(k, COMMN);
    int in = findIntrinsic(rec);
    if (in > 0 && IEQ == 0) {
      setBit(k, FUNC);
      setBit(k, INTRN);
      typeOf(k).sub(1, 3).assign(intrinsicCode(in));
    }
    if (searchParameter(rec) > 0)
      setBit(k, PARAM);
    if (inName > 0) {
      std::string_view known = TABLES.CNAME.view(inName).substr(36, 8);
      if (known.find_first_not_of(BLANK) != std::string_view::npos)
        typeOf(k).assign(known);
      else if (typeOf(k).isBlank())
        SETTL(entry(k));
    }
  }
}

// Pass 3: every intrinsic function reference with a list goes to the argument-list analysis,
// which analyses that list in this same text.
void Scan::functionReferences() {
  for (int k = 1; k <= IVARKT; ++k) {
    if (!has(bitsOf(k), INTRN) && !has(bitsOf(k), FUNC))
      continue;
    int count = 0, open = 0, close = 0;
    for (int p = last(k) + 1; p <= J2_; ++p) {
      char c = t_(p);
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
    WERK.JA = first(k);
    ARGLST(ListKind::FunctionRef, type.view(), t_, close);
    LOGIC.LCALL = false;
  }
}

// Pass 4: every name goes to the name recorder.
void Scan::record() {
  for (int k = 1; k <= IVARKT; ++k) {
    STATE.CWORK.assign(CEXVAR.view(k).substr(0, 52));
    WERK.NA = last(k) + 1;
    CHKNME(t_);
  }
}

// Pass 5: the numeric constants of the text.
void Scan::constants() {
  int p = J1_;
  // The names lie apart in ascending order and p only grows: the one name that can hold p is
  // the first that does not end before it.
  int next = 1;
  while (p <= J2_) {
    while (next <= IVARKT && last(next) < p)
      ++next;
    bool inside = next <= IVARKT && first(next) <= p;
    if (!isDigit(t_(p)) || inside) {
      ++p;
      continue;
    }
    double savedFP = WERK.FP;
    WERK.KB = J2_;
    bool integer = true;
    std::int32_t value = 0;
    int q = p;
    NUMBER(t_, integer, p, value, WERK.FP, q);
    WERK.KB = J2_;
    if (integer)
      INSERT(value);
    else
      FCHECK();
    if (q >= J2_)
      return;
    WERK.FP = savedFP;
    if (q + 1 >= J2_)
      return;
    p = q + 1 > p ? q + 1 : p + 1;
  }
}
} // namespace

// EXPRA(J1, J2, L3, CSTMTA): scans the argument text CSTMTA(J1:J2) as EXPR scans a statement
// range. L3 (an argument that is an expression as a whole) makes every "=" of the text end the
// intrinsic-function rule. WERK.KB is the same on return as on entry; LOGIC.LCALL is false after
// a function reference.
void EXPRA(int J1, int J2, bool L3, Slice CSTMTA) {
  int savedKB = WERK.KB;
  if (J1 < 1)
    J1 = 1;
  if (J2 > CSTMTA.len())
    J2 = CSTMTA.len();
  if (J1 <= J2) {
    Scan scan(CSTMTA, J1, J2, L3);
    scan.names();
    scan.classify();
    scan.functionReferences();
    scan.record();
    scan.constants();
  }
  WERK.KB = savedKB;
}
