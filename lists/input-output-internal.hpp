// What the analysers of input-output statements share: the shape of names and specifiers in the
// statement text, and the recording of the names, constants and expressions of subscripts.
#pragma once

#include "common/chars.hpp"

namespace io {

// The rows of the control-list keyword table, ACCESS to USEROPEN; ARG.ID is a row's number.
inline constexpr int KEYWORD_ROWS = 45;

inline bool nameStart(char c) { return isUpper(c) || c == '_'; }
inline bool nameChar(char c) { return isUpper(c) || isDigit(c) || c == '_' || c == '$'; }

// The last position of the name that begins at first (letters, digits, "_" and "$").
int nameEnd(int first);
// Whether the item at p is a keyword item: a name directly followed by "=".
bool keywordItem(int p);
// The next "," or ")" at or after p, at most KB.
int nextSeparator(int p);

// CWORK staged with the name CSTMT(first:last) and UOWNSRC (outside INCLUDE files), and with
// the type field and usage word of the name's entry when the name table holds it.
void stageKnownName(int first, int last);
// The name CSTMT(first:last) recorded through VSETUP from such a staging.
void recordKnownName(int first, int last);
// CSTMT(first:last) scanned by EXPR with KB narrowed to last for the scan.
void expressionPart(int first, int last);

// The parenthesised part of an internal file or a format array element that begins at the "(" at
// open, followed by a second parenthesised part when one comes directly after the first (the
// substring of an array element): every name and integer constant of the subscripts, and the
// text after a ":" (a substring's upper bound) scanned as an expression. Returns the position
// after the last ")", at most KB + 1.
int subscripts(int open);

} // namespace io
