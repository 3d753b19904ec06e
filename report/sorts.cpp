// DSORT, CFIELD, CMFLD, MSORT, MISRT1, MISORT, MFSORT: one heap sort over four kinds of item.
// The sort is not stable; the order in which it leaves equal items shows in the listing, so its
// steps are kept exactly, or its result where a quicker sort must give the same.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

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

// The heap sort's result over the record numbers instead of the records. When every key is of
// characters or integers, two records have equal keys exactly when the bytes of their keys are
// equal: the records are then grouped by the bytes of their keys but a last integer key (the
// ISN of the occurrence, call and unit records), each group's keys taken once as words that
// compare as the keys do, and the groups ordered by those words. A record's keys then make one
// number, its group's rank above its last key, in the order of its keys; the records are placed
// by rank in file order, and a group's run is sorted on its numbers only when they are out of
// order (the records of one name and type field are written in ISN order). Records of equal
// keys have equal numbers: where they are equal records too, any order of them gives the file
// the heap sort gives it; where not, the heap sort runs over the numbers, and its comparisons,
// and so the order equal keys come out in, are those of the heap sort over the records. Each
// record then moves once, to its place. A key of another type leaves the heap sort over the
// record numbers, comparing the records.
struct RecordIndex {
  // A file with more records, longer keys or more groups' words is sorted in place.
  static constexpr int CAPACITY = 1 << 17;
  static constexpr std::size_t MOST_BYTES = 5 * 80; // five character keys of a record
  static constexpr std::size_t GROUP_WORDS = std::size_t{1} << 19;
  // The words of grouped keys of MOST_BYTES: each key's last word may be short.
  static constexpr std::size_t MOST_WORDS = MOST_BYTES / 8 + 5;

  // A word of the grouped keys: up to eight bytes of a character key, or an integer key's four
  // bytes. It compares as its key does as a number of its bytes most significant first, zero
  // bytes after them, an integer's sign bit flipped, and every bit inverted when descending.
  struct Word {
    std::size_t at, length;
    bool integer, descending;
  };
  FileRecords *file;
  bool complete;     // every key is of characters or integers
  std::size_t bytes; // of the keys
  Word words[MOST_WORDS];
  std::size_t nwords;
  // The words as they are read: runs of whole words side by side in the record, and single
  // shorter words.
  struct Run {
    std::size_t at, count, length;
  };
  Run runs[MOST_WORDS];
  std::size_t nruns;
  bool lastInteger; // the last key is an integer key, not grouped on
  FileRecords::Key last;

  std::int32_t e[CAPACITY]; // record numbers in their sorted (or heap) order
  std::int32_t held;
  struct Slot {
    std::uint64_t number; // the record's keys
    std::int32_t record;
  };
  Slot slots[CAPACITY];
  Slot ranked[CAPACITY]; // by record number, for the heap sort over the numbers
  std::int32_t groupOf[CAPACITY];
  int groups;
  std::uint64_t groupWords[GROUP_WORDS]; // nwords per group
  std::uint64_t groupHash[CAPACITY];
  std::int32_t rankOf[CAPACITY];
  std::int32_t byRank[CAPACITY];
  std::int32_t runEnd[CAPACITY]; // by group: the count of its records, then where its run ends
  // Hash slots of the groups, at least twice as many as records. A slot holds a group of this
  // sort when it holds this sort's pass number, so that no sort clears the slots.
  struct HashSlot {
    std::uint32_t pass;
    std::int32_t group;
  };
  HashSlot hashSlots[2 * CAPACITY];
  std::uint32_t pass;

