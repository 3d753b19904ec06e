// The memory store of tests and fuzzing: files, folders and other entries held in maps, inputs
// read whole or streamed as the disk store reads them, outputs kept apart until they are
// committed.
#include <algorithm>
#include <cstring>

#include "platform/in-memory.hpp"

namespace platform {

namespace {
// A large input read from a copy of its bytes.
class MemoryInput : public Stream {
public:
  explicit MemoryInput(std::string bytes) : bytes_(std::move(bytes)) {}
  long long read(std::uint64_t at, char *buf, std::size_t n) override {
    // Past the end gives 0, and testing this first keeps the unsigned subtraction below from
    // wrapping. With 10 bytes held, a read of 5 at offset 8 gives 2.
    if (at >= bytes_.size())
      return 0;
    std::size_t k = std::min<std::size_t>(n, bytes_.size() - static_cast<std::size_t>(at));
    std::memcpy(buf, bytes_.data() + at, k);
    return static_cast<long long>(k);
  }
  bool write(std::uint64_t, const char *, std::size_t) override { return false; }
  bool truncate(std::uint64_t) override { return false; }
  bool commit() override { return true; }
  void discard() override {}

private:
  std::string bytes_;
};
} // namespace

// An output: its bytes wait here until the commit puts them under the name.
struct MemoryStore::Output : Stream {
  MemoryStore &store;
  std::string name, bytes;
  std::shared_ptr<std::size_t> room;
  // The output shares the byte allowance in force when it is created. A later failWritesAfter or
  // clear gives the store another pointer and leaves this output on the old allowance.
  Output(MemoryStore &s, std::string n) : store(s), name(std::move(n)), room(s.writeRoom_) {}
  long long read(std::uint64_t at, char *buf, std::size_t n) override {
    if (at >= bytes.size())
      return 0;
    std::size_t k = std::min<std::size_t>(n, bytes.size() - static_cast<std::size_t>(at));
    std::memcpy(buf, bytes.data() + at, k);
    return static_cast<long long>(k);
  }
  bool write(std::uint64_t at, const char *data, std::size_t n) override {
    // The allowance counts bytes written, not growth, so writing over the same place is charged
    // again. With 10 left, a first write of 6 at offset 0 leaves 4 and a second one fails,
    // changing neither the bytes nor the allowance.
    if (room) {
      if (*room < n)
        return false;
      *room -= n;
    }
    // A write beyond the end fills the gap with NUL bytes.
    if (bytes.size() < at + n)
      bytes.resize(static_cast<std::size_t>(at + n));
    std::memcpy(bytes.data() + at, data, n);
    return true;
  }
  bool truncate(std::uint64_t size) override {
    bytes.resize(static_cast<std::size_t>(size));
    return true;
  }
  bool commit() override {
    // The name may have become a folder since createOutput checked it.
    if (store.dirs_.count(name))
      return false;
    // The output takes the place of a device. The entry in ids_ stays, so the name keeps its
    // identity.
    store.devices_.erase(name);
    // No charge here: write already took these bytes from the allowance.
    store.place(name, bytes);
    return true;
  }
  void discard() override {}
};

// Every entry has an identity of its own: no two names denote the same entry.
Look MemoryStore::look(const std::string &name, bool) {
  Look l;
  // Files, folders and devices all have an entry in ids_, so a name missing there is absent and
  // the Look keeps its defaults.
  if (auto it = ids_.find(name); it != ids_.end()) {
    l.kind = dirs_.count(name) ? Kind::Folder : devices_.count(name) ? Kind::Other : Kind::File;
    l.dev = 1;
    l.ino = it->second;
  }
  return l;
}

bool MemoryStore::openRead(const std::string &name, std::size_t wholeLimit, Input &in) {
  // Counted before the checks, so an open that fails counts too.
  ++reads_[name];
  in.look = look(name, true);
  auto it = files_.find(name);
  if (in.look.kind != Kind::File || it == files_.end())
    return false;
  in.size = it->second.size();
  // A file of exactly wholeLimit bytes is still read whole; one byte more and it is streamed from
  // its own copy, which later changes to the store do not reach.
  in.whole = in.size <= wholeLimit;
  if (in.whole)
    in.content = it->second;
  else
    in.stream = std::make_unique<MemoryInput>(it->second);
  return true;
}

std::unique_ptr<Stream> MemoryStore::createOutput(const std::string &name) {
  if (dirs_.count(name))
    return nullptr;
  return std::make_unique<Output>(*this, name);
}

bool MemoryStore::save(const std::string &name, std::string_view content) {
  if (dirs_.count(name) || devices_.count(name))
    return false;
  if (writeRoom_) {
    // All or nothing: content that does not fit leaves both the file and the allowance as they
    // were.
    if (*writeRoom_ < content.size())
      return false;
    *writeRoom_ -= content.size();
  }
  place(name, content);
  return true;
}

void MemoryStore::place(const std::string &name, std::string_view content) {
  // Replacing a file keeps its identity; only a new name takes the next number.
  if (!ids_.count(name))
    ids_[name] = nextId_++;
  files_[name] = std::string(content);
}

bool MemoryStore::remove(const std::string &name) {
  if (files_.erase(name) == 0)
    return false;
  // A file created again under this name gets a new identity.
  ids_.erase(name);
  return true;
}

void MemoryStore::makeDirectory(const std::string &name) {
  dirs_.insert(name);
  ids_.emplace(name, nextId_++);
}
void MemoryStore::makeDevice(const std::string &name) {
  devices_.insert(name);
  ids_.emplace(name, nextId_++);
}
bool MemoryStore::exists(const std::string &name) const {
  return files_.count(name) > 0 || dirs_.count(name) > 0 || devices_.count(name) > 0;
}
bool MemoryStore::isDirectory(const std::string &name) const { return dirs_.count(name) > 0; }
std::string MemoryStore::get(const std::string &name) const {
  auto it = files_.find(name);
  // A missing file and an empty one both give an empty string; exists tells them apart.
  return it == files_.end() ? std::string() : it->second;
}
std::string MemoryStore::listing() const {
  std::string out;
  for (auto &entry : files_) {
    out += entry.first;
    out += '\n';
  }
  return out;
}
void MemoryStore::clear() {
  // nextId_ is not reset, so identities given out before are not used again.
  files_.clear();
  ids_.clear();
  reads_.clear();
  dirs_.clear();
  devices_.clear();
  writeRoom_.reset();
}
void MemoryStore::failWritesAfter(std::size_t bytes) {
  writeRoom_ = std::make_shared<std::size_t>(bytes);
}
int MemoryStore::readsOf(const std::string &name) const {
  auto it = reads_.find(name);
  return it == reads_.end() ? 0 : it->second;
}

} // namespace platform
