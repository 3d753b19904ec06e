// SUBTBL: before the analysis, every source file is read once and the names of the
// subprograms it defines (SUBROUTINE, FUNCTION and ENTRY statements on single initial records)
// go into the subprogram table CSUBTB with their kind and, for a function, its type.
#include <cstring>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "driver/file-names-internal.hpp"
#include "driver/pre-pass-internal.hpp"
#include "names/names.hpp"
#include "platform/platform.hpp"

namespace {
enum class Kind { None, Entry, Subroutine, Function };

bool nameStart(char c) { return isUpper(c) || c == '_'; }
bool nameChar(char c) { return isUpper(c) || isDigit(c) || c == '_' || c == '$'; }
bool quoteOrEquals(char c) { return c == '=' || c == '\'' || c == '"' || c == ':'; }

struct Line {
  char c[133]; // columns 1..132, c[0] unused
  int L = 0;   // last non-blank column of 7..NCOLS
  char operator()(int i) const { return i >= 1 && i <= 132 ? c[i] : BLANK; }
  bool has(int at, std::string_view s) const {
    for (std::size_t k = 0; k < s.size(); ++k)
      if ((*this)(at + static_cast<int>(k)) != s[k])
        return false;
    return true;
  }
};

// The keyword found first at the first "E", "F" or "S" of the statement, with its column.
Kind findKeyword(const Line &r, int &col) {
  bool seenE = false, seenF = false, seenS = false;
  for (int i = 7; i <= r.L; ++i) {
    char ch = r(i);
    Kind k = Kind::None;
    if (ch == 'E' && !seenE) {
      seenE = true;
      if (r.has(i, "ENTRY"))
        k = Kind::Entry;
    } else if (ch == 'F' && !seenF) {
      seenF = true;
      if (r.has(i, "FUNCTION"))
        k = Kind::Function;
    } else if (ch == 'S' && !seenS) {
      seenS = true;
      if (r.has(i, "SUBROUTINE"))
        k = Kind::Subroutine;
    }
    if (k != Kind::None) {
      col = i;
      return k;
    }
  }
  return Kind::None;
}

int keywordLength(Kind k) { return k == Kind::Entry ? 5 : k == Kind::Function ? 8 : 10; }

// The text around the keyword allows the statement kind.
bool acceptable(const Line &r, Kind k, int col) {
  int end = col + keywordLength(k) - 1;
  if (r(col - 1) != BLANK && r(end + 1) != BLANK)
    return false;
  for (int i = end + 1; i <= r.L; ++i)
    if (quoteOrEquals(r(i)))
      return false;
  if (k != Kind::Function) {
    for (int i = 7; i < col; ++i)
      if (quoteOrEquals(r(i)) || r(i) == '(' || r(i) == ')')
        return false;
    return true;
  }
  int start = 7;
  while (start <= r.L && !nameStart(r(start)))
    ++start;
  if (r.has(start, "SUBROUTINE "))
    return false;
  // Scanning back, a parenthesis or quote rejects unless an asterisk stands between it and
  // FUNCTION.
  bool asterisk = false;
  for (int i = col - 1; i >= 7; --i) {
    char ch = r(i);
    if (ch == '*')
      asterisk = true;
    else if ((quoteOrEquals(ch) || ch == '(' || ch == ')') && !asterisk)
      return false;
  }
  return true;
}

// The type field of a function: the type word in front of FUNCTION with the length written
// after it (or after the function name), its usual length without one, or the implicit type of
// the name when no type word stands there.
void functionType(const Line &r, int col, int nameEnd, Slice type) {
  char word[140];
  int n = 0;
  for (int i = 7; i < col; ++i)
    if (r(i) != BLANK)
      word[n++] = r(i);
  std::string_view w(word, static_cast<std::size_t>(n));
  struct TypeWord {
    std::string_view text;
    char letter;
    std::string_view length;
  };
  static const TypeWord words[] = {{"CHARACTER", 'C', "1"},      {"COMPLEX", 'B', "8"},
                                   {"INTEGER", 'I', "4"},        {"LOGICAL", 'L', "4"},
                                   {"REAL", 'R', "4"},           {"DOUBLEPRECISION", 'D', "8"},
                                   {"DOUBLECOMPLEX", 'E', "16"}, {"BYTE", 'A', "1"}};
  auto digits = [](std::string_view d) {
    if (d.empty())
      return false;
    for (char c : d)
      if (!isDigit(c))
        return false;
    return true;
  };
  for (const TypeWord &t : words) {
    if (w.substr(0, t.text.size()) != t.text)
      continue;
    std::string_view rest = w.substr(t.text.size());
    std::string_view length = t.length;
    if (!rest.empty()) {
      if (rest[0] != '*' || !digits(rest.substr(1)))
        break;
      length = rest.substr(1);
    } else if (r(nameEnd + 1) == '*') {
      // CHARACTER FUNCTION F*8: the length follows the name.
      int e = nameEnd + 2;
      while (isDigit(r(e)))
        ++e;
      std::string_view after(r.c + nameEnd + 2, static_cast<std::size_t>(e - nameEnd - 2));
      if (digits(after))
        length = after;
    }
    type.blank();
    type(1) = t.letter;
    length = length.substr(0, 7);
    type.sub(2, 1 + static_cast<int>(length.size())).assign(length);
    return;
  }
  SETTL(STATE.CWORK);
}

// Where each capital letter stands in the three keywords: the keyword (0 ENTRY, 1 FUNCTION,
// 2 SUBROUTINE) and the letter's place in it, at most four places a letter.
struct KeywordPlaces {
  struct Place {
    unsigned char word = 0, at = 0;
  };
  Place places[26][4];
  unsigned char count[26] = {};
};
constexpr std::string_view KEYWORDS[] = {"ENTRY", "FUNCTION", "SUBROUTINE"};
constexpr KeywordPlaces keywordPlaces() {
  KeywordPlaces k;
  for (unsigned char w = 0; w < 3; ++w)
    for (std::size_t i = 0; i < KEYWORDS[w].size(); ++i) {
      const int letter = KEYWORDS[w][i] - 'A';
      k.places[letter][k.count[letter]++] = {w, static_cast<unsigned char>(i)};
    }
  return k;
}
constexpr KeywordPlaces PLACES = keywordPlaces();
static_assert(PLACES.count['N' - 'A'] == 4); // ENTRY, FUNCTION twice, SUBROUTINE
} // namespace

