// The steps of the statement normaliser and what they share about the statement being
// normalised. Used only inside normalise/ (and by its tests).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/chars.hpp"
#include "common/records.hpp"
#include "common/state.hpp"

// The apostrophes or quotation marks (whichever kind comes first) and the slashes of the
// statement from column 7 on, in order.
struct DelimiterSurvey {
  // Room for this many positions of each kind; further ones are not kept.
  static constexpr int CAPACITY = 200;
  int first = 0;             // position of the first apostrophe or quotation mark, 0 if none
  char kind = 0;             // that character
  bool commentFirst = false; // a "!" comes before it
  int delimiterCount = 0;
  Ints<CAPACITY> delimiters;
  int slashCount = 0;
  Ints<CAPACITY> slashes;
};

// The kinds of character that the steps look for, one bit each in a set of kinds. A step finds
// nothing to do in a statement that holds none of its kinds, and is then not made.
namespace kinds {
inline constexpr std::uint16_t QUOTE = 1;      // an apostrophe or a quotation mark
inline constexpr std::uint16_t COMMENT = 2;    // "!"
inline constexpr std::uint16_t SLASH = 4;      // "/"
inline constexpr std::uint16_t STAR = 8;       // "*"
inline constexpr std::uint16_t LETTER_H = 16;  // H or h
inline constexpr std::uint16_t LETTER_C = 32;  // C or c
inline constexpr std::uint16_t DOT = 64;       // "."
inline constexpr std::uint16_t BRACKET = 128;  // "["
inline constexpr std::uint16_t EQUALS = 256;   // "="
inline constexpr std::uint16_t LETTER_F = 512; // F or f
inline constexpr std::uint16_t DIGIT = 1024;   // 0 to 9
inline constexpr std::uint16_t ALL = 2047;
} // namespace kinds

// What the normaliser knows about the statement while it works on it.
struct StatementFacts {
  int keywordColumn = 7;  // where the statement proper begins
  int hollerithStart = 7; // where the Hollerith recognition begins
  int countsStart = 1;    // where the delimiter balance is counted from
  bool labelled = false;
  bool data = false;
  bool format = false;
  bool call = false;
  // The kinds of character the statement may hold: every kind it holds is in the set (a kind a
  // step brings in is added by that step), so a kind missing from it is missing from the text.
  std::uint16_t held = kinds::ALL;
  bool holds(std::uint16_t k) const { return (held & k) != 0; }
  // Filled by surveyDelimiters before any step reads it. Its position tables are large and are
  // read only up to their counts, so the normaliser keeps one survey for all statements.
  DelimiterSurvey &survey;
};

namespace normaliser {
// The high bit of each byte of word that is c, possibly also of bytes above the first such
// byte: a byte of v = word ^ (c in every byte) is zero exactly where word holds c, and
// (v - 0x0101...) & ~v & 0x8080... marks every zero byte of v; a borrow out of a zero byte can
// mark the byte above it too, but never a byte below the first zero one. The lowest mark is
// exact, and so is the lowest mark of several such masks taken together.
constexpr std::uint64_t firstMarks(std::uint64_t word, char c) {
  constexpr std::uint64_t ONES = 0x0101010101010101ULL, HIGHS = 0x8080808080808080ULL;
  const std::uint64_t v = word ^ (ONES * static_cast<unsigned char>(c));
  return (v - ONES) & ~v & HIGHS;
}

// The first position from p to WERK.KB that holds one of the characters Cs, WERK.KB + 1 when
// there is none: the scans pass over the text that does not concern them eight characters at a
// time, and the first byte of a word that holds one is found from the word's lowest mark (byte k
// of a word read from memory is bits 8k..8k+7 on this little-endian machine).
template <char... Cs> int nextOf(int p) {
  const int kb = WERK.KB < CAP::STMTLEN ? WERK.KB : CAP::STMTLEN;
  if (kb < 1)
    return kb + 1;
  const char *text = STATE.CSTMT.data();
  const std::size_t size = static_cast<std::size_t>(kb);
  std::size_t i = p < 1 ? 0 : static_cast<std::size_t>(p - 1);
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + i, 8);
    if (const std::uint64_t marks = (firstMarks(word, Cs) | ...); marks != 0)
      return static_cast<int>(i) + std::countr_zero(marks) / 8 + 1;
  }
  for (; i < size; ++i) {
    const char c = text[i];
    if (((c == Cs) || ...))
      return static_cast<int>(i) + 1;
  }
  return kb + 1;
}

// The kinds of character that positions first to last of the statement buffer hold.
std::uint16_t heldKinds(int first, int last);

// The delimiter survey of the statement as it stands, from column 7 to WERK.KB, into f.survey.
void surveyDelimiters(StatementFacts &f);

// Hollerith recognition and conversion; tells whether the CALL test is still to be made.
enum class HollerithEnd { Scanned, SkipCallTest };
HollerithEnd convertHolleriths(StatementFacts &f);

// Delimiter balance check and literal extraction. literalLength receives the length of the
// literal taken last, as blank removal wants it (0 when none was taken).
enum class LiteralEnd { Compact, Abandoned, FormatDone };
LiteralEnd extractLiterals(const StatementFacts &f, int &literalLength);

// The bracketed-text rule for a "[" at p that the literal scan met outside literals.
void blankBracketedText(int p);

// The length that the pseudo-name of the k-th literal of the statement carries; fallback when
// the statement recorded no such literal.
int literalLengthOf(int k, int fallback);
// The text between the delimiters of the statement's first literal, at most 80 characters.
std::string_view firstLiteralText();

// Both passes over dotted operators, logical constants and malformed dotted words. Tells
// whether the statement was changed (a marker and the blanks after it, or a repair).
bool replaceDottedOperators();

// Per-statement state of literal extraction and of the pseudo-names, cleared when the
// normaliser starts on a statement.
void startLiterals();
void startPseudoNames();

// The last non-blank position of the statement buffer at or before pos, 0 when there is none.
int lastNonBlankAtOrBefore(int pos);
} // namespace normaliser

// Blanks the in-line comment of every record of the statement.
void DELCOM();
// Rewrites the Hollerith field whose count starts at firstDigit, whose H is at hPos and whose
// text ends at fieldEnd as an apostrophe constant. Returns the position of the first character
// after the rewritten field, or 0 when the result would not fit in the buffer (nothing is then
// changed). KB becomes the last non-blank position of the buffer; hPos moves right by one for
// each digit the count gains.
int SAPOSH(Slice CSTMTA, int firstDigit, int &hPos, int fieldEnd, int &KB);
// Removes the blanks from WERK.KF on, cuts an in-line comment, counts the parentheses and, with
// the global check on, names the literals of a CALL statement.
void RBLANK(bool &comment, bool call, int literalLength, int &balance);
// Whether the dot at IDX separates a record field (only asked while the unit has RECORDs).
void TESTR(Slice CSTMTA, int IDX, bool &L1);
// Reports and repairs one malformed dotted word around the dot at IDX.
void LOGERR(int IDX, char CNUM, int INUM, int JNUM, Slice CSTMT);
