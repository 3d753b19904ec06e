// The intrinsic-function table FUNTBL (name and result code), and the searches of the unit's
// tables by name.
#include <cstring>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "names/names-internal.hpp"
#include "names/names.hpp"

namespace {
struct Intrinsic {
  const char *name;
  const char *code;
};

// In ascending byte order of the name, so that the sorted-table search applies. The codes are
// data: some differ from a sibling's on purpose (ERF R4, ERFC D8; IAND L#, IOR I#).
constexpr Intrinsic INTRINSICS[] = {
    {"ABS", "R#"},      {"ACOS", "R#"},    {"ACOSD", "R#"},   {"AIMAG", "R4"},   {"AINT", "R4"},
    {"ALOG", "R4"},     {"ALOG10", "R4"},  {"AMAX0", "R4"},   {"AMAX1", "R4"},   {"AMIN0", "R4"},
    {"AMIN1", "R4"},    {"AMOD", "R4"},    {"AND", "L#"},     {"ANINT", "R4"},   {"ASIN", "R#"},
    {"ASIND", "R4"},    {"ATAN", "R#"},    {"ATAN2", "R4"},   {"ATAN2D", "R4"},  {"ATAND", "R4"},
    {"BTEST", "L4"},    {"CABS", "B8"},    {"CCOS", "B8"},    {"CDABS", "E16"},  {"CDCOS", "E16"},
    {"CDEXP", "E16"},   {"CDLOG", "E16"},  {"CDSIN", "E16"},  {"CDSQRT", "E16"}, {"CEXP", "B8"},
    {"CHAR", "C1"},     {"CLOG", "B8"},    {"CMPLX", "B8"},   {"CONJG", "B#"},   {"COS", "R#"},
    {"COSD", "R4"},     {"COSH", "R#"},    {"COTAN", "R#"},   {"CSQRT", "B8"},   {"DABS", "D8"},
    {"DACOS", "D8"},    {"DACOSD", "D8"},  {"DAINT", "D8"},   {"DASIN", "D8"},   {"DASIND", "D8"},
    {"DATAN", "D8"},    {"DATAN2", "D8"},  {"DATAN2D", "D8"}, {"DATAND", "D8"},  {"DBLE", "D8"},
    {"DCMPLX", "E16"},  {"DCONJG", "E16"}, {"DCOS", "D8"},    {"DCOSH", "D8"},   {"DCOTAN", "D8"},
    {"DDIM", "D8"},     {"DERF", "D8"},    {"DERFC", "D8"},   {"DEXP", "D8"},    {"DFLOAT", "D8"},
    {"DIM", "R#"},      {"DIMAG", "D8"},   {"DINT", "D8"},    {"DLOG", "D8"},    {"DLOG10", "D8"},
    {"DMAX1", "D8"},    {"DMIN1", "D8"},   {"DMOD", "D8"},    {"DNINT", "D8"},   {"DPROD", "D8"},
    {"DSIGN", "D8"},    {"DSIN", "D8"},    {"DSINH", "D8"},   {"DSQRT", "D8"},   {"DTAN", "D8"},
    {"DTANH", "D8"},    {"EOF", "L4"},     {"EPSILON", "R#"}, {"ERF", "R4"},     {"ERFC", "D8"},
    {"EXP", "R#"},      {"FLOAT", "R4"},   {"GAMMA", "R#"},   {"IABS", "I#"},    {"IAND", "L#"},
    {"IBCLR", "I4"},    {"IBITS", "I4"},   {"IBSET", "I4"},   {"ICHAR", "I4"},   {"IDIM", "I4"},
    {"IDINT", "I#"},    {"IEOR", "I4"},    {"IFIX", "I#"},    {"IMAG", "R#"},    {"IMAX", "I#"},
    {"IMAX0", "I#"},    {"IMAX1", "I#"},   {"IMIN", "I#"},    {"IMIN0", "I#"},   {"IMIN1", "I#"},
    {"IMOD", "I#"},     {"INDEX", "I4"},   {"ININT", "I#"},   {"INT", "I#"},     {"IOR", "I#"},
    {"ISHFT", "I#"},    {"ISHFTC", "I#"},  {"ISIGN", "I#"},   {"LEN", "I4"},     {"LENTRIM", "I4"},
    {"LEN_TRIM", "I4"}, {"LGAMMA", "R#"},  {"LOG", "R#"},     {"LOG10", "R#"},   {"LSHIFT", "I#"},
    {"MAX", "I#"},      {"MAX0", "I#"},    {"MAX1", "I#"},    {"MIN", "I#"},     {"MIN0", "I#"},
    {"MIN1", "I#"},     {"MOD", "I#"},     {"NEAREST", "R#"}, {"NINT", "I#"},    {"NOT", "I#"},
    {"OR", "I#"},       {"REAL", "R4"},    {"RSHIFT", "I#"},  {"SIGN", "R#"},    {"SIN", "R#"},
    {"SINH", "R#"},     {"SNGL", "R4"},    {"SQRT", "R#"},    {"TAN", "R#"},     {"TAND", "R#"},
    {"TANH", "R#"},     {"XOR", "I#"},     {"ZABS", "E16"},   {"ZCOS", "E16"},   {"ZEXP", "E16"},
    {"ZLOG", "E16"},    {"ZSIN", "E16"},   {"ZSQRT", "E16"},
};
static_assert(sizeof INTRINSICS / sizeof INTRINSICS[0] == CAP::INTRINSICS);

// FUNTBL by the first byte of the name: the entries that begin with byte b are
// FIRST_WITH[b] .. FIRST_WITH[b + 1] - 1.
struct FirstByteIndex {
  int FIRST_WITH[257];
  constexpr FirstByteIndex() : FIRST_WITH{} {
    int k = 1;
    for (int b = 0; b <= 256; ++b) {
      while (k <= CAP::INTRINSICS && static_cast<unsigned char>(INTRINSICS[k - 1].name[0]) < b)
        ++k;
      FIRST_WITH[b] = k;
    }
  }
};
constexpr FirstByteIndex BY_FIRST_BYTE;

// The table's records as the program holds them, made when the program is compiled: each name
// and code blank-padded to its field, the names in strictly ascending order of their bytes (the
// search by first byte needs that).
struct TableImage {
  char bytes[static_cast<std::size_t>(CAP::INTRINSICS) * FUNREC::LENGTH];
  constexpr TableImage() : bytes{} {
    for (int k = 0; k < CAP::INTRINSICS; ++k) {
      char *e = bytes + static_cast<std::size_t>(k) * FUNREC::LENGTH;
      for (int i = 0; i < FUNREC::LENGTH; ++i)
        e[i] = BLANK;
      put(e + FUNREC::NAME.first - 1, FUNREC::NAME.len(), INTRINSICS[k].name);
      put(e + FUNREC::CODE.first - 1, FUNREC::CODE.len(), INTRINSICS[k].code);
    }
  }
  static constexpr void put(char *field, int length, const char *text) {
    for (int i = 0; i < length && text[i] != '\0'; ++i)
      field[i] = text[i];
  }
  constexpr bool ascending() const {
    for (int k = 1; k < CAP::INTRINSICS; ++k) {
      const char *a = bytes + static_cast<std::size_t>(k - 1) * FUNREC::LENGTH;
      const char *b = a + FUNREC::LENGTH;
      int i = 0;
      while (i < FUNREC::NAME.len() && a[i] == b[i])
        ++i;
      if (i == FUNREC::NAME.len() ||
          static_cast<unsigned char>(a[i]) > static_cast<unsigned char>(b[i]))
        return false;
    }
    return true;
  }
};
constexpr TableImage IMAGE;
static_assert(IMAGE.ascending());

void loadIntrinsics() { std::memcpy(CHECK.FUNTBL.data(), IMAGE.bytes, sizeof IMAGE.bytes); }

// The table is constant data: filled at start-up and again after every reset of the blocks.
struct Loader {
  Loader() { loadIntrinsics(); }
} loader;
qaldo::ResetHook reloadIntrinsics{loadIntrinsics};

} // namespace

