// The order of records of a work file that may not be held in memory (RecordOrder), and DSORT
// of such a file, in bounded memory, leaving the file as the heap sort over its records leaves
// it. The keys of each record are laid out as words that compare as the keys do, followed by
// the record number; such entries are sorted in runs that fit in memory and the runs merged,
// which gives every record the rank of its keys. The heap sort then runs over the ranks: its
// comparisons are those of the heap sort over the records, and so is its order of equal keys.
// A key of another type than characters and integers cannot be laid out: the heap sort then
// runs over a copy of the records on disk. DSORT moves the records last, through a copy.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "report/sorts-internal.hpp"

namespace {
using platform::Scratch;
using Word = std::uint64_t;

DiskSortSizes currentSizes;
qaldo::ResetHook sizesHook{[] { currentSizes = DiskSortSizes{}; }};

// A table of that many bytes: in memory when they fit the tables' memory, else on disk from the
// start, so that nothing is held only to be given up. On disk it is mostly read and written in
// order: a few pages of cache serve it.
std::unique_ptr<Scratch> table(const std::string &near, std::uint64_t bytes) {
  const bool fits = bytes <= currentSizes.tables;
  auto area = std::make_unique<Scratch>(near, fits ? currentSizes.tables : 0, currentSizes.pages);
  if (fits && bytes > 0)
    area->write(bytes - 1, "", 1); // the whole table at once, never a copy of a smaller one
  return area;
}

// The keys of PDATA and the layout of their words: a character key as its bytes, an integer key
// as its four bytes most significant first with the sign bit flipped, a descending key with
// every bit inverted, zero bytes filling the last word.
struct Layout {
  static constexpr std::size_t MOST_BYTES = 5 * 80; // longer keys are compared on the records
  struct Key {
    std::size_t at, length;
    char type;
    bool descending;
  };
  Key keys[5];
  int nkeys = 0;
  std::size_t bytes = 0; // laid-out bytes
  std::size_t words = 0;
  std::size_t end = 0; // the bytes of a record that hold the keys
  bool complete = true;

