// Units: open files held in memory, text as one buffer of newline-ended records, direct access
// as one buffer of fixed-length records.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace platform {
Store &store();

namespace {
struct Unit {
  bool open = false;
  bool direct = false;
  bool dirty = false;   // written since it was loaded or last saved
  bool atEnd = false;   // the last read met the end of the file
  bool fresh = false;   // created by this open: not in the store until it is kept
  std::string name;
  FileBytes data;       // text: records each ended by '\n'; direct: count x reclen bytes
  std::vector<std::uint32_t> starts; // text: offset of each record in data
  std::size_t pos = 0;  // text: index of the next record
  int reclen = 0;
};

Unit units[MAX_UNIT + 1];

// Names whose files the run itself deleted, or created and dropped before they reached the
// store: known to be absent without a look at the store, until the run keeps a file of that
// name. The work files of every program unit are opened and deleted under the same names.
std::set<std::string, std::less<>> gone;

Unit *unitFor(int u) {
  if (u < 0 || u > MAX_UNIT || !units[u].open)
    return nullptr;
  return &units[u];
}

void indexText(Unit &f) {
  f.starts.clear();
  if (!f.data.empty() && f.data.back() != '\n')
    f.data.push_back('\n');
  std::size_t at = 0;
  while (at < f.data.size()) {
    f.starts.push_back(static_cast<std::uint32_t>(at));
    std::size_t nl = f.data.find('\n', at);
    at = nl + 1;
  }
}

// A file's buffer takes 64 kilobytes at its first write. One that outgrows them moves to pages
// of its own, two megabytes at least, and at least doubles from there: a file is then copied
// once or never, and the pages it never reaches are never touched.
[[gnu::noinline]] void grow(FileBytes &data, std::size_t size) {
  constexpr std::size_t SMALL = (std::size_t{64} << 10) - 1, PAGED = (std::size_t{2} << 20) - 1;
  data.reserve(size <= SMALL ? SMALL : std::max({size, 2 * data.capacity(), PAGED}));
}
// The usual case, room enough already, is decided where the write is.
inline void makeRoom(FileBytes &data, std::size_t size) {
  if (size > data.capacity())
    grow(data, size);
}

void reset(Unit &f) {
  f.open = false;
  f.direct = false;
  f.dirty = false;
  f.atEnd = false;
  f.fresh = false;
  f.name.clear();
  f.data.clear();
  f.starts.clear();
  f.pos = 0;
  f.reclen = 0;
}
} // namespace

bool openUnder(std::string_view name);

bool knownGone(std::string_view name) { return gone.find(name) != gone.end(); }
void markGone(std::string_view name) { gone.emplace(name); }
void forgetGone() { gone.clear(); }

namespace {
// 0 nothing, 1 a file, 2 a folder (or no name).
int kindOf(const std::string &n) { return n.empty() ? 2 : knownGone(n) ? 0 : store().kind(n); }
} // namespace

int openText(int u, std::string_view name, Status status) {
  if (u < 0 || u > MAX_UNIT)
    return 2;
  close(u, false);
  std::string n(name);
  Store &s = store();
  int kind = kindOf(n);
  if (kind == 2)
    return 3;
  bool there = kind == 1;
  if (status == Status::Old && !there)
    return 4;
  if (status == Status::New && (there || openUnder(n)))
    return 5;
  Unit &f = units[u];
  reset(f);
  if (there && !s.load(n, f.data))
    return 6;
  if (!there && !s.canCreate(n))
    return 7;
  f.fresh = !there;
  f.name = n;
  f.open = true;
  indexText(f);
  return 0;
}

int openDirect(int u, std::string_view name, int recordLength) {
  if (u < 0 || u > MAX_UNIT || recordLength <= 0)
    return 2;
  close(u, false);
  std::string n(name);
  Store &s = store();
  int kind = kindOf(n);
  if (kind == 2)
    return 3;
  Unit &f = units[u];
  reset(f);
  if (kind == 1) {
    if (!s.load(n, f.data))
      return 6;
    f.data.erase(f.data.size() - f.data.size() % static_cast<std::size_t>(recordLength));
  } else if (!s.canCreate(n)) {
    return 7;
  } else {
    f.fresh = true;
  }
  f.name = n;
  f.open = true;
  f.direct = true;
  f.reclen = recordLength;
  return 0;
}

bool isOpen(int u) { return unitFor(u) != nullptr; }

// A file deleted by name while a unit has it open is closed with it. True when every unit that
// had it open had created it (so that it never reached the store).
bool dropUnder(std::string_view name) {
  bool fresh = true;
  for (Unit &f : units)
    if (f.open && f.name == name) {
      fresh = fresh && f.fresh;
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
  if (f->pos >= f->starts.size()) {
    f->atEnd = true;
    return -1;
  }
  std::size_t b = f->starts[f->pos];
  std::size_t e = (f->pos + 1 < f->starts.size()) ? f->starts[f->pos + 1] - 1 : f->data.size() - 1;
  // e is the position of the record's '\n'
  std::size_t n = e - b;
  if (n > 0 && f->data[b + n - 1] == '\r')
    --n;
  record = std::string_view(f->data.data() + b, n);
  ++f->pos;
  return 0;
}

int readText(int u, Slice buf) {
  std::string_view rec;
  int st = readText(u, rec);
  if (st == 0)
    buf.assign(rec);
  return st;
}

void writeText(int u, std::string_view record) {
  Unit *f = unitFor(u);
  if (!f || f->direct)
    return;
  if (f->pos < f->starts.size()) {
    f->data.resize(f->starts[f->pos]);
    f->starts.resize(f->pos);
  }
  f->starts.push_back(static_cast<std::uint32_t>(f->data.size()));
  makeRoom(f->data, f->data.size() + record.size() + 1);
  f->data.append(record);
  f->data.push_back('\n');
  f->pos = f->starts.size();
  f->atEnd = false;
  f->dirty = true;
}

void rewind(int u) {
  if (Unit *f = unitFor(u)) {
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
  if (f->pos > 0)
    --f->pos;
}

void endfile(int u) {
  Unit *f = unitFor(u);
  if (!f || f->direct)
    return;
  if (f->pos < f->starts.size()) {
    f->data.resize(f->starts[f->pos]);
    f->starts.resize(f->pos);
    f->dirty = true;
  }
  f->atEnd = false;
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

int readDirect(int u, int n, char *buf) {
  Unit *f = unitFor(u);
  if (!f || !f->direct)
    return 9;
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
  if (f->data.size() < at + len) {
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
  if (f->data.size() < at + len) {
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
  return static_cast<int>(f->data.size() / static_cast<std::size_t>(f->reclen));
}

int recordLength(int u) {
  Unit *f = unitFor(u);
  return f && f->direct ? f->reclen : 0;
}

char *records(int u) {
  Unit *f = unitFor(u);
  if (!f || !f->direct)
    return nullptr;
  f->dirty = true;
  return f->data.data();
}

int close(int u, bool deleteFile) {
  Unit *f = unitFor(u);
  if (!f)
    return 0;
  int st = 0;
  if (deleteFile) {
    if (f->fresh || store().remove(f->name))
      markGone(f->name);
  } else {
    gone.erase(f->name);
    if ((f->dirty || f->fresh) && !store().save(f->name, f->data))
      st = 8;
  }
  reset(*f);
  return st;
}

void closeAll() {
  for (int u = 0; u <= MAX_UNIT; ++u)
    close(u, false);
}

void forgetAll() {
  for (auto &f : units)
    reset(f);
  forgetGone();
}

} // namespace platform
