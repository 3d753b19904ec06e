// DSORT, CFIELD, CMFLD, MSORT, MISRT1, MISORT, MFSORT: one heap sort over four kinds of item.
// The sort is not stable; the order in which it leaves equal items shows in the listing, so its
// steps are kept exactly, or its result where a quicker sort must give the same.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "report/sorts-internal.hpp"

namespace {
// The longest work-file record and the longest element MSORT takes.
constexpr int MAX_RECORD = LONGEST_RECORD;
constexpr int MAX_ELEMENT = 80;

// Records of a direct-access file, in place in the platform's copy of the file. The keys of
// PDATA are copied in once per sort.
struct FileRecords {
  struct Key {
    std::size_t at, length;
    char type;
    bool descending;
  };
  char *base;
  std::size_t stride; // the file's record length
  std::size_t moved;  // IRECL: the bytes of a record that take part
  int nkeys;
  Key keys[5];
  char held[MAX_RECORD];

  void takeKeys(int n) {
    nkeys = n;
    for (int k = 1; k <= n; ++k)
      keys[k - 1] = {static_cast<std::size_t>(PDATA.ISTART(k) - 1),
                     static_cast<std::size_t>(PDATA.IFLEN(k)), PDATA.CTYPE(k), PDATA.LASC(k)};
  }
  char *at(int k) { return base + static_cast<std::size_t>(k - 1) * stride; }
  // CFIELD's order, with the character and integer keys of the work files compared directly:
  // memcmp orders equal-length fields by their unsigned bytes, as CMFLD does.
  bool precedes(const char *x, const char *y) const {
    for (int k = 0; k < nkeys; ++k) {
      const Key &key = keys[k];
      const char *a = x + key.at;
      const char *b = y + key.at;
      int c = 0;
      if (key.type == 'C' || key.type == BLANK) {
        c = std::memcmp(a, b, key.length);
      } else if (key.type == 'I') {
        std::int32_t u = getI32(a, 1), v = getI32(b, 1);
        c = u < v ? -1 : (u > v ? 1 : 0);
      } else {
        bool l = false, ll = false;
        CMFLD(x, y, static_cast<int>(key.at) + 1, static_cast<int>(key.length), key.type,
              key.descending, l, ll);
        if (!ll || k == nkeys - 1)
          return l;
        continue;
      }
      if (c != 0 || k == nkeys - 1)
        return key.descending ? c > 0 : c < 0;
    }
    return false;
  }
  void hold(int k) { std::memcpy(held, at(k), moved); }
  void move(int i, int j) { std::memmove(at(i), at(j), moved); }
  void place(int i) { std::memcpy(at(i), held, moved); }
  bool before(int j, int k) { return precedes(at(j), at(k)); }
  bool heldBefore(int j) { return precedes(held, at(j)); }
};

// The same heap sort over the record numbers instead of the records, each with its keys laid
// out so that comparing them as unsigned bytes orders them as the keys do: a character key as
// its bytes, an integer key as its four bytes most significant first with the sign bit flipped,
// a descending key with every bit inverted; zero bytes fill the last word. The layout is kept
// as words read most significant first. A key of another type ends the layout: when the
// laid-out words are equal, such keys are compared on the records. The comparisons, and so the
// order equal keys come out in, are those of the sort over the records; each record then moves
// once, to its place.
struct RecordIndex {
  // A file with more records, or more key words, is sorted in place.
  static constexpr int CAPACITY = 1 << 17;
  static constexpr std::size_t KEY_WORDS = std::size_t{1} << 19;
  static constexpr std::size_t MOST_BYTES = 5 * 80; // five character keys of a record
  FileRecords *file;
  std::size_t length;       // laid-out bytes of a record
  std::size_t words;        // and words
  bool complete;            // every key is laid out
  std::int32_t e[CAPACITY]; // record numbers in their heap order
  std::int32_t held;
  std::uint64_t layout[KEY_WORDS];
  struct Slot {
    std::uint64_t word; // the key word a pass of the quicker sort orders on
    std::int32_t record;
  };
  Slot slots[CAPACITY];

  // The layout's length and whether it holds every key.
  void plan() {
    length = 0;
    complete = true;
    for (int i = 0; i < file->nkeys && complete; ++i) {
      const FileRecords::Key &key = file->keys[i];
      if (key.type == 'C' || key.type == BLANK)
        length += key.length;
      else if (key.type == 'I')
        length += 4;
      else
        complete = false;
    }
    words = (length + 7) / 8;
    planWords();
  }

