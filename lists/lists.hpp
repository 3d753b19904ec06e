// Declaration, I/O-list and argument-list analysis: what other subsystems call, and the layouts
// of the cross-unit records it builds.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"
#include "common/records.hpp"

// What kind of list ARGLST analyses: the type letter of the Parts ("C", "F", "S", "E") is not
// enough, since "C" and "E" are also type letters.
enum class ListKind { Call, FunctionRef, Subroutine, Function, Entry };

// Analyses the subprogram name at WERK.JA and its parenthesised list up to KBB. LOGIC.LCALL
// chooses the mode: false for the headers (definition), true for calls and function references.
// CTYPED is the type field of the name: the function's for a FUNCTION header (WERK.CWK8), the
// referenced name's for a function reference. A list that does not end with ")" or holds more
// than 30 arguments moves KBB (and cuts CSTMTA behind the 30th argument).
void ARGLST(ListKind kind, std::string_view CTYPED, Slice CSTMTA, int &KBB);

// The cross-unit records. Character fields are blank-padded; integer words little-endian;
// ISN words carry the +128 bias, counts and name lengths are plain.

// One argument entry: a name or an argument code, its type field, usage word and length.
namespace ARGREC {
inline constexpr int LENGTH = 48;
inline constexpr Field NAME{1, 32}, CTYLEN{33, 40}, JBITS{41, 44}, IVCNT{45, 48};
inline constexpr Field LAYOUT[] = {NAME, CTYLEN, JBITS, IVCNT};
static_assert(tiles(LAYOUT, LENGTH));
inline constexpr int MAX_ARGS = 30;
// The codes that stand for an argument that is not a plain name.
inline constexpr std::string_view EXPRESSION = "C##EX", NUMBER = "C##NUM", LABEL = "C##STM",
                                  LITERAL = "C##LIT";
} // namespace ARGREC

// The definition record of a SUBROUTINE, FUNCTION or ENTRY ("SUNP.XXX", CHECK.CDEF).
namespace CDEFREC {
inline constexpr int LENGTH = 1496;
inline constexpr Field NAME{1, 32}, ISND{33, 36}, CTYLEN{37, 44}, IDBSW{45, 48}, IDVLEN{49, 52},
    IDNARG{53, 56}, IDARG{57, 1496};
inline constexpr Field LAYOUT[] = {NAME, ISND, CTYLEN, IDBSW, IDVLEN, IDNARG, IDARG};
static_assert(tiles(LAYOUT, LENGTH));
static_assert(IDARG.len() == ARGREC::MAX_ARGS * ARGREC::LENGTH);
// Argument entry k (1..30).
constexpr Field argument(int k) {
  return {IDARG.first + (k - 1) * ARGREC::LENGTH, IDARG.first + k * ARGREC::LENGTH - 1};
}
} // namespace CDEFREC

// The call record of a CALL statement or function reference ("CALL.XXX", CHECK.CUSE).
namespace CUSEREC {
inline constexpr int LENGTH = 1532;
inline constexpr Field NAME{1, 32}, ISNU{33, 36}, CTYLEN{37, 44}, ICBSW{45, 48}, IQVLEN{49, 52},
    CALLER{53, 84}, ICVLEN{85, 88}, ICNARG{89, 92}, ICARG{93, 1532};
inline constexpr Field LAYOUT[] = {NAME,   ISNU,   CTYLEN, ICBSW, IQVLEN,
                                   CALLER, ICVLEN, ICNARG, ICARG};
static_assert(tiles(LAYOUT, LENGTH));
static_assert(ICARG.len() == ARGREC::MAX_ARGS * ARGREC::LENGTH);
constexpr Field argument(int k) {
  return {ICARG.first + (k - 1) * ARGREC::LENGTH, ICARG.first + k * ARGREC::LENGTH - 1};
}
} // namespace CUSEREC
