// Stand-in for the statement normaliser until the real one lands: the statement text from
// column 7 on, with its blanks outside quotes and any "!" comment removed, moves to the front of
// CSTMT; a FORMAT statement is marked.
#include "common/state.hpp"
#include "normalise/normalise.hpp"

void COMPRS(std::int32_t &IRET) {
  IRET = 0;
  int to = 0;
  char quote = 0;
  for (int from = 7; from <= WERK.KB; ++from) {
    char c = STATE.CSTMT(from);
    if (quote == 0 && c == '!')
      break;
    if (quote == 0 && c == BLANK)
      continue;
    if (quote == 0 && (c == '\'' || c == '"'))
      quote = c;
    else if (c == quote)
      quote = 0;
    STATE.CSTMT(++to) = c;
  }
  if (WERK.KB > to)
    STATE.CSTMT.sub(to + 1, WERK.KB).blank();
  WERK.KB = to;
  LOGIC.LFOR = to >= 7;
  for (int i = 1; i <= 7 && LOGIC.LFOR; ++i)
    LOGIC.LFOR = toUpper(STATE.CSTMT(i)) == "FORMAT("[i - 1];
}