  // Where each laid-out word comes from, when every word is eight bytes of one character key
  // or the four bytes of one or two integer keys (the layouts of the listing's sorts): a word
  // is then read straight from the record.
  struct WordSource {
    enum Kind : char { TEXT, TWO_INTEGERS, LAST_INTEGER } kind;
    std::size_t at, second;
    bool descending, secondDescending;
    std::uint64_t flip; // a text word's bits inverted when it is descending: all ones, else 0
  };
  static constexpr std::size_t MOST_WORDS = MOST_BYTES / 8 + 1;
  WordSource sources[MOST_WORDS];
  bool direct;           // every word has a source
  std::size_t textWords; // the sources of the first words that are text

  void planWords() {
    direct = complete;
    std::size_t n = 0, w = 0;
    const int nkeys = file->nkeys;
    for (int i = 0; direct && i < nkeys; ++i) {
      const FileRecords::Key &key = file->keys[i];
      if (n % 8 != 0 || w >= MOST_WORDS) {
        direct = false;
      } else if (key.type == 'I' && i + 1 < nkeys && file->keys[i + 1].type == 'I') {
        const FileRecords::Key &next = file->keys[i + 1];
        sources[w++] = {WordSource::TWO_INTEGERS, key.at,          next.at,
                        key.descending,           next.descending, 0};
        n += 8;
        ++i;
      } else if (key.type == 'I') {
        // A lone integer key at a word's start: the last key, or the layout is not direct.
        sources[w++] = {WordSource::LAST_INTEGER, key.at, 0, key.descending, false, 0};
        n += 4;
      } else if (key.length % 8 == 0 && w + key.length / 8 <= MOST_WORDS) {
        for (std::size_t j = 0; j < key.length; j += 8)
          sources[w++] = {WordSource::TEXT, key.at + j, 0,
                          key.descending,   false,      key.descending ? ~std::uint64_t{0} : 0};
        n += key.length;
      } else {
        direct = false;
      }
    }
    direct = direct && n == length && w == words;
    textWords = 0;
    while (direct && textWords < words && sources[textWords].kind == WordSource::TEXT)
      ++textWords;
  }
  // An integer key's four laid-out bytes, most significant first, as a number.
  static std::uint32_t integerKey(const char *p, bool descending) {
    auto v = static_cast<std::uint32_t>(getI32(p, 1)) ^ 0x80000000u;
    return descending ? ~v : v;
  }
  void layOutDirect(int k) {
    const char *rec = file->at(k);
    std::uint64_t *w = layout + static_cast<std::size_t>(k - 1) * words;
    // The text words first, without asking each for its kind (most keys start with a name).
    std::size_t i = 0;
    for (; i < textWords; ++i) {
      std::uint64_t v;
      std::memcpy(&v, rec + sources[i].at, 8);
      w[i] = __builtin_bswap64(v) ^ sources[i].flip;
    }
    for (; i < words; ++i) {
      const WordSource &s = sources[i];
      std::uint64_t v = 0;
      if (s.kind == WordSource::TEXT) {
        std::memcpy(&v, rec + s.at, 8);
        v = __builtin_bswap64(v) ^ s.flip;
      } else {
        // One integer and zero bytes, or two integers.
        v = static_cast<std::uint64_t>(integerKey(rec + s.at, s.descending)) << 32;
        if (s.kind == WordSource::TWO_INTEGERS)
          v |= integerKey(rec + s.second, s.secondDescending);
      }
      w[i] = v;
    }
    e[k - 1] = k;
  }
  const std::uint64_t *keyOf(int k) const {
    return layout + static_cast<std::size_t>(k - 1) * words;
  }
  void layOut(int k) {
    unsigned char out[MOST_BYTES + 8];
    std::memset(out, 0, words * 8);
    const char *rec = file->at(k);
    std::size_t n = 0;
    for (int i = 0; n < length; ++i) {
      const FileRecords::Key &key = file->keys[i];
      std::size_t len = key.type == 'I' ? 4 : key.length;
      if (key.type == 'I') {
        std::uint32_t v = integerKey(rec + key.at, false);
        for (int j = 0; j < 4; ++j)
          out[n + static_cast<std::size_t>(j)] = static_cast<unsigned char>(v >> (24 - 8 * j));
      } else {
        std::memcpy(out + n, rec + key.at, len);
      }
      if (key.descending)
        for (std::size_t j = 0; j < len; ++j)
          out[n + j] = static_cast<unsigned char>(~out[n + j]);
      n += len;
    }
    std::uint64_t *w = layout + static_cast<std::size_t>(k - 1) * words;
    for (std::size_t i = 0; i < words; ++i) {
      std::uint64_t v;
      std::memcpy(&v, out + 8 * i, 8);
      w[i] = __builtin_bswap64(v);
    }
    e[k - 1] = k;
  }
  bool precedes(int x, int y) const {
    const std::uint64_t *a = keyOf(x), *b = keyOf(y);
    for (std::size_t i = 0; i < words; ++i)
      if (a[i] != b[i])
        return a[i] < b[i];
    return !complete && file->precedes(file->at(x), file->at(y));
  }
  void hold(int k) { held = e[k - 1]; }
  void move(int i, int j) { e[i - 1] = e[j - 1]; }
  void place(int i) { e[i - 1] = held; }
  bool before(int j, int k) const { return precedes(e[j - 1], e[k - 1]); }
  bool heldBefore(int j) const { return precedes(held, e[j - 1]); }

