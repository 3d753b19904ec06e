// The cross-unit checks run at the end of the run.
#pragma once

#include <cstdint>
#include <string_view>

// COMMON block lengths over "CLEN.XXX".
void COMCHK();
// Subprogram definitions ("SUNP.XXX") against calls ("CALL.XXX").
void ARGCHK();

// The global messages of the definition check, written to "MESS.LST" (KOUNT.IREC0 + 1 per
// line). They read the call record CHECK.CUSE (its header and the entries of the arguments it
// counts: ARGCHK reads no more of a call), the definition record CHECK.CDEF and, for the
// argument messages, the argument position WERK.I. A line that would pass the 121 characters of
// a message record goes on in a second line whose text begins in column 13.
// A defined subprogram that is never called (the name with IDVLEN characters).
void GERR1(std::int32_t IDVLEN, std::string_view CNAME);
// A called subprogram that is not defined (nothing for an intrinsic function name).
void GERR2();
// Argument WERK.I differs in type letter.
void GERR3();
// Argument WERK.I differs in length text.
void GERR4();
// The call's kind (ICBSW) is not the definition's kind (IDBSW).
void GERR5(std::int32_t ICBSW, std::int32_t IDBSW);
// The numbers of actual and dummy arguments differ.
void GERR6();
