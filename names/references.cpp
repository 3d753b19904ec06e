// VSETUP and CSETUP: a variable, array or record-field reference (R.F, R%F%G) turned into name
// occurrences.
#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "names/names-internal.hpp"
#include "names/names.hpp"

using namespace names_detail;
using namespace USAGE;

namespace {
constexpr std::string_view NAME_TOO_LONG = " VARIABLE NAME EXCEEDS 32 CHARACTERS: ";
constexpr std::string_view NOT_IN_STRUCTURE = " VARIABLE NAME IS NOT DEFINED IN A STRUCTURE: ";
constexpr std::string_view NOT_A_RECORD = " VARIABLE NAME IS NOT DEFINED AS A RECORD: ";
constexpr std::string_view NOT_A_RECORD_DEFINITION = " NOT A RECORD DEFINITION: ";

bool isDotOrPercent(char c) { return c == SYMBOL.CDOT || c == SYMBOL.CPERC; }
bool isSeparator(char c) { return isDotOrPercent(c) || c == SYMBOL.CSYMCD; }

// The RECORD variable's type field: "?" and the size of its structure as digits.
void recordType(int recordEntry, Slice type) {
  std::int32_t size = getI32(TABLES.CRECTB(recordEntry), RVARREC::SIZE);
  ITOC(size, WERK.CWK8.all(), 2, 8);
  type.blank();
  type(1) = SYMBOL.CQUES;
  type.sub(2, 8).assign(WERK.CWK8.view(2, 8));
}

// A 52-character record whose name is text (cut to 32), for the table searches.
struct NameKey {
  char rec[52];
  explicit NameKey(std::string_view text) {
    Slice r(rec, 52);
    r.blank();
    r.sub(NAMREC::NAME).assign(text.substr(0, 32));
  }
  std::string_view view() const { return {rec, 52}; }
};

// The CVARST record of field name field in the structure of RECORD variable CRECTB(entry).
int fieldOfRecord(int recordEntry, std::string_view field) {
  std::string_view structure = TABLES.CRECTB(recordEntry).view(RVARREC::STRUCT);
  NameKey f(field);
  for (int k = 1; k <= KOUNT.NVARST && k <= CAP::STRUCTS; ++k) {
    std::string_view r = TABLES.CVARST.view(k);
    if (fieldOf(r, FLDREC::NAME) == fieldOf(f.view(), NAMREC::NAME) &&
        fieldOf(r, FLDREC::STRUCT) == structure)
      return k;
  }
  return 0;
}

} // namespace

