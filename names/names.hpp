// Names, constants and expressions: what other subsystems call.
#pragma once

#include <cstdint>

#include "common/chars.hpp"

// Validates and records the name staged in STATE.CWORK; WERK.NA is the position after the name.
void CHKNME(Slice CSTMTA);
// ORs bits 1 to 17 of KBITS into JBITS.
void CHKSWS(std::int32_t &JBITS, std::int32_t KBITS);
// The intrinsic function named in characters 1-32 of rec: its position in CHECK.FUNTBL, or minus
// the position it would take (as TABSRH gives them).
int intrinsicPosition(std::string_view rec);
// Sets the type field (37-44) of a name record to the implicit type of its initial.
void SETTL(Slice CWERK);
// Records the variable, array element or record-field reference CSTMTA(JSTART:JFINAL).
void VSETUP(int JSTART, int JFINAL, int &JCC, bool L2, bool L3, Slice CSTMTA);
// Records a reference inside an actual-argument text of 80 characters.
void CSETUP(Slice CWK80, int IS, int IE);
// Scans the numeric constant at CSTMTA(JJ); LA (the caller's own cell, preset true) stays true
// for an integer. II the integer value, FP the value as a real, IFP its last position.
void NUMBER(Slice CSTMTA, bool &LA, int JJ, std::int32_t &II, double &FP, int &IFP);
// Records an integer constant of the current statement.
void INSERT(std::int32_t II);
// Records the real constant in WERK.FP for the current statement.
void FCHECK();
// Scans CSTMTA(J1:J2) as an expression, recording names, constants and function references.
void EXPR(int J1, int J2, bool L3, Slice CSTMTA);
// As EXPR, on an actual-argument text; re-entered through ARGLST.
void EXPRA(int J1, int J2, bool L3, Slice CSTMTA);
// Evaluates the integer constant expression STATE.CSTMT(JSTART:JFINAL) into IARG3.
void PARAEV(int JSTART, int JFINAL, std::int32_t &IARG3);
