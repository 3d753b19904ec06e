// The in-memory platform of tests and fuzzing: a store of files in memory, a fixed clock and a
// console that keeps its lines, and the calls that put them in place of the disk, the system
// clock and standard output.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/store-internal.hpp"

namespace platform {

// The disk, the system clock and standard output are in use until install() says otherwise.
// A null argument keeps the current one. Either call forgets what the run knew of names.
void install(Store *store, Clock *clock, Console *console);
void installDefaults();
// Every unit dropped and everything known of names and kept inputs forgotten, without
// touching the store (tests and fuzzing start clean).
void forgetAll();
// Every open unit closed with keep, as a stop does: the number of files that could not be kept.
int closeAll();

class MemoryStore : public Store {
public:
  Look look(const std::string &name, bool follow) override;
  bool openRead(const std::string &name, std::size_t wholeLimit, Input &in) override;
  std::unique_ptr<Stream> createOutput(const std::string &name) override;
  bool save(const std::string &name, std::string_view content) override;
  bool remove(const std::string &name) override;
  bool canCreate(const std::string &) override { return true; }

  void put(const std::string &name, std::string_view content) { save(name, content); }
  void makeDirectory(const std::string &name);
  // Something at the name that is neither a file nor a folder, as a device or a pipe is.
  void makeDevice(const std::string &name);
  bool exists(const std::string &name) const;
  bool isDirectory(const std::string &name) const;
  std::string get(const std::string &name) const;
  // Names of the files held, in ascending order, one per line.
  std::string listing() const;
  void clear();
  // A full disk: writes fail once this many bytes have gone to outputs and saved files in all.
  void failWritesAfter(std::size_t bytes);
  // How often a file was opened to be read (openRead calls), for tests of what is read twice.
  int readsOf(const std::string &name) const;

private:
  struct Output;
  void place(const std::string &name, std::string_view content);
  std::map<std::string, std::string> files_;
  std::map<std::string, std::uint64_t> ids_; // each file created gets an identity of its own
  std::map<std::string, int> reads_;
  std::set<std::string> dirs_, devices_;
  std::uint64_t nextId_ = 1;
  std::shared_ptr<std::size_t> writeRoom_; // bytes outputs may still take; null: no limit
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
