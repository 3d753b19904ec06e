// The intrinsic-function table FUNTBL (name and result code), and the searches of the unit's
// tables by name.
#include <cstdint>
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

// The first eight characters of each name as one number, read most significant first. No name
// is longer than eight characters, so the rest of every name field is blanks, and the numbers
// are in the names' order: a search compares a key's first eight characters as one number and
// its other 24 against blanks once.
struct LeadingWords {
  std::uint64_t KEY[CAP::INTRINSICS];
  constexpr LeadingWords() : KEY{} {
    for (int k = 0; k < CAP::INTRINSICS; ++k) {
      const char *e = IMAGE.bytes + static_cast<std::size_t>(k) * FUNREC::LENGTH;
      std::uint64_t w = 0;
      for (int i = 0; i < 8; ++i)
        w = (w << 8) | static_cast<unsigned char>(e[i]);
      KEY[k] = w;
    }
  }
  static constexpr bool namesFit() {
    for (std::size_t k = 0; k < CAP::INTRINSICS; ++k)
      for (std::size_t i = 8; i < FUNREC::NAME.len(); ++i)
        if (IMAGE.bytes[k * FUNREC::LENGTH + i] != BLANK)
          return false;
    return true;
  }
};
constexpr LeadingWords LEADING;
static_assert(LeadingWords::namesFit());

// The entries by their first eight characters, for the test whether a name is an intrinsic
// function's: an open-addressed hash whose slots hold entry numbers, probed one after another
// from a key's home slot. Over three times as many slots as names keep the chains short.
struct LeadingWordSlots {
  static constexpr int BITS = 9;
  static constexpr unsigned SLOTS = 1u << BITS;
  static_assert(SLOTS >= 3 * CAP::INTRINSICS && CAP::INTRINSICS <= 255);
  std::uint8_t SLOT[SLOTS]; // an entry number; 0: free
  static constexpr unsigned home(std::uint64_t lead) {
    return static_cast<unsigned>((lead * 0x9E3779B97F4A7C15ULL) >> (64 - BITS));
  }
  static constexpr unsigned next(unsigned s) { return (s + 1) & (SLOTS - 1); }
  constexpr LeadingWordSlots() : SLOT{} {
    for (int k = 1; k <= CAP::INTRINSICS; ++k) {
      unsigned s = home(LEADING.KEY[k - 1]);
      while (SLOT[s] != 0)
        s = next(s);
      SLOT[s] = static_cast<std::uint8_t>(k);
    }
  }
  // The entry whose first eight characters are lead, 0 when there is none.
  int find(std::uint64_t lead) const {
    for (unsigned s = home(lead);; s = next(s)) {
      int e = SLOT[s];
      if (e == 0 || LEADING.KEY[e - 1] == lead)
        return e;
    }
  }
};
constexpr LeadingWordSlots BY_LEADING_WORD;

constexpr char BLANKS24[24] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                               ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// The first 32 characters of rec, blanks standing for those a short rec lacks: rec's own bytes
// or a copy in padded.
const char *key32(std::string_view rec, char (&padded)[32]) {
  if (rec.size() >= sizeof padded)
    return rec.data();
  std::memset(padded, BLANK, sizeof padded);
  if (!rec.empty())
    std::memcpy(padded, rec.data(), rec.size());
  return padded;
}

std::uint64_t bigEndianWord(const char *p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return __builtin_bswap64(w);
}

void loadIntrinsics() { std::memcpy(CHECK.FUNTBL.data(), IMAGE.bytes, sizeof IMAGE.bytes); }

// The table is constant data: filled at start-up and again after every reset of the blocks.
struct Loader {
  Loader() { loadIntrinsics(); }
} loader;
qaldo::ResetHook reloadIntrinsics{loadIntrinsics};

} // namespace

int intrinsicPosition(std::string_view rec) {
  char padded[32];
  const char *key = key32(rec, padded);
  const std::uint64_t lead = bigEndianWord(key);
  const int rest = compareBytes(key + 8, BLANKS24, sizeof BLANKS24);
  // The names before the entries of the key's first byte are all smaller than it, those after
  // them all larger; the names are distinct, so the position found or the position the key
  // would take is the one every search of the whole table gives.
  unsigned b = ub(key[0]);
  int lo = BY_FIRST_BYTE.FIRST_WITH[b], hi = BY_FIRST_BYTE.FIRST_WITH[b + 1];
  while (lo < hi) {
    int middle = (lo + hi) / 2;
    if (LEADING.KEY[middle - 1] < lead)
      lo = middle + 1;
    else
      hi = middle;
  }
  // lo: the first entry whose first eight characters are not below the key's, if any.
  if (lo > CAP::INTRINSICS || LEADING.KEY[lo - 1] != lead)
    return -lo;
  if (rest == 0)
    return lo;
  return rest < 0 ? -lo : -(lo + 1);
}

int intrinsicIndex(std::string_view rec) {
  char padded[32];
  const char *key = key32(rec, padded);
  int e = BY_LEADING_WORD.find(bigEndianWord(key));
  return e != 0 && std::memcmp(key + 8, BLANKS24, sizeof BLANKS24) == 0 ? e : 0;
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
