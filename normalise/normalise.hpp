// The statement normaliser: what other subsystems call, and the literal record it owns.
#pragma once

#include <cstdint>

#include "common/records.hpp"

// What the caller knows of the statement buffer beyond WERK.KB.
enum class BufferTail {
  Unknown, // anything may stand there: the normaliser blanks it first
  Blank,   // the buffer is blank from WERK.KB + 1 to its end
};
// Compacts the statement in STATE.CSTMT(1:WERK.KB) in place. IRET is 1 after an INCLUDE
// statement whose argument is not a literal, else 0.
void COMPRS(std::int32_t &IRET, BufferTail tail = BufferTail::Unknown);
// Checks the syntax of the FORMAT statement in STATE.CSTMT.
void FMTSYN();

// The record of "SLIT.XXX" (92 bytes), also the layout of WERK.CLITWK: the literal as written,
// its length + 128 (3 to 80), the ISN + 128, and a word no reader uses.
namespace SLITREC {
inline constexpr int LENGTH = 92;
inline constexpr Field CLIT{1, 80};
inline constexpr Field ILOC1{81, 84};
inline constexpr Field ILOC2{85, 88};
inline constexpr Field ILOC3{89, 92};
inline constexpr Field LAYOUT[] = {CLIT, ILOC1, ILOC2, ILOC3};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace SLITREC
