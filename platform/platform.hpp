// The operating-system layer: files addressed by unit number (sequential text and direct-access
// records), existence and delete, the clock, the console and the stop. Nothing else in the system
// touches the operating system. An open file is held in memory while the run owns it; it reaches
// the disk when it is closed with keep (a stop keeps every open file). A file created and
// deleted within the run never touches the disk; while it is open it exists all the same. A
// name whose file the run deleted, or created and dropped, is known to be absent without a
// look until the run keeps a file of that name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "common/chars.hpp"

namespace platform {

// The bytes of a file held in memory. A large file (a megabyte and more) lies in pages of its
// own, mapped in two-megabyte steps and offered to the system as large pages: a listing or a
// call file is then a handful of page faults instead of hundreds.
void *mapFilePages(std::size_t bytes);
void unmapFilePages(void *p, std::size_t bytes);
template <class T> struct FileAllocator {
  using value_type = T;
  static constexpr std::size_t LARGE = std::size_t{1} << 20;
  FileAllocator() = default;
  template <class U> FileAllocator(const FileAllocator<U> &) {}
  T *allocate(std::size_t n) {
    return n * sizeof(T) >= LARGE ? static_cast<T *>(mapFilePages(n * sizeof(T)))
                                  : std::allocator<T>{}.allocate(n);
  }
  void deallocate(T *p, std::size_t n) {
    if (n * sizeof(T) >= LARGE)
      unmapFilePages(p, n * sizeof(T));
    else
      std::allocator<T>{}.deallocate(p, n);
  }
  template <class U> bool operator==(const FileAllocator<U> &) const { return true; }
};
using FileBytes = std::basic_string<char, std::char_traits<char>, FileAllocator<char>>;

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Where files live: the working folder on disk, or a map in memory for tests and fuzzing.
class Store {
public:
  virtual ~Store() = default;
  virtual bool exists(const std::string &name) = 0;
  virtual bool isDirectory(const std::string &name) = 0;
  virtual bool load(const std::string &name, FileBytes &content) = 0;
  virtual bool save(const std::string &name, std::string_view content) = 0;
  virtual bool remove(const std::string &name) = 0;
  // What a name is, with one look: 0 nothing, 1 a file, 2 a folder.
  virtual int kind(const std::string &name) { return isDirectory(name) ? 2 : exists(name) ? 1 : 0; }
  // Whether a file of that name could be created now (its folder is there and writable).
  virtual bool canCreate(const std::string &) { return true; }
  // Whether two names both exist and denote the same file (a link, another spelling of the
  // path).
  virtual bool sameEntry(const std::string &, const std::string &) { return false; }
};

class Clock {
public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
};

class Console {
public:
  virtual ~Console() = default;
  virtual void line(std::string_view text) = 0;
};

// The disk, the system clock and standard output are in use until install() says otherwise.
// A null argument keeps the current one.
void install(Store *store, Clock *clock, Console *console);
void installDefaults();

// The stop: RunStop leaves the run after its console output; status 0 only for a normal end.
struct RunStop {
  int status;
};
[[noreturn]] void stop(std::string_view text);
[[noreturn]] void stopWithoutText();
inline constexpr std::string_view NORMAL_STOP = "QALDO ENDED NORMALLY";

void console(std::string_view line);
DateTime now();

// File names. A file exists when it is on disk or open.
bool exists(std::string_view name);
bool isDirectory(std::string_view name);
// Exists and is not a folder, with one look.
bool isFile(std::string_view name);
// Deletes a file, closing a unit that has it open; a folder is never removed.
bool removeFile(std::string_view name);
// Whether two names denote the same file: equal after lexical normalisation ("./A" is "A"), or
// both present and the same file.
bool sameFile(std::string_view a, std::string_view b);
// Only the first half of that: the names are equal after lexical normalisation.
bool sameName(std::string_view a, std::string_view b);

// Units. Status results: 0 success, -1 end of file, above 0 failure.
inline constexpr int MAX_UNIT = 40;
enum class Status { Old, New, Unknown };

int openText(int unit, std::string_view name, Status status);
int openDirect(int unit, std::string_view name, int recordLength);
bool isOpen(int unit);
std::string_view unitName(int unit);

// Sequential text records. A read drops one trailing carriage return; the padded form copies
// the record into buf, cut or padded with blanks.
int readText(int unit, std::string_view &record);
int readText(int unit, Slice buf);
void writeText(int unit, std::string_view record);
void rewind(int unit);
void backspace(int unit);
void endfile(int unit);

// Direct-access records: a read past the last record gives -1 and leaves buf untouched.
int readDirect(int unit, int recordNumber, char *buf);
// The first `length` bytes of record n (0..the record length), the rest of buf untouched.
int readDirect(int unit, int recordNumber, char *buf, int length);
void writeDirect(int unit, int recordNumber, const char *buf);
// Record n as the first `length` bytes of buf (0..the record length), the rest of the record
// filled with `fill`.
void writeDirect(int unit, int recordNumber, const char *buf, int length, char fill);
int recordCount(int unit);
int recordLength(int unit);
// The records of an open direct-access file, contiguous, for in-place sorting.
char *records(int unit);

// Close with keep (the file is written to the store) or delete. Closing a unit that is not
// open does nothing. Returns 0, or above 0 when a kept file could not be written.
int close(int unit, bool deleteFile);
// Every open unit closed with keep, as a stop does.
void closeAll();
// Every unit dropped without touching the store (tests and fuzzing start clean).
void forgetAll();

// Memory implementations for tests and fuzzing.
class MemoryStore : public Store {
public:
  bool exists(const std::string &name) override;
  bool isDirectory(const std::string &name) override;
  bool load(const std::string &name, FileBytes &content) override;
  bool save(const std::string &name, std::string_view content) override;
  bool remove(const std::string &name) override;
  void put(const std::string &name, std::string_view content) { save(name, content); }
  void makeDirectory(const std::string &name);
  std::string get(const std::string &name);
  // Names of the files held, in ascending order, one per line.
  std::string listing();
  void clear();

private:
  std::map<std::string, std::string> files_;
  std::set<std::string> dirs_;
};

class FixedClock : public Clock {
public:
  explicit FixedClock(DateTime t) : t_(t) {}
  DateTime now() override { return t_; }

private:
  DateTime t_;
};

class CapturingConsole : public Console {
public:
  void line(std::string_view text) override {
    text_.append(text);
    text_.push_back('\n');
  }
  const std::string &text() const { return text_; }
  void clear() { text_.clear(); }

private:
  std::string text_;
};

} // namespace platform
