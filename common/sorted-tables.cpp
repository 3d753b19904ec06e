// TABSRH, TABINS, TBLSRH, TBLINS, ITABSR, ITABIN: one search body and one insert body, switched
// on the kind of table; the searches by name of the name table go through an index.
#include "common/sorted-tables.hpp"

#include <cstdint>
#include <cstring>

#include "common/check.hpp"
#include "common/entry-slots.hpp"
#include "common/state.hpp"
#include "common/text.hpp"

namespace {
enum class Family { TAB, TBL, ITAB };

constexpr std::string_view searchName(Family f) {
  return f == Family::TAB ? "TABSRH" : f == Family::TBL ? "TBLSRH" : "ITABSR";
}
constexpr std::string_view fullText(Family f) {
  return f == Family::TAB   ? " TABLE FULL: TABINS"
         : f == Family::TBL ? " TABLE FULL: TBLINS"
                            : " TABLE FULL: ITABIN";
}

bool argumentsConsistent(Family f, int IFLEN, int ISTRT1, int IEND1, int ISTRT2, int IEND2) {
  std::string_view fault;
  if (IEND1 - ISTRT1 + 1 > IFLEN)
    fault = ", COMPARE FIELD LENGTH GREATER THAN RECORD LENGTH";
  else if (IEND1 - ISTRT1 != IEND2 - ISTRT2)
    fault = ", LENGTH OF COMPARE FIELDS UNEQUAL";
  else
    return true;
  LineBuf msg;
  plainMessage(msg.add(" IN ").add(searchName(f)).add(fault));
  return false;
}

// A byte of the test record; positions beyond its end read as blanks.
inline unsigned testByte(std::string_view t, int pos) {
  return (pos >= 1 && static_cast<std::size_t>(pos) <= t.size())
             ? ub(t[static_cast<std::size_t>(pos - 1)])
             : ub(BLANK);
}

// Orders record k against the test record: <0 record before, 0 equal, >0 record after. Fields
// that lie inside both records compare eight bytes at a time (unsigned bytes); positions outside
// read as blanks.
int compareRecord(Family f, const char *rec, int reclen, int ISTRT1, int IEND1,
                  std::string_view CTEST, int ISTRT2) {
  int n = IEND1 - ISTRT1 + 1;
  if (ISTRT1 >= 1 && IEND1 <= reclen && ISTRT2 >= 1 &&
      static_cast<std::size_t>(ISTRT2 - 1 + n) <= CTEST.size()) {
    if (int c =
            compareBytes(rec + ISTRT1 - 1, CTEST.data() + ISTRT2 - 1, static_cast<std::size_t>(n));
        c != 0)
      return c;
  } else {
    for (int i = 0; i < n; ++i) {
      int rp = ISTRT1 + i;
      unsigned a = (rp >= 1 && rp <= reclen) ? ub(rec[rp - 1]) : ub(BLANK);
      unsigned b = testByte(CTEST, ISTRT2 + i);
      if (a != b)
        return a < b ? -1 : 1;
    }
  }
  if (f == Family::TBL) {
    for (int p = 37; p <= 44; ++p) {
      unsigned a = p <= reclen ? ub(rec[p - 1]) : ub(BLANK);
      unsigned b = testByte(CTEST, p);
      if (a != b)
        return a < b ? -1 : 1;
    }
  }
  return 0;
}

// The binary search shared by the family; cmp(k) orders record k against the test key.
template <typename Cmp> [[gnu::always_inline]] inline int searchBody(int count, Cmp cmp) {
  if (count <= 0)
    return -1;
  if (count <= 2) {
    for (int k = 1; k <= count; ++k) {
      int c = cmp(k);
      if (c == 0)
        return k;
      if (c > 0)
        return -k;
    }
    return -(count + 1);
  }
  int bottom = 0, top = count + 1;
  for (;;) {
    // 0 <= bottom < top: the halving of a sum that is never negative.
    int middle = static_cast<int>(static_cast<unsigned>(bottom + top) >> 1);
    if (middle == bottom)
      return -(bottom + 1);
    int c = cmp(middle);
    if (c == 0)
      return middle;
    if (c > 0)
      top = middle;
    else
      bottom = middle;
  }
}

// Eight bytes read most significant first, so that the integer order is the byte order.
inline std::uint64_t bigEndianWord(const char *p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return __builtin_bswap64(w);
}

// Orders the key field against the test key, both `words` eight-byte words long, as unsigned
// bytes; `first` is the test key's first word, read once for a whole search.
[[gnu::always_inline]] inline int wordOrder(const char *field, const char *test, int words,
                                            std::uint64_t first) {
  if (std::uint64_t w = bigEndianWord(field); w != first)
    return w < first ? -1 : 1;
  for (int i = 1; i < words; ++i)
    if (std::uint64_t w = bigEndianWord(field + 8 * i), v = bigEndianWord(test + 8 * i); w != v)
      return w < v ? -1 : 1;
  return 0;
}

// The search by the name key, four words, over records 1..count; the first word of the test key
// is read once.
int recordSearch(const char *table, std::size_t stride, int count, const char *test) {
  const std::uint64_t first = bigEndianWord(test);
  return searchBody(count, [&](int k) {
    return wordOrder(table + static_cast<std::size_t>(k - 1) * stride, test, 4, first);
  });
}

// The index of the name table TABLES.CNAME, searched by name for nearly every name of every
// statement: a hash from the name (characters 1-32) to the position of a record that holds it.
//
// The table is in name order over its count: the inserts keep that order, and every other write
// to an entry leaves its name alone. So the records holding a name form one run lo..hi, and the
// search's halving, which only ever asks whether a record is before, inside or after that run,
// takes the same steps as the same halving over the positions with the run known. The index
// gives a position that holds the name (each position is checked against the record before it
// is used), the neighbours give the run, and the halving over positions gives the entry the
// search gives. Where the index knows no position (a name not in the table, or one it has not
// seen yet) the search runs over the records and the index takes the position it finds.
//
// The inserts of the family keep the positions in step (those from the insertion place up move
// by one). Blanking of the table and counts set back leave stale positions: they fail the check
// and are passed over, and they go when a record is inserted into an empty table or the index
// fills.
class NameIndex {
public:
  bool covers(const char *table, std::size_t stride) const {
    return table == TABLES.CNAME.data() && stride == LEN;
  }
  // The search by name over records 1..count, count >= 1.
  int search(const char *table, int count, const char *test) {
    int found = find(table, count, test);
    if (found == 0) {
      int ret = recordSearch(table, LEN, count, test);
      if (ret > 0)
        remember(ret, hashOf(test));
      return ret;
    }
    int lo = found, hi = found;
    while (lo > 1 && sameName(record(table, lo - 1), test))
      --lo;
    while (hi < count && sameName(record(table, hi + 1), test))
      ++hi;
    if (lo == hi)
      return found;
    return searchBody(count, [lo, hi](int k) { return k < lo ? -1 : k > hi ? 1 : 0; });
  }
  // A record was inserted at position p of a table of `before` records.
  void inserted(const char *table, int p, int before) {
    if (before == 0 || entries_ == CAP::NAMES)
      clear();
    for (int e = 0, n = entries_; e < n; ++e)
      position_[e] += position_[e] >= p;
    const char *name = record(table, p);
    if (find(table, before + 1, name) == 0)
      remember(p, hashOf(name));
  }
  void clear() {
    for (int e = 0; e < entries_; ++e)
      slots_.free(slotOf_[e]);
    entries_ = 0;
  }

private:
  static constexpr std::size_t LEN = 52;
  // A power of two at least twice the table's capacity: a search passes few slots.
  using Slots = EntrySlots<13>;
  static_assert(Slots::SLOTS >= 2 * CAP::NAMES && CAP::NAMES < 65536);