int intrinsicPosition(std::string_view rec) {
  // The names before the entries of rec's first byte are all smaller than rec, those after
  // them all larger: the search of the whole table ends among these entries, or just beside.
  unsigned b = rec.empty() ? ub(BLANK) : ub(rec[0]);
  int from = BY_FIRST_BYTE.FIRST_WITH[b];
  int count = BY_FIRST_BYTE.FIRST_WITH[b + 1] - from;
  if (from > CAP::INTRINSICS)
    return -from;
  TableRef part{CHECK.FUNTBL(from).data(), FUNREC::LENGTH, CAP::INTRINSICS - from + 1};
  int ret = searchByName(part, count, rec);
  return ret > 0 ? ret + from - 1 : ret - from + 1;
}

void intrinsicType(int k, Slice type) {
  std::string_view code = names_detail::intrinsicCode(k);
  QALDO_CHECK(code.size() == 3 && type.len() == 8);
  type.blank();
  type(1) = code[0];
  if (code[1] == SYMBOL.CSHARP) {
    type(2) = SYMBOL.CQUES;
  } else {
    type(2) = code[1];
    type(3) = code[2];
  }
}

int searchName(std::string_view rec) { return searchByName(ref(TABLES.CNAME), KOUNT.INAME, rec); }

int searchExact(std::string_view rec) {
  int ret = 0;
  TBLSRH(ref(TABLES.CNAME), KOUNT.INAME, NAMREC::LENGTH, NAMREC::NAME.first, NAMREC::NAME.last, rec,
         NAMREC::NAME.first, NAMREC::NAME.last, ret, CAP::NAMES);
  return ret;
}

int searchSubprogram(std::string_view rec) {
  return searchByName(ref(TABLES.CSUBTB), KOUNT.ISUBTB, rec);
}
int searchDimension(std::string_view rec) {
  return searchByName(ref(TABLES.CDIM), KOUNT.JDIM, rec);
}
int searchStructure(std::string_view rec) {
  return searchByName(ref(TABLES.CSTR), KOUNT.ISTRUC, rec);
}
int searchRecordVariable(std::string_view rec) {
  // An empty table gives -1, as TABSRH gives it for consistent fields.
  int count = KOUNT.IRECD;
  if (count <= 0)
    return -1;
  int ret = 0;
  TABSRH(ref(TABLES.CRECTB), count, RVARREC::LENGTH, RVARREC::NAME.first, RVARREC::NAME.last, rec,
         NAMREC::NAME.first, NAMREC::NAME.last, ret, CAP::STRUCTS);
  return ret;
}
int searchParameter(std::string_view rec) {
  return searchByName(ref(TABLES.CPARAM), KOUNT.IP, rec);
}
int searchField(std::string_view rec) {
  return searchByName(ref(TABLES.CVARST), KOUNT.NVARST, rec);
}
int searchExternal(std::string_view rec) {
  return searchByName(ref(TABLES.CEXTNL), KOUNT.IEXTNL, rec);
}

namespace names_detail {

std::string_view intrinsicCode(int k) { return CHECK.FUNTBL(k).view(FUNREC::CODE); }

} // namespace names_detail

std::int32_t lengthValue(std::string_view type8) {
  std::int32_t v = 0;
  for (std::size_t i = 1; i < type8.size() && i < 8 && isDigit(type8[i]); ++i)
    v = v * 10 + (type8[i] - '0');
  return v;
}
