// The statement normaliser: what other subsystems call.
#pragma once

#include <cstdint>

// Compacts the statement in STATE.CSTMT(1:WERK.KB) in place. IRET is 1 after an INCLUDE
// statement whose argument is not a literal, else 0.
void COMPRS(std::int32_t &IRET);
// Checks the syntax of the FORMAT statement in STATE.CSTMT.
void FMTSYN();
