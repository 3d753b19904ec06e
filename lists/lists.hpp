// Declaration, I/O-list and argument-list analysis: what other subsystems call.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"

// What kind of list ARGLST analyses: a call, a function reference, or the header of a
// SUBROUTINE, FUNCTION or ENTRY. (A letter for each would not do: "C" and "E" are also type
// letters.)
enum class ListKind { Call, FunctionRef, Subroutine, Function, Entry };

// ARGLST is called from above (the CALL, ENTRY, SUBROUTINE and FUNCTION handlers) and from below:
// the expression scanners of names/ hand it every function reference (names/expression-scan.cpp,
// the one include of this header in names/), while it records names and scans argument
// expressions through names/ (CHKNME, VSETUP, CSETUP, EXPRA). The recursion is the language's own:
// an actual argument may hold a function reference.
//
// Analyses the subprogram name at WERK.JA and its parenthesised list up to KBB. LOGIC.LCALL
// chooses the mode: false for the headers (definition), true for calls and function references.
// CTYPED is the type field of the name: the function's for a FUNCTION header (WERK.CWK8), the
// referenced name's for a function reference. A list that does not end with ")" or holds more
// than 30 arguments moves KBB (and cuts CSTMTA behind the 30th argument).
void ARGLST(ListKind kind, std::string_view CTYPED, Slice CSTMTA, int &KBB);

// Which statement an entity of TYPLST belongs to: a type statement (whose entity list may begin a
// FUNCTION statement), DIMENSION or VIRTUAL, DATA (whose parentheses hold subscripts, not
// dimensions), or COMMON and RECORD.
enum class Declaring { Type, Dimension, Data, Common };

// Declares the entity CSTMT(J1:J2) (J2 its comma, or WERK.KB for the last one): its name, own
// length, dimension declarator and initial values, recorded with the type letter CTYPED (1
// character) and the length text CLEN (7). Both may come back changed; callers set them again for
// the next entity. The caller stages STATE.CWORK (blank, usage word 0, or with a type and usage
// bits) and sets LOGIC.LFORCE when the statement gives the type explicitly. L36 is ignored: the
// dimension declarator marks the entity dimensioned in any case.
//
// Whether the COMMON members that TYPLST declares get their member records of "COMM.XXX": not
// when their block has no header there (a block beyond the table's capacity). The COMMON handler
// turns it off for such a block and on again after it; it is on otherwise.
void recordCommonMembers(bool on);

// For a type statement whose entity list (at WERK.J) begins with FUNCTION, TYPLST calls up into
// the FUNCTION header handler STMT29 of the statement handlers (lists/declared-entities.cpp).
void TYPLST(Slice CTYPED, Slice CLEN, int J1, int J2, bool L36, Declaring kind);

// The input-output analysers. Each works on STATE.CSTMT up to WERK.KB with WERK.J as its scan
// position.
//
// The unit specifier at WERK.J (or the "(" before it; "UNIT=" is passed over): an integer unit to
// TABLES.IOUTC and "IUNT.XXX", a unit variable to TABLES.COUTV and "FUNT.XXX" with the names and
// constants of an internal file's subscripts. LOGIC.L tells whether a unit was recorded; WERK.J is
// left on the character that ends the specifier, WERK.JA at its start.
void CUNIT();
// One keyword item at WERK.J, described by the parameter block ARG (its row of the keyword table
// and the kinds of value allowed): the value recorded and checked, WERK.J and WERK.JB moved
// behind it.
void CIOLST();
// CIOLST on the keyword item at position at, as row id with the kinds of value allowed (a literal
// or "*", a variable, an integer constant, a statement label); ARG.LBB and ARG.LA cleared first.
// True when the row's keyword stood there; ARG.LA then tells whether a value was taken.
bool offerItem(int id, bool literal, bool variable, bool integer, bool label, int at);
// Everything of a READ (L11 false) or WRITE (true) statement from WERK.J, the position after the
// keyword: the control list or the short form's format, and the item list.
void PRDWR(bool L11);
// The item list from WERK.J to WERK.KB: names, integer constants and expressions; the DATA
// handler also hands it the implied-DO groups of its variable lists. WERK.J and WERK.KB are left
// as they were.
void PIOLST();
