// The continuation points of the statement loop, and how the dispatch reads the statement.
#pragma once

#include <string_view>

#include "common/state.hpp"

enum class At { UNITTOP, NEXTSTMT, REDISP, ASGTEST, NOTRECOG, STMTDONE, FILECHK, STMTEND, RUNEND };

At UNITTOP();  // start of a unit or of a source file
At NEXTSTMT(); // read the next statement
At REDISP();   // dispatch the text in the statement buffer
At ASGTEST();  // assignment test
At NOTRECOG(); // statement not recognised
At STMTDONE(); // statement done; end of unit when LOGIC.LWR is set
At FILECHK();  // next file or end of run
At STMTEND();  // end of every statement
// From UNITTOP of the first unit to the end of the last source file.
void statementLoop();
// The keyword table, from REDISP.
At dispatch();

// The statement text CSTMT(1:KB), blank beyond it.
inline char at(int i) { return i >= 1 && i <= WERK.KB ? STATE.CSTMT(i) : BLANK; }
// The statement holds s from position from on.
inline bool has(int from, std::string_view s) {
  for (std::size_t k = 0; k < s.size(); ++k)
    if (at(from + static_cast<int>(k)) != s[k])
      return false;
  return true;
}
