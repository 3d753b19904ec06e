// Invariant checks of our own code: they stay on in every build and stop loudly.
#pragma once

namespace qaldo {
[[noreturn]] void checkFailed(const char *cond, const char *file, int line);
}

#define QALDO_CHECK(cond)                                                                          \
  ((cond) ? static_cast<void>(0) : ::qaldo::checkFailed(#cond, __FILE__, __LINE__))
