// The continuation points of the statement loop.
#pragma once

enum class At { UNITTOP, NEXTSTMT, REDISP, ASGTEST, NOTRECOG, STMTDONE, FILECHK, STMTEND, RUNEND };

At UNITTOP();  // start of a unit or of a source file
At NEXTSTMT(); // read the next statement
At REDISP();   // dispatch the text in the statement buffer
At ASGTEST();  // assignment test
At NOTRECOG(); // statement not recognised
At STMTDONE(); // statement done; end of unit when LOGIC.LWR is set
At FILECHK();  // next file or end of run
At STMTEND();  // end of every statement
// The step of the statement loop from one continuation point: gives the next one.
inline At step(At at) {
  switch (at) {
  case At::UNITTOP:
    return UNITTOP();
  case At::NEXTSTMT:
    return NEXTSTMT();
  case At::REDISP:
    return REDISP();
  case At::ASGTEST:
    return ASGTEST();
  case At::NOTRECOG:
    return NOTRECOG();
  case At::STMTDONE:
    return STMTDONE();
  case At::FILECHK:
    return FILECHK();
  case At::STMTEND:
    return STMTEND();
  case At::RUNEND:
    break;
  }
  return At::RUNEND;
}
// From UNITTOP of the first unit to the end of the last source file.
void statementLoop();
// The keyword table, from REDISP.
At dispatch();