  // The words of the grouped keys: whether every key is of characters or integers.
  bool plan() {
    const int nkeys = file->nkeys;
    complete = true;
    bytes = 0;
    for (int i = 0; i < nkeys; ++i) {
      const FileRecords::Key &key = file->keys[i];
      if (key.type == 'I')
        bytes += 4;
      else if (key.type == 'C' || key.type == BLANK)
        bytes += key.length;
      else
        complete = false;
    }
    if (!complete || bytes > MOST_BYTES)
      return complete;
    lastInteger = file->keys[nkeys - 1].type == 'I';
    last = file->keys[nkeys - 1];
    nwords = 0;
    for (int i = 0; i < (lastInteger ? nkeys - 1 : nkeys); ++i) {
      const FileRecords::Key &key = file->keys[i];
      if (key.type == 'I') {
        words[nwords++] = {key.at, 4, true, key.descending};
        continue;
      }
      for (std::size_t j = 0; j < key.length; j += 8)
        words[nwords++] = {key.at + j, key.length - j < 8 ? key.length - j : 8, false,
                           key.descending};
    }
    nruns = 0;
    for (std::size_t i = 0; i < nwords; ++i) {
      const Word &w = words[i];
      Run *r = nruns > 0 ? &runs[nruns - 1] : nullptr;
      if (r && w.length == 8 && r->length == 8 && r->at + 8 * r->count == w.at)
        ++r->count;
      else
        runs[nruns++] = {w.at, 1, w.length};
    }
    return true;
  }
  // An integer key's four bytes, most significant first, as a number.
  static std::uint32_t integerKey(const char *p, bool descending) {
    auto v = static_cast<std::uint32_t>(getI32(p, 1)) ^ 0x80000000u;
    return descending ? ~v : v;
  }
  // The grouped words of a record as their bytes stand there, the first the least significant
  // and zero bytes after them, in w; and their hash. Two records have equal words exactly when
  // they have equal bytes in the grouped keys.
  std::uint64_t read(const char *rec, std::uint64_t *w) const {
    constexpr std::uint64_t MIX = 0x9E3779B97F4A7C15u; // the hash's top bits depend on every word
    // The runs' sizes are held here: w could alias them for all the compiler knows.
    const Run *run = runs, *end = runs + nruns;
    std::uint64_t h = 0;
    for (; run != end; ++run) {
      const char *p = rec + run->at;
      const std::size_t count = run->count, length = run->length;
      std::uint64_t v = 0;
      if (length < 8) {
        std::memcpy(&v, p, length);
        *w++ = v;
        h = (h ^ v) * MIX;
        continue;
      }
      for (std::size_t j = 0; j < count; ++j, p += 8) {
        std::memcpy(&v, p, 8);
        *w++ = v;
        h = (h ^ v) * MIX;
      }
    }
    return h;
  }

  // Those bytes as the word that compares as its key does (the bytes of an integer key are its
  // value, little-endian).
  static std::uint64_t comparing(std::uint64_t bytes, const Word &w) {
    static_assert(std::endian::native == std::endian::little, "words read little-endian");
    if (w.integer)
      return integerKey(reinterpret_cast<const char *>(&bytes), w.descending);
    std::uint64_t v = __builtin_bswap64(bytes);
    return w.descending ? ~v : v;
  }
  const std::uint64_t *wordsOf(int g) const {
    return groupWords + static_cast<std::size_t>(g) * nwords;
  }