  // Needs words >= 1. Neighbours in key order mostly differ in their last word only (the ISNs
  // of one name): it is compared first.
  bool sameKeys(int x, int y) const {
    const std::uint64_t *a = keyOf(x), *b = keyOf(y);
    return a[words - 1] == b[words - 1] &&
           std::memcmp(a, b, (words - 1) * sizeof(std::uint64_t)) == 0;
  }
  // Sorts slots[lo, hi) by the records' key words from word d on: by word d, then each run of
  // one word d by the words after it. A run already in order (often: the blank words of short
  // names, ISNs written in order) is only read; one whose word d is the same throughout (in
  // order, with equal first and last words) goes on to the next word at once. Slots of one word
  // are ordered by record number, so that a run keeps the file's order: the records of one name
  // and type field, written in ISN order, then need no sort at their last word.
  void sortFrom(int lo, int hi, std::size_t d) {
    if (inOrderFrom(lo, hi, d))
      return;
    bool ordered = true;
    for (;; ++d) {
      std::uint64_t previous = keyOf(slots[lo].record)[d];
      slots[lo].word = previous;
      ordered = true;
      for (int i = lo + 1; i < hi; ++i) {
        std::uint64_t w = keyOf(slots[i].record)[d];
        slots[i].word = w;
        ordered &= previous <= w;
        previous = w;
      }
      if (!ordered || d + 1 == words || slots[lo].word != slots[hi - 1].word)
        break;
    }
    if (!ordered)
      std::sort(slots + lo, slots + hi, [](const Slot &a, const Slot &b) {
        return a.word < b.word || (a.word == b.word && a.record < b.record);
      });
    if (d + 1 == words)
      return;
    for (int a = lo; a < hi;) {
      int b = a + 1;
      while (b < hi && slots[b].word == slots[a].word)
        ++b;
      if (b - a > 1)
        sortFrom(a, b, d + 1);
      a = b;
    }
  }
  // Whether slots[lo, hi) are in order of their key words from word d on; the comparison of
  // two neighbours stops at their first differing word.
  bool inOrderFrom(int lo, int hi, std::size_t d) const {
    for (int i = lo + 1; i < hi; ++i) {
      const std::uint64_t *a = keyOf(slots[i - 1].record), *b = keyOf(slots[i].record);
      std::size_t w = d;
      while (w < words && a[w] == b[w])
        ++w;
      if (w < words && a[w] > b[w])
        return false;
    }
    return true;
  }
  // A quicker sort of the record numbers, kept only when every two records of equal keys are
  // equal in the bytes that move: then any order of the keys gives the file the heap sort gives
  // it. Needs every key laid out. False when the heap sort must run: e then holds the records
  // in key order if every key is laid out, and in no useful order if not.
  bool sortWhenEqualKeysAreEqualRecords(int n) {
    if (!complete || words == 0)
      return false;
    for (int p = 0; p < n; ++p)
      slots[p] = {0, p + 1};
    sortFrom(0, n, 0);
    for (int p = 0; p < n; ++p)
      e[p] = slots[p].record;
    for (int p = 1; p < n; ++p)
      if (sameKeys(e[p - 1], e[p]) &&
          std::memcmp(file->at(e[p - 1]), file->at(e[p]), file->moved) != 0)
        return false;
    return true;
  }

