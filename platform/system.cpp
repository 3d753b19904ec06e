// The disk store, the system clock, standard output, the stop, and the memory implementations.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>

#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.hpp"

namespace platform {
namespace {

class DiskStore : public Store {
  int workingFolder = 0; // 0 not looked at yet, 1 writable, 2 not

  static bool writable(const std::string &f) {
    std::error_code ec;
    return std::filesystem::is_directory(f, ec) && ::access(f.c_str(), W_OK | X_OK) == 0;
  }

public:
  bool exists(const std::string &name) override {
    std::error_code ec;
    return std::filesystem::exists(name, ec);
  }
  bool isDirectory(const std::string &name) override {
    std::error_code ec;
    return std::filesystem::is_directory(name, ec);
  }
  // The file is read straight into content: room for the size the system reports and one byte
  // more, so that a file read whole is known to have ended without a further read.
  bool load(const std::string &name, FileBytes &content) override {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      return false;
    content.clear();
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::size_t room = regular && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1
                                                 : std::size_t{65536};
    bool ok = true;
    for (;;) {
      const std::size_t have = content.size();
      content.resize(have + room);
      const ::ssize_t n = ::read(fd, content.data() + have, room);
      if (n < 0 && errno == EINTR) {
        content.resize(have);
        continue;
      }
      content.resize(have + (n > 0 ? static_cast<std::size_t>(n) : 0));
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      if (static_cast<std::size_t>(n) < room && regular)
        break; // a short read of an ordinary file is its end
      room = std::size_t{65536};
    }
    ::close(fd);
    return ok;
  }
  bool save(const std::string &name, std::string_view content) override {
    std::FILE *fp = std::fopen(name.c_str(), "wb");
    if (!fp)
      return false;
    bool ok = content.empty() || std::fwrite(content.data(), 1, content.size(), fp) == content.size();
    ok = (std::fclose(fp) == 0) && ok;
    return ok;
  }
  bool remove(const std::string &name) override {
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(name, ec)))
      return false;
    return std::remove(name.c_str()) == 0;
  }
  int kind(const std::string &name) override {
    std::error_code ec;
    auto st = std::filesystem::status(name, ec);
    return std::filesystem::is_directory(st) ? 2 : std::filesystem::exists(st) ? 1 : 0;
  }
  // The working folder is looked at once per run: the scratch files are created there again and
  // again.
  bool canCreate(const std::string &name) override {
    std::filesystem::path folder = std::filesystem::path(name).parent_path();
    if (folder.empty()) {
      if (workingFolder == 0)
        workingFolder = writable(".") ? 1 : 2;
      return workingFolder == 1;
    }
    return writable(folder.string());
  }
  // Both present and the same file; a device, pipe or socket is the same as nothing. The
  // second name is looked at first: a listing not there yet needs no look at the source.
  bool sameEntry(const std::string &a, const std::string &b) override {
    struct stat sa, sb;
    auto ordinary = [](const struct stat &st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); };
    if (::stat(b.c_str(), &sb) != 0 || ::stat(a.c_str(), &sa) != 0)
      return false;
    return ordinary(sa) && ordinary(sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
};

class SystemClock : public Clock {
public:
  DateTime now() override {
    auto tp = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(tp);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto cs = std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()).count();
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.hundredths = static_cast<int>((cs % 1000) / 10);
    return d;
  }
};

class StdoutConsole : public Console {
public:
  void line(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  }
};

DiskStore diskStore;
SystemClock systemClock;
StdoutConsole stdoutConsole;
Store *currentStore = &diskStore;
Clock *currentClock = &systemClock;
Console *currentConsole = &stdoutConsole;
} // namespace

Store &store() { return *currentStore; }

namespace {
constexpr std::size_t PAGE_STEP = std::size_t{2} << 20;
std::size_t pagedSize(std::size_t bytes) { return (bytes + PAGE_STEP - 1) / PAGE_STEP * PAGE_STEP; }
} // namespace

