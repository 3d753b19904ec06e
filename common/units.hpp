// The unit plan: which unit number carries which file, and the record length of each
// direct-access work file, which is that of its records' layout.
#pragma once

#include "common/record-layouts.hpp"

namespace UNIT {
inline constexpr int MESS = 0; // "MESS.LST"
inline constexpr int CCD = 1;  // "QALDO.CCD", later "CLEN.XXX"
inline constexpr int CLEN = 1;
inline constexpr int FUNT = 2;
inline constexpr int SUNP = 3;
inline constexpr int SNUM = 4;
inline constexpr int SOURCE = 5; // the current source file
inline constexpr int LIST = 6;   // the listing
inline constexpr int VNME = 7;
inline constexpr int IUNT = 8;
inline constexpr int SLIT = 9;
inline constexpr int CALL = 10;
inline constexpr int COMM = 11;
inline constexpr int EQUI = 12;
inline constexpr int DIAG = 13;    // "DIAG.LST"
inline constexpr int INCLUDE = 14; // first INCLUDE level; each deeper level the next unit
} // namespace UNIT

// Record lengths of the direct-access work files.
namespace RECL {
inline constexpr int CLEN = CGCOMM::LENGTH, FUNT = FUNTREC::LENGTH, SUNP = CDEFREC::LENGTH,
                     SNUM = SNUMREC::LENGTH, VNME = NAMREC::LENGTH, IUNT = IUNTREC::LENGTH,
                     SLIT = SLITREC::LENGTH, CALL = CUSEREC::LENGTH, COMM = COMREC::LENGTH,
                     EQUI = EQUREC::LENGTH;
inline constexpr int MESS = 121; // text records of "MESS.LST"
} // namespace RECL
