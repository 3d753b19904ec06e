// The statement normaliser: what other subsystems call. Its literal record is SLITREC
// (common/record-layouts.hpp).
#pragma once

#include <cstdint>

// What the caller knows of the statement buffer beyond WERK.KB.
enum class BufferTail {
  Unknown, // anything may stand there: the normaliser blanks it first
  Blank,   // the buffer is blank from WERK.KB + 1 to its end
};
// Compacts the statement in STATE.CSTMT(1:WERK.KB) in place. IRET is 1 after an INCLUDE
// statement whose argument is not a literal, else 0.
void COMPRS(std::int32_t &IRET, BufferTail tail = BufferTail::Unknown);
// Whether the statement COMPRS compacted last began with INCLUDE and a literal: the literal's
// text, its first 80 characters, is then the file name in TABLES.CIFILE(KOUNT.JINCL), and
// KOUNT.JINCL was raised for it. A statement that only came to begin so (the one a logical IF
// governs) took no name.
bool includeNameTaken();
// Checks the syntax of the FORMAT statement in STATE.CSTMT.
void FMTSYN();