  // Each record's group in groupOf, groups numbered in order of their first record, and each
  // group's words in groupWords, as they compare. False when the groups' words pass GROUP_WORDS.
  bool group(int n) {
    int bits = 1;
    while ((1 << bits) < 2 * n)
      ++bits;
    const std::size_t mask = (std::size_t{1} << bits) - 1;
    if (++pass == 0) { // after four thousand million sorts: forget every slot
      std::fill_n(hashSlots, 2 * CAPACITY, HashSlot{0, 0});
      pass = 1;
    }
    groups = 0;
    std::uint64_t w[MOST_WORDS];
    for (int k = 1; k <= n; ++k) {
      const std::uint64_t h = read(file->at(k), w);
      std::size_t s = static_cast<std::size_t>(h >> (64 - bits));
      for (;; s = (s + 1) & mask) {
        if (hashSlots[s].pass != pass) {
          if (static_cast<std::size_t>(groups + 1) * nwords > GROUP_WORDS)
            return false;
          std::copy_n(w, nwords, groupWords + static_cast<std::size_t>(groups) * nwords);
          groupHash[groups] = h;
          groupOf[k - 1] = groups;
          hashSlots[s] = {pass, groups++};
          break;
        }
        const std::int32_t g = hashSlots[s].group;
        if (groupHash[g] == h && std::equal(w, w + nwords, wordsOf(g))) {
          groupOf[k - 1] = g;
          break;
        }
      }
    }
    for (int g = 0; g < groups; ++g)
      for (std::size_t i = 0; i < nwords; ++i)
        groupWords[static_cast<std::size_t>(g) * nwords + i] =
            comparing(groupWords[static_cast<std::size_t>(g) * nwords + i], words[i]);
    return true;
  }
  // The groups in the order of their words (no two groups have the same words), each record's
  // number, and the records in slots in the order of their numbers.
  void orderGroups(int n) {
    for (int g = 0; g < groups; ++g) {
      byRank[g] = g;
      runEnd[g] = 0;
    }
    std::sort(byRank, byRank + groups, [this](std::int32_t a, std::int32_t b) {
      const std::uint64_t *x = wordsOf(a), *y = wordsOf(b);
      std::size_t i = 0;
      while (i < nwords && x[i] == y[i])
        ++i;
      return i < nwords && x[i] < y[i];
    });
    for (int k = 0; k < n; ++k)
      ++runEnd[groupOf[k]];
    std::int32_t begin = 0;
    for (int r = 0; r < groups; ++r) {
      const std::int32_t g = byRank[r];
      rankOf[g] = r;
      const std::int32_t count = runEnd[g];
      runEnd[g] = begin; // where the group's next record goes, until all are placed
      begin += count;
    }
    for (int k = 1; k <= n; ++k) {
      const std::int32_t g = groupOf[k - 1];
      std::uint64_t number = static_cast<std::uint64_t>(rankOf[g]) << 32;
      if (lastInteger)
        number |= integerKey(file->at(k) + last.at, last.descending);
      slots[runEnd[g]++] = {number, k};
    }
    for (int r = 0, lo = 0; r < groups; ++r) {
      const int hi = runEnd[byRank[r]];
      sortRun(lo, hi);
      lo = hi;
    }
  }
  // A run of one group, sorted on its numbers unless they are in order already.
  void sortRun(int lo, int hi) {
    for (int i = lo + 1; i < hi; ++i)
      if (slots[i].number < slots[i - 1].number) {
        std::sort(slots + lo, slots + hi, [](const Slot &a, const Slot &b) {
          return a.number < b.number || (a.number == b.number && a.record < b.record);
        });
        return;
      }
  }

  // The records in the order of their keys in e. False when the file is not to be sorted by
  // the index (its keys are too long, or their groups too many); then e holds nothing useful.
  bool orderByKeys(int n) {
    if (!group(n))
      return false;
    orderGroups(n);
    for (int p = 0; p < n; ++p)
      e[p] = slots[p].record;
    return true;
  }
  // Whether every two records of equal keys (neighbours in slots) are equal in the bytes that
  // move: then any order of them gives the file the heap sort gives it.
  bool equalKeysAreEqualRecords(int n) const {
    for (int p = 1; p < n; ++p)
      if (slots[p - 1].number == slots[p].number &&
          std::memcmp(file->at(slots[p - 1].record), file->at(slots[p].record), file->moved) != 0)
        return false;
    return true;
  }

  // The heap sort over the numbers of the records, which compare as their keys do: slot k - 1
  // starts with record k and its number.
  struct NumberedSlots {
    Slot *v;
    Slot held{};
    void hold(int k) { held = v[k - 1]; }
    void move(int i, int j) { v[i - 1] = v[j - 1]; }
    void place(int i) { v[i - 1] = held; }
    bool before(int j, int k) const { return v[j - 1].number < v[k - 1].number; }
    bool heldBefore(int j) const { return held.number < v[j - 1].number; }
  };
  void heapSortByNumber(int n) {
    for (int p = 0; p < n; ++p)
      ranked[slots[p].record - 1] = slots[p];
    NumberedSlots items{ranked};
    heapSort(n, items);
    for (int p = 0; p < n; ++p)
      e[p] = ranked[p].record;
  }

