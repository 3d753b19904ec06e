// CHKNME, the name recorder: validates the occurrence staged in STATE.CWORK, enters or merges it
// in the name table CNAME, applies the intrinsic, subprogram, structure and union rules, and
// writes one occurrence record to "VNME.XXX". CHKSWS merges usage words.
#include <cstring>

#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "names/names-internal.hpp"
#include "names/names.hpp"

using namespace names_detail;

namespace {
constexpr std::string_view ILLEGAL_NAME = " ILLEGAL VARIABLE NAME: ";
constexpr std::string_view NAME_TOO_LONG = " VARIABLE NAME EXCEEDS 32 CHARACTERS: ";
constexpr std::string_view INTRINSIC_AS_VARIABLE = " INTRINSIC FUNCTION NAME USED AS A VARIABLE: ";
constexpr std::string_view FIELDS_FULL =
    " MORE THAN 1000 VARIABLES ARE DEFINED IN STRUCTURE STATEMENTS";
constexpr std::string_view NAMES_FULL = " MORE THAN 4000 VARIABLE NAMES USED";

// Where the recorder goes on after a group of steps.
enum class Next { Update, Insert, Kinds, Store, Record };

using namespace USAGE;

// One call of the recorder: the occurrence is STATE.CWORK, the entry is CNAME(E).
//
// The occurrence and every name-table entry are name records of NAMREC::LENGTH characters, and
// the recorder reads and writes their words many times per call: it does so in place, through
// the record's first byte, each field of the layout lying inside every such record. Entry
// numbers are checked where a record is taken.
class Recorder {
public:
  Recorder(Slice stmt, const KnownSearches &known)
      : stmt_(stmt), occ_(STATE.CWORK.all()), o_(STATE.CWORK.data()), known_(known) {}
  void run();

private:
  static_assert(decltype(STATE.CWORK)::LEN == NAMREC::LENGTH);
  static_assert(decltype(TABLES.CNAME)::LEN == NAMREC::LENGTH);
  static constexpr int BITS = NAMREC::JBITS.first, ISN = NAMREC::IWORK.first,
                       TYPE = NAMREC::CTYLEN.first - 1, TYPE_LEN = NAMREC::CTYLEN.len();

  Slice stmt_;
  Slice occ_;
  char *o_; // occ_'s first byte
  const KnownSearches &known_;
  int N = 0, X = 0;   // name search and exact search
  int intrinsic_ = 0; // the intrinsic function's position, -1 for none; 0 until asked
  int E = 0;          // the entry the occurrence is matched with (0: none)
  int S = 0;          // the entry the insertion stored or found
  bool keepOwnType = false, intrinsicMsg = false, sizeCounted = false, blockName = false;

  bool incl() const { return LOGIC.LINCL; }
  // The searches by the occurrence's name, taken from the caller where it made them.
  int nameSearch() const {
    return known_.namesAt == KOUNT.INAME ? known_.nameSearch : searchName(occ_.view());
  }
  int intrinsic() {
    if (intrinsic_ == 0) {
      intrinsic_ = known_.intrinsic;
      if (intrinsic_ == 0) {
        int k = intrinsicIndex(occ_.view());
        intrinsic_ = k > 0 ? k : -1;
      }
    }
    return intrinsic_;
  }
  std::int32_t ob() const { return getI32(o_, BITS); }
  void setOb(std::int32_t v) { putI32(o_, BITS, v); }
  bool oh(std::int32_t mask) const { return (ob() & mask) != 0; }
  void oset(std::int32_t mask) { setOb(ob() | mask); }
  void oclr(std::int32_t mask) { setOb(ob() & ~mask); }

  // One entry of the name table, taken once for the steps that read and write only it; it stays
  // that entry until the next insertion into the table.
  class Entry {
  public:
    explicit Entry(char *p) : p_(p) {}
    Slice slice() const { return Slice(p_, NAMREC::LENGTH); }
    std::int32_t bits() const { return getI32(p_, BITS); }
    void setBits(std::int32_t v) { putI32(p_, BITS, v); }
    bool has(std::int32_t mask) const { return (bits() & mask) != 0; }
    void set(std::int32_t mask) { setBits(bits() | mask); }
    void clr(std::int32_t mask) { setBits(bits() & ~mask); }
    Slice type() const { return slice().sub(NAMREC::CTYLEN); }
    std::int32_t isn() const { return getI32(p_, ISN); }
    void setIsn(std::int32_t w) { putI32(p_, ISN, w); }
    const char *data() const { return p_; }

