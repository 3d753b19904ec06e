// Scratch areas: bytes held in memory while they are few, else in a file beside a name seen
// through a cache of pages, each page in the slot its number gives it.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "platform/store-internal.hpp"

namespace platform {

struct Scratch::Impl {
  std::string near;
  std::size_t memory;
  std::size_t pages = 0;
  std::string bytes;          // while in memory
  std::unique_ptr<Stream> io; // once on disk
  std::uint64_t size = 0;
  std::uint64_t stored = 0; // the file's bytes: pages past them are not read
  std::size_t page = 0;
  struct Slot {
    std::uint64_t number = 0;
    bool used = false, dirty = false;
  };
  std::vector<Slot> slots;
  std::vector<char> cache;
  bool failed = false;

  // A failure of the disk under a scratch area ends the run as exhausted memory does: the
  // area stands in for memory the run does not take.
  [[noreturn]] static void exhausted() { throw std::bad_alloc(); }

  bool writeBack(Slot &s, char *at) {
    if (s.used && s.dirty) {
      if (io->write(s.number * page, at, page))
        stored = std::max(stored, (s.number + 1) * page);
      else
        failed = true;
    }
    s.dirty = false;
    return !failed;
  }
  // The page of that number in its slot, read from the file unless it is there already or
  // `whole` is to be written over it.
  char *pageOf(std::uint64_t number, bool whole = false) {
    const std::size_t k = static_cast<std::size_t>(number % slots.size());
    Slot &s = slots[k];
    char *at = cache.data() + k * page;
    if (s.used && s.number == number)
      return at;
    if (!writeBack(s, at))
      exhausted();
    s = {number, true, false};
    if (whole)
      return at;
    std::size_t have = 0;
    while (have < page && number * page + have < stored) {
      const long long n = io->read(number * page + have, at + have, page - have);
      if (n < 0)
        exhausted();
      if (n == 0)
        break;
      have += static_cast<std::size_t>(n);
    }
    std::memset(at + have, 0, page - have);
    return at;
  }
  // The bytes move to a file: from here on they go through the cache.
  void toDisk() {
    io = store().createOutput(near);
    if (!io)
      exhausted();
    if (!bytes.empty() && !io->write(0, bytes.data(), bytes.size()))
      exhausted();
    stored = bytes.size();
    std::string().swap(bytes);
    page = std::max<std::size_t>(sizes().page, 64);
    slots.assign(std::max<std::size_t>(pages > 0 ? pages : sizes().pages, 1), Slot{});
    cache.assign(slots.size() * page, '\0');
  }
  template <typename Op> void eachPage(std::uint64_t at, std::size_t n, Op op) {
    while (n > 0) {
      const std::uint64_t number = at / page;
      const std::size_t off = static_cast<std::size_t>(at % page);
      const std::size_t k = std::min(n, page - off);
      op(number, off, k);
      at += k;
      n -= k;
    }
  }
};

Scratch::Scratch(std::string_view near, std::size_t memory, std::size_t pages)
    : impl_(std::make_unique<Impl>()) {
  impl_->near = std::string(near);
  impl_->memory = memory;
  impl_->pages = pages;
}

Scratch::~Scratch() {
  if (impl_->io)
    impl_->io->discard();
}

void Scratch::read(std::uint64_t at, char *buf, std::size_t n) {
  Impl &s = *impl_;
  if (!s.io) {
    const std::size_t have =
        at < s.bytes.size() ? s.bytes.size() - static_cast<std::size_t>(at) : 0;
    const std::size_t k = std::min(n, have);
    if (k > 0)
      std::memcpy(buf, s.bytes.data() + at, k);
    std::memset(buf + k, 0, n - k);
    return;
  }
  s.eachPage(at, n, [&](std::uint64_t number, std::size_t off, std::size_t k) {
    std::memcpy(buf, s.pageOf(number) + off, k);
    buf += k;
  });
}

void Scratch::write(std::uint64_t at, const char *buf, std::size_t n) {
  Impl &s = *impl_;
  if (n == 0)
    return;
  if (!s.io && at + n > s.memory)
    s.toDisk();
  s.size = std::max(s.size, at + n);
  if (!s.io) {
    const auto end = static_cast<std::size_t>(at + n);
    if (s.bytes.size() < end)
      s.bytes.resize(end, '\0');
    std::memcpy(s.bytes.data() + at, buf, n);
    return;
  }
  s.eachPage(at, n, [&](std::uint64_t number, std::size_t off, std::size_t k) {
    std::memcpy(s.pageOf(number, k == s.page) + off, buf, k);
    s.slots[static_cast<std::size_t>(number % s.slots.size())].dirty = true;
    buf += k;
  });
}

std::uint64_t Scratch::size() const { return impl_->size; }

char *Scratch::inMemory() { return impl_->io ? nullptr : impl_->bytes.data(); }

bool Scratch::keep() {
  Impl &s = *impl_;
  bool ok = true;
  if (!s.io) {
    ok = store().save(s.near, s.bytes);
  } else {
    for (std::size_t k = 0; k < s.slots.size(); ++k)
      s.writeBack(s.slots[k], s.cache.data() + k * s.page);
    // Bytes that could not all be written are not given the name.
    ok = !s.failed && s.io->truncate(s.size) && s.io->commit();
    if (!ok)
      s.io->discard();
    s.io.reset();
  }
  const std::string near = std::move(s.near);
  const std::size_t memory = s.memory, pages = s.pages;
  *impl_ = Impl{};
  impl_->near = near;
  impl_->memory = memory;
  impl_->pages = pages;
  return ok;
}

} // namespace platform
