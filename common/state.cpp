// Reset of the shared state blocks and of the private state that routines register.
#include "common/state.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace qaldo {
namespace {
constexpr int MAX_HOOKS = 64;
void (*hooks[MAX_HOOKS])();
int hookCount = 0;

template <typename T> void renew(T &block) {
  std::destroy_at(&block);
  std::construct_at(&block);
}
} // namespace

ResetHook::ResetHook(void (*fn)()) {
  QALDO_CHECK(hookCount < MAX_HOOKS);
  hooks[hookCount++] = fn;
}

void resetAllState() {
  renew(KOUNT);
  renew(LOGIC);
  renew(WERK);
  renew(STATE);
  renew(FILES);
  renew(INFILE);
  renew(PDATA);
  renew(TABLES);
  renew(CHECK);
  renew(MUS);
  renew(ARG);
  for (int i = 0; i < hookCount; ++i)
    hooks[i]();
}

void checkFailed(const char *cond, const char *file, int line) {
  std::fprintf(stderr, "qaldo: internal check failed: %s (%s:%d)\n", cond, file, line);
  std::fflush(stderr);
  std::abort();
}
} // namespace qaldo