// Each keyword is five letters or more, so one of every five characters in a row falls within
// it: only every fifth character is looked at, and a keyword is tried where that character
// would be one of its letters.
bool holdsSubprogramKeyword(std::string_view t) {
  auto at = [&](std::size_t from, std::string_view word) {
    if (t.size() - from < word.size())
      return false;
    for (std::size_t k = 0; k < word.size(); ++k)
      if (toUpper(t[from + k]) != word[k])
        return false;
    return true;
  };
  for (std::size_t p = 4; p < t.size(); p += 5) {
    const char c = toUpper(t[p]);
    if (!isUpper(c))
      continue;
    const int letter = c - 'A';
    for (int i = 0; i < PLACES.count[letter]; ++i) {
      const KeywordPlaces::Place place = PLACES.places[letter][i];
      if (place.at <= p && at(p - place.at, KEYWORDS[place.word]))
        return true;
    }
  }
  return false;
}

namespace {
// One record: a subprogram name into the table. False when the table is full.
bool scanRecord(Line &r) {
  for (int i = 1; i <= KOUNT.NCOLS; ++i)
    if (r(i) == '!') {
      for (int k = i; k <= 132; ++k)
        r.c[k] = BLANK;
      break;
    }
  if (!(isDigit(r(1)) || r(1) == BLANK) || r(6) != BLANK)
    return true;
  r.L = 0;
  for (int i = 7; i <= KOUNT.NCOLS; ++i) {
    r.c[i] = toUpper(r.c[i]);
    if (r.c[i] != BLANK)
      r.L = i;
  }
  int col = 0;
  Kind kind = findKeyword(r, col);
  if (kind == Kind::None || !acceptable(r, kind, col))
    return true;
  // The name follows the keyword, blanks between; anything else is no name.
  int first = col + keywordLength(kind);
  while (first <= r.L && r(first) == BLANK)
    ++first;
  if (first > r.L || !nameStart(r(first)))
    return true;
  int last = r.L;
  if (kind == Kind::Entry) {
    for (int i = first + 1; i <= r.L; ++i)
      if (r(i) == '(') {
        last = i - 1;
        while (last > first && !nameChar(r(last)))
          --last;
        break;
      }
  } else {
    // A function or subroutine name ends at the first blank or "(", a function name also at a
    // "*" that gives its length.
    for (int i = first + 1; i <= r.L; ++i)
      if (r(i) == BLANK || r(i) == '(' || (kind == Kind::Function && r(i) == '*')) {
        last = i - 1;
        break;
      }
  }
  int length = last - first + 1;
  if (length > 32)
    length = 32;
  blankWork();
  STATE.CWORK.sub(NAMREC::NAME)
      .assign(std::string_view(r.c + first, static_cast<std::size_t>(length)));
  putI32(STATE.CWORK, NAMREC::IVCNT, length);
  if (kind == Kind::Function)
    functionType(r, col, last, STATE.CWORK.sub(NAMREC::CTYLEN));
  putI32(STATE.CWORK, NAMREC::JBITS,
         kind == Kind::Entry        ? USAGE::UENTRY
         : kind == Kind::Subroutine ? USAGE::USUBR
                                    : USAGE::UFUNC);
  int at = 0;
  TABSRH(ref(TABLES.CSUBTB), KOUNT.ISUBTB, 56, 1, 32, STATE.CWORK.view(), 1, 32, at, CAP::SUBPROGS);
  if (at > 0)
    return true; // the first definition of a name stays
  if (KOUNT.ISUBTB >= CAP::SUBPROGS) {
    plainMessage(" SUBPROGRAM NAME TABLE FULL");
    return false;
  }
  TABINS(ref(TABLES.CSUBTB), KOUNT.ISUBTB, 56, 1, 32, STATE.CWORK.view(), 1, 32, at, CAP::SUBPROGS);
  return true;
}
} // namespace

