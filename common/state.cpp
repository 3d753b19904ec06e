// Reset of the shared state blocks and of the private state that routines register.
#include "common/state.hpp"

#include <memory>
#include <string>

#include "platform/platform.hpp"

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

// A broken invariant of our own code ends the run as a fault: a console line that says which
// check failed and where, and what a stop leaves.
void checkFailed(const char *cond, const char *file, int line) {
  std::string text(" INTERNAL CHECK FAILED: ");
  text.append(cond).append(" AT ").append(file).append(":").append(std::to_string(line));
  platform::fault(text);
}
} // namespace qaldo
