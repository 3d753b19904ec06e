// IMPLICIT: the implicit-type table CIMPL takes the types of the letter ranges the statement
// gives, and the names the unit has recorded so far are typed again from it; IMPLICIT NONE
// empties the table.
#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

using handler::Assignment;
using stmt::at;

namespace {
constexpr std::string_view MULTIPLE = " MULTIPLE IMPLICIT STATEMENTS NOT ALLOWED.";
constexpr std::string_view UNBALANCED = " UNBALANCED PARENTHESES";
constexpr int UNDERSCORE = 27; // the CIMPL entry of "_"

struct TypeWord {
  std::string_view word;
  std::string_view type; // the type field without a written length
};
// Longer words first, where one begins with another.
constexpr TypeWord WORDS[] = {
    {"CHARACTER", "C1"},      {"COMPLEX", "B8"}, {"DOUBLEPRECISION", "D8"},
    {"DOUBLECOMPLEX", "E16"}, {"INTEGER", "I4"}, {"LOGICAL", "L4"},
    {"REAL", "R4"},           {"UNDEFINED", ""},
};

// The CIMPL entry of a letter or "_", 0 for any other character.
int letterIndex(char c) {
  if (isUpper(c))
    return c - 'A' + 1;
  return c == '_' ? UNDERSCORE : 0;
}

// Retypes the name-table entries from the new table: not the names of subprograms, nor entries
// without a data type ("|") or of a record or structure ("?"), nor a name with several entries.
void retype() {
  for (int k = 1; k <= KOUNT.INAME && k <= CAP::NAMES; ++k) {
    Slice e = TABLES.CNAME(k);
    std::int32_t w = getI32(e, NAMREC::JBITS);
    if (w & (USAGE::UENTRY | USAGE::USUBR | USAGE::UFUNC))
      continue;
    char letter = e(NAMREC::CTYLEN.first);
    if (letter == SYMBOL.CBAR || letter == SYMBOL.CQUES)
      continue;
    std::string_view name = e.view(NAMREC::NAME);
    if ((k > 1 && TABLES.CNAME(k - 1).view(NAMREC::NAME) == name) ||
        (k < KOUNT.INAME && TABLES.CNAME(k + 1).view(NAMREC::NAME) == name))
      continue;
    SETTL(e);
  }
}
} // namespace

// IMPLICIT type [*len] (a [, a]...) [, ...] | IMPLICIT NONE
void STMT32() {
  if (!handler::begin("IMPLICIT"))
    return;
  handler::accept();
  if (LOGIC.LNONE) {
    isnMessage(MULTIPLE);
    return;
  }
  int first = WERK.KF + 8;
  int depth = 0;
  for (int p = first; p <= WERK.KB; ++p)
    depth += at(p) == '(' ? 1 : at(p) == ')' ? -1 : 0;
  if (depth != 0) {
    isnMessage(UNBALANCED);
    return;
  }
  if (handler::assignment(Assignment::Anywhere, 8, true))
    return;
  handler::placement();
  if (stmt::textAt(first, "NONE")) {
    TABLES.CIMPL.blankAll();
    LOGIC.LNONE = true;
    return;
  }
  int p = first;
  while (p <= WERK.KB) {
    const TypeWord *word = nullptr;
    for (const TypeWord &t : WORDS)
      if (stmt::textAt(p, t.word)) {
        word = &t;
        break;
      }
    int open = stmt::find('(', p);
    if (open == 0)
      break;
    int close = stmt::closing(open);
    if (close == 0)
      break;
    if (word != nullptr) {
      Chars<8> type;
      type.assign(word->type);
      int q = p + static_cast<int>(word->word.size());
      if (at(q) == '*' && q + 1 < open) {
        // A written length: the characters up to the "(" as they stand, at most 7.
        ScannedNumber n = scanNumber(STATE.CSTMT, q + 1, open - 1);
        if (n.integer)
          INSERT(n.value);
        int kept = open - q - 1 < 7 ? open - q - 1 : 7;
        std::string_view length = STATE.CSTMT.view(q + 1, q + kept);
        if (type(1) == 'R' && length == "8")
          type(1) = 'D';
        else if (type(1) == 'B' && length == "16")
          type(1) = 'E';
        if (type(1) != BLANK)
          type.sub(2, 8).assign(length);
      }
      // The letter list: letters, "_" and ranges; other items are passed over.
      int item = open + 1;
      while (item < close) {
        int end = item;
        while (end < close && at(end) != ',')
          ++end;
        int a = letterIndex(at(item));
        if (a > 0 && end == item + 1) {
          TABLES.CIMPL(a).assign(type.view());
        } else if (a > 0 && end == item + 3 && at(item + 1) == '-') {
          int b = letterIndex(at(item + 2));
          for (int k = a; b > 0 && k <= b; ++k)
            TABLES.CIMPL(k).assign(type.view());
        }
        item = end + 1;
      }
    }
    // A group of a type word that is not one of them is passed over to its ")".
    p = close + 1;
    if (at(p) != ',')
      break;
    ++p;
  }
  retype();
}
