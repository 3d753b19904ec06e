// The layout of every record of the work files and of the entries of the shared tables: the
// fields by name, the record's LENGTH and a check that the fields tile it; the usage bits of the
// name record; and the longest work-file record. Character fields are blank-padded; integer
// words are 4-byte little-endian (getI32, putI32); the words said to hold "+ 128" carry the bias
// of biased() and unbiased().
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/records.hpp"

// The name record: the work record STATE.CWORK, the entries of the name table CNAME and the
// occurrence records of "VNME.XXX".
namespace NAMREC {
inline constexpr int LENGTH = 52;
inline constexpr Field NAME{1, 32};
inline constexpr Field IWORK{33, 36};  // ISN + 128, -1 for none
inline constexpr Field CTYLEN{37, 44}; // type field: letter at 37, length text 38-44
inline constexpr Field JBITS{45, 48};  // usage word (USAGE)
inline constexpr Field IVCNT{49, 52};  // name length, plain
inline constexpr Field LAYOUT[] = {NAME, IWORK, CTYLEN, JBITS, IVCNT};
static_assert(tiles(LAYOUT, LENGTH));
// Within the type field: the type letter and the length text.
inline constexpr int TYPE_LETTER = CTYLEN.first;
inline constexpr Field LENGTH_TEXT{CTYLEN.first + 1, CTYLEN.last};
} // namespace NAMREC

// The bits of the usage word JBITS, as masks.
namespace USAGE {
inline constexpr std::int32_t UTYPSH = 1 << 0;   // show the entry's own type letter
inline constexpr std::int32_t UCOMMN = 1 << 1;   // C: COMMON member
inline constexpr std::int32_t URECRD = 1 << 2;   // R: RECORD variable
inline constexpr std::int32_t UEQUIV = 1 << 3;   // E: in an EQUIVALENCE statement
inline constexpr std::int32_t UNMLST = 1 << 4;   // N: NAMELIST member
inline constexpr std::int32_t UUNION = 1 << 5;   // U: declared inside a UNION
inline constexpr std::int32_t USFLD = 1 << 6;    // T: STRUCTURE field
inline constexpr std::int32_t UARGMT = 1 << 7;   // A: argument
inline constexpr std::int32_t UENTRY = 1 << 8;   // B: ENTRY name
inline constexpr std::int32_t USUBR = 1 << 9;    // S: SUBROUTINE name
inline constexpr std::int32_t UFUNC = 1 << 10;   // F: FUNCTION name or function reference
inline constexpr std::int32_t UCBLK = 1 << 11;   // C: COMMON block name
inline constexpr std::int32_t UNMLGP = 1 << 12;  // N: NAMELIST group name
inline constexpr std::int32_t USTRUC = 1 << 13;  // T: STRUCTURE name
inline constexpr std::int32_t UPARAM = 1 << 14;  // P: PARAMETER constant
inline constexpr std::int32_t UOWNSRC = 1 << 15; // seen in the unit's own source
inline constexpr std::int32_t UINTRN = 1 << 16;  // intrinsic function
inline constexpr std::int32_t UDIMEN = 1 << 17;  // D: dimensioned
inline constexpr std::int32_t UMARK = 1 << 18;   // a mark private to one report or check pass
inline constexpr std::int32_t UARGLS = 1 << 20; // dummy argument; an occurrence in an argument list
inline constexpr std::int32_t UEXTRN = 1 << 21; // named in EXTERNAL after it was in the table
// The usages an occurrence carries into its table entry.
inline constexpr std::int32_t CARRIED = 0x3FFFE; // UCOMMN .. UDIMEN
} // namespace USAGE

