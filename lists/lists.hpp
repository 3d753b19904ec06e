// Declaration, I/O-list and argument-list analysis: what other subsystems call.
#pragma once

#include "common/chars.hpp"

// What kind of list ARGLST analyses: the type letter of the Parts ("C", "F", "S", "E") is not
// enough, since "C" and "E" are also type letters.
enum class ListKind { Call, FunctionRef, Subroutine, Function, Entry };

// Analyses the subprogram name at WERK.JA and its parenthesised list up to KBB.
// CTYPED is the type field of the name where one is known (function references, FUNCTION).
void ARGLST(ListKind kind, std::string_view CTYPED, Slice CSTMTA, int KBB);
