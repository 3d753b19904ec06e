// Invariant checks of our own code: they stay on in every build and stop loudly.
#pragma once

namespace qaldo {
[[noreturn, gnu::cold]] void checkFailed(const char *cond, const char *file, int line);
}

#define QALDO_CHECK(cond)                                                                          \
  (__builtin_expect(static_cast<bool>(cond), 1) ? static_cast<void>(0)                             \
                                                : ::qaldo::checkFailed(#cond, __FILE__, __LINE__))

// The small checked accessors of records and tables are taken in every inner loop: they are
// always inlined (the compiler's heuristics leave some of them as calls).
#define QALDO_ACCESSOR [[gnu::always_inline]] inline
