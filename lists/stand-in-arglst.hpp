// The calls the stand-in argument-list analysis received, for the tests of its callers. Goes
// away with the stand-in.
#pragma once

#include "common/chars.hpp"
#include "lists/lists.hpp"

namespace stand_in {
struct ArglstCall {
  ListKind kind;
  Chars<8> CTYPED; // the type field passed
  int JA;          // WERK.JA at the call: first position of the subprogram name
  int KBB;         // last position of the list
  bool LCALL;      // LOGIC.LCALL at the call
};
inline constexpr int MAX_CALLS = 64;
// Number of calls since the last reset (may exceed MAX_CALLS; only the first are kept).
int arglstCalls();
const ArglstCall &arglstCall(int i); // 1-based
} // namespace stand_in
