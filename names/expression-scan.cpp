// The passes shared by the two expression scanners, and their tests for exponent letters and
// COMMON members.
//
// This file holds the one call from names/ up into the argument-list analysis of lists/: pass 3
// hands every function reference to ARGLST, which records the reference's arguments through
// names/ again (CHKNME, VSETUP, and EXPRA for an argument that is an expression). The recursion is
// the language's own, an actual argument may hold a function reference; it is written as this
// include and that call, noted at both ends (lists/lists.hpp).
#include "names/expression-scan-internal.hpp"

#include <algorithm>
#include <cstring>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "lists/lists.hpp" // up: ARGLST, for the function references of pass 3
#include "names/names.hpp"
#include "platform/platform.hpp"

namespace names_detail {
using namespace USAGE;

namespace {
constexpr std::string_view TOO_MANY_NAMES = " MORE THAN 50 VARIABLES IN AN EXPRESSION";
constexpr std::string_view RECORD_MISUSED = " ILLEGAL USE OF A RECORD VARIABLE: ";

} // namespace

// Whether the "D" or "E" at p is the exponent letter of a constant rather than a name.
bool exponentLetter(Slice t, int p, int s, int J2) {
  if (p == s || p == J2)
    return false;
  char before = t(p - 1);
  if (isUpper(before) || before == SYMBOL.CUNDER || before == '+' || before == '-' ||
      before == '/' || before == '*' || before == '(' || before == ':' || before == SYMBOL.CSYMCD)
    return false;
  if (before == SYMBOL.CDOT)
    return true;
  char after = t(p + 1);
  if (isUpper(after) || after == SYMBOL.CUNDER || after == SYMBOL.CDOL || after == ')' ||
      after == SYMBOL.CSYMCD)
    return false;
  if (after != '+' && after != '-')
    return false;
  if (p + 2 > J2 || !isDigit(t(p + 2)))
    return false;
  for (int k = p + 2; k <= J2; ++k) {
    char c = t(k);
    if (isDigit(c))
      continue;
    if (c == '+' || c == '-' || c == '/' || c == '*' || c == SYMBOL.CSYMCD)
      return true;
    if (isUpper(c) || c == SYMBOL.CUNDER || c == SYMBOL.CDOL)
      return false;
  }
  return false;
}

// The type field of the first record of "COMM.XXX" (block headers included) with this name;
// false when there is none. The records are read where the open file holds them.
bool commonTypeInFile(std::string_view name, Slice type) {
  int n = std::min(KOUNT.IREC11 - 1, platform::recordCount(UNIT::COMM));
  if (n <= 0)
    return false;
  const char *rec = platform::records(UNIT::COMM);
  for (int r = 1; r <= n; ++r, rec += COMREC::LENGTH) {
    if (std::string_view(rec, COMREC::NAME.len()) == name) {
      type.assign(std::string_view(rec + COMREC::CTYLEN.first - 1, COMREC::CTYLEN.len()));
      return true;
    }
  }
  return false;
}

// Entry k's name is that of the first earlier entry with the same 32 characters, or its own.
void ExpressionScan::noteName(int k) {
  std::string_view name = name32(k);
  std::int32_t length = getI32(entry(k), NAMREC::IVCNT);
  firstOfName_[k] = k;
  searches_[k] = {NOT_MADE, 0, NOT_MADE, NOT_MADE, NOT_MADE, NOT_MADE};
  for (int j = 1; j < k; ++j) {
    // The full lengths and first characters differ for most names: a cheap test first.
    if (firstOfName_[j] == j && getI32(entry(j), NAMREC::IVCNT) == length &&
        name32(j)[0] == name[0] && name32(j) == name) {
      firstOfName_[k] = j;
      return;
    }
  }
}

int ExpressionScan::nameSearch(int k) {
  Searches &s = searchesOf(k);
  if (s.name == NOT_MADE) {
    s.name = searchName(record52(k));
    s.namesAt = KOUNT.INAME;
  }
  return s.name;
}

int ExpressionScan::dimensionSearch(int k) {
  Searches &s = searchesOf(k);
  if (s.dimension == NOT_MADE)
    s.dimension = searchDimension(record52(k));
  return s.dimension;
}

int ExpressionScan::subprogramSearch(int k) {
  Searches &s = searchesOf(k);
  if (s.subprogram == NOT_MADE)
    s.subprogram = searchSubprogram(record52(k));
  return s.subprogram;
}

int ExpressionScan::intrinsicSearch(int k) {
  Searches &s = searchesOf(k);
  if (s.intrinsic == NOT_MADE)
    s.intrinsic = intrinsicIndex(record52(k));
  return s.intrinsic;
}

int ExpressionScan::parameterSearch(int k) {
  Searches &s = searchesOf(k);
  if (s.parameter == NOT_MADE)
    s.parameter = searchParameter(record52(k));
  return s.parameter;
}

KnownSearches ExpressionScan::known(int k) {
  const Searches &s = searchesOf(k);
  KnownSearches r;
  if (s.name != NOT_MADE) {
    r.namesAt = s.namesAt;
    r.nameSearch = s.name;
  }
  if (s.intrinsic != NOT_MADE)
    r.intrinsic = s.intrinsic > 0 ? s.intrinsic : -1;
  r.nameChars = nameChars_[k];
  return r;
}

void ExpressionScan::names(bool everyEquals) {
  // scanRange cuts the range to the text: its characters are read without a check of each.
  const char *c = t.data() - 1; // c[p] is t(p) for J1 <= p <= J2
  int s = J1;
  for (int p = J1; p <= J2; ++p) {
    char ch = c[p];
    if (!isNameStart(ch)) {
      if (everyEquals && ch == SYMBOL.CEQ)
        IEQ = p;
      continue;
    }
    if ((ch == 'D' || ch == 'E') && exponentLetter(t, p, s, J2))
      continue;
    if (IVARKT >= MAX_NAMES) {
      isnMessage(TOO_MANY_NAMES);
      return;
    }
    // A "#" beside another "#" is taken into the name (the recorder then reports the name).
    int q = p + 1;
    bool hashes = false;
    for (; q <= J2; ++q) {
      char d = c[q];
      if (isNameChar(d))
        continue;
      if (d != SYMBOL.CSHARP || (c[q - 1] != SYMBOL.CSHARP && t.peek(q + 1) != SYMBOL.CSHARP))
        break;
      hashes = true;
    }
    IVARKT += 1;
    first_[IVARKT] = p;
    last_[IVARKT] = q - 1;
    nameChars_[IVARKT] = !hashes;
    int length = q - p;
    Slice e = entry(IVARKT);
    blankRecord(e);
    putI32(e, NAMREC::IWORK, biased(KOUNT.ISN));
    putI32(e, NAMREC::IVCNT, length);
    std::memcpy(e.data(), c + p, static_cast<std::size_t>(length < 32 ? length : 32));
    noteName(IVARKT);
    if (q > J2)
      return;
    if (c[q] == SYMBOL.CEQ)
      IEQ = q;
    p = q; // the loop's step passes over the character that ended the name
    s = q + 1;
  }
}

void ExpressionScan::recordAndFieldRules(int k, char after, int inName) {
  std::string_view rec = record52(k);
  int r = searchRecordVariable(rec);
  if (r > 0) {
    if (last(k) < J2 && (after == SYMBOL.CDOT || after == SYMBOL.CPERC)) {
      setBit(k, URECRD);
      std::int32_t size = getI32(TABLES.CRECTB(r), RVARREC::SIZE);
      ITOC(size, WERK.CWK8.all(), 2, 8);
      typeOf(k).blank();
      typeOf(k)(1) = SYMBOL.CQUES;
      typeOf(k).sub(2, 8).assign(WERK.CWK8.view(2, 8));
      if (searchField(rec) > 0)
        setBit(k, USFLD);
      else
        clearBit(k, USFLD);
    } else if (inName > 0) {
      std::int32_t w = getI32(TABLES.CNAME(inName), NAMREC::JBITS);
      if ((w & UARGMT) == 0 && (w & UDIMEN) == 0)
        isnMessage(RECORD_MISUSED, name32(k));
    }
  }
  int f = searchField(rec);
  if (f > 0) {
    typeOf(k).assign(TABLES.CVARST(f).view(FLDREC::CTYLEN));
    setBit(k, USFLD);
  }
}

void ExpressionScan::functionReferences(bool stopAtColon) {
  for (int k = 1; k <= IVARKT; ++k) {
    if ((bitsOf(k) & UINTRN) == 0 && (bitsOf(k) & UFUNC) == 0)
      continue;
    // A name not directly followed by "(" has no argument list: the next "(" belongs to another
    // name. Inside a FUNCTION unit its own name so written is its value, a variable reference;
    // elsewhere a function or intrinsic name so written is passed or compared, not called.
    if (t.peek(last(k) + 1) != '(')
      continue;
    int count = 0, open = 0, close = 0;
    for (int p = last(k) + 1; p <= J2; ++p) {
      char c = t(p);
      if (stopAtColon && c == ':')
        return;
      if (c == '(') {
        if (open == 0)
          open = p;
        ++count;
      } else if (c == ')') {
        --count;
        if (count == 0) {
          close = p;
          break;
        }
      }
    }
    if (close == 0 || close == open + 1)
      return;
    Chars<8> type;
    type.assign(typeOf(k).view());
    LOGIC.LCALL = true;
    WERK.JA = first(k);
    // Up into lists/; ARGLST comes back here through EXPRA for an argument of the reference.
    ARGLST(ListKind::FunctionRef, type.view(), t, close);
    LOGIC.LCALL = false;
  }
}

void ExpressionScan::record() {
  for (int k = 1; k <= IVARKT; ++k) {
    STATE.CWORK.assign(record52(k));
    WERK.NA = last(k) + 1;
    recordOccurrence(t, known(k));
  }
}

void ExpressionScan::constants() {
  int p = J1;
  // The names lie apart in ascending order and p only grows: the one name that can hold p is
  // the first that does not end before it.
  // Entries 1..IVARKT are read directly: IVARKT never exceeds MAX_NAMES.
  const char *c = t.data() - 1; // c[p] is t(p) for J1 <= p <= J2
  int next = 1;
  while (p <= J2) {
    while (next <= IVARKT && last_[next] < p)
      ++next;
    if (next <= IVARKT && first_[next] <= p) {
      p = last_[next] + 1; // the digits of a name are none of its constants
      continue;
    }
    // p lies before name `next`, or after the last name: up to there no name holds a position.
    int gapEnd = next <= IVARKT ? first_[next] - 1 : J2;
    while (p <= gapEnd && !isDigit(c[p]))
      ++p;
    if (p > gapEnd)
      continue;
    double savedFP = WERK.FP;
    ScannedNumber number = scanNumber(t, p, J2);
    recordConstant(number);
    int q = number.last;
    if (q >= J2)
      return;
    WERK.FP = savedFP;
    if (q + 1 >= J2)
      return;
    p = q + 1 > p ? q + 1 : p + 1;
  }
}

} // namespace names_detail
