// Units: open files addressed by number. A work file or a small input lies in memory (text as
// newline-ended records, direct access as fixed-length records); a large input and an output
// are streams seen through a window of bounded size. A work file that outgrows its memory moves
// to a file beside its name: a text file becomes a stream as an output is, a direct-access file
// a scratch area that is given the file's name when it is kept. Text records are found by their
// line ends; a position is the offset of the record that the next read returns. A direct-access
// work file of long records is held packed, each record without its trailing fill, and is
// expanded whole wherever its records leave the packed form (taken in place, kept, moved).
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "platform/store-internal.hpp"

namespace platform {

namespace {
// The bytes of a stream's window. A byte of it is only read after it was written, so the room
// is not cleared when it is made: the pages a short file never reaches are never touched.
struct Window {
  std::unique_ptr<char[]> bytes;
  std::size_t room = 0;
  char *data() const { return bytes.get(); }
  std::size_t size() const { return room; }
  char &operator[](std::size_t i) const { return bytes[i]; }
  void resize(std::size_t n) {
    bytes = std::make_unique_for_overwrite<char[]>(n);
    room = n;
  }
};

// Where a record of a packed file is: its stored bytes [at, at + length) of the file's data,
// room bytes reserved there for it, and the byte that fills the record beyond them.
struct PackedRecord {
  std::uint32_t at = 0, length = 0, room = 0;
  char fill = '\0';
};

// Records of this length or longer are held packed when the run creates their file: such
// records (the calls and definitions of the global check) are mostly blank, and held whole they
// are most of the memory a run touches. Shorter records are held whole, one after another.
constexpr int PACKED_LENGTH = 1024;
// The fill of a record written whole: its trailing blanks are not stored.
constexpr char WHOLE_FILL = ' ';

struct Unit {
  bool open = false;
  bool direct = false;
  bool dirty = false;  // in memory: written since it was loaded or last saved
  bool atEnd = false;  // the last read met the end of the file
  bool fresh = false;  // created by this open: not in the store until it is kept
  bool input = false;  // read from the store: kept for the next open when it is closed unchanged
  bool output = false; // an output, given its name when it is kept
  bool failed = false; // a write to it failed
  bool moved = false;  // a text work file that moved to a stream beside its name
  bool pinned = false; // a direct-access file whose records were taken in place, kept in memory
  bool packed = false; // a direct-access file held as packed records
  std::string name;
  Look look;        // what opening an input found
  std::string data; // in memory: text records each ended by '\n', count x reclen bytes, or the
                    // stored bytes of packed records
  std::vector<PackedRecord> packedRecords; // packed: records 1..count
  std::unique_ptr<Stream> io;   // a large input, an output or a text work file that moved
  std::unique_ptr<Scratch> big; // a direct-access file that moved
  // The window of a stream: the bytes [winAt, winAt + winLen) of the file; while `pending`,
  // bytes written but not yet handed to the stream, ending at the file's end.
  Window win;
  std::uint64_t winAt = 0;
  std::size_t winLen = 0;
  bool pending = false;
  std::uint64_t size = 0; // bytes of a stream
  std::uint64_t pos = 0;  // text: offset of the next record
  int reclen = 0;
  std::size_t looked = 0; // in memory: the size up to which it may grow before the work files'
                          // memory is looked at again
};

Unit units[MAX_UNIT + 1];

// Names the run will write as outputs.
std::vector<std::string> reserved;

Unit *unitFor(int u) {
  if (u < 0 || u > MAX_UNIT || !units[u].open)
    return nullptr;
  return &units[u];
}

void reset(Unit &f) {
  if (f.io)
    f.io->discard();
  f = Unit{};
}

void dropCarriageReturn(std::string_view &rec) {
  if (!rec.empty() && rec.back() == '\r')
    rec.remove_suffix(1);
}

// A file's bytes in memory take 64 kilobytes at its first write; when they outgrow them, the
// whole memory of the work files at once, the most a file holds in memory before the largest
// moves to disk; beyond that they grow four times over. A file is copied seldom (each copy
// touches its pages anew), and room that is never written is never touched: a large room is
// mapped page by page as it is written.
[[gnu::noinline]] void grow(std::string &data, std::size_t size) {
  constexpr std::size_t FIRST = std::size_t{64} << 10;
  const std::size_t next = data.capacity() < FIRST ? FIRST : sizes().workMemory;
  data.reserve(std::max({size, 4 * data.capacity(), next}));
}
// The usual case, room enough already, is decided where the write is.
inline void makeRoom(std::string &data, std::size_t size) {
  if (size > data.capacity())
    grow(data, size);
}

// A scratch area for the scans of a stream outside its window: they never move the window, so
// that the record a read returned stays valid.
char scratch[4096];

// Window operations of streams.
bool flushPending(Unit &f) {
  if (f.pending && f.winLen > 0 && !f.io->write(f.winAt, f.win.data(), f.winLen))
    f.failed = true;
  f.pending = false;
  return !f.failed;
}

// The window filled from offset at; a file found shorter than its size ends there.
void fill(Unit &f, std::uint64_t at) {
  f.winAt = at;
  f.winLen = 0;
  const std::size_t cap = f.win.size();
  while (f.winLen < cap && at + f.winLen < f.size) {
    long long n = f.io->read(at + f.winLen, f.win.data() + f.winLen, cap - f.winLen);
    if (n <= 0) {
      f.size = at + f.winLen;
      break;
    }
    f.winLen += static_cast<std::size_t>(n);
  }
}

// The byte at offset at (the window, else one read).
char byteAt(Unit &f, std::uint64_t at) {
  if (at >= f.winAt && at < f.winAt + f.winLen)
    return f.win[static_cast<std::size_t>(at - f.winAt)];
  char c = '\0';
  return f.io->read(at, &c, 1) == 1 ? c : '\0';
}

// The offset after the first line end at or after from, or the end of the file.
std::uint64_t nextRecord(Unit &f, std::uint64_t from) {
  for (;;) {
    long long n = f.io->read(from, scratch, sizeof scratch);
    if (n <= 0) {
      f.size = from;
      return from;
    }
    if (const void *nl = std::memchr(scratch, '\n', static_cast<std::size_t>(n)))
      return from + static_cast<std::uint64_t>(static_cast<const char *>(nl) - scratch) + 1;
    from += static_cast<std::uint64_t>(n);
  }
}

// The offset after the last line end before `end`, or 0.
std::uint64_t recordStartBefore(Unit &f, std::uint64_t end) {
  while (end > 0) {
    if (end > f.winAt && end <= f.winAt + f.winLen) {
      const char *base = f.win.data();
      for (std::size_t k = static_cast<std::size_t>(end - f.winAt); k > 0; --k)
        if (base[k - 1] == '\n')
          return f.winAt + k;
      end = f.winAt;
      continue;
    }
    const std::uint64_t from = end > sizeof scratch ? end - sizeof scratch : 0;
    long long n = f.io->read(from, scratch, static_cast<std::size_t>(end - from));
    if (n <= 0)
      return 0;
    for (std::size_t k = static_cast<std::size_t>(n); k > 0; --k)
      if (scratch[k - 1] == '\n')
        return from + k;
    end = from;
  }
  return 0;
}

int readStream(Unit &f, std::string_view &rec) {
  flushPending(f);
  if (f.pos >= f.size) {
    f.atEnd = true;
    return -1;
  }
  const char *nl = nullptr;
  bool inWindow = f.pos >= f.winAt && f.pos < f.winAt + f.winLen;
  if (inWindow) {
    const std::size_t off = static_cast<std::size_t>(f.pos - f.winAt);
    nl = static_cast<const char *>(std::memchr(f.win.data() + off, '\n', f.winLen - off));
  }
  if (!nl && !(inWindow && f.winAt + f.winLen >= f.size)) {
    fill(f, f.pos);
    if (f.winLen == 0) {
      f.atEnd = true;
      return -1;
    }
    nl = static_cast<const char *>(std::memchr(f.win.data(), '\n', f.winLen));
  }
  const std::size_t off = static_cast<std::size_t>(f.pos - f.winAt);
  const char *begin = f.win.data() + off;
  if (nl) {
    rec = std::string_view(begin, static_cast<std::size_t>(nl - begin));
    f.pos = f.winAt + static_cast<std::uint64_t>(nl - f.win.data()) + 1;
    dropCarriageReturn(rec);
  } else if (f.winAt + f.winLen >= f.size) {
    rec = std::string_view(begin, f.winLen - off);
    f.pos = f.winAt + f.winLen;
    dropCarriageReturn(rec);
  } else {
    // A record longer than the window keeps what the window holds of it.
    rec = std::string_view(begin, f.winLen - off);
    f.pos = nextRecord(f, f.winAt + f.winLen);
  }
  return 0;
}

int readMemory(Unit &f, std::string_view &rec) {
  if (f.pos >= f.data.size()) {
    f.atEnd = true;
    return -1;
  }
  const std::size_t b = static_cast<std::size_t>(f.pos);
  const std::size_t nl = f.data.find('\n', b);
  const std::size_t e = nl == std::string::npos ? f.data.size() : nl;
  rec = std::string_view(f.data.data() + b, e - b);
  f.pos = nl == std::string::npos ? f.data.size() : nl + 1;
  dropCarriageReturn(rec);
  return 0;
}

// The rest of a text file from pos on is cut off.
void cutAtPosition(Unit &f) {
  if (!f.io) {
    if (f.pos < f.data.size()) {
      f.data.resize(static_cast<std::size_t>(f.pos));
      f.dirty = true;
      f.looked = std::min(f.looked, f.data.size());
    }
    return;
  }
  if (f.pos >= f.size)
    return;
  flushPending(f);
  if (!(f.output || f.moved) || !f.io->truncate(f.pos))
    f.failed = true;
  f.size = f.pos;
  if (f.winAt + f.winLen > f.size)
    f.winLen = f.size > f.winAt ? static_cast<std::size_t>(f.size - f.winAt) : 0;
}

int writeStream(Unit &f, std::string_view rec) {
  if (!(f.output || f.moved)) {
    f.failed = true;
    return 9;
  }
  cutAtPosition(f);
  const std::size_t cap = f.win.size(), n = rec.size() + 1;
  if (!f.pending || f.winLen + n > cap) {
    flushPending(f);
    f.winAt = f.size;
    f.winLen = 0;
    f.pending = true;
  }
  if (n > cap) {
    // A record larger than the window goes out at once.
    f.pending = false;
    if (!f.io->write(f.size, rec.data(), rec.size()) || !f.io->write(f.size + rec.size(), "\n", 1))
      f.failed = true;
    f.winAt = f.size + n;
  } else {
    std::memcpy(f.win.data() + f.winLen, rec.data(), rec.size());
    f.win[f.winLen + rec.size()] = '\n';
    f.winLen += n;
  }
  f.size += n;
  f.pos = f.size;
  f.atEnd = false;
  return f.failed ? 8 : 0;
}

void openAsStream(Unit &f, std::unique_ptr<Stream> io, std::uint64_t size) {
  f.io = std::move(io);
  f.size = size;
  f.win.resize(sizes().window);
}

// A text file in memory that would outgrow its memory becomes a stream beside its name, its
// bytes written there; it stays in memory when no such stream can be had.
bool moveText(Unit &f) {
  std::unique_ptr<Stream> io = store().createOutput(f.name);
  if (!io)
    return false;
  if (!f.data.empty() && !io->write(0, f.data.data(), f.data.size()))
    f.failed = true;
  const std::uint64_t pos = f.pos;
  openAsStream(f, std::move(io), f.data.size());
  f.pos = pos;
  f.winAt = f.size;
  f.moved = true;
  std::string().swap(f.data);
  return true;
}

// The bytes a direct-access file holds in memory, as the memory of the work files counts them:
// a packed file counts as its records held whole, so that it moves to disk where a file held
// whole moves, and is never expanded beyond that memory.
std::size_t heldBytes(const Unit &f) {
  return f.packed ? f.packedRecords.size() * static_cast<std::size_t>(f.reclen) : f.data.size();
}

// Record n (1..count) of a packed file, or its first `length` bytes, into buf.
void readPacked(const Unit &f, int n, char *buf, std::size_t length) {
  const PackedRecord &r = f.packedRecords[static_cast<std::size_t>(n - 1)];
  const std::size_t k = std::min<std::size_t>(r.length, length);
  if (k > 0)
    std::memcpy(buf, f.data.data() + r.at, k);
  std::memset(buf + k, r.fill, length - k);
}

void unpack(Unit &f);

// The length of the first n bytes of p without the bytes equal to c at their end. A record's
// tail is mostly its fill: it is passed over eight bytes at a time.
std::size_t withoutTrailing(const char *p, std::size_t n, char c) {
  const std::uint64_t all = 0x0101010101010101u * static_cast<unsigned char>(c);
  for (std::uint64_t w; n >= 8; n -= 8) {
    std::memcpy(&w, p + n - 8, 8);
    if (w != all)
      break;
  }
  while (n > 0 && p[n - 1] == c)
    --n;
  return n;
}

// Record n of a packed file becomes the first `given` bytes of buf, filled with `fill`; only the
// bytes before the trailing fill are stored. A record rewritten takes its old room when it fits
// there, else new room at the end; a file whose stored bytes would outgrow its records held
// whole is held whole from then on. The records skipped, if any, are NUL bytes.
void writePacked(Unit &f, int n, const char *buf, std::size_t given, char fill) {
  given = withoutTrailing(buf, given, fill);
  const auto k = static_cast<std::size_t>(n);
  if (f.packedRecords.size() < k)
    f.packedRecords.resize(k);
  PackedRecord &r = f.packedRecords[k - 1];
  if (given > r.room) {
    makeRoom(f.data, f.data.size() + given);
    r.at = static_cast<std::uint32_t>(f.data.size());
    r.room = static_cast<std::uint32_t>(given);
    f.data.append(buf, given);
  } else if (given > 0) {
    std::memcpy(f.data.data() + r.at, buf, given);
  }
  r.length = static_cast<std::uint32_t>(given);
  r.fill = fill;
  if (f.data.size() > heldBytes(f))
    unpack(f);
}

// A packed file's records held whole, one after another, in place of its packed records.
void unpack(Unit &f) {
  if (!f.packed)
    return;
  const auto len = static_cast<std::size_t>(f.reclen);
  std::string whole;
  whole.resize(f.packedRecords.size() * len);
  for (std::size_t k = 0; k < f.packedRecords.size(); ++k)
    readPacked(f, static_cast<int>(k + 1), whole.data() + k * len, len);
  f.data.swap(whole);
  std::vector<PackedRecord>().swap(f.packedRecords);
  f.packed = false;
}

// A direct-access file in memory that would outgrow its memory becomes a scratch area beside
// its name, on disk from its first byte; its records are written there whole.
void moveDirect(Unit &f) {
  f.big = std::make_unique<Scratch>(f.name, 0);
  if (f.packed) {
    const auto len = static_cast<std::size_t>(f.reclen);
    std::string record(len, '\0');
    for (std::size_t k = 0; k < f.packedRecords.size(); ++k) {
      readPacked(f, static_cast<int>(k + 1), record.data(), len);
      f.big->write(k * len, record.data(), len);
    }
    std::vector<PackedRecord>().swap(f.packedRecords);
    f.packed = false;
  } else {
    f.big->write(0, f.data.data(), f.data.size());
  }
  std::string().swap(f.data);
}

// The work files held in memory: the direct-access files and the text files written. A file
// whose records were taken in place is counted but never moves; nor does a text file but while
// it is written, so that a record read from it stays valid until the next call for it.
bool heldWorkFile(const Unit &f) {
  return f.open && !f.io && !f.big && (f.direct || f.dirty || f.fresh);
}

// Unit f is about to hold `end` bytes in memory. The work files in memory stay within
// sizes().workMemory together: while they would not, the largest of them moves to disk (f
// itself, often). The sum is looked at again once f has grown by a step.
[[gnu::noinline]] void keepWithinMemory(Unit &f, std::size_t end) {
  const std::size_t budget = sizes().workMemory;
  f.looked = end + std::clamp<std::size_t>(budget / 8, 1, std::size_t{64} << 10);
  for (;;) {
    std::size_t total = 0, most = 0;
    Unit *largest = nullptr;
    for (Unit &u : units) {
      if (&u == &f ? f.io || f.big : !heldWorkFile(u))
        continue;
      const std::size_t size = &u == &f ? end : heldBytes(u);
      total += size;
      if (size > most && !u.pinned && (u.direct || &u == &f)) {
        most = size;
        largest = &u;
      }
    }
    if (total <= budget || !largest)
      return;
    if (largest->direct)
      moveDirect(*largest);
    else if (!moveText(*largest))
      return;
  }
}
inline void roomInMemory(Unit &f, std::size_t end) {
  if (end > f.looked && !f.io && !f.big)
    keepWithinMemory(f, end);
}

// Whether the name is a file the run will write as an output; such an output already open is
// dropped, so that nothing can give it the name of an input.
bool isReservedOutput(const std::string &n) {
  bool hit = false;
  for (const std::string &r : reserved)
    if (sameFile(n, r)) {
      hit = true;
      for (Unit &f : units)
        if (f.open && f.output && sameName(f.name, r))
          reset(f);
    }
  return hit;
}

// Opens an existing file to read it in: a kept input, the whole of a small one, or a stream over
// a large one. The open itself is the look at the name. 0; -1 when there is nothing of that
// name; else the open status of the failure.
int loadText(Unit &f, const std::string &n) {
  if (takeKept(n, f.data, f.look)) {
    f.input = true;
    return 0;
  }
  Look seen;
  if (knownThrough(n, seen) && seen.kind != Kind::File)
    return seen.kind == Kind::None ? -1 : 3;
  Input in;
  const bool opened = store().openRead(n, sizes().wholeLimit, in);
  rememberThrough(n, in.look);
  if (!opened)
    return in.look.kind == Kind::None ? -1 : in.look.kind == Kind::File ? 6 : 3;
  f.look = in.look;
  f.input = true;
  if (in.whole)
    f.data = std::move(in.content);
  else
    openAsStream(f, std::move(in.stream), in.size);
  return 0;
}
} // namespace

int openText(int u, std::string_view name, Status status) {
  if (u < 0 || u > MAX_UNIT)
    return 2;
  close(u, false);
  const std::string n(name);
  if (n.empty())
    return 3;
  if (status == Status::Old && isReservedOutput(n))
    return IS_AN_OUTPUT;
  Unit &f = units[u];
  reset(f);
  if (status == Status::New) {
    const Look l = lookThrough(n);
    if (l.kind == Kind::Folder || l.kind == Kind::Other)
      return 3;
    if (l.kind == Kind::File || openUnder(n))
      return 5;
  } else if (int st = loadText(f, n); st > 0) {
    reset(f);
    return st;
  } else if (st == 0) {
    f.name = n;
    f.open = true;
    return 0;
  } else if (status == Status::Old) {
    return 4;
  }
  if (!store().canCreate(n))
    return 7;
  f.fresh = true;
  f.name = n;
  f.open = true;
  return 0;
}

int createOutput(int u, std::string_view name) {
  if (u < 0 || u > MAX_UNIT)
    return 2;
  close(u, false);
  const std::string n(name);
  if (n.empty())
    return 3;
  if (openUnder(n))
    return 5;
  const Look at = lookAt(n);
  if (!at.link && (at.kind == Kind::Folder || at.kind == Kind::Other))
    return 3;
  std::unique_ptr<Stream> io = store().createOutput(n);
  if (!io)
    return 7;
  Unit &f = units[u];
  reset(f);
  openAsStream(f, std::move(io), 0);
  f.output = true;
  f.name = n;
  f.open = true;
  return 0;
}

void reserveOutput(std::string_view name) { reserved.emplace_back(name); }

int openDirect(int u, std::string_view name, int recordLength) {
  if (u < 0 || u > MAX_UNIT || recordLength <= 0)
    return 2;
  close(u, false);
  const std::string n(name);
  if (n.empty())
    return 3;
  const Look l = lookThrough(n);
  if (l.kind == Kind::Folder || l.kind == Kind::Other)
    return 3;
  Unit &f = units[u];
  reset(f);
  if (l.kind == Kind::File) {
    Input in;
    if (!store().openRead(n, static_cast<std::size_t>(-1), in) || !in.whole) {
      rememberThrough(n, in.look);
      reset(f);
      return 6;
    }
    f.data = std::move(in.content);
    f.data.erase(f.data.size() - f.data.size() % static_cast<std::size_t>(recordLength));
  } else if (!store().canCreate(n)) {
    return 7;
  } else {
    f.fresh = true;
    f.packed = recordLength >= PACKED_LENGTH;
  }
  f.name = n;
  f.open = true;
  f.direct = true;
  f.reclen = recordLength;
  return 0;
}

bool isOpen(int u) { return unitFor(u) != nullptr; }

// A file deleted by name while a unit has it open is closed with it (an output is dropped). True
// when every unit that had it open had created it (so that it never reached the store).
bool dropUnder(std::string_view name) {
  bool fresh = true;
  for (Unit &f : units)
    if (f.open && f.name == name) {
      fresh = fresh && (f.fresh || f.output);
      reset(f);
    }
  return fresh;
}

bool openUnder(std::string_view name) {
  for (const Unit &f : units)
    if (f.open && f.name == name)
      return true;
  return false;
}

std::string_view unitName(int u) {
  Unit *f = unitFor(u);
  return f ? std::string_view(f->name) : std::string_view();
}

int readText(int u, std::string_view &record) {
  Unit *f = unitFor(u);
  if (!f || f->direct)
    return 9;
  return f->io ? readStream(*f, record) : readMemory(*f, record);
}

int readText(int u, std::span<char> buf) {
  std::string_view rec;
  const int st = readText(u, rec);
  if (st == 0) {
    const std::size_t k = std::min(rec.size(), buf.size());
    if (k > 0)
      std::memmove(buf.data(), rec.data(), k);
    std::fill(buf.begin() + static_cast<std::ptrdiff_t>(k), buf.end(), ' ');
  }
  return st;
}

int writeText(int u, std::string_view record) {
  Unit *f = unitFor(u);
  if (!f || f->direct)
    return 9;
  if (f->io)
    return writeStream(*f, record);
  cutAtPosition(*f);
  // A last record without its line end gets one before the next record follows it.
  if (!f->data.empty() && f->data.back() != '\n')
    f->data.push_back('\n');
  roomInMemory(*f, f->data.size() + record.size() + 1);
  if (f->io)
    return writeStream(*f, record);
  makeRoom(f->data, f->data.size() + record.size() + 1);
  f->data.append(record);
  f->data.push_back('\n');
  f->pos = f->data.size();
  f->atEnd = false;
  f->dirty = true;
  return 0;
}

void rewind(int u) {
  if (Unit *f = unitFor(u)) {
    if (f->io)
      flushPending(*f);
    f->pos = 0;
    f->atEnd = false;
  }
}

void backspace(int u) {
  Unit *f = unitFor(u);
  if (!f || f->direct)
    return;
  if (f->atEnd) { // back over the end-of-file condition, not over a record
    f->atEnd = false;
    return;
  }
  if (f->pos == 0)
    return;
  if (f->io) {
    flushPending(*f);
    // The record before pos ends with the line end just before pos, unless it is a last record
    // without one.
    const std::uint64_t end = byteAt(*f, f->pos - 1) == '\n' ? f->pos - 1 : f->pos;
    f->pos = recordStartBefore(*f, end);
    return;
  }
  const std::size_t p = static_cast<std::size_t>(f->pos);
  const std::size_t end = f->data[p - 1] == '\n' ? p - 1 : p;
  const std::size_t nl = end == 0 ? std::string::npos : f->data.rfind('\n', end - 1);
  f->pos = nl == std::string::npos ? 0 : nl + 1;
}

void endfile(int u) {
  Unit *f = unitFor(u);
  if (!f || f->direct)
    return;
  cutAtPosition(*f);
  f->atEnd = false;
}

std::uint64_t position(int u) {
  Unit *f = unitFor(u);
  return f && !f->direct ? f->pos : 0;
}

void reposition(int u, std::uint64_t at) {
  Unit *f = unitFor(u);
  if (!f || f->direct)
    return;
  if (f->io)
    flushPending(*f);
  f->pos = at;
  f->atEnd = false;
}

int flush(int u) {
  Unit *f = unitFor(u);
  if (!f)
    return 0;
  if (f->io)
    flushPending(*f);
  return f->failed ? 8 : 0;
}

namespace {
// Where record n of a direct unit starts in its data, or nullptr when the data does not hold it
// whole (n <= recordCount(u), without the division).
[[gnu::always_inline]] inline const char *recordAt(const Unit &f, int n) {
  if (n < 1)
    return nullptr;
  const auto len = static_cast<std::size_t>(f.reclen);
  const std::size_t at = static_cast<std::size_t>(n - 1) * len;
  return at + len > f.data.size() ? nullptr : f.data.data() + at;
}
} // namespace

namespace {
// Record n of a direct unit that moved to disk, or its first `length` bytes: -1 when the file
// does not hold it.
int readMoved(Unit &f, int n, char *buf, int length) {
  const auto len = static_cast<std::uint64_t>(f.reclen);
  if (n < 1 || static_cast<std::uint64_t>(n) * len > f.big->size())
    return -1;
  f.big->read(static_cast<std::uint64_t>(n - 1) * len, buf, static_cast<std::size_t>(length));
  return 0;
}
// Whether record n is the file's to hold in memory: else the file is on disk, or moves there.
bool staysInMemory(Unit &f, int n) {
  roomInMemory(f, static_cast<std::size_t>(n) * static_cast<std::size_t>(f.reclen));
  return !f.big;
}
} // namespace

int readDirect(int u, int n, char *buf) {
  Unit *f = unitFor(u);
  if (!f || !f->direct)
    return 9;
  if (f->big)
    return readMoved(*f, n, buf, f->reclen);
  if (f->packed) {
    if (n < 1 || static_cast<std::size_t>(n) > f->packedRecords.size())
      return -1;
    readPacked(*f, n, buf, static_cast<std::size_t>(f->reclen));
    return 0;
  }
  const char *rec = recordAt(*f, n);
  if (!rec)
    return -1;
  std::memcpy(buf, rec, static_cast<std::size_t>(f->reclen));
  return 0;
}

int readDirect(int u, int n, char *buf, int length) {
  Unit *f = unitFor(u);
  if (!f || !f->direct || length < 0 || length > f->reclen)
    return 9;
  if (f->big)
    return readMoved(*f, n, buf, length);
  if (f->packed) {
    if (n < 1 || static_cast<std::size_t>(n) > f->packedRecords.size())
      return -1;
    readPacked(*f, n, buf, static_cast<std::size_t>(length));
    return 0;
  }
  const char *rec = recordAt(*f, n);
  if (!rec)
    return -1;
  std::memcpy(buf, rec, static_cast<std::size_t>(length));
  return 0;
}

void writeDirect(int u, int n, const char *buf) {
  Unit *f = unitFor(u);
  if (!f || !f->direct || n < 1)
    return;
  auto len = static_cast<std::size_t>(f->reclen);
  std::size_t at = static_cast<std::size_t>(n - 1) * len;
  if (!staysInMemory(*f, n)) {
    f->big->write(at, buf, len); // the records skipped, if any, read as NUL bytes
  } else if (f->packed) {
    writePacked(*f, n, buf, len, WHOLE_FILL);
  } else if (f->data.size() < at + len) {
    makeRoom(f->data, at + len);
    f->data.resize(at, '\0'); // the records skipped, if any, are NUL bytes
    f->data.append(buf, len);
  } else {
    std::memcpy(f->data.data() + at, buf, len);
  }
  f->dirty = true;
}

void writeDirect(int u, int n, const char *buf, int length, char fill) {
  Unit *f = unitFor(u);
  if (!f || !f->direct || n < 1 || length < 0 || length > f->reclen)
    return;
  auto len = static_cast<std::size_t>(f->reclen);
  auto given = static_cast<std::size_t>(length);
  std::size_t at = static_cast<std::size_t>(n - 1) * len;
  if (!staysInMemory(*f, n)) {
    std::string record(len, fill);
    std::memcpy(record.data(), buf, given);
    f->big->write(at, record.data(), len);
  } else if (f->packed) {
    writePacked(*f, n, buf, given, fill);
  } else if (f->data.size() < at + len) {
    makeRoom(f->data, at + len);
    f->data.resize(at, '\0'); // the records skipped, if any, are NUL bytes
    f->data.append(buf, given);
    f->data.append(len - given, fill);
  } else {
    std::memcpy(f->data.data() + at, buf, given);
    std::memset(f->data.data() + at + given, fill, len - given);
  }
  f->dirty = true;
}

int recordCount(int u) {
  Unit *f = unitFor(u);
  if (!f || !f->direct)
    return 0;
  if (f->big)
    return static_cast<int>(f->big->size() / static_cast<std::uint64_t>(f->reclen));
  return static_cast<int>(heldBytes(*f) / static_cast<std::size_t>(f->reclen));
}

int recordLength(int u) {
  Unit *f = unitFor(u);
  return f && f->direct ? f->reclen : 0;
}

bool inMemory(int u) {
  Unit *f = unitFor(u);
  return f && f->direct && !f->big;
}

bool heldPacked(int u) {
  Unit *f = unitFor(u);
  return f && f->direct && f->packed;
}

char *records(int u) {
  Unit *f = unitFor(u);
  if (!f || !f->direct)
    return nullptr;
  if (f->big) {
    // Back into memory, for a reader that takes the records in place.
    f->data.resize(static_cast<std::size_t>(f->big->size()));
    f->big->read(0, f->data.data(), f->data.size());
    f->big.reset();
  }
  unpack(*f);
  f->pinned = true;
  f->dirty = true;
  return f->data.data();
}

int close(int u, bool deleteFile) {
  Unit *f = unitFor(u);
  if (!f)
    return 0;
  int st = 0;
  const std::string name = f->name;
  if (f->output) {
    if (deleteFile) {
      f->io->discard();
    } else {
      flushPending(*f);
      if (f->failed || !f->io->commit())
        st = 8;
      forgetLooks(name);
      dropKept(name);
    }
  } else if (deleteFile) {
    if (f->moved)
      f->io->discard();
    else if (f->io)
      f->io->commit();
    if (f->fresh || store().remove(name))
      knowGone(name);
    dropKept(name);
  } else if (f->big || f->moved) {
    forgetLooks(name);
    dropKept(name);
    if (f->big ? !f->big->keep() : !flushPending(*f) || !f->io->commit())
      st = 8;
  } else if (f->io) {
    f->io->commit(); // a large input is only closed
  } else if (f->dirty || f->fresh) {
    forgetLooks(name);
    dropKept(name);
    unpack(*f);
    if (!store().save(name, f->data))
      st = 8;
  } else if (f->input && !f->direct) {
    keepInput(name, std::move(f->data), f->look);
  }
  reset(*f);
  return st;
}

int closeAllUnits(void (*failed)(std::string_view name)) {
  int count = 0;
  for (int u = 0; u <= MAX_UNIT; ++u) {
    if (!units[u].open)
      continue;
    const std::string name = units[u].name;
    if (close(u, false) != 0) {
      ++count;
      failed(name);
    }
  }
  return count;
}

void dropAllUnits() {
  for (Unit &f : units)
    reset(f);
  reserved.clear();
}

} // namespace platform