  static const char *record(const char *table, int k) {
    return table + static_cast<std::size_t>(k - 1) * LEN;
  }
  static std::uint64_t word(const char *p, int i) {
    std::uint64_t w;
    std::memcpy(&w, p + 8 * i, 8);
    return w;
  }
  static bool sameName(const char *rec, const char *test) {
    return word(rec, 0) == word(test, 0) && word(rec, 1) == word(test, 1) &&
           word(rec, 2) == word(test, 2) && word(rec, 3) == word(test, 3);
  }
  // The hash takes the name's first sixteen characters: names longer than that which agree on
  // them share a chain of slots, and the check against the record tells them apart.
  static unsigned hashOf(const char *name) {
    return Slots::home(word(name, 0) + word(name, 1) * 0xC2B2AE3D27D4EB4FULL);
  }
  // A position 1..count whose record holds the name, 0 when the index has none.
  int find(const char *table, int count, const char *name) const {
    const int e = slots_.find(hashOf(name), [&](int k) {
      const int p = position_[k - 1];
      return p <= count && sameName(record(table, p), name);
    });
    return e == 0 ? 0 : position_[e - 1];
  }
  void remember(int p, unsigned home) {
    if (entries_ == CAP::NAMES)
      clear();
    position_[entries_] = p;
    ++entries_;
    slotOf_[entries_ - 1] = static_cast<std::uint16_t>(slots_.place(home, entries_));
  }

