// END and its compound forms. A bare END ends the program unit; END STRUCTURE and END UNION
// close the innermost structure or union; END DO, END IF, END MAP and END WHILE record nothing.
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

// END | END DO | END IF | END MAP | END STRUCTURE | END UNION | END WHILE
HandlerResult STMT21() {
  if (!handler::begin("END"))
    return HandlerResult::Normal;
  int after = WERK.KF + 3;
  // ENDWHILEX = 1 reaches this handler as END WHILE.
  if (WERK.KB - (after - 1) > 1 && handler::assignment(handler::Assignment::Anywhere, 3, true))
    return HandlerResult::Normal;
  handler::accept();
  auto follows = [&](std::string_view word) { return stmt::textAt(after, word); };
  if (follows("STRUCTURE")) {
    handler::placement();
    ESTRUC();
    blankWork();
    if (KOUNT.JSTRUC == 0)
      LOGIC.LSTRUC = false;
  } else if (follows("UNION")) {
    handler::placement();
    EUNION();
    blankWork();
  } else if (follows("WHI")) {
    LOGIC.LSTART = true;
    blankWork();
    return HandlerResult::Normal;
  }
  if (WERK.KB == WERK.KF + 2 && !LOGIC.LINCL) {
    LOGIC.LENDS = true;
    LOGIC.LWR = true;
    LOGIC.LZEND = true;
  }
  return HandlerResult::Normal;
}
