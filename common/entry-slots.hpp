// The slots of a small open-addressed hash whose entries, numbered from 1, its user keeps: the
// user tells a key's entry from others on the same chain, the slots hold the entry numbers and
// are probed one after another from the key's home slot.
#pragma once

#include <cstdint>
#include <cstring>

template <int BITS> class EntrySlots {
public:
  static constexpr unsigned SLOTS = 1u << BITS;
  static_assert(BITS >= 1 && BITS <= 16);

  // The home slot of a key of 64 bits.
  static unsigned home(std::uint64_t key) {
    return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ULL) >> (64 - BITS));
  }
  // The first entry on the chain from slot `from` that holds(entry) accepts, 0 when none does.
  template <typename Holds> int find(unsigned from, Holds holds) const {
    for (unsigned s = from;; s = next(s)) {
      const int e = slot_[s];
      if (e == 0 || holds(e))
        return e;
    }
  }
  // Puts entry e (1..65535) on the chain from slot `from`; the slot it takes.
  unsigned place(unsigned from, int e) {
    unsigned s = from;
    while (slot_[s] != 0)
      s = next(s);
    slot_[s] = static_cast<std::uint16_t>(e);
    return s;
  }
  void free(unsigned s) { slot_[s] = 0; }
  void clear() { std::memset(slot_, 0, sizeof slot_); }

private:
  static unsigned next(unsigned s) { return (s + 1) & (SLOTS - 1); }
  std::uint16_t slot_[SLOTS] = {}; // an entry number; 0: free
};