  private:
    char *p_;
  };
  static char *rec(int e) {
    QALDO_CHECK(e >= 1 && e <= decltype(TABLES.CNAME)::ROWS);
    return TABLES.CNAME.data() + static_cast<std::size_t>(e - 1) * NAMREC::LENGTH;
  }
  static Entry at(int e) { return Entry(rec(e)); }
  Slice ent(int e) { return at(e).slice(); }
  std::int32_t eb(int e) { return at(e).bits(); }
  void setEb(int e, std::int32_t v) { at(e).setBits(v); }
  bool eh(int e, std::int32_t mask) { return at(e).has(mask); }
  void eset(int e, std::int32_t mask) { at(e).set(mask); }
  void eclr(int e, std::int32_t mask) { at(e).clr(mask); }

  Slice otype() { return occ_.sub(NAMREC::CTYLEN); }
  Slice etype(int e) { return ent(e).sub(NAMREC::CTYLEN); }
  char oletter() const { return occ_(NAMREC::TYPE_LETTER); }
  bool olengthBlank() const {
    return occ_.view(NAMREC::LENGTH_TEXT).find_first_not_of(BLANK) == std::string_view::npos;
  }
  bool typesEqual(const Entry &e) const {
    return std::memcmp(o_ + TYPE, e.data() + TYPE, TYPE_LEN) == 0;
  }
  bool typesEqual(int e) { return typesEqual(at(e)); }
  bool sameName(int e) {
    return e >= 1 && e <= KOUNT.INAME && ent(e).view(NAMREC::NAME) == occ_.view(NAMREC::NAME);
  }
  bool pseudoName() const { return occ_.view(1, 3) == "C##"; }
  std::string_view name32() const { return occ_.view(NAMREC::NAME); }
  std::int32_t isnWord() const { return biased(KOUNT.ISN); }
  void setOccIsn(std::int32_t w) { putI32(o_, ISN, w); }
  void setEntIsn(int e, std::int32_t w) { putI32(rec(e), ISN, w); }
  std::int32_t entIsn(int e) { return getI32(rec(e), ISN); }
  void recordingIsn(int e) {
    if (entIsn(e) == -1 && !incl())
      setEntIsn(e, isnWord());
  }
  bool subprogram(int e) { return eh(e, UENTRY | USUBR | UFUNC); }
  bool inSubprogramTable() { return KOUNT.ISUBTB > 0 && searchSubprogram(occ_.view()) > 0; }
  // The occurrence takes the entry's type field and usage word.
  void takeType(int e) { otype().assign(ent(e).view(NAMREC::CTYLEN)); }
  void takeBits(int e) { setOb(eb(e)); }

  // An insertion keyed by name and type field; a full table writes both lines and gives 0.
  int insertOccurrence();
  // Keeps E pointing at the same record after an insertion at position p.
  void shiftAfterInsert(int p) {
    if (E >= p)
      E += 1;
  }