  Slots slots_; // entries of position_, counted from 1
  std::int32_t position_[CAP::NAMES];
  std::uint16_t slotOf_[CAP::NAMES]; // the slot of each entry, for the clearing
  int entries_ = 0;
};
NameIndex nameIndex;
qaldo::ResetHook resetNameIndex{[] { nameIndex.clear(); }};

// The other tables searched by name (dimensions, subprograms, PARAMETER constants, EXTERNAL
// names) are small and asked mostly for names they do not hold; each has a directory by the
// name's first byte: first_[b] is 1 + the number of records whose name begins with a byte below
// b, so that the records beginning with b are first_[b] .. first_[b + 1] - 1.
//
// Like the name table these tables are in name order over their count: the inserts keep the
// order and no other write changes a name. In a table in name order the search's answer for a
// name is fixed by where the name's run of records lies: the run lo..hi when the table holds the
// name, and when it does not, the position p whose record before is below the name and whose
// record at p (when p is inside the count) is above it. The directory's part for the name's first
// byte is searched for the first record not below the name; that the records just outside the
// part begin with a lower and a higher byte is checked against the table, so that the position
// found stands whatever the directory holds. A directory that fails the check (a name written
// outside the family) is made again from the table, and that search runs over the records.
//
// The inserts of the family keep the directory in step (one more record before every byte above
// the new name's first); when the count is not the one the directory was made for (a new unit, a
// count set back) the search makes it again from the table.
class FirstByteDirectory {
public:
  constexpr FirstByteDirectory(char *table, int stride)
      : table_(table), stride_(static_cast<std::size_t>(stride)) {}

  // The search by name over records 1..count, count >= 1: what recordSearch gives.
  int search(int count, const char *test) {
    const unsigned b = ub(test[0]);
    int lo = first_[b], hi = first_[b + 1];
    if (count != count_ || (lo > 1 && ub(record(lo - 1)[0]) >= b) ||
        (hi <= count && ub(record(hi)[0]) <= b))
      return searchAfresh(count, test);
    // No record begins with b: the usual answer, taken without the registers the search of a
    // part needs.
    return lo == hi ? -lo : searchPart(lo, hi, count, test);
  }
  // A record whose name begins with byte b was inserted into a table of `before` records, in
  // name order.
  void inserted(int before, unsigned b) {
    if (before == 0)
      makeEmpty();
    if (before < 0 || before != count_) {
      forget();
      return;
    }
    for (unsigned c = b + 1; c <= 256; ++c)
      ++first_[c];
    ++count_;
  }
  void forget() { count_ = -1; }

private:
  const char *record(int k) const { return table_ + static_cast<std::size_t>(k - 1) * stride_; }
  // The search among the records lo..hi - 1 that begin with the name's first byte.
  [[gnu::noinline]] int searchPart(int lo, int hi, int count, const char *test) const {
    // The first record not below the name, in lo..hi; `at` orders it against the name (above
    // when it is hi, which begins with a higher byte or lies beyond the count).
    const std::uint64_t first = bigEndianWord(test);
    int at = 1;
    while (lo < hi) {
      int middle = (lo + hi) >> 1;
      int c = wordOrder(record(middle), test, 4, first);
      if (c < 0) {
        lo = middle + 1;
      } else {
        hi = middle;
        at = c;
      }
    }
    return at > 0 ? -lo : runFrom(lo, count, test);
  }
  // The name's run begins at p (record p holds it, the record before is below it): the entry
  // the search stops at among the run.
  [[gnu::noinline]] int runFrom(int p, int count, const char *test) const {
    int last = p;
    while (last < count && wordOrder(record(last + 1), test, 4, bigEndianWord(test)) == 0)
      ++last;
    if (last == p)
      return p;
    return searchBody(count, [p, last](int k) { return k < p ? -1 : k > last ? 1 : 0; });
  }
  [[gnu::noinline]] int searchAfresh(int count, const char *test) {
    make(count);
    return recordSearch(table_, stride_, count, test);
  }
  void makeEmpty() {
    for (std::uint16_t &f : first_)
      f = 1;
    count_ = 0;
  }
  void make(int count) {
    QALDO_CHECK(count >= 0 && count < 65535);
    int k = 1;
    for (unsigned b = 0; b < 256; ++b) {
      while (k <= count && ub(record(k)[0]) < b)
        ++k;
      first_[b] = static_cast<std::uint16_t>(k);
    }
    first_[256] = static_cast<std::uint16_t>(count + 1);
    count_ = count;
  }

