// What the two modes of the argument-list analysis share: the working state of one activation
// and the steps both take over an argument's text. Used only inside lists/.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/chars.hpp"
#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "lists/lists.hpp"

namespace arglst {

inline constexpr std::string_view ILLEGAL_RETURN = " ILLEGAL RETURN DESIGNATION FOR ARGUMENT ";
inline constexpr std::string_view TOO_LONG = " ARGUMENT LENGTH EXCEEDS 80 CHARACTERS";
inline constexpr int ARGUMENT_TEXT = 80;

// The working state of one activation. ARGLST is entered again while it analyses an actual
// argument (through the argument-expression scanner), so everything of one list lives here and
// nothing in static storage.
struct Activation {
  ListKind kind;
  bool definition;                      // the mode, as LOGIC.LCALL stood on entry
  int end = 0;                          // the end position received, moved when the list is cut
  int open = 0;                         // the list's "("
  int star = 0;                         // a "*" before it
  int count = 0;                        // arguments closed
  int delim[ARGREC::MAX_ARGS + 1] = {}; // closing delimiter of argument i
  std::int32_t bits = 0;                // the usage bits given to the name
  Chars<ARGUMENT_TEXT> text;
  int textLength = 0;
  // Use mode: the call record this activation writes, and the bounds of the current argument's
  // last substring range when they are integer constants (0 otherwise). Only the header and the
  // entries of the arguments counted are set (see usedLength); the rest is written as blanks.
  Chars<CUSEREC::LENGTH> record{Chars<CUSEREC::LENGTH>::Unset{}};
  std::int32_t lower = 0, upper = 0;
};

// A short text put into a field of N characters, blank-padded. The whole field is blanked at its
// fixed length and the text copied over it: for these short fields that costs less than blanking
// only what follows the text, whose length varies.
template <int N> void putPadded(Chars<N> &field, std::string_view s) {
  field.blank();
  if (!s.empty())
    std::memcpy(field.data(), s.data(), s.size() < std::size_t{N} ? s.size() : std::size_t{N});
}

inline bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// " ISN:", the ISN, " ARGUMENT ", the argument number in three columns and the text.
inline void argumentMessage(int i, std::string_view text) {
  LineBuf line(" ARGUMENT ");
  line.addInt(i, 3).add(text);
  isnMessage(line);
}

// The text of argument i, from behind the previous delimiter to its own, in the activation's
// buffer; only its first 80 characters are taken.
inline void takeArgument(Activation &a, Slice t, int i) {
  int from = i == 1 ? a.open + 1 : a.delim[i - 1] + 1;
  int to = a.delim[i] - 1;
  int n = to >= from ? to - from + 1 : 0;
  if (n > ARGUMENT_TEXT) {
    isnMessage(TOO_LONG);
    n = ARGUMENT_TEXT;
  }
  putPadded(a.text, n > 0 ? t.view(from, from + n - 1) : std::string_view());
  a.textLength = n;
}

// An argument entry (ARGREC) of a definition or call record: a name or an argument code, its
// type field, usage word and length.
inline void putEntry(Slice e, std::string_view name, std::string_view type, std::int32_t bits,
                     std::int32_t length) {
  e.sub(ARGREC::NAME).assign(name);
  e.sub(ARGREC::CTYLEN).assign(type);
  putI32(e, ARGREC::JBITS, bits);
  putI32(e, ARGREC::IVCNT, length);
}

// The bytes of the call record in use: the header and the entries of the arguments counted.
inline int usedLength(const Activation &a) {
  return a.count > 0 ? CUSEREC::argument(a.count).last : CUSEREC::ICARG.first - 1;
}

// The definition mode of the headers: the definition record CHECK.CDEF and the dummy
// arguments, each checked and recorded.
void definitionMode(Activation &a, Slice t);
// The use mode of calls and function references: each actual argument recorded and the call
// record written.
void useMode(Activation &a, Slice t);

} // namespace arglst