  bool validate();
  Next classify();
  Next update();
  void implicitUnlessTyped();
  void intrinsicNewName();
  void subprogramKind();
  void structureField();
  void unionMember();
  void intrinsicDimensioned();
  void completeType();
  void store();
  void writeRecord();
  // Entry e's fix-ups; e is 0 or beyond the table when there is no such entry.
  void fixUps(int e) {
    if (e >= 1 && e <= KOUNT.INAME)
      fixUps(at(e));
  }
  void fixUps(Entry en);
};

int Recorder::insertOccurrence() {
  int before = KOUNT.INAME;
  int ret = 0;
  TBLINS(ref(TABLES.CNAME), KOUNT.INAME, 52, 1, 32, occ_.view(), 1, 32, ret, CAP::NAMES);
  if (ret == 0) {
    isnMessage(NAMES_FULL);
    return 0;
  }
  if (KOUNT.INAME > before)
    shiftAfterInsert(ret);
  return ret;
}

// Blank, illegal and over-long names are not recorded.
bool Recorder::validate() {
  char c1 = occ_(1);
  if (c1 == BLANK)
    return false;
  if (LOGIC.LSTART)
    LOGIC.LFORCE = false;
  if (incl()) {
    setOccIsn(-1);
    oclr(UOWNSRC);
  }
  if (!isUpper(c1) && c1 != SYMBOL.CUNDER && !incl()) {
    isnMessage(ILLEGAL_NAME, name32());
    return false;
  }
  if (!pseudoName() && !known_.nameChars) {
    for (int i = 1; i <= NAMREC::NAME.last; ++i) {
      char c = o_[i - 1]; // within the name field of the occurrence
      if (c == BLANK && i > 1) {
        putI32(o_, NAMREC::IVCNT.first, i - 1);
        break;
      }
      if (!(isUpper(c) || isDigit(c) || c == SYMBOL.CUNDER || c == SYMBOL.CDOL)) {
        isnMessage(ILLEGAL_NAME, name32());
        return false;
      }
    }
  }
  if (getI32(o_, NAMREC::IVCNT.first) > 32) {
    if (!incl())
      isnMessage(NAME_TOO_LONG, name32());
    putI32(o_, NAMREC::IVCNT.first, 32);
    return false;
  }
  return true;
}

// The search, new names, forcing, and the type reconciliation of an existing name.
Next Recorder::classify() {
  if (KOUNT.INAME == 0) {
    // The first name of a unit is a new name like any other: an intrinsic function's name used
    // as a variable is reported for it too.
    if (!oh(UCBLK) && !oh(UCOMMN) && oletter() != SYMBOL.CBAR) {
      intrinsicNewName();
      if (!incl())
        oset(UOWNSRC);
    }
    return Next::Insert;
  }
  if (LOGIC.LSTRUC) {
    X = searchExact(occ_.view());
    oset(USFLD);
    if (X <= 0)
      return Next::Insert;
    E = X;
    if (LOGIC.LREC)
      eset(E, URECRD);
    if (entIsn(E) == -1 && !incl()) {
      setEntIsn(E, isnWord());
      eset(E, UOWNSRC);
    }
    return Next::Kinds;
  }

  N = nameSearch();
  // The exact search takes the steps of the search by name up to the first entry of the name
  // it meets, where the search by name stops (N). With no entry of the name it ends where the
  // search by name ends; when entry N has the occurrence's type field it stops there too.
  X = N <= 0 || typesEqual(N) ? N : searchExact(occ_.view());
  if (N > 0 && X < 0) {
    for (int k = 1; k <= KOUNT.ICOMKT && k <= CAP::COMMONS; ++k) {
      if (TABLES.COMTBL(k).view(BLKREC::NAME) == name32()) {
        if (!incl())
          oset(UOWNSRC);
        blockName = true;
        break;
      }
    }
  }
  if (N > 0 && X > 0 && N == X) {
    recordingIsn(N);
    Entry en = at(N);
    if (!incl())
      en.set(UOWNSRC);
    // The entry takes the occurrence's kinds it lacks; a subprogram of the run takes no
    // argument bit (the entry lacks it already: nothing to clear).
    std::int32_t missing =
        ob() & ~en.bits() & (UCOMMN | URECRD | UDIMEN | UARGMT | UEQUIV | UUNION | UNMLST | USFLD);
    if ((missing & UARGMT) != 0 && inSubprogramTable())
      missing &= ~UARGMT;
    en.set(missing);
  }

  if (N < 0 && X < 0 && !oh(UCBLK) && !oh(UCOMMN) && oletter() != SYMBOL.CBAR) {
    intrinsicNewName();
    if (!incl())
      oset(UOWNSRC);
  }
  if (N < 0 && X < 0 && oletter() == SYMBOL.CBAR)
    return Next::Store;
  if (!LOGIC.LFORCE && N > 0)
    LOGIC.LFORCE = subprogram(N);
  if (N < 0 && X < 0 && !LOGIC.LFORCE && occ_(NAMREC::TYPE_LETTER) == BLANK &&
      occ_(NAMREC::LENGTH_TEXT.first) == BLANK && !oh(USFLD) && !oh(URECRD) && !oh(UDIMEN))
    SETTL(occ_);
  if (N < 0)
    return Next::Insert;

  E = N;
  // A declaration retypes a name's entry, never a COMMON block's entry of the same name.
  if (X > 0) {
    if (LOGIC.LFORCE && !typesEqual(N) && !eh(N, UCBLK))
      etype(N).assign(occ_.view(NAMREC::CTYLEN));
    if (!oh(UCOMMN) && !typesEqual(N))
      E = X;
    return Next::Update;
  }
  if (LOGIC.LFORCE) {
    if (!typesEqual(E) && !eh(E, USFLD) && !eh(E, UCBLK))
      etype(E).assign(occ_.view(NAMREC::CTYLEN));
  } else if (!blockName) {
    if (otype().isBlank() || !oh(UDIMEN))
      takeType(E);
    std::int32_t w = eb(E);
    CHKSWS(w, ob());
    setEb(E, w);
  }
  if (eh(E, USUBR) && !otype().isBlank()) {
    // A SUBROUTINE name that receives a data type is a FUNCTION.
    etype(E).assign(occ_.view(NAMREC::CTYLEN));
    eclr(E, USUBR);
    eset(E, UFUNC);
  }
  if (typesEqual(E))
    return Next::Update;

  // The name has another entry or needs one.
  if (sameName(E + 1) && ob() == 0) {
    if (eh(E, UCOMMN) && !eh(E, UCBLK)) {
      takeBits(E);
      if (!oh(UDIMEN))
        takeType(E);
    }
    if (E > 1 && eh(E + 1, UCOMMN) && !eh(E + 1, UCBLK)) {
      takeBits(E + 1);
      if (!oh(UDIMEN))
        takeType(E + 1);
    }
  }
  if (E > 1 && sameName(E - 1) && !eh(E - 1, UCBLK)) {
    int p = E - 1;
    if (!oh(UDIMEN))
      takeType(p);
    takeBits(p);
    if (eh(p, UCOMMN)) {
      if (!oh(UDIMEN))
        takeType(p);
      if (oh(UARGMT) && subprogram(E) && !eh(E, UDIMEN)) {
        if (inSubprogramTable())
          eclr(E, UARGMT);
        else
          eset(E, UARGMT);
      }
    }
  }
  if (ob() == 0) {
    if (eh(E, UCBLK)) {
      if (!incl())
        oset(UOWNSRC);
    } else {
      takeBits(E);
      if (!oh(UDIMEN))
        takeType(E);
      if (!incl())
        oset(UOWNSRC);
    }
  } else if (ob() != eb(E)) {
    // A second entry of the name, keyed by its own type field.
    if (KOUNT.INAME >= CAP::NAMES)
      return Next::Insert;
    int p = insertOccurrence();
    if (p == 0)
      return Next::Insert;
    E = p;
  }
  if (LOGIC.LFORCE) {
    int at = searchExact(occ_.view());
    if (at != E || eh(E, UCBLK) || eh(E, UFUNC)) {
      int p = insertOccurrence();
      if (p > 0 && sameName(p))
        E = p;
    }
  }
  return Next::Update;
}

// An existing name's entry is brought up to date.
Next Recorder::update() {
  // Nothing here inserts into the table: the entry stays where it is.
  Entry en = at(E);
  if (incl())
    setOccIsn(-1);
  if (otype().isBlank() || en.has(USFLD)) {
    if (LOGIC.LFORCE) {
      if (!oh(URECRD))
        en.type().assign(occ_.view(NAMREC::CTYLEN));
    } else if (!oh(UCOMMN) || !oh(UDIMEN)) {
      takeType(E);
    }
  }
  if (en.has(USUBR) && oh(UFUNC) && !en.has(URECRD) && !en.has(UDIMEN)) {
    en.set(UFUNC);
    en.clr(USUBR);
  }
  if (LOGIC.LFORCE) {
    if (!typesEqual(en) && !en.has(UCBLK))
      en.type().assign(occ_.view(NAMREC::CTYLEN));
  } else if (oh(UUNION) && oh(USFLD) && !typesEqual(en)) {
    keepOwnType = true;
    return Next::Insert;
  }
  if (!incl()) {
    if (en.isn() == -1)
      en.setIsn(isnWord());
    if (pseudoName()) {
      en.clr(UOWNSRC);
      oclr(UOWNSRC);
      en.setIsn(-1);
    } else if (!(!typesEqual(en) && en.has(USFLD) && oh(UCOMMN))) {
      en.set(UOWNSRC);
    }
  }
  if (LOGIC.LCALL && oh(USUBR) && en.has(UFUNC)) {
    en.clr(UFUNC);
    en.set(USUBR);
  }
  if (oletter() == SYMBOL.CBAR && sameName(E) && ob() != en.bits()) {
    std::int32_t add = ob() & ~UCBLK;
    std::int32_t w = en.bits();
    CHKSWS(w, add);
    en.setBits(w);
  }
  if ((en.slice()(NAMREC::TYPE_LETTER) == BLANK && oletter() != BLANK) || oletter() == SYMBOL.CQUES)
    en.slice().sub(NAMREC::LENGTH_TEXT).assign(occ_.view(NAMREC::LENGTH_TEXT));

  bool hadSubr = oh(USUBR);
  if (oh(USUBR) && oletter() != SYMBOL.CBAR && en.slice()(NAMREC::TYPE_LETTER) != BLANK &&
      !incl()) {
    oset(UFUNC);
    oclr(USUBR);
    oclr(UENTRY);
  }
  if (hadSubr && !otype().isBlank() && en.slice()(NAMREC::TYPE_LETTER) != SYMBOL.CBAR &&
      !LOGIC.LCALL) {
    oclr(UENTRY);
    oclr(USUBR);
    oset(UFUNC);
  }

  if (KOUNT.JSTRUC > 0 && !oh(USFLD) && !en.has(USFLD) && !oh(USTRUC)) {
    // The name becomes a STRUCTURE name; outside a UNION its length counts in the size.
    oset(USTRUC);
    oclr(USFLD);
    en.set(USTRUC);
    en.clr(USFLD);
    if (KOUNT.JUNION == 0) {
      sizeCounted = true;
      if (KOUNT.JSTRUC <= CAP::DEPTH)
        growBy(TABLES.JSTR(KOUNT.JSTRUC), lengthValue(occ_.view(NAMREC::CTYLEN)));
    }
  }
  if (KOUNT.JUNION > 0)
    en.set(UUNION);
  setOccIsn(isnWord());
  if (incl() && searchExact(occ_.view()) <= 0) {
    setOccIsn(-1);
    en.setIsn(-1);
  }
  en.set(ob() & (UCOMMN | URECRD | UEQUIV | UUNION | UNMLST));
  if (en.has(UARGMT) && !en.has(UARGLS) && inSubprogramTable())
    en.clr(UARGMT);
  if (en.has(USFLD) && oh(USFLD))
    en.clr(USTRUC);

  if (!en.has(UNMLST)) {
    if (en.slice()(NAMREC::TYPE_LETTER) == BLANK)
      en.slice()(NAMREC::TYPE_LETTER) = oletter();
    if (en.slice().view(NAMREC::LENGTH_TEXT).find_first_not_of(BLANK) == std::string_view::npos &&
        !olengthBlank() && en.slice()(NAMREC::TYPE_LETTER) != SYMBOL.CBAR)
      en.slice().sub(NAMREC::LENGTH_TEXT).assign(occ_.view(NAMREC::LENGTH_TEXT));
  }
  if (en.has(USUBR) && !otype().isBlank() && oletter() != SYMBOL.CBAR && !en.has(UDIMEN) &&
      !en.has(URECRD)) {
    en.clr(UENTRY);
    en.clr(USUBR);
    en.set(UFUNC);
  }
  if (!incl()) {
    if (pseudoName()) {
      oclr(UOWNSRC);
      en.setIsn(-1);
    } else {
      oset(UOWNSRC);
      if (KOUNT.JSTRUC > 0 && !oh(USFLD)) {
        oset(USFLD);
        oclr(USTRUC);
      }
    }
  }
  return typesEqual(en) ? Next::Record : Next::Insert;
}

// The implicit type of an occurrence that reaches the insertion path untyped. A record variable
// or structure name typed "?" alone (its structure has no known size) stays so.
void Recorder::implicitUnlessTyped() {
  setOccIsn(isnWord());
  if (oh(UNMLGP) || oh(USTRUC) || LOGIC.LFORCE || (oh(URECRD) && oletter() == SYMBOL.CQUES))
    return;
  if (oletter() != SYMBOL.CBAR && (oletter() == BLANK || olengthBlank()) && !keepOwnType &&
      !oh(UDIMEN))
    SETTL(occ_);
}

// A new name that is an intrinsic function name takes the function's type.
void Recorder::intrinsicNewName() {
  int k = intrinsic();
  if (k <= 0)
    return;
  if (!oh(UFUNC)) {
    isnMessage(INTRINSIC_AS_VARIABLE, name32());
    intrinsicMsg = true;
  }
  intrinsicType(k, otype());
  oset(UINTRN);
}

// The kind of a subprogram of the run comes from the pre-pass (ENTRY before
// SUBROUTINE before FUNCTION); dummy arguments keep theirs.
void Recorder::subprogramKind() {
  if (KOUNT.ISUBTB <= 0 || oh(UARGLS))
    return;
  int k = searchSubprogram(occ_.view());
  if (k <= 0)
    return;
  std::int32_t pre = getI32(TABLES.CSUBTB(k), NAMREC::JBITS);
  std::int32_t kind = (pre & UENTRY) ? UENTRY : (pre & USUBR) ? USUBR : (pre & UFUNC) ? UFUNC : 0;
  if (kind == 0)
    return;
  for (std::int32_t n : {UENTRY, USUBR, UFUNC})
    oclr(n);
  oset(kind);
}

// Inside a STRUCTURE definition a field is entered in CVARST and its length counted.
void Recorder::structureField() {
  if (KOUNT.JSTRUC <= 0 || sizeCounted)
    return;
  std::int32_t L = lengthValue(occ_.view(NAMREC::CTYLEN));
  bool structName = searchStructure(occ_.view()) > 0;
  bool depthOk = KOUNT.JSTRUC <= CAP::DEPTH;
  if (oh(USFLD) && oh(USTRUC))
    oclr(USFLD);
  if (oh(USFLD) || (!oh(USTRUC) && structName)) {
    if (KOUNT.NVARST >= CAP::STRUCTS) {
      isnMessage(FIELDS_FULL);
    } else {
      char rec[72];
      Slice r(rec, 72);
      r.blank();
      r.sub(FLDREC::NAME).assign(name32());
      if (depthOk)
        r.sub(FLDREC::STRUCT).assign(TABLES.CSTRNM.view(KOUNT.JSTRUC).substr(0, 32));
      r.sub(FLDREC::CTYLEN).assign(occ_.view(NAMREC::CTYLEN));
      int ret = 0;
      TABINS(ref(TABLES.CVARST), KOUNT.NVARST, 72, 1, 64, r.view(), 1, 64, ret, CAP::STRUCTS);
    }
    if (KOUNT.JUNION == 0 && depthOk && ((!oh(USTRUC) && !LOGIC.LREC) || structName))
      growBy(TABLES.JSTR(KOUNT.JSTRUC), L);
  } else if (depthOk) {
    growBy(TABLES.JSTR(KOUNT.JSTRUC), L);
  }
}

// Inside a UNION each member counts in the size of the current MAP.
void Recorder::unionMember() {
  if (KOUNT.JUNION <= 0)
    return;
  oset(UUNION);
  if (KOUNT.JUNION > CAP::DEPTH)
    return;
  int map = MUS.JMAP(KOUNT.JUNION);
  if (map >= 1 && map <= CAP::DEPTH)
    growBy(MUS.MAPLEN(KOUNT.JUNION, map), lengthValue(occ_.view(NAMREC::CTYLEN)));
}

// A name that is both an intrinsic function and dimensioned.
void Recorder::intrinsicDimensioned() {
  int k = intrinsic();
  if (k <= 0 || searchDimension(occ_.view()) <= 0)
    return;
  char after = stmt_.peek(WERK.NA);
  if (after == SYMBOL.CEQ && !intrinsicMsg) {
    isnMessage(INTRINSIC_AS_VARIABLE, name32());
    intrinsicMsg = true;
  }
  if (after != SYMBOL.CLPAR && oletter() == BLANK && !incl() && (N > 0 || X > 0)) {
    isnMessage(INTRINSIC_AS_VARIABLE, name32());
    intrinsicMsg = true;
    return;
  }
  if (searchExact(occ_.view()) <= 0) {
    bool usedAsData = false;
    for (std::int32_t n : {UCOMMN, URECRD, UEQUIV, UNMLST, UUNION, USFLD, UARGMT, USUBR})
      usedAsData = usedAsData || oh(n);
    if (oletter() != SYMBOL.CBAR && !usedAsData && !intrinsicMsg && !oh(UDIMEN)) {
      oset(UFUNC);
      oset(UINTRN);
      std::string_view code = intrinsicCode(k);
      if (code[1] == SYMBOL.CSHARP && keepOwnType)
        occ_(NAMREC::TYPE_LETTER) = code[0];
      else
        intrinsicType(k, otype());
    }
  } else if (!incl()) {
    isnMessage(INTRINSIC_AS_VARIABLE, name32());
  }
}

// The ISN word, the UOWNSRC bit and the type letter of what is about to be inserted.
void Recorder::completeType() {
  if (incl())
    setOccIsn(-1);
  if (!intrinsicMsg && oh(UFUNC) && oletter() == SYMBOL.CBAR)
    occ_(NAMREC::TYPE_LETTER) = BLANK;
  if (incl()) {
    if (pseudoName())
      oclr(UOWNSRC);
  } else {
    oset(UOWNSRC);
  }
  if (oletter() != BLANK)
    return;
  if (!oh(UNMLGP) && !oh(USTRUC)) {
    if (olengthBlank() && !LOGIC.LFORCE && !oh(UDIMEN))
      SETTL(occ_);
    else if ((!olengthBlank() || LOGIC.LFORCE) && !keepOwnType)
      occ_(NAMREC::TYPE_LETTER) = SYMBOL.CQUES;
  } else if (oh(UNMLGP) && !oh(USTRUC) && olengthBlank() && !LOGIC.LFORCE) {
    // A NAMELIST group name keeps a blank letter and the implicit length of its initial.
    char c1 = occ_(1);
    int index = c1 == SYMBOL.CUNDER ? 27 : isUpper(c1) ? static_cast<int>(ub(c1)) - ASCII.ICTN : 0;
    if (index > 0)
      occ_.sub(NAMREC::LENGTH_TEXT).assign(TABLES.CIMPL.view(index).substr(1, 7));
  }
}

// The occurrence enters the name table (a new entry, or one more of its name and type field).
void Recorder::store() { S = insertOccurrence(); }

// The occurrence record, outside INCLUDE files and for no literal pseudo-name.
void Recorder::writeRecord() {
  if (incl() || pseudoName())
    return;
  setOccIsn(isnWord());
  if (LOGIC.LCALL && oh(UARGMT))
    oset(UARGLS);
  writeOccurrence(occ_.data());
}

// A function's entry keeps no SUBROUTINE bit once it has a type, and a function recorded as of no
// data type with a length takes the occurrence's type field.
void Recorder::fixUps(Entry en) {
  char letter = en.slice()(NAMREC::TYPE_LETTER);
  if (en.has(USUBR) && en.has(UFUNC) && letter != BLANK)
    en.clr(USUBR);
  if (en.has(UFUNC) && letter == SYMBOL.CBAR && isDigit(en.slice()(NAMREC::LENGTH_TEXT.first)))
    en.type().assign(occ_.view(NAMREC::CTYLEN));
}

void Recorder::run() {
  if (!validate())
    return;
  Next next = classify();
  if (next == Next::Update)
    next = update();
  if (next == Next::Insert) {
    implicitUnlessTyped();
    next = Next::Kinds;
  }
  if (next == Next::Kinds) {
    subprogramKind();
    structureField();
    unionMember();
    intrinsicDimensioned();
    completeType();
    next = Next::Store;
  }
  if (next == Next::Store)
    store();
  writeRecord();
  fixUps(E);
  if (S != E)
    fixUps(S);
}
} // namespace

// CHKNME(CSTMTA): records the occurrence staged in STATE.CWORK (name, length, ISN + 128, type
// field when declared, usage bits; WERK.NA the position after the name in CSTMTA). On return
// the usage word of CWORK is 0 and WERK.I has its value from before the call.
void CHKNME(Slice CSTMTA) { recordOccurrence(CSTMTA, KnownSearches{}); }

void names_detail::recordOccurrence(Slice CSTMTA, const KnownSearches &known) {
  std::int32_t savedI = WERK.I;
  Recorder(CSTMTA, known).run();
  putI32(STATE.CWORK, NAMREC::JBITS, 0);
  WERK.I = savedI;
}

// CHKSWS(JBITS, KBITS): ORs bits 1 to 17 of KBITS into JBITS.
void CHKSWS(std::int32_t &JBITS, std::int32_t KBITS) { JBITS |= KBITS & USAGE::CARRIED; }