  // The heap sort that must run after the quicker sort, over the ranks of the keys: e holds
  // the records in key order, and a record's rank is the number of distinct keys before its
  // own. Two records compare as their ranks do, so the heap sort makes the steps it makes over
  // the records; slot k - 1 starts with record k and its rank.
  struct RankedSlots {
    Slot *v;
    Slot held{};
    void hold(int k) { held = v[k - 1]; }
    void move(int i, int j) { v[i - 1] = v[j - 1]; }
    void place(int i) { v[i - 1] = held; }
    bool before(int j, int k) const { return v[j - 1].word < v[k - 1].word; }
    bool heldBefore(int j) const { return held.word < v[j - 1].word; }
  };
  void heapSortByRank(int n) {
    std::uint64_t r = 0;
    for (int p = 0; p < n; ++p) {
      if (p > 0 && !sameKeys(e[p - 1], e[p]))
        ++r;
      slots[e[p] - 1] = {r, e[p]};
    }
    RankedSlots ranked{slots};
    heapSort(n, ranked);
    for (int p = 0; p < n; ++p)
      e[p] = slots[p].record;
  }

  // Position p takes the record numbered e(p); each cycle of the permutation is followed once,
  // its first record held aside. A visited entry's record number is made negative.
  void permute(int n) {
    for (int p = 1; p <= n; ++p) {
      if (e[p - 1] < 0)
        continue;
      if (e[p - 1] == p) {
        e[p - 1] = -p;
        continue;
      }
      file->hold(p);
      int j = p;
      for (;;) {
        int k = e[j - 1];
        e[j - 1] = -k;
        if (k == p) {
          file->place(j);
          break;
        }
        std::memcpy(file->at(j), file->at(k), file->moved);
        j = k;
      }
    }
  }
};

// Elements of a character table, compared on key 1 of PDATA.
struct TableElements {
  char *base;
  std::size_t stride;
  std::size_t moved; // JDIM
  char held[MAX_ELEMENT];

