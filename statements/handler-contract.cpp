// The handler contract and LOCERR, the placement check of declarations.
#include "statements/handler-contract-internal.hpp"

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"
#include "statements/statements.hpp"

namespace {
constexpr std::string_view AFTER_EXECUTABLE =
    " THIS STATEMENT OCCURS AFTER FIRST EXECUTABLE STATEMENT";

int ISNK = 0; // the ISN LOCERR reported last
qaldo::ResetHook forgetReported{[] { ISNK = 0; }};
} // namespace

namespace handler {

bool begin(std::string_view keyword) {
  blankWork();
  LOGIC.LEXEC = false;
  return stmt::textAt(WERK.KF, keyword);
}

bool holds(Assignment test, int keywordLength) {
  int from = WERK.KF + keywordLength;
  if (test == Assignment::AnyCharacter)
    return WERK.KB >= from;
  if (from > WERK.KB)
    return false;
  // Only an "=" can make the statement an assignment, and most statements hold none: they are
  // not walked.
  std::string_view text = STATE.CSTMT.view(from, WERK.KB);
  if (text.find('=') == std::string_view::npos)
    return false;
  if (test == Assignment::Anywhere)
    return true;
  int depth = 0, slashes = 0;
  for (char c : text) {
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (c == '/' && depth == 0)
      ++slashes; // slashes inside parentheses are not counted
    else if (c == '=') {
      if (test == Assignment::Anywhere || (test == Assignment::DepthZero && depth == 0) ||
          (test == Assignment::EvenSlashes && slashes % 2 == 0))
        return true;
    }
  }
  return false;
}

void scanAssignment(bool declaration) {
  if (declaration)
    LOGIC.LSTART = true;
  blankWork();
  EXPR(WERK.KF, WERK.KB, false, STATE.CSTMT.all());
  LOGIC.LEXEC = true;
}

bool assignment(Assignment test, int keywordLength, bool declaration) {
  if (!holds(test, keywordLength))
    return false;
  scanAssignment(declaration);
  return true;
}

void placement() {
  if (LOGIC.LSTART)
    LOCERR(LOGIC.LSTART, KOUNT.ISN, KOUNT.IREC0);
}

void accept() { LOGIC.LEXEC = true; }

void contractOnly(std::string_view keyword, Assignment test, bool declaration) {
  if (!begin(keyword))
    return;
  if (assignment(test, static_cast<int>(keyword.size()), declaration))
    return;
  if (declaration)
    placement();
  accept();
}

} // namespace handler

// LOCERR(LSTART, ISN, IREC0): a declaration after the first executable statement,
// reported once per ISN. Called with LSTART false it forgets the ISN, as at every unit's start.
void LOCERR(bool &LSTART, int &ISN, int &IREC0) {
  if (!LSTART) {
    ISNK = 0;
    return;
  }
  if (ISN == ISNK)
    return;
  ISNK = ISN;
  LineBuf line(" ISN:");
  line.addInt(ISN, 6).add(AFTER_EXECUTABLE);
  platform::writeText(UNIT::MESS, line);
  IREC0 += 1;
}