  const char *table_;
  std::size_t stride_;
  std::uint16_t first_[257] = {};
  int count_ = -1; // the count the directory holds; -1: none
};
// By Directed.
FirstByteDirectory directories[] = {{TABLES.CDIM.data(), TABLES.CDIM.LEN},
                                    {TABLES.CSUBTB.data(), TABLES.CSUBTB.LEN},
                                    {TABLES.CPARAM.data(), TABLES.CPARAM.LEN},
                                    {TABLES.CEXTNL.data(), TABLES.CEXTNL.LEN}};
static_assert(sizeof directories / sizeof directories[0] == static_cast<int>(Directed::NONE));
qaldo::ResetHook resetDirectories{[] {
  for (FirstByteDirectory &d : directories)
    d.forget();
}};

void charSearch(Family f, TableRef t, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1,
                std::string_view CTEST, int ISTRT2, int IEND2, int &IRET) {
  if (!argumentsConsistent(f, IFLEN, ISTRT1, IEND1, ISTRT2, IEND2)) {
    IRET = 0;
    return;
  }
  int count = ITBLKT < t.rows ? ITBLKT : t.rows;
  if (count <= 0) {
    IRET = -1;
    return;
  }
  auto record = [&](int k) {
    return t.data + static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(t.reclen);
  };
  int n = IEND1 - ISTRT1 + 1;
  // The usual search: a key of whole words inside both records, the type field (TBL) inside
  // both too. The first word, which nearly always decides, is read from the test key once.
  bool typeInside = f != Family::TBL || (t.reclen >= 44 && CTEST.size() >= 44);
  if (n > 0 && n % 8 == 0 && ISTRT1 >= 1 && IEND1 <= t.reclen && ISTRT2 >= 1 &&
      static_cast<std::size_t>(ISTRT2 - 1 + n) <= CTEST.size() && typeInside) {
    const char *test = CTEST.data() + ISTRT2 - 1;
    const char *field1 = t.data + ISTRT1 - 1; // the key field of record 1
    const auto stride = static_cast<std::size_t>(t.reclen);
    const int words = n / 8;
    const std::uint64_t first = bigEndianWord(test);
    const bool typed = f == Family::TBL;
    auto order = [&](int k) {
      const char *field = field1 + static_cast<std::size_t>(k - 1) * stride;
      if (int c = wordOrder(field, test, words, first); c != 0)
        return c;
      if (typed) {
        const char *rec = field - (ISTRT1 - 1);
        if (std::uint64_t w = bigEndianWord(rec + 36), v = bigEndianWord(CTEST.data() + 36); w != v)
          return w < v ? -1 : 1;
      }
      return 0;
    };
    IRET = searchBody(count, order);
    return;
  }
  IRET = searchBody(count, [&](int k) {
    return compareRecord(f, record(k), t.reclen, ISTRT1, IEND1, CTEST, ISTRT2);
  });
}

void charInsert(Family f, TableRef t, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1,
                std::string_view CTEST, int ISTRT2, int IEND2, int &IRET, int IDLEN) {
  charSearch(f, t, ITBLKT, IFLEN, ISTRT1, IEND1, CTEST, ISTRT2, IEND2, IRET);
  if (IRET >= 0)
    return;
  int p = -IRET;
  if (ITBLKT >= IDLEN || ITBLKT >= t.rows) {
    plainMessage(fullText(f));
    IRET = 0;
    return;
  }
  auto len = static_cast<std::size_t>(t.reclen);
  char *at = t.data + static_cast<std::size_t>(p - 1) * len;
  std::memmove(at + len, at, static_cast<std::size_t>(ITBLKT - p + 1) * len);
  // The record stored is the first IFLEN characters of CTEST, blank-padded to the element.
  int n = IFLEN < t.reclen ? IFLEN : t.reclen;
  std::size_t taken = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (taken > CTEST.size())
    taken = CTEST.size();
  if (taken > 0)
    std::memcpy(at, CTEST.data(), taken);
  std::memset(at + taken, BLANK, len - taken);
  if (nameIndex.covers(t.data, len))
    nameIndex.inserted(t.data, p, ITBLKT);
  if (Directed d = directed(t); d != Directed::NONE) {
    FirstByteDirectory &directory = directories[static_cast<int>(d)];
    if (ISTRT1 == 1)
      directory.inserted(ITBLKT, ub(at[0]));
    else
      directory.forget(); // records placed in the order of another field
  }
  ITBLKT += 1;
  IRET = p;
}
} // namespace

