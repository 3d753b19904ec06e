// The statement handlers: one routine per keyword or family of keywords, as the driver's keyword
// dispatch calls them, and the entries the source reader uses.
#pragma once

#include "common/chars.hpp"

// Where the driver goes on after the END family, IF and WHILE.
enum class HandlerResult {
  Normal = 1, // END: statement done; IF and WHILE: the driver's assignment test
  Moved = 2,  // IF and WHILE: the governed statement is at the front of CSTMT, dispatch it again
};

void STMT01();                   // ACCEPT
void STMT02();                   // ASSIGN
void STMT04();                   // BACKSPACE
void STMT05();                   // BLOCK DATA
void STMT06();                   // BYTE
void STMT07(bool &L1, bool &L2); // CALL; L1 and L2 are ignored
void STMT08();                   // CHARACTER
void STMT09();                   // CLOSE
void STMT10(bool LA);            // COMMON (false), RECORD members (true)
void STMT11();                   // COMPLEX
void STMT12();                   // CONTINUE
void STMT13();                   // DATA
void STMT14();                   // DECODE, ENCODE
void STMT15(bool LA);            // DIMENSION (false), VIRTUAL (true)
void STMT16();                   // DO
void STMT18();                   // DOUBLE PRECISION, DOUBLE COMPLEX
void STMT19();                   // ELSE, ELSE IF
HandlerResult STMT21(); // END, END DO, END IF, END MAP, END STRUCTURE, END UNION, END WHILE
void STMT23();          // ENDFILE
void STMT25();          // ENTRY
void STMT26();          // EQUIVALENCE
void STMT27();          // EXTERNAL
// FUNCTION: type letter (1) and length text (7); it leaves WERK.J past the word FUNCTION. Called
// also from below, by the declaration analysis TYPLST of lists/ for a type statement whose entity
// list begins with FUNCTION (lists/declared-entities.cpp, the one include of this header in
// lists/); it calls down into lists/ again (ARGLST) for the dummy arguments.
void STMT29(Slice CTYPED, Slice CLEN);
void STMT30();                 // GO TO
HandlerResult STMT31(bool L5); // IF; L5 is ignored (every caller passes false)
void STMT32();                 // IMPLICIT
void STMT33();                 // INCLUDE
void STMT34();                 // INQUIRE
void STMT35();                 // INTEGER
void STMT36();                 // INTRINSIC
void STMT37();                 // LOGICAL
void STMT38();                 // NAMELIST
void STMT39();                 // OPEN
void STMT41();                 // PARAMETER
void STMT42();                 // PAUSE
void STMT43(bool LA);          // PRINT (false), TYPE (true)
void STMT44();                 // PROGRAM
void STMT45(bool LA);          // READ (false), WRITE (true)
void STMT46();                 // REAL
void STMT47();                 // RECORD
void STMT48();                 // RETURN
void STMT49();                 // REWIND
void STMT50(bool LA);          // SAVE (false), VOLATILE (true)
void STMT52();                 // STOP
void STMT53();                 // STRUCTURE
void STMT54();                 // SUBROUTINE
void STMT56();                 // UNION
HandlerResult STMT59();        // WHILE
void PMAP();                   // MAP
void EUNION();                 // the end of a UNION, from END UNION
void ESTRUC();                 // the end of a STRUCTURE, from END STRUCTURE

// The end of an INCLUDE file: the enclosing file's reading state comes back.
void EINCL();
// A declaration after the first executable statement, reported once per ISN;
// called with LSTART false it forgets the ISN it reported last.
void LOCERR(bool &LSTART, int &ISN, int &IREC0);
