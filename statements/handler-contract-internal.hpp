// The steps every statement handler takes before its own analysis: 1 and 2 the keyword, 3 the
// test for an assignment to a variable whose name begins with the keyword, 4 the placement check
// of a declaration (a statement that belongs before the executable part), 5 acceptance.
#pragma once

#include <string_view>

namespace handler {

// Where an "=" after the keyword makes the statement an assignment.
enum class Assignment {
  Anywhere,     // an "=" anywhere after the keyword
  DepthZero,    // an "=" at parenthesis depth 0, counted from the first character after it
  EvenSlashes,  // an "=" preceded by an even number of slashes (BYTE)
  AnyCharacter, // any character after the keyword (CONTINUE)
};

// Step 1 and 2: blanks CWORK with a zero usage word, clears LEXEC and compares the keyword at
// KF. False when the statement is not the handler's.
bool begin(std::string_view keyword);
// The assignment test on the text after the keyword (KF + length onwards).
bool holds(Assignment test, int keywordLength);
// Step 3 for a statement that is an assignment: a declaration handler first marks the
// executable part as begun; the whole statement is scanned once as an expression and accepted.
void scanAssignment(bool declaration);
// Both: true when the statement was an assignment and is done with.
bool assignment(Assignment test, int keywordLength, bool declaration);
// Step 4 of a declaration handler.
void placement();
// Step 5: the statement is the handler's.
void accept();

// The whole contract of a handler whose own analysis is not built yet: the keyword, the
// assignment test, the placement check of a declaration, and acceptance.
void contractOnly(std::string_view keyword, Assignment test, bool declaration);

} // namespace handler