void TABSRH(TableRef CTABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::string_view CTEST,
            int ISTRT2, int IEND2, int &IRET, int /*IDLEN*/) {
  charSearch(Family::TAB, CTABLE, ITBLKT, IFLEN, ISTRT1, IEND1, CTEST, ISTRT2, IEND2, IRET);
}

void TABINS(TableRef CTABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::string_view CTEST,
            int ISTRT2, int IEND2, int &IRET, int IDLEN) {
  charInsert(Family::TAB, CTABLE, ITBLKT, IFLEN, ISTRT1, IEND1, CTEST, ISTRT2, IEND2, IRET, IDLEN);
}

void TBLSRH(TableRef CTABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::string_view CTEST,
            int ISTRT2, int IEND2, int &IRET, int /*IDLEN*/) {
  charSearch(Family::TBL, CTABLE, ITBLKT, IFLEN, ISTRT1, IEND1, CTEST, ISTRT2, IEND2, IRET);
}

void TBLINS(TableRef CTABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::string_view CTEST,
            int ISTRT2, int IEND2, int &IRET, int IDLEN) {
  charInsert(Family::TBL, CTABLE, ITBLKT, IFLEN, ISTRT1, IEND1, CTEST, ISTRT2, IEND2, IRET, IDLEN);
}

int searchByShortName(TableRef table, int count, std::string_view CTEST) {
  // Blanks stand for the missing characters: the general search.
  int ret = 0;
  TABSRH(table, count, table.reclen, 1, 32, CTEST, 1, 32, ret, count);
  return ret;
}

int nameKeySearch(const char *table, std::size_t stride, int count, const char *test) {
  return recordSearch(table, stride, count, test);
}

// Kept out of line for the reason given for nameTableSearch below.
[[gnu::noinline]] int directedSearch(Directed d, int count, const char *test) {
  return directories[static_cast<int>(d)].search(count, test);
}

// Kept out of line: one copy of the index's search serves every caller, and the optimiser's
// budget for inlining across the program is left to the callers' own small routines.
[[gnu::noinline]] int nameTableSearch(int count, const char *test) {
  return nameIndex.search(TABLES.CNAME.data(), count, test);
}

void ITABSR(IntTableRef ITABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::int32_t ITEST,
            int ISTRT2, int IEND2, int &IRET, int /*IDLEN*/) {
  if (!argumentsConsistent(Family::ITAB, IFLEN, ISTRT1, IEND1, ISTRT2, IEND2)) {
    IRET = 0;
    return;
  }
  int count = ITBLKT < ITABLE.rows ? ITBLKT : ITABLE.rows;
  IRET = searchBody(count, [&](int k) {
    std::int32_t v = ITABLE.data[k - 1];
    return v == ITEST ? 0 : (v < ITEST ? -1 : 1);
  });
}

void ITABIN(IntTableRef ITABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::int32_t ITEST,
            int ISTRT2, int IEND2, int &IRET, int IDLEN) {
  ITABSR(ITABLE, ITBLKT, IFLEN, ISTRT1, IEND1, ITEST, ISTRT2, IEND2, IRET, IDLEN);
  if (IRET >= 0)
    return;
  int p = -IRET;
  if (ITBLKT >= IDLEN || ITBLKT >= ITABLE.rows) {
    plainMessage(fullText(Family::ITAB));
    IRET = 0;
    return;
  }
  std::memmove(ITABLE.data + p, ITABLE.data + p - 1,
               static_cast<std::size_t>(ITBLKT - p + 1) * sizeof(std::int32_t));
  ITABLE.data[p - 1] = ITEST;
  ITBLKT += 1;
  IRET = p;
}
