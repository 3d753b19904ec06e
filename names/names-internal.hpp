// Helpers shared by the routines of the names subsystem (not called from elsewhere).
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"
#include "common/record-layouts.hpp"

namespace names_detail {

// Position of the name (characters 1-32 of rec) in the intrinsic-function table, or <= 0.
int findIntrinsic(std::string_view rec);
// The 8-character type field of an intrinsic's 3-character result code: a generic code ("#" in
// its second character) gives the type letter and "?".
void typeFromCode(std::string_view code, Slice type);
// The result code (characters 33-35) of intrinsic k.
std::string_view intrinsicCode(int k);

// The length value of a type field: the digits the length part (38-44) begins with, 0 when
// there are none.
std::int32_t lengthValue(std::string_view type8);

// Searches of the unit's tables by the name in characters 1-32 of rec (position, or <= 0).
int searchName(std::string_view rec);   // CNAME, name only
int searchExact(std::string_view rec);  // CNAME, name and type field
int searchSubprogram(std::string_view rec);
int searchDimension(std::string_view rec);
int searchStructure(std::string_view rec);
int searchRecordVariable(std::string_view rec); // CRECTB, keyed on its characters 33-64
int searchParameter(std::string_view rec);
int searchField(std::string_view rec); // CVARST, by the field name

// The expression scanners' test for a "D" or "E" at p (segment start s, range end J2): true when
// it is the exponent letter of a constant rather than the start of a name.
bool exponentLetter(Slice t, int p, int s, int J2);
// The type field of the first record of "COMM.XXX" (block headers included) named name, put in
// type; false when no record has the name.
bool commonType(std::string_view name, Slice type);

// A name record blanked with a zero usage word.
void blankRecord(Slice rec);

} // namespace names_detail