  char *at(int k) { return base + static_cast<std::size_t>(k - 1) * stride; }
  static bool precedes(const char *x, const char *y) {
    bool l = false, ll = false;
    CMFLD(x, y, PDATA.ISTART(1), PDATA.IFLEN(1), PDATA.CTYPE(1), PDATA.LASC(1), l, ll);
    return l;
  }
  void hold(int k) { std::memcpy(held, at(k), moved); }
  void move(int i, int j) { std::memmove(at(i), at(j), moved); }
  void place(int i) { std::memcpy(at(i), held, moved); }
  bool before(int j, int k) { return precedes(at(j), at(k)); }
  bool heldBefore(int j) { return precedes(held, at(j)); }
};

struct IntList {
  std::int32_t *v;
  std::int32_t held = 0;
  void hold(int k) { held = v[k - 1]; }
  void move(int i, int j) { v[i - 1] = v[j - 1]; }
  void place(int i) { v[i - 1] = held; }
  bool before(int j, int k) const { return v[j - 1] < v[k - 1]; }
  bool heldBefore(int j) const { return held < v[j - 1]; }
};

struct RealsWithCompanion {
  double *f;
  std::int32_t *c;
  double heldF = 0.0;
  std::int32_t heldC = 0;
  static bool precedes(double a, std::int32_t ac, double b, std::int32_t bc) {
    return a < b || (a == b && ac < bc);
  }
  void hold(int k) {
    heldF = f[k - 1];
    heldC = c[k - 1];
  }
  void move(int i, int j) {
    f[i - 1] = f[j - 1];
    c[i - 1] = c[j - 1];
  }
  void place(int i) {
    f[i - 1] = heldF;
    c[i - 1] = heldC;
  }
  bool before(int j, int k) const { return precedes(f[j - 1], c[j - 1], f[k - 1], c[k - 1]); }
  bool heldBefore(int j) const { return precedes(heldF, heldC, f[j - 1], c[j - 1]); }
};

template <typename T> int compareValues(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Bytes of one key, by its type.
int keyLength(char type, int iflen) {
  switch (type) {
  case 'I':
  case 'R':
  case 'B':
    return 4;
  case 'D':
  case 'E':
    return 8;
  default:
    return iflen;
  }
}
} // namespace

void clearSortKeys() {
  for (int k = 1; k <= 5; ++k) {
    PDATA.ISTART(k) = 0;
    PDATA.IFLEN(k) = 0;
    PDATA.CTYPE(k) = BLANK;
    PDATA.LASC(k) = false;
  }
}

void sortKey(int k, Field f, char type) {
  PDATA.ISTART(k) = f.first;
  PDATA.IFLEN(k) = f.len();
  PDATA.CTYPE(k) = type;
  PDATA.LASC(k) = false;
}

void CMFLD(const char *CREC1, const char *CREC2, int ISTART, int IFLEN, char CTYPE, bool LASC,
           bool &L, bool &LL) {
  const char *a = CREC1 + ISTART - 1;
  const char *b = CREC2 + ISTART - 1;
  int c = 0;
  switch (CTYPE) {
  case 'I':
    c = compareValues(getI32(a, 1), getI32(b, 1));
    break;
  case 'R':
  case 'B': { // a complex value compares on its real part
    float x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    c = compareValues(x, y);
    break;
  }
  case 'D':
  case 'E': {
    double x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    c = compareValues(x, y);
    break;
  }
  default: // "C", blank and anything else: unsigned bytes, the first difference decides
    c = compareFields(std::string_view(a, static_cast<std::size_t>(IFLEN)),
                      std::string_view(b, static_cast<std::size_t>(IFLEN)));
    break;
  }
  LL = c == 0;
  L = LASC ? c > 0 : c < 0;
}

void CFIELD(const char *CREC1, const char *CREC2, const Ints<5> &ISTART, const Ints<5> &IFLEN,
            const Chars<5> &CTYPE, const Ints<5, bool> &LASC, bool &L, int NARG) {
  L = false;
  for (int k = 1; k <= NARG; ++k) {
    bool before = false, equal = false;
    CMFLD(CREC1, CREC2, ISTART(k), IFLEN(k), CTYPE(k), LASC(k), before, equal);
    L = before;
    if (!equal)
      return;
  }
}

namespace {
FileRecords sortRecords; // three record buffers' worth of state, kept off the stack
RecordIndex sortIndex;   // megabytes: off the stack, and untouched beyond what a sort uses

// The records of the file that take part in a sort, those it really holds among 1..NREC; the
// file and its keys are taken into sortRecords when there are two or more.
int takePart(int JUNIT, int IRECL, int NREC, int NARG) {
  QALDO_CHECK(NARG >= 1 && NARG <= 5 && IRECL >= 1 && IRECL <= MAX_RECORD);
  for (int k = 1; k <= NARG; ++k)
    QALDO_CHECK(PDATA.ISTART(k) >= 1 && keyLength(PDATA.CTYPE(k), PDATA.IFLEN(k)) >= 0 &&
                PDATA.ISTART(k) - 1 + keyLength(PDATA.CTYPE(k), PDATA.IFLEN(k)) <= IRECL);
  int n = NREC < platform::recordCount(JUNIT) ? NREC : platform::recordCount(JUNIT);
  if (n <= 1)
    return n;
  int stride = platform::recordLength(JUNIT);
  QALDO_CHECK(IRECL <= stride);
  sortRecords.base = platform::inMemory(JUNIT) ? platform::records(JUNIT) : nullptr;
  sortRecords.stride = static_cast<std::size_t>(stride);
  sortRecords.moved = static_cast<std::size_t>(IRECL);
  sortRecords.takeKeys(NARG);
  return n;
}

// Two records change places unless the first comes strictly before the second.
bool twoChangePlaces() { return !sortRecords.before(1, 2); }

// The record numbers of the n records (three or more) in their sorted order, in sortIndex.e. False
// when the file has too many records or keys for the sortIndex.
bool orderByIndex(int n) {
  sortIndex.file = &sortRecords;
  sortIndex.plan();
  if (n > RecordIndex::CAPACITY || sortIndex.length > RecordIndex::MOST_BYTES ||
      static_cast<std::size_t>(n) * sortIndex.words > RecordIndex::KEY_WORDS)
    return false;
  for (int k = 1; k <= n; ++k)
    if (sortIndex.direct)
      sortIndex.layOutDirect(k);
    else
      sortIndex.layOut(k);
  if (sortIndex.sortWhenEqualKeysAreEqualRecords(n))
    return true;
  if (sortIndex.complete && sortIndex.words > 0) {
    sortIndex.heapSortByRank(n);
  } else {
    for (int k = 1; k <= n; ++k)
      sortIndex.e[k - 1] = k;
    heapSort(n, sortIndex);
  }
  return true;
}
} // namespace

void DSORT(int JUNIT, int IRECL, int NREC, int NARG) {
  int n = takePart(JUNIT, IRECL, NREC, NARG);
  if (n <= 1)
    return;
  if (!sortRecords.base) {
    sortOnDisk(JUNIT, IRECL, n, NARG);
    return;
  }
  if (n == 2) {
    if (twoChangePlaces()) {
      sortRecords.hold(1);
      sortRecords.move(1, 2);
      sortRecords.place(2);
    }
    return;
  }
  if (orderByIndex(n))
    sortIndex.permute(n);
  else
    heapSort(n, sortRecords);
}

std::span<const std::int32_t> sortedOrder(int JUNIT, int NREC, int NARG) {
  int n = takePart(JUNIT, platform::recordLength(JUNIT), NREC, NARG);
  if (n <= 0)
    return {};
  if (n > 1 && !sortRecords.base)
    return {}; // the file is not in memory
  std::int32_t *e = sortIndex.e;
  if (n == 1) {
    e[0] = 1;
  } else if (n == 2) {
    bool swap = twoChangePlaces();
    e[0] = swap ? 2 : 1;
    e[1] = swap ? 1 : 2;
  } else if (!orderByIndex(n)) {
    return {};
  }
  return {e, static_cast<std::size_t>(n)};
}

void MSORT(TableRef CV, int INAME, int JDIM, int IDIMV, int NARG) {
  QALDO_CHECK(NARG == 1 && PDATA.ISTART(1) == 1 && JDIM >= 1 && JDIM <= MAX_ELEMENT &&
              JDIM <= CV.reclen && keyLength(PDATA.CTYPE(1), PDATA.IFLEN(1)) <= CV.reclen);
  int n = INAME;
  if (n > IDIMV)
    n = IDIMV;
  if (n > CV.rows)
    n = CV.rows;
  TableElements items{
      CV.data, static_cast<std::size_t>(CV.reclen), static_cast<std::size_t>(JDIM), {}};
  heapSort(n, items);
}

void MISRT1(std::int32_t *IV, int INAME, int IDIMV) {
  IntList items{IV};
  heapSort(INAME < IDIMV ? INAME : IDIMV, items);
}

// Both words of a column are its key and only they move: columns of equal keys are equal, so
// any sort leaves the table as the heap sort leaves it. Each column is sorted as one number, its
// words with their sign bits flipped, the first the more significant.
void MISORT(std::int32_t *IV, int INAME, int JDIM, int IDIMV) {
  constexpr int MOST_COLUMNS = CAP::INTCONSTS; // the largest table sorted so
  static_assert(MOST_COLUMNS >= CAP::LABELS);
  static std::uint64_t packed[MOST_COLUMNS];
  int n = INAME < IDIMV ? INAME : IDIMV;
  QALDO_CHECK(JDIM >= 2 && n <= MOST_COLUMNS);
  auto column = [&](int k) {
    return IV + static_cast<std::size_t>(k) * static_cast<std::size_t>(JDIM);
  };
  for (int k = 0; k < n; ++k) {
    auto first = static_cast<std::uint32_t>(column(k)[0]) ^ 0x80000000u;
    auto second = static_cast<std::uint32_t>(column(k)[1]) ^ 0x80000000u;
    packed[k] = static_cast<std::uint64_t>(first) << 32 | second;
  }
  std::sort(packed, packed + (n > 0 ? n : 0));
  for (int k = 0; k < n; ++k) {
    column(k)[0] =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(packed[k] >> 32) ^ 0x80000000u);
    column(k)[1] = static_cast<std::int32_t>(static_cast<std::uint32_t>(packed[k]) ^ 0x80000000u);
  }
}

void MFSORT(double *FV, std::int32_t *IV, int INAME, int JDIM) {
  RealsWithCompanion items{FV, IV};
  heapSort(INAME < JDIM ? INAME : JDIM, items);
}
