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
