// Private to the platform layer and its in-memory doubles: where files live (the disk, or memory
// for tests and fuzzing), what a name is found to be, the byte streams of large inputs and of
// outputs, and what the unit layer and the name rules share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.hpp"

namespace platform {

// What a name denotes. Looked at through links, link is false and kind is the target's (None
// for a dangling link); looked at without following, a link has link true and kind None.
enum class Kind { None, File, Folder, Other }; // Other: a device, a pipe, a socket
struct Look {
  Kind kind = Kind::None;
  bool link = false;
  std::uint64_t dev = 0, ino = 0; // the identity of a file or folder
};

// The bytes of an open file, read and written at offsets.
class Stream {
public:
  virtual ~Stream() = default;
  // The bytes read into buf, 0 at the end of the file, -1 on a failure.
  virtual long long read(std::uint64_t at, char *buf, std::size_t n) = 0;
  virtual bool write(std::uint64_t at, const char *data, std::size_t n) = 0;
  virtual bool truncate(std::uint64_t size) = 0;
  // Closes the stream; an output is given its name then, replacing a file or a link there.
  virtual bool commit() = 0;
  // Closes the stream; an output is removed, its name untouched.
  virtual void discard() = 0;
};

// What opening a file to read found: what the name is and, for a regular file, its bytes whole
// or a stream over them.
struct Input {
  Look look;
  std::uint64_t size = 0;
  bool whole = false;
  std::string content;
  std::unique_ptr<Stream> stream;
};

class Store {
public:
  virtual ~Store() = default;
  virtual Look look(const std::string &name, bool follow) = 0;
  // Opens a regular file (through links) to read: its bytes whole when there are at most
  // `wholeLimit` of them, else a stream. Anything else is not opened, and in.look says what it
  // is. False when the name is not a regular file or cannot be read.
  virtual bool openRead(const std::string &name, std::size_t wholeLimit, Input &in) = 0;
  // An output beside name, under a name of its own until it is committed; null when none can
  // be created.
  virtual std::unique_ptr<Stream> createOutput(const std::string &name) = 0;
  // Writes a file whole, never through a link.
  virtual bool save(const std::string &name, std::string_view content) = 0;
  // Removes a file or a link, and nothing else.
  virtual bool remove(const std::string &name) = 0;
  // Whether a file of that name could be created now (its folder is there and writable).
  virtual bool canCreate(const std::string &name) = 0;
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

Store &store();

// What the run knows of names: each is looked at once, and the run's own deletes, creations and
// keeps update what it knows.
Look lookThrough(std::string_view name);
Look lookAt(std::string_view name);
void rememberThrough(std::string_view name, const Look &look); // what opening it found
bool knownThrough(std::string_view name, Look &look);          // without a look
void knowGone(std::string_view name);    // the run deleted it, or dropped it before it was kept
void forgetLooks(std::string_view name); // the run wrote it: look again next time
void forgetAllLooks();

// Inputs read whole and kept for the next open of their name, within a memory budget.
bool takeKept(std::string_view name, std::string &content, Look &look);
void keepInput(std::string_view name, std::string &&content, const Look &look);
void dropKept(std::string_view name);
void dropAllKept();

// The unit layer's side of the names: whether a unit has the name open, and closing every unit
// that has it (true when each of them had created it, so that it never reached the store).
bool openUnder(std::string_view name);
bool dropUnder(std::string_view name);
// Every unit closed with keep; the names of the files that could not be kept go to failed
// (one per call) and their count is returned.
int closeAllUnits(void (*failed)(std::string_view name));
void dropAllUnits();

// Sizes: the window of a streamed file, the largest input read whole, the budget of the inputs
// kept, the bytes the work files hold in memory together (beyond them the largest moves to
// disk), and the cache of a scratch area or work file on disk (pages of `page` bytes). Tests
// make them small.
struct Sizes {
  std::size_t window = std::size_t{64} << 10;
  std::size_t wholeLimit = std::size_t{1} << 20;
  std::size_t keepBudget = std::size_t{2} << 20;
  std::size_t workMemory = std::size_t{1} << 20;
  std::size_t page = std::size_t{16} << 10;
  std::size_t pages = 16;
};
Sizes &sizes();

} // namespace platform
