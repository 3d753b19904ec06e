// Helpers shared by the routines of the names subsystem (not called from elsewhere).
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"
#include "common/record-layouts.hpp"
#include "common/state.hpp"

namespace names_detail {

// The result code (characters 33-35) of intrinsic k.
std::string_view intrinsicCode(int k);

// The expression scanners' test for a "D" or "E" at p (segment start s, range end J2): true when
// it is the exponent letter of a constant rather than the start of a name.
bool exponentLetter(Slice t, int p, int s, int J2);
// The type field of the first record of "COMM.XXX" (block headers included) named name, put in
// type; false when no record has the name. Most units have no COMMON: the file is looked at only
// when it has records (KOUNT.IREC11 is the next record's number).
bool commonTypeInFile(std::string_view name, Slice type);
inline bool commonType(std::string_view name, Slice type) {
  return KOUNT.IREC11 > 1 && commonTypeInFile(name, type);
}

// A name record blanked with a zero usage word.
void blankRecord(Slice rec);

// What an expression scan already found for the name it stages in STATE.CWORK, so that the
// name recorder does not search for it again. Entries of the name table are only ever inserted
// (an insertion moves the entries behind it), so a search of it still holds while the table has
// the same number of entries; the intrinsic-function table never changes.
struct KnownSearches {
  int namesAt = -1;   // KOUNT.INAME when nameSearch was made; -1: not made
  int nameSearch = 0; // searchName's result
  int intrinsic = 0;  // intrinsicIndex's result, -1 for 0 (no intrinsic); 0: not made
  // The staged name field holds name characters (letters, digits, "_", "$") up to the length
  // word's value or over all 32 characters, and blanks after them: the recorder need not test
  // its characters.
  bool nameChars = false;
};
// CHKNME with what the caller already found.
void recordOccurrence(Slice CSTMTA, const KnownSearches &known);

} // namespace names_detail
