// Names, constants and expressions: what other subsystems call.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"

// The length value of a type field: the digits the length part (38-44) begins with, 0 when
// there are none.
std::int32_t lengthValue(std::string_view type8);

// Validates and records the name staged in STATE.CWORK; WERK.NA is the position after the name.
void CHKNME(Slice CSTMTA);
// ORs bits 1 to 17 of KBITS into JBITS.
void CHKSWS(std::int32_t &JBITS, std::int32_t KBITS);
// The intrinsic function named in characters 1-32 of rec: its position in CHECK.FUNTBL, or minus
// the position it would take (as TABSRH gives them).
int intrinsicPosition(std::string_view rec);
// The same when only the intrinsic function matters: its position, 0 when none has the name.
int intrinsicIndex(std::string_view rec);
// The type field (8 characters) of intrinsic function k's result code: a generic code gives its
// type letter and "?", any other code its three characters.
void intrinsicType(int k, Slice type);

// The unit's tables searched by the name in characters 1-32 of rec: the entry's position, or
// minus the position it would take (as TABSRH gives them).
int searchName(std::string_view rec);           // CNAME, by the name alone
int searchExact(std::string_view rec);          // CNAME, by the name and the type field (37-44)
int searchSubprogram(std::string_view rec);     // CSUBTB, the subprograms of the pre-pass
int searchDimension(std::string_view rec);      // CDIM
int searchStructure(std::string_view rec);      // CSTR
int searchRecordVariable(std::string_view rec); // CRECTB, by the record variable's name
int searchParameter(std::string_view rec);      // CPARAM
int searchField(std::string_view rec);          // CVARST, by the field name
int searchExternal(std::string_view rec);       // CEXTNL, the run's EXTERNAL names

// Staging a name for CHKNME in the work record STATE.CWORK.
// CWORK blanked, with a zero usage word.
void blankWork();
// CWORK blanked with a zero usage word and given the name CSTMT(first:last): its first 32
// characters, its whole length and the current ISN + 128; WERK.NA is the position after it.
void stageName(int first, int last);
// Sets the type field (37-44) of a name record to the implicit type of its initial.
void SETTL(Slice CWERK);
// Records the variable, array element or record-field reference CSTMTA(JSTART:JFINAL).
void VSETUP(int JSTART, int JFINAL, int &JCC, bool L2, bool L3, Slice CSTMTA);
// Records a reference inside an actual-argument text of 80 characters.
void CSETUP(Slice CWK80, int IS, int IE);
// Scans the numeric constant at CSTMTA(JJ); LA (the caller's own cell, preset true) stays true
// for an integer. II the integer value, FP the value as a real, IFP its last position.
void NUMBER(Slice CSTMTA, bool &LA, int JJ, std::int32_t &II, double &FP, int &IFP);
// Records an integer constant of the current statement.
void INSERT(std::int32_t II);
// Records the real constant in WERK.FP for the current statement.
void FCHECK();

// A numeric constant as NUMBER leaves it: whether it is an integer, its value when it is one
// (0 otherwise; a real's value is in WERK.FP) and its last position.
struct ScannedNumber {
  bool integer = true;
  std::int32_t value = 0;
  int last = 0;
};
// NUMBER on the constant at text(at), with the scan limit WERK.KB set to end for the call and
// given back after it.
ScannedNumber scanNumber(Slice text, int at, int end);
// The constant recorded: an integer with INSERT, a real with FCHECK.
void recordConstant(const ScannedNumber &n);
// Scans CSTMTA(J1:J2) as an expression, recording names, constants and function references.
// L3 is ignored.
void EXPR(int J1, int J2, bool L3, Slice CSTMTA);
// As EXPR, on an actual-argument text; re-entered through ARGLST.
void EXPRA(int J1, int J2, bool L3, Slice CSTMTA);
// Evaluates the integer constant expression STATE.CSTMT(JSTART:JFINAL) into IARG3.
void PARAEV(int JSTART, int JFINAL, std::int32_t &IARG3);