// SUBTBL(CFILEB, count): the files are scanned in order; each record by itself.
void SUBTBL(CharTable<10, 80> &CFILEB, int count) {
  for (int f = 1; f <= count; ++f) {
    std::string_view name = trimmed(CFILEB.view(f));
    if (platform::openText(UNIT::SOURCE, name, platform::Status::Old) != 0)
      sourceNotFound(name);
    Line r;
    std::string_view rec;
    for (;;) {
      WERK.IEOF = platform::readText(UNIT::SOURCE, rec) == 0 ? 0 : -1;
      if (WERK.IEOF == -1)
        break;
      // Most records hold none of the three keywords: they are passed over before the copy.
      std::size_t n = rec.size() < static_cast<std::size_t>(KOUNT.NCOLS)
                          ? rec.size()
                          : static_cast<std::size_t>(KOUNT.NCOLS);
      if (n < 7 || !(isDigit(rec[0]) || rec[0] == BLANK) || rec[5] != BLANK)
        continue;
      // A "!" in columns 1-6 leaves nothing; one later cuts the record there.
      if (std::size_t bang = rec.substr(0, n).find('!'); bang != std::string_view::npos)
        n = bang;
      if (n < 7)
        continue;
      if (!holdsSubprogramKeyword(rec.substr(6, n - 6)))
        continue;
      std::memset(r.c, BLANK, sizeof r.c);
      std::memcpy(r.c + 1, rec.data(), n);
      if (!scanRecord(r)) {
        platform::close(UNIT::SOURCE, false);
        STATE.CWORK.blank();
        return;
      }
    }
    platform::rewind(UNIT::SOURCE);
    platform::close(UNIT::SOURCE, false);
  }
  blankWork();
}