// VSETUP(JSTART, JFINAL, JCC, L2, L3, CSTMTA): records the reference CSTMTA(JSTART:JFINAL); a
// leading "/" or "(" is passed over. JCC receives the length of the last component's name. L2:
// the reference is an argument (bit UARGMT). L3: quiet integer mode (no "not defined" messages,
// type "I4"). A type field staged in CWORK is given back to CWORK at the end.
void VSETUP(int JSTART, int JFINAL, int &JCC, bool L2, bool L3, Slice CSTMTA) {
  Slice occ = STATE.CWORK.all();
  Slice type = occ.sub(NAMREC::CTYLEN);
  Chars<8> saved;
  saved.assign(type.view());
  putI32(occ, NAMREC::IWORK, biased(KOUNT.ISN));
  JCC = 0;
  if (JSTART < 1)
    JSTART = 1;
  if (JFINAL > CSTMTA.len())
    JFINAL = CSTMTA.len();
  int start = JSTART;
  if (JSTART <= JFINAL && (CSTMTA(JSTART) == SYMBOL.CSLASH || CSTMTA(JSTART) == SYMBOL.CLPAR))
    start = JSTART + 1;

  // The last "." or "%": a chain of such separators selects a field of a RECORD variable.
  int lastDot = 0;
  for (int p = start; p <= JFINAL; ++p)
    if (isDotOrPercent(CSTMTA(p)))
      lastDot = p;
  bool chainFlag = false;

  int first = start;
  for (int p = start; p <= JFINAL + 1; ++p) {
    bool last = p > JFINAL;
    if (!last && !isSeparator(CSTMTA(p)))
      continue;
    if (!last)
      chainFlag = true;
    // The component CSTMTA(first:p-1).
    int length = p - first;
    WERK.NA = last ? JFINAL + 1 : p + 1;
    if (last) {
      std::int32_t staged = getI32(occ, NAMREC::JBITS);
      if ((staged & (UENTRY | USUBR | UFUNC)) == 0) {
        occ.sub(NAMREC::NAME).blank();
        putI32(occ, NAMREC::JBITS, 0);
      }
      if (chainFlag && lastDot > 0) {
        putI32(occ, NAMREC::JBITS, 0);
        // The record name is the component that ends before the last "." or "%".
        int rs = start;
        for (int q = lastDot - 1; q >= start; --q)
          if (isSeparator(CSTMTA(q))) {
            rs = q + 1;
            break;
          }
        NameKey recordName(CSTMTA.view(rs, lastDot - 1));
        int r = searchRecordVariable(recordName.view());
        if (r > 0) {
          int f = fieldOfRecord(r, CSTMTA.view(lastDot + 1, JFINAL));
          if (f > 0) {
            type.assign(TABLES.CVARST(f).view(FLDREC::CTYLEN));
            std::int32_t w = getI32(occ, NAMREC::JBITS);
            putI32(occ, NAMREC::JBITS, (w | USFLD) & ~USTRUC);
            chainFlag = false;
          }
        }
      }
    }
    JCC = length < 0 ? 0 : length;
    if (JCC > 32) {
      JCC = 32;
      if (!LOGIC.LINCL)
        isnMessage(NAME_TOO_LONG, CSTMTA.view(first, first + 31));
    }
    occ.sub(NAMREC::NAME)
        .assign(JCC > 0 ? CSTMTA.view(first, first + JCC - 1) : std::string_view());
    putI32(occ, NAMREC::IVCNT, JCC);
    if (occ(NAMREC::TYPE_LETTER) == BLANK)
      SETTL(occ);

    bool skipLookup = false;
    if (chainFlag) {
      int r = searchRecordVariable(occ.view());
      if (r > 0) {
        recordType(r, type);
        putI32(occ, NAMREC::JBITS, getI32(occ, NAMREC::JBITS) | URECRD);
      } else if (last) {
        int f = searchField(occ.view());
        if (f > 0) {
          type.assign(TABLES.CVARST(f).view(FLDREC::CTYLEN));
        } else if (!L3) {
          isnMessage(NOT_IN_STRUCTURE, occ.view(NAMREC::NAME));
          SETTL(occ);
        }
      } else if (!L3) {
        isnMessage(NOT_A_RECORD, occ.view(NAMREC::NAME));
        SETTL(occ);
      }
    }
    if (L2)
      putI32(occ, NAMREC::JBITS, getI32(occ, NAMREC::JBITS) | UARGMT);
    if (!L3) {
      int e = chainFlag ? 0 : searchName(occ.view());
      if (e > 0 && !LOGIC.LINCL) {
        Slice entry = TABLES.CNAME(e);
        type.assign(entry.view(NAMREC::CTYLEN));
        std::int32_t w = getI32(entry, NAMREC::JBITS);
        // An argument stays an argument when it takes over its entry's usage word.
        if (L2)
          w |= UARGMT;
        putI32(occ, NAMREC::JBITS, w);
        if ((w & USFLD) != 0) {
          for (int k = e;
               k <= KOUNT.INAME && TABLES.CNAME(k).view(NAMREC::NAME) == occ.view(NAMREC::NAME);
               ++k)
            if ((getI32(TABLES.CNAME(k), NAMREC::JBITS) & USFLD) == 0)
              type.assign(TABLES.CNAME(k).view(NAMREC::CTYLEN));
          skipLookup = true;
        }
        if (!skipLookup && (w & UINTRN) != 0) {
          int k = intrinsicIndex(occ.view());
          if (k > 0)
            intrinsicType(k, type);
        }
      }
      CHKNME(CSTMTA);
    } else {
      occ(NAMREC::TYPE_LETTER) = 'I';
      occ(NAMREC::LENGTH_TEXT.first) = '4';
      if (occ(1) != BLANK)
        CHKNME(CSTMTA);
    }
    if (LOGIC.LGLOBL) {
      WERK.CWK8.assign(type.view());
      if (!LOGIC.LCALL)
        type.blank();
    }
    first = p + 1;
  }
  if (!saved.isBlank())
    type.assign(saved.view());
}

// CSETUP(CWK80, IS, IE): an actual argument CWK80(IS:IE) that is a record-field reference. Its
// occurrence records are written here, without the name recorder: the RECORD variables of the
// chain with bits URECRD and UARGMT, the field with USFLD and UARGMT.
void CSETUP(Slice CWK80, int IS, int IE) {
  Slice occ = STATE.CWORK.all();
  if (IS < 1)
    IS = 1;
  if (IE > CWK80.len())
    IE = CWK80.len();
  std::int32_t own = LOGIC.LINCL ? 0 : UOWNSRC;
  // A component of the chain, CWK80(from:to), in CWORK: its first 32 characters and its
  // length, up to 32.
  auto takeComponent = [&](int from, int to) {
    blankWork();
    int length = to - from + 1;
    if (length < 0)
      length = 0;
    if (length > 32)
      length = 32;
    putI32(occ, NAMREC::IVCNT, length);
    if (length > 0)
      occ.sub(NAMREC::NAME).assign(CWK80.view(from, from + length - 1));
  };
  int first = IS;
  for (int p = IS + 1; p <= IE; ++p) {
    if (!isDotOrPercent(CWK80(p)))
      continue;
    takeComponent(first, p - 1);
    int r = searchRecordVariable(occ.view());
    if (r > 0) {
      occ.sub(NAMREC::NAME).assign(TABLES.CRECTB(r).view(RVARREC::NAME));
      putI32(occ, NAMREC::IWORK, biased(KOUNT.ISN));
      recordType(r, occ.sub(NAMREC::CTYLEN));
      putI32(occ, NAMREC::JBITS, URECRD | UARGMT | own);
      if (!LOGIC.LINCL)
        writeOccurrence(occ.data());
    } else {
      int e = searchName(occ.view());
      if (e > 0) {
        std::int32_t w = getI32(TABLES.CNAME(e), NAMREC::JBITS);
        if ((w & UARGMT) == 0 && (w & UDIMEN) == 0) {
          isnMessage(NOT_A_RECORD_DEFINITION, occ.view(NAMREC::NAME));
          return;
        }
      }
    }
    first = p + 1;
  }
  if (first > IE)
    return;
  takeComponent(first, IE);
  putI32(occ, NAMREC::IWORK, biased(KOUNT.ISN));
  putI32(occ, NAMREC::JBITS, USFLD | UARGMT | own);
  if (!LOGIC.LINCL)
    writeOccurrence(occ.data());
}
