// Reading the statement text: characters, texts at a position, closing parentheses, list items.
#include "common/statement-text.hpp"

namespace stmt {

// Begins at the second character because textAt has already compared text[0] before calling here.
bool detail::textFrom(int p, std::string_view text) {
  for (std::size_t k = 1; k < text.size(); ++k)
    if (at(p + static_cast<int>(k)) != text[k])
      return false;
  return true;
}

int find(char c, int from) {
  for (int i = from < 1 ? 1 : from; i <= WERK.KB; ++i)
    if (STATE.CSTMT(i) == c)
      return i;
  return 0;
}

// Position open must hold the "(" itself: started past it, the matching ")" takes depth to -1 and
// is not reported.
int closing(int open) {
  int depth = 0;
  for (int i = open < 1 ? 1 : open; i <= WERK.KB; ++i) {
    if (STATE.CSTMT(i) == '(')
      ++depth;
    else if (STATE.CSTMT(i) == ')' && --depth == 0)
      return i;
  }
  return 0;
}

int lastText() { return WERK.KB > 0 ? STATE.CSTMT.sub(1, WERK.KB).lastNonBlank() : 0; }

int valueEnd(int from) {
  int depth = 0;
  for (int i = from < 1 ? 1 : from; i <= WERK.KB; ++i) {
    char c = STATE.CSTMT(i);
    // The depth is tested before it is lowered: in "A(1,2),B" from 1, the ")" at 6 only brings
    // depth back to 0, and the comma at 7 ends the value.
    if (c == '(')
      ++depth;
    else if ((c == ')' && depth-- == 0) || (c == ',' && depth == 0))
      return i;
  }
  return WERK.KB + 1;
}

int itemEnd(int from) {
  int depth = 0;
  // In "A/1,2/,B/3/" from 1, the comma at 4 is skipped and the one at 7 returned.
  bool slashed = false; // between the two slashes of a pair at depth 0
  for (int i = from < 1 ? 1 : from; i <= WERK.KB; ++i) {
    char c = STATE.CSTMT(i);
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (c == '/' && depth == 0)
      slashed = !slashed;
    else if (c == ',' && depth == 0 && !slashed)
      return i;
  }
  return WERK.KB + 1;
}

} // namespace stmt
