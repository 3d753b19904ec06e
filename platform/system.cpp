// The disk store, the system clock, standard output, the stop and the run's end on a fault, and
// what the run knows of names: each name looked at once, small inputs kept for their next open.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <new>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/in-memory.hpp"
#include "platform/platform.hpp"
#include "platform/store-internal.hpp"

namespace platform {
namespace {

Look lookOf(const struct stat &st) {
  Look l;
  l.kind = S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
  l.dev = static_cast<std::uint64_t>(st.st_dev);
  l.ino = static_cast<std::uint64_t>(st.st_ino);
  return l;
}

bool writeAll(int fd, std::uint64_t at, const char *p, std::size_t n) {
  while (n > 0) {
    const ::ssize_t k = ::pwrite(fd, p, n, static_cast<off_t>(at));
    if (k < 0 && errno == EINTR)
      continue;
    if (k <= 0)
      return false;
    p += k;
    at += static_cast<std::uint64_t>(k);
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

// A file or a link at the name moves to a name of its own beside it (the name followed by "~"
// and a number), never over another entry: that name, or empty when nothing was moved (nothing
// is there, it is neither a file nor a link, or it cannot move).
std::string moveAside(const std::string &name) {
  struct stat st;
  if (::lstat(name.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
    return {};
  for (int n = 1; n <= 100; ++n) {
    std::string aside = name + "~" + std::to_string(n);
    if (::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return aside;
    if (errno != EEXIST)
      return {};
  }
  return {};
}

// An open file descriptor: a large input, or an output under its own name until the commit.
class FileStream : public Stream {
public:
  FileStream(int fd, std::string temp, std::string name)
      : fd_(fd), temp_(std::move(temp)), name_(std::move(name)) {}
  ~FileStream() override { discard(); }
  long long read(std::uint64_t at, char *buf, std::size_t n) override {
    for (;;) {
      const ::ssize_t k = ::pread(fd_, buf, n, static_cast<off_t>(at));
      if (k < 0 && errno == EINTR)
        continue;
      return k;
    }
  }
  bool write(std::uint64_t at, const char *data, std::size_t n) override {
    return writeAll(fd_, at, data, n);
  }
  bool truncate(std::uint64_t size) override {
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
  }
  // An output is given its name; a file or a link at the name is replaced, and no link is
  // followed. The file there is first moved aside and removed once the output has its name: a
  // rename that replaces a file makes the file system write the new file's bytes out at once,
  // which costs more than the whole of a short run. An output that cannot be given its name
  // leaves the old file where it was.
  bool commit() override {
    if (fd_ < 0)
      return false;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (temp_.empty())
      return true;
    const std::string aside = closed ? moveAside(name_) : std::string();
    if (closed && ::rename(temp_.c_str(), name_.c_str()) == 0) {
      if (!aside.empty())
        ::unlink(aside.c_str());
      temp_.clear();
      return true;
    }
    if (!aside.empty())
      ::rename(aside.c_str(), name_.c_str());
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  void discard() override {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
      ::unlink(temp_.c_str());
    temp_.clear();
  }

private:
  int fd_;
  std::string temp_, name_; // temp_ empty: an input
};

class DiskStore : public Store {
  int workingFolder = 0; // 0 not looked at yet, 1 writable, 2 not

  static bool writable(const std::string &f) {
    struct stat st;
    return ::stat(f.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(f.c_str(), W_OK | X_OK) == 0;
  }

public:
  Look look(const std::string &name, bool follow) override {
    struct stat st;
    if ((follow ? ::stat(name.c_str(), &st) : ::lstat(name.c_str(), &st)) != 0)
      return {};
    if (!follow && S_ISLNK(st.st_mode)) {
      Look l;
      l.link = true;
      return l;
    }
    return lookOf(st);
  }

  // A pipe is opened without waiting for a writer, and then refused like every other entry that
  // is not a regular file. The bytes are read straight into content, with room for one more
  // than the size the system reports, so that a file read whole is known to have ended without
  // a further read; a file that turns out longer than the limit is read as a stream instead.
  bool openRead(const std::string &name, std::size_t wholeLimit, Input &in) override {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      in.look = look(name, true);
      return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
      ::close(fd);
      return false;
    }
    in.look = lookOf(st);
    if (in.look.kind != Kind::File) {
      ::close(fd);
      return false;
    }
    in.size = static_cast<std::uint64_t>(st.st_size);
    if (in.size <= wholeLimit) {
      std::size_t room = static_cast<std::size_t>(in.size) + 1, have = 0;
      in.content.resize(room);
      for (;;) {
        const ::ssize_t n = ::read(fd, in.content.data() + have, room - have);
        if (n < 0 && errno == EINTR)
          continue;
        if (n < 0) {
          ::close(fd);
          in.content.clear();
          return false;
        }
        have += static_cast<std::size_t>(n);
        if (n == 0 || have < room)
          break;
        if (have > wholeLimit)
          break; // longer than it said: read as a stream
        room = have + (std::size_t{64} << 10);
        in.content.resize(room);
      }
      if (have <= wholeLimit) {
        in.content.resize(have);
        in.size = have;
        in.whole = true;
        ::close(fd);
        return true;
      }
      in.content.clear();
      in.content.shrink_to_fit();
      in.size = static_cast<std::uint64_t>(-1) >> 1; // its end is where the reads end
    }
    in.stream = std::make_unique<FileStream>(fd, std::string(), std::string());
    return true;
  }

  // The output is created beside its name (the name followed by "~" and a number), never over
  // an existing file and never through a link.
  std::unique_ptr<Stream> createOutput(const std::string &name) override {
    for (int n = 1; n <= 100; ++n) {
      std::string temp = name + "~" + std::to_string(n);
      const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd >= 0)
        return std::make_unique<FileStream>(fd, std::move(temp), name);
      if (errno != EEXIST)
        return nullptr;
    }
    return nullptr;
  }

  bool save(const std::string &name, std::string_view content) override {
    const int fd =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
      return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0 &&
              writeAll(fd, 0, content.data(), content.size());
    ok = ::close(fd) == 0 && ok;
    return ok;
  }

  bool remove(const std::string &name) override {
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
      return false;
    return ::unlink(name.c_str()) == 0;
  }

  // The working folder is looked at once per run: the scratch files are created there again and
  // again.
  bool canCreate(const std::string &name) override {
    std::string folder = std::filesystem::path(name).parent_path().string();
    if (folder.empty()) {
      if (workingFolder == 0)
        workingFolder = writable(".") ? 1 : 2;
      return workingFolder == 1;
    }
    return writable(folder);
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

// What the run knows of a name: looked at without following a link (at) and through links
// (through), each filled when it is first needed.
struct Known {
  bool haveAt = false, haveThrough = false;
  Look at, through;
};
std::map<std::string, Known, std::less<>> known;

// Inputs kept for their next open, and the bytes they hold.
struct Kept {
  std::string content;
  Look look;
};
std::map<std::string, Kept, std::less<>> kept;
std::size_t keptBytes = 0;

Sizes currentSizes;

// A stop that is under way: a fault while the files are being closed does not start another.
bool stopping = false;
// The run is the process: a stop ends it (runProcess).
bool processEnds = false;

[[noreturn]] void endProcess(int status) {
  std::fflush(stdout);
  std::_Exit(status);
}
} // namespace

Store &store() { return *currentStore; }
Sizes &sizes() { return currentSizes; }

// A name is first looked at without following a link: the look through it is the same unless
// the name is a link, and only then takes a second look.
Look lookAt(std::string_view name) {
  auto it = known.find(name);
  if (it == known.end())
    it = known.emplace(std::string(name), Known{}).first;
  Known &k = it->second;
  if (!k.haveAt) {
    k.at = currentStore->look(it->first, false);
    k.haveAt = true;
    if (!k.at.link) {
      k.through = k.at;
      k.haveThrough = true;
    }
  }
  return k.at;
}

Look lookThrough(std::string_view name) {
  auto it = known.find(name);
  if (it != known.end() && it->second.haveThrough)
    return it->second.through;
  lookAt(name);
  Known &k = known.find(name)->second;
  if (!k.haveThrough) {
    k.through = currentStore->look(std::string(name), true);
    k.haveThrough = true;
  }
  return k.through;
}

void rememberThrough(std::string_view name, const Look &look) {
  auto it = known.find(name);
  if (it == known.end())
    it = known.emplace(std::string(name), Known{}).first;
  it->second.through = look;
  it->second.haveThrough = true;
}

bool knownThrough(std::string_view name, Look &look) {
  auto it = known.find(name);
  if (it == known.end() || !it->second.haveThrough)
    return false;
  look = it->second.through;
  return true;
}

void knowGone(std::string_view name) {
  Known gone;
  gone.haveAt = gone.haveThrough = true;
  auto it = known.find(name);
  if (it == known.end())
    known.emplace(std::string(name), gone);
  else
    it->second = gone;
}

void forgetLooks(std::string_view name) {
  auto it = known.find(name);
  if (it != known.end())
    known.erase(it);
}

void forgetAllLooks() { known.clear(); }

bool takeKept(std::string_view name, std::string &content, Look &look) {
  auto it = kept.find(name);
  if (it == kept.end())
    return false;
  content = std::move(it->second.content);
  look = it->second.look;
  keptBytes -= content.size();
  kept.erase(it);
  return true;
}

void keepInput(std::string_view name, std::string &&content, const Look &look) {
  dropKept(name);
  if (keptBytes + content.size() > currentSizes.keepBudget)
    return;
  keptBytes += content.size();
  kept.emplace(std::string(name), Kept{std::move(content), look});
}

void dropKept(std::string_view name) {
  auto it = kept.find(name);
  if (it == kept.end())
    return;
  keptBytes -= it->second.content.size();
  kept.erase(it);
}

void dropAllKept() {
  kept.clear();
  keptBytes = 0;
}

void install(Store *s, Clock *c, Console *k) {
  forgetAllLooks();
  dropAllKept();
  if (s)
    currentStore = s;
  if (c)
    currentClock = c;
  if (k)
    currentConsole = k;
}

void installDefaults() {
  install(&diskStore, &systemClock, &stdoutConsole);
  currentSizes = Sizes{};
}

void console(std::string_view line) { currentConsole->line(line); }
DateTime now() { return currentClock->now(); }

bool exists(std::string_view name) {
  return !name.empty() && (openUnder(name) || lookThrough(name).kind != Kind::None);
}

bool isDirectory(std::string_view name) {
  return !name.empty() && lookThrough(name).kind == Kind::Folder;
}

// The first look at an input reads it: a small file is then kept for the open that follows.
bool isFile(std::string_view name) {
  if (name.empty())
    return false;
  if (openUnder(name) || kept.count(name))
    return true;
  if (Look seen; knownThrough(name, seen))
    return seen.kind == Kind::File;
  Input in;
  const std::string n(name);
  const bool opened = currentStore->openRead(n, currentSizes.wholeLimit, in);
  rememberThrough(name, in.look);
  if (!opened)
    return false;
  if (in.whole)
    keepInput(name, std::move(in.content), in.look);
  else
    in.stream->commit();
  return true;
}

bool removeFile(std::string_view name) {
  const bool open = openUnder(name);
  const bool fresh = dropUnder(name);
  dropKept(name);
  const Look at = lookAt(name);
  const bool removed =
      (at.link || at.kind == Kind::File) && currentStore->remove(std::string(name));
  if (removed || (open && fresh))
    knowGone(name);
  return removed || open;
}

// A name without a "/" is its own normal form (a plain name, "." and ".." alike): two such names
// are the same name only when they are equal, which is most of the comparisons a run makes.
bool sameName(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty())
    return false;
  if (a.find('/') == std::string_view::npos && b.find('/') == std::string_view::npos)
    return a == b;
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

// Both present and the same file or folder; a device, pipe or socket is the same as nothing.
// The second name is looked at first: a listing not there yet needs no look at the source.
bool sameFile(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty())
    return false;
  if (sameName(a, b))
    return true;
  auto ordinary = [](const Look &l) { return l.kind == Kind::File || l.kind == Kind::Folder; };
  const Look lb = lookThrough(b);
  if (!ordinary(lb))
    return false;
  const Look la = lookThrough(a);
  return ordinary(la) && la.dev == lb.dev && la.ino == lb.ino;
}

namespace {
constexpr std::string_view CANNOT_WRITE = " CANNOT WRITE FILE ";

void reportUnwritten(std::string_view name) {
  std::string line(CANNOT_WRITE);
  line += name;
  console(line);
}

// Closes every unit as a stop does and leaves with the status.
[[noreturn]] void leave(std::string_view text, bool withText, bool isFault) {
  int status = isFault || !withText || text != NORMAL_STOP ? 1 : 0;
  if (!stopping) {
    stopping = true;
    const int unwritten = closeAllUnits(reportUnwritten);
    stopping = false;
    if (unwritten > 0)
      status = 1;
    // A normal end whose files could not all be written is not a normal end.
    if (unwritten > 0 && text == NORMAL_STOP)
      withText = false;
  }
  if (withText)
    console(text);
  if (processEnds)
    endProcess(status);
  throw RunStop{status, isFault};
}
} // namespace

void stop(std::string_view text) { leave(text, true, false); }
void stopWithoutText() { leave({}, false, false); }

void cannotWrite(std::string_view name) {
  reportUnwritten(name);
  stopWithoutText();
}

void fault(std::string_view consoleLine) {
  if (stopping)
    throw RunStop{1, true};
  console(consoleLine);
  leave("QALDO INTERNAL ERROR", true, true);
}

RunStop run(void (*program)()) {
  auto faultStop = [](std::string_view line) {
    try {
      fault(line);
    } catch (const RunStop &s) {
      return s;
    } catch (...) {
    }
    return RunStop{1, true};
  };
  try {
    program();
  } catch (const RunStop &s) {
    return s;
  } catch (const std::bad_alloc &) {
    return faultStop(" NOT ENOUGH MEMORY");
  } catch (const std::exception &e) {
    std::string line(" INTERNAL ERROR: ");
    line += e.what();
    return faultStop(line);
  }
  return RunStop{0};
}

// Nothing is left to do once the stop has closed the files and written its lines: the process
// ends there, without unwinding what called the stop and without the destructors of the run's
// state. A program that returns leaves its units as the end of the process leaves them: an
// output is dropped, its name untouched.
void runProcess(void (*program)()) {
  processEnds = true;
  const RunStop end = run(program);
  dropAllUnits();
  endProcess(end.status);
}

int closeAll() { return closeAllUnits(reportUnwritten); }

void forgetAll() {
  dropAllUnits();
  forgetAllLooks();
  dropAllKept();
}

} // namespace platform