  // The heap sort over the record numbers, comparing the records.
  void hold(int k) { held = e[k - 1]; }
  void move(int i, int j) { e[i - 1] = e[j - 1]; }
  void place(int i) { e[i - 1] = held; }
  bool before(int j, int k) { return file->precedes(file->at(e[j - 1]), file->at(e[k - 1])); }
  bool heldBefore(int j) { return file->precedes(file->at(held), file->at(e[j - 1])); }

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

// The fronts of records 1..n of a file held packed into sortRecords, for an order found without
// expanding the file: each record up to the end of its last key, followed by its number. No two
// fronts are equal, so that records of equal keys are never taken for equal records: they come
// in the heap sort's order, as they do over the whole records. A file held in memory is within
// the memory of the work files, and so are its fronts.
std::vector<char> fronts;
void takeFronts(int JUNIT, int n, int NARG) {
  int end = 0;
  for (int k = 1; k <= NARG; ++k)
    end = std::max(end, PDATA.ISTART(k) - 1 + keyLength(PDATA.CTYPE(k), PDATA.IFLEN(k)));
  const std::size_t stride = static_cast<std::size_t>(end) + sizeof(std::int32_t);
  fronts.resize(static_cast<std::size_t>(n) * stride);
  for (int k = 1; k <= n; ++k) {
    char *front = fronts.data() + static_cast<std::size_t>(k - 1) * stride;
    platform::readDirect(JUNIT, k, front, end);
    std::memcpy(front + end, &k, sizeof k);
  }
  sortRecords.base = fronts.data();
  sortRecords.stride = sortRecords.moved = stride;
}

// The records of the file that take part in a sort, those it really holds among 1..NREC; the
// file and its keys are taken into sortRecords when there are two or more. For an order alone
// (the records are not sorted in place), a file held packed gives the fronts of its records.
int takePart(int JUNIT, int IRECL, int NREC, int NARG, bool inPlace = true) {
  QALDO_CHECK(NARG >= 1 && NARG <= 5 && IRECL >= 1 && IRECL <= MAX_RECORD);
  for (int k = 1; k <= NARG; ++k)
    QALDO_CHECK(PDATA.ISTART(k) >= 1 && keyLength(PDATA.CTYPE(k), PDATA.IFLEN(k)) >= 0 &&
                PDATA.ISTART(k) - 1 + keyLength(PDATA.CTYPE(k), PDATA.IFLEN(k)) <= IRECL);
  int n = NREC < platform::recordCount(JUNIT) ? NREC : platform::recordCount(JUNIT);
  if (n <= 1)
    return n;
  int stride = platform::recordLength(JUNIT);
  QALDO_CHECK(IRECL <= stride);
  sortRecords.takeKeys(NARG);
  if (!inPlace && platform::heldPacked(JUNIT)) {
    takeFronts(JUNIT, n, NARG);
    return n;
  }
  sortRecords.base = platform::inMemory(JUNIT) ? platform::records(JUNIT) : nullptr;
  sortRecords.stride = static_cast<std::size_t>(stride);
  sortRecords.moved = static_cast<std::size_t>(IRECL);
  return n;
}

// Two records change places unless the first comes strictly before the second.
bool twoChangePlaces() { return !sortRecords.before(1, 2); }

// The record numbers of the n records (three or more) in their sorted order, in sortIndex.e. False
// when the file has too many records or keys for the sortIndex.
bool orderByIndex(int n) {
  if (n > RecordIndex::CAPACITY)
    return false;
  RecordIndex &index = sortIndex;
  index.file = &sortRecords;
  if (!index.plan()) {
    for (int k = 1; k <= n; ++k)
      index.e[k - 1] = k;
    heapSort(n, index);
    return true;
  }
  if (index.bytes > RecordIndex::MOST_BYTES || !index.orderByKeys(n))
    return false;
  if (!index.equalKeysAreEqualRecords(n))
    index.heapSortByNumber(n);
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
  int n = takePart(JUNIT, platform::recordLength(JUNIT), NREC, NARG, false);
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
