// The one writer of each work-file record that several analysers write. Each appends one record
// at its file's counter.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"
#include "common/record-layouts.hpp"

// A name occurrence of "VNME.XXX", the 52 bytes of a name record (NAMREC), at KOUNT.IREC7, which
// then goes up by 1. The callers decide whether an occurrence is written for a statement from an
// INCLUDE file.
void writeOccurrence(const char *rec52);

// A label reference of "SNUM.XXX": the label + 128 and the current statement's ISN + 128, at
// KOUNT.IREC4 raised by 1 first. Nothing is written for a statement from an INCLUDE file.
void writeLabelReference(std::int32_t label);

// A literal of "SLIT.XXX" (SLITREC), at KOUNT.ILIT raised by 1 first. Nothing is written for a
// statement from an INCLUDE file; true when the record was written.
bool writeLiteral(const char *rec92);

// A record of "COMM.XXX" (COMREC), at KOUNT.IREC11, which then goes up by 1: a block header (the
// block's name, minus its length or +6 for blank COMMON, the type field "|") or a member (its
// name, plus its length, its type field).
void writeCommonRecord(std::string_view name32, std::int32_t length, std::string_view type8);

// A definition record of "SUNP.XXX" (CDEFREC), at KOUNT.IREC3 raised by 1 first.
void writeDefinition(const Chars<CDEFREC::LENGTH> &rec);