  explicit Layout(int n) : nkeys(n) {
    for (int k = 1; k <= n; ++k) {
      Key &key = keys[k - 1];
      key = {static_cast<std::size_t>(PDATA.ISTART(k) - 1),
             static_cast<std::size_t>(PDATA.IFLEN(k)), PDATA.CTYPE(k), PDATA.LASC(k)};
      if (key.type == 'I')
        key.length = 4;
      else if (key.type != 'C' && key.type != BLANK)
        complete = false;
      bytes += key.length;
      end = std::max(end, key.at + key.length);
    }
    words = (bytes + 7) / 8;
    if (bytes > MOST_BYTES)
      complete = false;
  }
  void layOut(const char *rec, Word *w) const {
    unsigned char out[MOST_BYTES + 8] = {};
    std::size_t n = 0;
    for (int i = 0; i < nkeys; ++i) {
      const Key &key = keys[i];
      if (key.type == 'I') {
        const auto v = static_cast<std::uint32_t>(getI32(rec + key.at, 1)) ^ 0x80000000u;
        for (int j = 0; j < 4; ++j)
          out[n + static_cast<std::size_t>(j)] = static_cast<unsigned char>(v >> (24 - 8 * j));
      } else {
        std::memcpy(out + n, rec + key.at, key.length);
      }
      if (key.descending)
        for (std::size_t j = 0; j < key.length; ++j)
          out[n + j] = static_cast<unsigned char>(~out[n + j]);
      n += key.length;
    }
    for (std::size_t i = 0; i < words; ++i) {
      Word v;
      std::memcpy(&v, out + 8 * i, 8);
      w[i] = __builtin_bswap64(v);
    }
  }
};

bool entryBefore(const Word *a, const Word *b, std::size_t words) {
  for (std::size_t i = 0; i < words; ++i)
    if (a[i] != b[i])
      return a[i] < b[i];
  return false;
}

// An area of fixed-size entries.
struct Entries {
  std::unique_ptr<Scratch> area;
  std::size_t words; // per entry
  Entries(const std::string &near, std::size_t w, std::uint64_t n)
      : area(table(near, n * w * sizeof(Word))), words(w) {}
  std::uint64_t at(std::uint64_t k) const { return k * words * sizeof(Word); }
  void put(std::uint64_t k, const Word *e, std::size_t count = 1) {
    area->write(at(k), reinterpret_cast<const char *>(e), count * words * sizeof(Word));
  }
  void get(std::uint64_t k, Word *e, std::size_t count = 1) {
    area->read(at(k), reinterpret_cast<char *>(e), count * words * sizeof(Word));
  }
};

struct Run {
  std::uint64_t first, end; // entries [first, end)
};

// Reads one run's entries in order through a buffer.
struct RunReader {
  Entries *from;
  Run run;
  std::vector<Word> buf;
  std::size_t have = 0, pos = 0;
  // The buffer's next fill: false at the run's end.
  bool refill() {
    if (run.first >= run.end)
      return false;
    const std::size_t perBuf = buf.size() / from->words;
    have = static_cast<std::size_t>(std::min<std::uint64_t>(perBuf, run.end - run.first));
    from->get(run.first, buf.data(), have);
    run.first += have;
    pos = 0;
    return true;
  }
  bool next() { return ++pos < have || refill(); }
  const Word *head() const { return buf.data() + pos * from->words; }
};

// Merges runs of `from` into one sequence of entries handed to out, first to last.
template <typename Out> void mergeRuns(Entries &from, const std::vector<Run> &runs, Out out) {
  const std::size_t words = from.words;
  const std::size_t perReader =
      std::max<std::size_t>(1, currentSizes.run / runs.size() / (words * sizeof(Word)));
  std::vector<RunReader> readers;
  for (const Run &r : runs) {
    RunReader reader{&from, r, std::vector<Word>(perReader * words)};
    if (reader.refill())
      readers.push_back(std::move(reader));
  }
  while (!readers.empty()) {
    std::size_t least = 0;
    for (std::size_t i = 1; i < readers.size(); ++i)
      if (entryBefore(readers[i].head(), readers[least].head(), words))
        least = i;
    out(readers[least].head());
    if (!readers[least].next())
      readers.erase(readers.begin() + static_cast<std::ptrdiff_t>(least));
  }
}

// The entries of every record in runs sorted in memory, merged down to at most `width` runs.
// The entries land in `runs`.
std::unique_ptr<Entries> sortedRuns(int JUNIT, int n, const Layout &layout, const std::string &near,
                                    std::vector<Run> &runs) {
  const std::size_t words = layout.words + 1;
  auto area = std::make_unique<Entries>(near, words, n);
  const std::size_t perRun =
      std::max<std::size_t>(2, currentSizes.run / (words * sizeof(Word)) / 2);
  std::vector<Word> chunk(perRun * words), sorted(perRun * words);
  std::vector<std::uint32_t> order(perRun);
  char rec[LONGEST_RECORD];
  for (std::uint64_t first = 0; first < static_cast<std::uint64_t>(n); first += perRun) {
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>(perRun, static_cast<std::uint64_t>(n) - first));
    for (std::size_t i = 0; i < count; ++i) {
      const int record = static_cast<int>(first + i + 1);
      platform::readDirect(JUNIT, record, rec, static_cast<int>(layout.end));
      Word *e = chunk.data() + i * words;
      layout.layOut(rec, e);
      e[layout.words] = static_cast<Word>(record);
    }
    std::iota(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count), 0u);
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count),
              [&](std::uint32_t a, std::uint32_t b) {
                return entryBefore(chunk.data() + a * words, chunk.data() + b * words, words);
              });
    for (std::size_t i = 0; i < count; ++i)
      std::memcpy(sorted.data() + i * words, chunk.data() + order[i] * words, words * sizeof(Word));
    area->put(first, sorted.data(), count);
    runs.push_back({first, first + count});
  }
  const auto width = static_cast<std::size_t>(std::max(currentSizes.width, 2));
  while (runs.size() > width) {
    auto merged = std::make_unique<Entries>(near, words, n);
    std::vector<Run> next;
    std::uint64_t to = 0;
    for (std::size_t g = 0; g < runs.size(); g += width) {
      std::vector<Run> group(runs.begin() + static_cast<std::ptrdiff_t>(g),
                             runs.begin() +
                                 static_cast<std::ptrdiff_t>(std::min(g + width, runs.size())));
      const std::uint64_t from = to;
      mergeRuns(*area, group, [&](const Word *e) { merged->put(to++, e); });
      next.push_back({from, to});
    }
    area = std::move(merged);
    runs = std::move(next);
  }
  return area;
}