// A literal of "SLIT.XXX", also the layout of WERK.CLITWK: the literal as written, its length
// + 128 (3 to 80), the ISN + 128, and a word no reader uses.
namespace SLITREC {
inline constexpr int LENGTH = 92;
inline constexpr Field CLIT{1, 80};
inline constexpr Field ILOC1{81, 84};
inline constexpr Field ILOC2{85, 88};
inline constexpr Field ILOC3{89, 92};
inline constexpr Field LAYOUT[] = {CLIT, ILOC1, ILOC2, ILOC3};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace SLITREC

// A label reference of "SNUM.XXX": the label + 128 and the ISN of the referring statement + 128.
namespace SNUMREC {
inline constexpr int LENGTH = 8;
inline constexpr Field IIB{1, 4};
inline constexpr Field IISN{5, 8};
inline constexpr Field LAYOUT[] = {IIB, IISN};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace SNUMREC

// A use of an integer unit, "IUNT.XXX": the unit + 128, the ISN + 128 and the unit as written
// (1 or 2 characters); the rest of the record is not used.
namespace IUNTREC {
inline constexpr int LENGTH = 40;
inline constexpr Field UNIT{1, 4};
inline constexpr Field ISN{5, 8};
inline constexpr Field TEXT{9, 10};
inline constexpr Field UNUSED{11, 40};
inline constexpr Field LAYOUT[] = {UNIT, ISN, TEXT, UNUSED};
static_assert(tiles(LAYOUT, LENGTH));
inline constexpr int USED = TEXT.last;
} // namespace IUNTREC

// A use of a unit variable, "FUNT.XXX": its name, the ISN + 128 and the name length + 128.
namespace FUNTREC {
inline constexpr int LENGTH = 40;
inline constexpr Field NAME{1, 32};
inline constexpr Field ISN{33, 36};
inline constexpr Field NAMELEN{37, 40};
inline constexpr Field LAYOUT[] = {NAME, ISN, NAMELEN};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace FUNTREC

// A record of "COMM.XXX": a block header (the block name as in COMTBL, minus the name length or
// +6 for blank COMMON, the type field "|") or a member (its name, plus the name length, its type
// field at the COMMON statement).
namespace COMREC {
inline constexpr int LENGTH = 44;
inline constexpr Field NAME{1, 32};
inline constexpr Field NAMELEN{33, 36};
inline constexpr Field CTYLEN{37, 44};
inline constexpr Field LAYOUT[] = {NAME, NAMELEN, CTYLEN};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace COMREC

// An equivalenced item of "EQUI.XXX": its name, the ISN + 128 (negated on the first record of a
// group), the subscript count, the start of its character range, up to seven subscripts, four
// blanks and the record's own number.
namespace EQUREC {
inline constexpr int LENGTH = 80;
inline constexpr Field EQNAME{1, 32};
inline constexpr Field ISN{33, 36};
inline constexpr Field EQNSUB{37, 40};
inline constexpr Field EQCHR1{41, 44};
inline constexpr Field EQSUBS{45, 72};
inline constexpr Field EQFLAG{73, 76};
inline constexpr Field EQRECN{77, 80};
inline constexpr Field LAYOUT[] = {EQNAME, ISN, EQNSUB, EQCHR1, EQSUBS, EQFLAG, EQRECN};
static_assert(tiles(LAYOUT, LENGTH));
inline constexpr int MAX_SUBSCRIPTS = 7;
static_assert(EQSUBS.len() == 4 * MAX_SUBSCRIPTS);
} // namespace EQUREC

// A COMMON length record of "CLEN.XXX" (CGCOMM): the unit name, the block name, and the unit-name
// length, the block-name length and the block size, each + 128.
namespace CGCOMM {
inline constexpr int LENGTH = 76;
inline constexpr Field UNIT{1, 32};
inline constexpr Field BLOCK{33, 64};
inline constexpr Field UNITLEN{65, 68};
inline constexpr Field BLOCKLEN{69, 72};
inline constexpr Field SIZE{73, 76};
inline constexpr Field LAYOUT[] = {UNIT, BLOCK, UNITLEN, BLOCKLEN, SIZE};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace CGCOMM

// The records of the cross-unit check. ISN words carry the +128 bias, counts and name lengths
// are plain.

// One argument entry: a name or an argument code, its type field, usage word and length.
namespace ARGREC {
inline constexpr int LENGTH = 48;
inline constexpr Field NAME{1, 32}, CTYLEN{33, 40}, JBITS{41, 44}, IVCNT{45, 48};
inline constexpr Field LAYOUT[] = {NAME, CTYLEN, JBITS, IVCNT};
static_assert(tiles(LAYOUT, LENGTH));
inline constexpr int TYPE_LETTER = CTYLEN.first;
inline constexpr Field LENGTH_TEXT{CTYLEN.first + 1, CTYLEN.last};
inline constexpr int MAX_ARGS = 30;
// The codes that stand for an argument that is not a plain name.
inline constexpr std::string_view EXPRESSION = "C##EX", NUMBER = "C##NUM", LABEL = "C##STM",
                                  LITERAL = "C##LIT";
} // namespace ARGREC

// The definition record of a SUBROUTINE, FUNCTION or ENTRY ("SUNP.XXX", CHECK.CDEF). Characters
// 1-52 are a name record (NAMREC) with its ISN, type field and usage word.
namespace CDEFREC {
inline constexpr int LENGTH = 1496;
inline constexpr Field NAME{1, 32}, ISND{33, 36}, CTYLEN{37, 44}, IDBSW{45, 48}, IDVLEN{49, 52},
    IDNARG{53, 56}, IDARG{57, 1496};
inline constexpr Field LAYOUT[] = {NAME, ISND, CTYLEN, IDBSW, IDVLEN, IDNARG, IDARG};
static_assert(tiles(LAYOUT, LENGTH));
inline constexpr Field HEADER{NAME.first, IDVLEN.last};
static_assert(HEADER.len() == NAMREC::LENGTH);
static_assert(IDARG.len() == ARGREC::MAX_ARGS * ARGREC::LENGTH);
// Argument entry k (1..30).
constexpr Field argument(int k) {
  return {IDARG.first + (k - 1) * ARGREC::LENGTH, IDARG.first + k * ARGREC::LENGTH - 1};
}
} // namespace CDEFREC

// The call record of a CALL statement or function reference ("CALL.XXX", CHECK.CUSE).
// Characters 1-52 are a name record (NAMREC) of the called name.
namespace CUSEREC {
inline constexpr int LENGTH = 1532;
inline constexpr Field NAME{1, 32}, ISNU{33, 36}, CTYLEN{37, 44}, ICBSW{45, 48}, IQVLEN{49, 52},
    CALLER{53, 84}, ICVLEN{85, 88}, ICNARG{89, 92}, ICARG{93, 1532};
inline constexpr Field LAYOUT[] = {NAME,   ISNU,   CTYLEN, ICBSW, IQVLEN,
                                   CALLER, ICVLEN, ICNARG, ICARG};
static_assert(tiles(LAYOUT, LENGTH));
inline constexpr Field HEADER{NAME.first, IQVLEN.last};
static_assert(HEADER.len() == NAMREC::LENGTH);
static_assert(ICARG.len() == ARGREC::MAX_ARGS * ARGREC::LENGTH);
constexpr Field argument(int k) {
  return {ICARG.first + (k - 1) * ARGREC::LENGTH, ICARG.first + k * ARGREC::LENGTH - 1};
}
} // namespace CUSEREC

// The longest record of any work file: the size of a buffer that takes one of each.
inline constexpr int LONGEST_RECORD =
    std::max({NAMREC::LENGTH, SLITREC::LENGTH, SNUMREC::LENGTH, IUNTREC::LENGTH, FUNTREC::LENGTH,
              COMREC::LENGTH, EQUREC::LENGTH, CGCOMM::LENGTH, CDEFREC::LENGTH, CUSEREC::LENGTH});

// Entries of the shared tables that are read field by field.

// The subprogram-name table CSUBTB: a name record and four bytes more.
namespace SUBREC {
inline constexpr int LENGTH = 56;
inline constexpr Field NAMEREC{1, NAMREC::LENGTH};
inline constexpr Field SPARE{NAMREC::LENGTH + 1, LENGTH};
inline constexpr Field LAYOUT[] = {NAMEREC, SPARE};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace SUBREC

// The intrinsic-function table FUNTBL: the name and its 3-character result code ("R4", "E16",
// or a type letter and "#" for a generic function).
namespace FUNREC {
inline constexpr int LENGTH = 35;
inline constexpr Field NAME{1, 32};
inline constexpr Field CODE{33, 35};
inline constexpr Field LAYOUT[] = {NAME, CODE};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace FUNREC

// The dimension table CDIM: the name, its length, the number of dimensions, the extents and
// lower bounds of up to seven dimensions, the element count and the ISN (plain).
namespace DIMREC {
inline constexpr int LENGTH = 104;
inline constexpr Field NAME{1, 32}, NAMELEN{33, 36}, NDIM{37, 40}, EXTENTS{41, 68}, LOWER{69, 96},
    ELEMENTS{97, 100}, ISN{101, 104};
inline constexpr Field LAYOUT[] = {NAME, NAMELEN, NDIM, EXTENTS, LOWER, ELEMENTS, ISN};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace DIMREC

// The block table COMTBL: the block name, its length and the number of its header record in
// "COMM.XXX".
namespace BLKREC {
inline constexpr int LENGTH = 40;
inline constexpr Field NAME{1, 32}, NAMELEN{33, 36}, HEADER{37, 40};
inline constexpr Field LAYOUT[] = {NAME, NAMELEN, HEADER};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace BLKREC

// The structure table CSTR: the STRUCTURE name (the key) and the structure's size in bytes.
namespace STRREC {
inline constexpr int LENGTH = 36;
inline constexpr Field NAME{1, 32}, SIZE{33, 36};
inline constexpr Field LAYOUT[] = {NAME, SIZE};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace STRREC

// The record table CRECTB: the structure name, the record variable's name (the key) and the
// structure's size.
namespace RVARREC {
inline constexpr int LENGTH = 68;
inline constexpr Field STRUCT{1, 32}, NAME{33, 64}, SIZE{65, 68};
inline constexpr Field LAYOUT[] = {STRUCT, NAME, SIZE};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace RVARREC

// The structure-field table CVARST: the field name, the STRUCTURE name and the field's type
// field; kept in the order of the first two.
namespace FLDREC {
inline constexpr int LENGTH = 72;
inline constexpr Field NAME{1, 32}, STRUCT{33, 64}, CTYLEN{65, 72};
inline constexpr Field LAYOUT[] = {NAME, STRUCT, CTYLEN};
static_assert(tiles(LAYOUT, LENGTH));
inline constexpr Field KEY{NAME.first, STRUCT.last};
} // namespace FLDREC
