// The operating-system layer: files addressed by unit number (sequential text and direct-access
// records), names (existence, identity, delete), the clock, the console and the stop. Nothing
// else in the system touches the operating system.
//
// A work file (a direct-access file, the message file) is held in memory while it is open and
// small, and reaches the disk when it is closed with keep; one created and deleted within the
// run while small never touches the disk. When the work files in memory outgrow their memory
// together, the largest moves to a file beside its name (the name followed by "~" and a
// number) and is seen through a bounded cache; it is given its name when it is closed with
// keep, and removed when it is deleted. An input is read
// whole when it is small, else through a bounded window; a small input is kept for the next open of
// its name while the inputs kept stay within a memory budget. An output (the listing, the
// PostScript files) is written through a bounded buffer under a name of its own beside its name,
// and is given its name when it is closed with keep or at a stop. Nothing is ever written through a
// symbolic link, and only files and links are ever removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The stop: RunStop leaves the run after its console output; status 0 only for a normal end.
// A fault is a failure of the run itself (a broken internal check, exhausted memory).
struct RunStop {
  int status;
  bool fault = false;
};
// Every open unit is closed with keep (a file that cannot be kept gives its " CANNOT WRITE
// FILE " line and makes the status 1), then the text is written.
[[noreturn]] void stop(std::string_view text);
[[noreturn]] void stopWithoutText();
// A file of the run that cannot be written: its console line and a stop without text.
[[noreturn]] void cannotWrite(std::string_view name);
// A fault: the console line and a stop, status 1.
[[noreturn]] void fault(std::string_view consoleLine);
inline constexpr std::string_view NORMAL_STOP = "QALDO ENDED NORMALLY";

// Runs the whole program: a stop gives its status; an exhausted allocation or any other
// exception ends it as a fault, with a console line and what a stop leaves.
RunStop run(void (*program)());
// Runs the whole program as the process: as run(), but the process ends at the stop with its
// status, once the files are closed and the console lines written; at a return, with status 0,
// the units dropped (an output is not given its name).
[[noreturn]] void runProcess(void (*program)());

void console(std::string_view line);
DateTime now();

// Names. Each name is looked at once: the run remembers what it found and what it changed
// itself. A file exists when it is on disk (through links) or open.
bool exists(std::string_view name);
bool isDirectory(std::string_view name);
// A regular file (through links), or open. A small one is read for the run at this look.
bool isFile(std::string_view name);
// What is at a name the run would write: nothing, a file, a link (to anything), a folder, or
// something else (a device, a pipe, a socket).
enum class Entry { None, File, Link, Folder, Other };
Entry entryAt(std::string_view name);
// Deletes a file or a link, closing a unit that has it open; nothing else is ever removed.
bool removeFile(std::string_view name);
// Whether two names denote the same file: equal after lexical normalisation ("./A" is "A"), or
// both present and the same file or folder.
bool sameFile(std::string_view a, std::string_view b);
// Only the first half of that: the names are equal after lexical normalisation.
bool sameName(std::string_view a, std::string_view b);

// Units. Status results: 0 success, -1 end of file, above 0 failure.
inline constexpr int MAX_UNIT = 40;
enum class Status { Old, New, Unknown };
// The open status of an input that is one of the run's outputs (see reserveOutput).
inline constexpr int IS_AN_OUTPUT = 10;

// A text file: Old opens an existing regular file (never a folder, a device or a pipe), New
// creates one that must not exist, Unknown either.
int openText(int unit, std::string_view name, Status status);
int openDirect(int unit, std::string_view name, int recordLength);
// An output: written under a name of its own in the same folder and given its name (replacing
// a file or a link there) when the unit is closed with keep, or at a stop. A folder or a
// device at the name cannot be an output.
int createOutput(int unit, std::string_view name);
// A name the run will write as an output. No input is ever opened as it: an open of such a
// file with status Old gives IS_AN_OUTPUT, and an output already open under that name is
// dropped, so that a stop cannot give it its name.
void reserveOutput(std::string_view name);
bool isOpen(int unit);
std::string_view unitName(int unit);

// Sequential text records. A read drops one trailing carriage return; the record stays valid
// until the next call for the unit. A record longer than the read window of an input is cut to
// the window. The span form copies the record into buf, cut or padded with blanks.
int readText(int unit, std::string_view &record);
int readText(int unit, std::span<char> buf);
// 0, or above 0 when the record could not be written; the unit remembers the failure.
int writeText(int unit, std::string_view record);
void rewind(int unit);
void backspace(int unit);
void endfile(int unit);
// Where the next read of a text unit starts, and a return to such a place.
std::uint64_t position(int unit);
void reposition(int unit, std::uint64_t at);
// Everything written so far is out of the run's hands: 0, or above 0 when anything written to
// the unit since it was opened could not be written.
int flush(int unit);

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
// Whether an open direct-access file is held in memory, and whether it is held there packed (a
// work file of long records the run created: each record without its trailing fill, expanded
// whole when it is read, and all of them when records() takes them or the file is kept or moves
// to disk).
bool inMemory(int unit);
bool heldPacked(int unit);
// The records of an open direct-access file, contiguous, for in-place sorting and reading. A
// file on disk comes back into memory for it; the file then stays in memory until it is closed.
char *records(int unit);

// Close with keep (the file is written to the store, an output given its name) or delete (an
// output is dropped, its name untouched). Closing a unit that is not open does nothing.
// Returns 0, or above 0 when a kept file could not be written.
int close(int unit, bool deleteFile);

// Bytes at offsets for a computation too large to hold in memory (the runs and tables of a
// sort): in memory up to `memory` bytes, beyond that in a file beside the name `near` (the name
// followed by "~" and a number) seen through a cache of `pages` pages (0: as many as a work
// file on disk has); the file is removed with the area. A byte never written reads as NUL. When the
// file cannot be created or written, the run ends as it ends when memory is exhausted.
class Scratch {
public:
  Scratch(std::string_view near, std::size_t memory, std::size_t pages = 0);
  ~Scratch();
  Scratch(const Scratch &) = delete;
  Scratch &operator=(const Scratch &) = delete;
  void read(std::uint64_t at, char *buf, std::size_t n);
  void write(std::uint64_t at, const char *buf, std::size_t n);
  // The bytes from 0 up to the last one written.
  std::uint64_t size() const;
  // The bytes, contiguous, while they are held in memory; null once they are on disk.
  char *inMemory();
  // Gives the bytes the name `near`, replacing what is there: true when they were all written.
  // The area is empty afterwards.
  bool keep();

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

} // namespace platform