// A record number and the rank of its keys, eight bytes in a table on disk or in memory.
struct Ranked {
  std::uint32_t rank, record;
};
// The same over the table on disk. The heap sort reads the entries near the root of its heap
// most: the first entries, as many as the tables' memory holds, are held in memory meanwhile.
struct RankedTable {
  Scratch &area;
  std::vector<Ranked> top;
  Ranked held{};
  RankedTable(Scratch &a, int n)
      : area(a), top(std::min<std::size_t>(static_cast<std::size_t>(n),
                                           currentSizes.tables / sizeof(Ranked))) {
    area.read(0, reinterpret_cast<char *>(top.data()), top.size() * sizeof(Ranked));
  }
  ~RankedTable() {
    area.write(0, reinterpret_cast<const char *>(top.data()), top.size() * sizeof(Ranked));
  }
  RankedTable(const RankedTable &) = delete;
  RankedTable &operator=(const RankedTable &) = delete;
  Ranked get(int k) {
    const auto at = static_cast<std::size_t>(k - 1);
    if (at < top.size())
      return top[at];
    Ranked r;
    area.read(at * sizeof r, reinterpret_cast<char *>(&r), sizeof r);
    return r;
  }
  void set(int k, Ranked r) {
    const auto at = static_cast<std::size_t>(k - 1);
    if (at < top.size())
      top[at] = r;
    else
      area.write(at * sizeof r, reinterpret_cast<const char *>(&r), sizeof r);
  }
  void hold(int k) { held = get(k); }
  void move(int i, int j) { set(i, get(j)); }
  void place(int i) { set(i, held); }
  bool before(int j, int k) { return get(j).rank < get(k).rank; }
  bool heldBefore(int j) { return held.rank < get(j).rank; }
};
// The same over the table in memory.
struct RankedArray {
  Ranked *v;
  Ranked held{};
  void hold(int k) { held = v[k - 1]; }
  void move(int i, int j) { v[i - 1] = v[j - 1]; }
  void place(int i) { v[i - 1] = held; }
  bool before(int j, int k) const { return v[j - 1].rank < v[k - 1].rank; }
  bool heldBefore(int j) const { return held.rank < v[j - 1].rank; }
};

// The records' moving bytes on disk, compared as CFIELD compares them.
struct RecordsOnDisk {
  Scratch &area;
  std::size_t length;
  int nkeys;
  // A record's moving bytes, and the number RecordOrder keeps after them.
  static constexpr std::size_t MOST = LONGEST_RECORD + sizeof(std::uint32_t);
  char held[MOST], x[MOST], y[MOST];
  std::uint64_t at(int k) const { return static_cast<std::uint64_t>(k - 1) * length; }
  bool precedes(const char *a, const char *b) const {
    bool l = false;
    CFIELD(a, b, PDATA.ISTART, PDATA.IFLEN, PDATA.CTYPE, PDATA.LASC, l, nkeys);
    return l;
  }
  void hold(int k) { area.read(at(k), held, length); }
  void move(int i, int j) {
    area.read(at(j), x, length);
    area.write(at(i), x, length);
  }
  void place(int i) { area.write(at(i), held, length); }
  bool before(int j, int k) {
    area.read(at(j), x, length);
    area.read(at(k), y, length);
    return precedes(x, y);
  }
  bool heldBefore(int j) {
    area.read(at(j), x, length);
    return precedes(held, x);
  }
};

