// The 52-character name record and its usage bits, used by every subsystem.
#pragma once

#include <cstdint>

#include "common/records.hpp"

namespace NAMREC {
inline constexpr int LENGTH = 52;
inline constexpr Field NAME{1, 32};
inline constexpr Field IWORK{33, 36};  // ISN + 128, -1 for none
inline constexpr Field CTYLEN{37, 44}; // type field: letter at 37, length text 38-44
inline constexpr Field JBITS{45, 48};  // usage word
inline constexpr Field IVCNT{49, 52};  // name length, plain
inline constexpr Field LAYOUT[] = {NAME, IWORK, CTYLEN, JBITS, IVCNT};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace NAMREC

// Bits of the usage word JBITS.
namespace USAGE {
inline constexpr std::int32_t UTYPSH = 1 << 0;
inline constexpr std::int32_t UCOMMN = 1 << 1;
inline constexpr std::int32_t URECRD = 1 << 2;
inline constexpr std::int32_t UEQUIV = 1 << 3;
inline constexpr std::int32_t UNMLST = 1 << 4;
inline constexpr std::int32_t UUNION = 1 << 5;
inline constexpr std::int32_t USFLD = 1 << 6;
inline constexpr std::int32_t UARGMT = 1 << 7;
inline constexpr std::int32_t UENTRY = 1 << 8;
inline constexpr std::int32_t USUBR = 1 << 9;
inline constexpr std::int32_t UFUNC = 1 << 10;
inline constexpr std::int32_t UCBLK = 1 << 11;
inline constexpr std::int32_t UNMLGP = 1 << 12;
inline constexpr std::int32_t USTRUC = 1 << 13;
inline constexpr std::int32_t UPARAM = 1 << 14;
inline constexpr std::int32_t UOWNSRC = 1 << 15;
inline constexpr std::int32_t UINTRN = 1 << 16;
inline constexpr std::int32_t UDIMEN = 1 << 17;
inline constexpr std::int32_t UMARK = 1 << 18;
inline constexpr std::int32_t UARGLS = 1 << 20;
inline constexpr std::int32_t UEXTRN = 1 << 21;
} // namespace USAGE