// The mapping is aligned to its two-megabyte step: the slack before and after is given back.
void *mapFilePages(std::size_t bytes) {
  std::size_t size = pagedSize(bytes);
  void *raw = ::mmap(nullptr, size + PAGE_STEP, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                     -1, 0);
  if (raw == MAP_FAILED)
    throw std::bad_alloc();
  auto start = reinterpret_cast<std::uintptr_t>(raw);
  std::uintptr_t aligned = (start + PAGE_STEP - 1) / PAGE_STEP * PAGE_STEP;
  if (aligned > start)
    ::munmap(raw, aligned - start);
  if (std::size_t tail = start + size + PAGE_STEP - (aligned + size); tail > 0)
    ::munmap(reinterpret_cast<void *>(aligned + size), tail);
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void *>(aligned);
}

void unmapFilePages(void *p, std::size_t bytes) { ::munmap(p, pagedSize(bytes)); }

void forgetGone();

void install(Store *s, Clock *c, Console *k) {
  forgetGone();
  if (s)
    currentStore = s;
  if (c)
    currentClock = c;
  if (k)
    currentConsole = k;
}

void installDefaults() {
  forgetGone();
  currentStore = &diskStore;
  currentClock = &systemClock;
  currentConsole = &stdoutConsole;
}

void console(std::string_view line) { currentConsole->line(line); }
DateTime now() { return currentClock->now(); }

bool openUnder(std::string_view name);
bool knownGone(std::string_view name);
void markGone(std::string_view name);

bool exists(std::string_view name) {
  return !name.empty() &&
         (openUnder(name) || (!knownGone(name) && currentStore->exists(std::string(name))));
}
bool isDirectory(std::string_view name) {
  return !name.empty() && !knownGone(name) && currentStore->isDirectory(std::string(name));
}
bool isFile(std::string_view name) {
  if (name.empty())
    return false;
  int kind = knownGone(name) ? 0 : currentStore->kind(std::string(name));
  return kind != 2 && (kind == 1 || openUnder(name));
}
bool dropUnder(std::string_view name);

bool removeFile(std::string_view name) {
  bool open = openUnder(name);
  bool fresh = dropUnder(name);
  bool removed = !knownGone(name) && currentStore->remove(std::string(name));
  if (removed || (open && fresh))
    markGone(name);
  return removed || open;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty())
    return false;
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

bool sameFile(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty())
    return false;
  if (sameName(a, b))
    return true;
  return currentStore->sameEntry(std::string(a), std::string(b));
}

void stop(std::string_view text) {
  closeAll();
  console(text);
  throw RunStop{text == NORMAL_STOP ? 0 : 1};
}

void stopWithoutText() {
  closeAll();
  throw RunStop{1};
}

// Memory store.
bool MemoryStore::exists(const std::string &name) {
  return files_.count(name) > 0 || dirs_.count(name) > 0;
}
bool MemoryStore::isDirectory(const std::string &name) { return dirs_.count(name) > 0; }
bool MemoryStore::load(const std::string &name, FileBytes &content) {
  auto it = files_.find(name);
  if (it == files_.end())
    return false;
  content.assign(it->second.data(), it->second.size());
  return true;
}
bool MemoryStore::save(const std::string &name, std::string_view content) {
  if (dirs_.count(name))
    return false;
  files_[name] = std::string(content);
  return true;
}
bool MemoryStore::remove(const std::string &name) { return files_.erase(name) > 0; }
void MemoryStore::makeDirectory(const std::string &name) { dirs_.insert(name); }
std::string MemoryStore::get(const std::string &name) {
  auto it = files_.find(name);
  return it == files_.end() ? std::string() : it->second;
}
std::string MemoryStore::listing() {
  std::string out;
  for (auto &[name, content] : files_) {
    (void)content;
    out += name;
    out += '\n';
  }
  return out;
}
void MemoryStore::clear() {
  files_.clear();
  dirs_.clear();
}

} // namespace platform