// Record p of the file takes the first `moved` bytes of the p-th record of `sorted`.
void writeBack(int JUNIT, int n, std::size_t moved, Scratch &sorted) {
  const auto length = static_cast<std::size_t>(platform::recordLength(JUNIT));
  char rec[LONGEST_RECORD];
  for (int p = 1; p <= n; ++p) {
    if (moved < length)
      platform::readDirect(JUNIT, p, rec);
    sorted.read(static_cast<std::uint64_t>(p - 1) * moved, rec, moved);
    platform::writeDirect(JUNIT, p, rec);
  }
}
} // namespace

DiskSortSizes &diskSortSizes() { return currentSizes; }

RecordOrder::RecordOrder(int JUNIT, int IRECL, int NREC, int NARG) {
  const std::string near(platform::unitName(JUNIT));
  const auto moved = static_cast<std::size_t>(IRECL);
  const Layout layout(NARG);
  const int n = std::min(NREC, platform::recordCount(JUNIT));
  count_ = std::max(n, 0);
  if (n < 1)
    return;
  const auto records = static_cast<std::uint64_t>(n);
  char rec[RecordsOnDisk::MOST];
  if (!layout.complete) {
    // The moving bytes of each record and its number after them.
    stride_ = moved + sizeof(std::uint32_t);
    at_ = moved;
    area_ = table(near, records * stride_);
    for (int k = 1; k <= n; ++k) {
      platform::readDirect(JUNIT, k, rec, IRECL);
      const auto number = static_cast<std::uint32_t>(k);
      std::memcpy(rec + moved, &number, sizeof number);
      area_->write(static_cast<std::uint64_t>(k - 1) * stride_, rec, stride_);
    }
    RecordsOnDisk onDisk{*area_, stride_, NARG, {}, {}, {}};
    heapSort(n, onDisk);
    return;
  }

  // The merged order gives each record the rank of its keys, in the table at its number.
  std::vector<Run> runs;
  std::unique_ptr<Entries> area = sortedRuns(JUNIT, n, layout, near, runs);
  std::unique_ptr<Scratch> ranks = table(near, records * sizeof(Ranked));
  std::vector<Word> previous(layout.words);
  std::uint32_t rank = 0;
  bool first = true;
  mergeRuns(*area, runs, [&](const Word *e) {
    if (!first && !std::equal(e, e + layout.words, previous.begin()))
      ++rank;
    first = false;
    std::copy(e, e + layout.words, previous.begin());
    const Ranked r{rank, static_cast<std::uint32_t>(e[layout.words])};
    ranks->write(static_cast<std::uint64_t>(r.record - 1) * sizeof r,
                 reinterpret_cast<const char *>(&r), sizeof r);
  });
  area.reset();
  if (char *inMemory = ranks->inMemory()) {
    RankedArray inTable{reinterpret_cast<Ranked *>(inMemory)};
    heapSort(n, inTable);
  } else {
    RankedTable onDisk(*ranks, n);
    heapSort(n, onDisk);
  }
  area_ = std::move(ranks);
  stride_ = sizeof(Ranked);
  at_ = offsetof(Ranked, record);
}

RecordOrder::~RecordOrder() = default;

int RecordOrder::record(int p) {
  std::uint32_t number = 0;
  area_->read(static_cast<std::uint64_t>(p - 1) * stride_ + at_, reinterpret_cast<char *>(&number),
              sizeof number);
  return static_cast<int>(number);
}

void sortOnDisk(int JUNIT, int IRECL, int n, int NARG) {
  RecordOrder order(JUNIT, IRECL, n, NARG);
  const auto moved = static_cast<std::size_t>(IRECL);
  std::unique_ptr<Scratch> sorted =
      table(std::string(platform::unitName(JUNIT)), static_cast<std::uint64_t>(n) * moved);
  char rec[LONGEST_RECORD];
  for (int p = 1; p <= order.count(); ++p) {
    platform::readDirect(JUNIT, order.record(p), rec, IRECL);
    sorted->write(static_cast<std::uint64_t>(p - 1) * moved, rec, moved);
  }
  writeBack(JUNIT, order.count(), moved, *sorted);
}
