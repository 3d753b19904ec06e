// The text of the statement being analysed, STATE.CSTMT(1:WERK.KB), as the driver and the
// statement handlers read it once the normaliser is done with it: a character, a text at a
// position, the next character of a kind, the parenthesis that closes another, and the end of an
// item of a list.
#pragma once

#include <string_view>

#include "common/state.hpp"

namespace stmt {

// CSTMT(i) for 1 <= i <= KB, a blank anywhere else.
inline char at(int i) { return i >= 1 && i <= WERK.KB ? STATE.CSTMT(i) : BLANK; }

namespace detail {
bool textFrom(int p, std::string_view text);
}

// Whether the statement holds text from position p on; positions outside it read as blanks.
[[gnu::always_inline]] inline bool textAt(int p, std::string_view text) {
  // Most texts differ at their first character: that test is made here, the rest out of line.
  return text.empty() || (at(p) == text[0] && detail::textFrom(p, text));
}

// The first position of c in CSTMT(from:KB), 0 when there is none.
int find(char c, int from);

// The position of the ")" that closes the "(" at open, 0 when none does up to KB.
int closing(int open);

// The last non-blank position of CSTMT(1:KB), 0 when there is none.
int lastText();

// The end of the value that begins at from: the first "," or ")" after it outside the
// parentheses opened in it, or KB + 1 when the value runs to the end of the statement. The values
// of input-output control lists and the items of their item lists end so.
int valueEnd(int from);

// The end of the list item that begins at from: the position of the first "," after it that
// stands at parenthesis depth 0 and not between two slashes of depth 0, or KB + 1 when the item
// runs to the end of the statement. Slashes inside parentheses never count. Every item of a type
// statement, DATA, COMMON, EQUIVALENCE, NAMELIST and SAVE ends so; a statement whose items end
// otherwise adds its own rule.
int itemEnd(int from);

} // namespace stmt
