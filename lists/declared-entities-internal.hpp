// The working state of one declared entity, shared by the steps of its analysis: the scan of its
// text, its name, its dimension declarator, its length, its structure size and its initial
// values.
#pragma once

#include <cstdint>

#include "common/chars.hpp"
#include "common/records.hpp"
#include "lists/lists.hpp"

namespace entities {

struct Entity {
  Slice CTYPED, CLEN; // the caller's type letter (1 character) and length text (7)
  int J1 = 0, J2 = 0; // the entity's first position, and its comma or the statement's end
  int last = 0;       // the entity's last position: J2, or the one before its comma
  Declaring kind = Declaring::Type;

  // What the scan found.
  bool nameSeen = false, declSeen = false, lengthSeen = false, lengthOpen = false;
  bool expression = false, dimensioned = false, starEnded = false;
  int nameStart = 0, nameEnd = 0;
  int declStart = 0, declEnd = 0, declClose = 0; // its "(", the last ")" met, the ")" closing it
  int star = 0, lengthStart = 0;
  int valueStart = 0, valueEnd = 0; // the slashes around the initial values
  int depth = 0;
  int skipTo = 0; // the end of a length taken at its "*", passed over by the scan

  // A length of the entity's own (X*4, C*(*), C*(N+1), C*N). Written as digits, it is the
  // constant NUMBER read there.
  bool ownLength = false, parenLength = false, digits = false, integer = true;
  std::int32_t value = 0;
  double real = 0.0;

  Chars<7> saved;            // CLEN as the caller passed it
  Chars<7> work;             // the CLEN that an own length replaced
  std::int32_t elements = 0; // the declarator's element count
};

// The length forms met at a "*" of the scan (p the "*").
void lengthAtStar(Entity &e, int p);
// The second look at the length, after the name and the dimension declarator.
void lengthStep(Entity &e);
// The dimension declarator: its bounds, and outside DATA the dimension-table entry.
void dimensionStep(Entity &e);
// What a dimensioned STRUCTURE field or UNION map member adds to the size beyond one element.
void sizeStep(const Entity &e);
// The initial values between the entity's slashes.
void valueStep(const Entity &e);

// The member record of "COMM.XXX" of a COMMON member TYPLST has recorded (the name in CWORK).
void commonMemberRecord();

// A real value truncated toward zero and clamped to that range.
std::int32_t truncated(double v);
// A real value as the messages show it: 15 characters, "0.", eight digits, "E", the exponent's
// sign and three digits (0.25000000E+001 for 2.5); a negative value begins "-.".
Chars<15> exponentForm(double v);

} // namespace entities
