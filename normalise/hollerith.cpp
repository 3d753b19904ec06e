// Hollerith constants (nHxxx): the delimiter survey, the recognition of each field and SAPOSH,
// which rewrites a field in place as an apostrophe constant.
#include <string_view>

#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "normalise/steps-internal.hpp"

namespace {
constexpr std::string_view FIELD_TOO_LONG = " HOLLERITH FIELD EXCEEDS 255 CHARACTERS";
constexpr std::string_view FORMAT_ILLEGAL_CHARACTER = " FORMAT HAS AN ILLEGAL CHARACTER: ";

constexpr int MAX_FIELD = 255;

Slice statement() { return STATE.CSTMT.all(); }

using normaliser::nextOf;
using stmt::textAt;

// A type statement's length (INTEGER*4) is never a Hollerith count.
bool beginsWithTypeKeyword(int p) {
  static constexpr std::string_view KEYWORDS[] = {"CHARACTER", "COMPLEX", "INTEGER",   "LOGICAL",
                                                  "PRECISION", "REAL",    "character", "complex",
                                                  "integer",   "logical", "precision", "real"};
  // The first letters of the keywords, in either case: any other text is passed at once.
  const char first = toUpper(statement().peek(p));
  if (first != 'C' && first != 'I' && first != 'L' && first != 'P' && first != 'R')
    return false;
  for (auto k : KEYWORDS)
    if (textAt(p, k))
      return true;
  return false;
}

// In a statement that holds a "*", FORMAT followed later by "(" marks a FORMAT statement
// (X = Y*FORMAT(1)), unless a DATA comes first while a count and H follow the "*".
bool formatKeywordAfterStar(int star) {
  Slice st = statement();
  bool countAfterStar = false;
  for (int r = star + 1; r < WERK.KB && !countAfterStar; ++r)
    countAfterStar = isDigit(st(r)) && (st(r + 1) == 'H' || st(r + 1) == 'h');
  // Only a D or an F can begin either word: the scan passes over every other character.
  auto nextWordStart = [countAfterStar](int p) {
    return countAfterStar ? nextOf<'D', 'd', 'F', 'f'>(p) : nextOf<'F', 'f'>(p);
  };
  for (int r = nextWordStart(7); r <= WERK.KB; r = nextWordStart(r + 1)) {
    if (countAfterStar && (textAt(r, "DATA") || textAt(r, "data")))
      return false;
    if (textAt(r, "FORMAT") || textAt(r, "format")) {
      for (int s = r + 6; s <= WERK.KB; ++s)
        if (st(s) == '(')
          return true;
      return false;
    }
  }
  return false;
}

// The message of a FORMAT statement, with the nine characters centred on position p.
void formatIllegalCharacter(int p) {
  char item[9];
  for (int i = 0; i < 9; ++i)
    item[i] = statement().peek(p - 4 + i);
  isnMessage(FORMAT_ILLEGAL_CHARACTER, std::string_view(item, 9));
}

// p lies strictly inside a pair of the survey's delimiters (first and second, third and
// fourth, ...), when their number is even.
bool insideLiteral(const DelimiterSurvey &s, int p) {
  if (s.delimiterCount == 0 || s.delimiterCount % 2 != 0)
    return false;
  for (int k = 1; k + 1 <= s.delimiterCount; k += 2)
    if (s.delimiters(k) < p && p < s.delimiters(k + 1))
      return true;
  return false;
}

bool betweenConsecutiveDelimiters(const DelimiterSurvey &s, int p) {
  for (int k = 1; k + 1 <= s.delimiterCount; ++k)
    if (s.delimiters(k) < p && p < s.delimiters(k + 1))
      return true;
  return false;
}

bool endsField(char c) { return c == ',' || c == '/' || c == ')' || c == BLANK || isDigit(c); }
} // namespace

namespace normaliser {

void surveyDelimiters(StatementFacts &f) {
  Slice st = statement();
  DelimiterSurvey &s = f.survey;
  s.first = 0;
  s.kind = 0;
  s.commentFirst = false;
  s.delimiterCount = 0;
  s.slashCount = 0;
  if (!f.holds(kinds::QUOTE | kinds::COMMENT | kinds::SLASH))
    return;
  bool comment = false;
  for (int p = 7; p <= WERK.KB; ++p) {
    // Only these characters change the survey (the delimiter kind is one of the quotes).
    p = nextOf<'!', '\'', '"', '/'>(p);
    if (p > WERK.KB)
      break;
    const char c = st(p);
    if (s.first == 0) {
      if (c == '!')
        comment = true;
      if (c == '\'' || c == '"') {
        s.first = p;
        s.kind = c;
        s.commentFirst = comment;
      }
    }
    if (s.first != 0 && c == s.kind && s.delimiterCount < DelimiterSurvey::CAPACITY)
      s.delimiters(++s.delimiterCount) = p;
    if (c == '/' && s.slashCount < DelimiterSurvey::CAPACITY)
      s.slashes(++s.slashCount) = p;
  }
}

HollerithEnd convertHolleriths(StatementFacts &f) {
  // An H concerns the scan only after a digit or inside a literal: in a statement without
  // digits and delimiters (so without literals, and where no field is ever converted) the scan
  // stops only at the "*"s. Without those either it would stop nowhere.
  const bool starsOnly = !f.holds(kinds::DIGIT | kinds::QUOTE);
  if (!f.holds(kinds::STAR) && (starsOnly || !f.holds(kinds::LETTER_H)))
    return HollerithEnd::Scanned;
  Slice st = statement();
  const int start = f.hollerithStart;
  const bool typeStatement = beginsWithTypeKeyword(start);
  bool formatSearched = false;
  bool surveyStale = false;
  HollerithEnd result = HollerithEnd::Scanned;

  for (int p = start; p <= WERK.KB; ++p) {
    // Only a "*" or an H concerns the scan.
    p = starsOnly ? nextOf<'*'>(p) : nextOf<'*', 'H', 'h'>(p);
    if (p > WERK.KB)
      break;
    const char c = st(p);
    if (c == '*') {
      if (typeStatement) {
        result = HollerithEnd::SkipCallTest;
        break;
      }
      if (!f.format && !formatSearched) {
        formatSearched = true;
        if (f.holds(kinds::LETTER_F) && formatKeywordAfterStar(p)) {
          f.format = true;
          LOGIC.LFOR = true;
        }
      }
      continue;
    }
    if ((c != 'H' && c != 'h') || p == start)
      continue;
    if (insideLiteral(f.survey, p))
      break; // nothing after a literal that holds an H is converted
    if (!isDigit(st.peek(p - 1)))
      continue;

    // The count: the digits before the H, after a blank, ",", "(", "/" or "*".
    int first = p - 1;
    while (first > 1 && isDigit(st(first - 1)))
      --first;
    const char before = st.peek(first - 1);
    if (!(before == BLANK || before == ',' || before == '(' || before == '/' || before == '*' ||
          first == start))
      continue;
    if (before == '*' && f.survey.first > 0 && f.survey.first < p)
      continue;

    // An H followed by a quote and a comma may close a literal.
    const char q1 = st.peek(p + 1);
    if ((q1 == '\'' || q1 == '"') && st.peek(p + 2) == ',') {
      bool closesLiteral = false;
      bool stop = false;
      for (int r = first - 1; r >= 7; --r) {
        const char b = st(r);
        if (f.survey.kind == '\'' && (b == '\'' || b == '"')) {
          closesLiteral = true;
          break;
        }
        if (b == '*') {
          if (!f.format) {
            stop = true;
            break;
          }
          formatIllegalCharacter(r);
        }
      }
      if (stop) {
        result = HollerithEnd::SkipCallTest;
        break;
      }
      if (closesLiteral)
        continue;
    }

    // DATA A/'X', 2HAB, 'Y'/: an H between two delimiters before the last slash stays.
    if (f.data && f.survey.slashCount >= 2 && p < f.survey.slashes(f.survey.slashCount) &&
        betweenConsecutiveDelimiters(f.survey, p))
      continue;

    int count = 0;
    for (int d = first; d < p; ++d) {
      count = count * 10 + (st(d) - '0');
      if (count > MAX_FIELD)
        count = MAX_FIELD + 1; // a count of any length stops growing here
    }
    if (count > MAX_FIELD) {
      isnMessage(FIELD_TOO_LONG);
      count = MAX_FIELD;
    }
    const int fieldEnd = p + count;
    const char after = st.peek(fieldEnd + 1);
    if (!endsField(after)) {
      if (!f.format)
        continue;
      formatIllegalCharacter(fieldEnd + 1);
    }
    int h = p;
    const int next = SAPOSH(st, first, h, fieldEnd, WERK.KB);
    if (next == 0)
      continue; // no room for the rewritten field: it stays as written
    f.held |= kinds::QUOTE;
    // The rewritten field may end past the statement.
    noteStatementText(WERK.KB);
    if (after == ',') {
      p = next; // go on after the comma, with the survey as it was
      surveyStale = true;
      continue;
    }
    if ((after == '/' || (after == ')' && st.peek(next + 1) == ')')) && next >= WERK.KB - 1) {
      if (f.format)
        result = HollerithEnd::SkipCallTest;
      break;
    }
    surveyDelimiters(f);
    surveyStale = false;
    p = next - 1; // go on at the character that followed the field
  }
  // The later steps see the statement as it now stands.
  if (surveyStale)
    surveyDelimiters(f);
  return result;
}
} // namespace normaliser

int SAPOSH(Slice CSTMTA, int firstDigit, int &hPos, int fieldEnd, int &KB) {
  const int count = fieldEnd - hPos;
  const int len = CSTMTA.len();
  char text[MAX_FIELD];
  int apostrophes = 0;
  for (int i = 0; i < count; ++i) {
    text[i] = CSTMTA.peek(hPos + 1 + i);
    if (text[i] == '\'')
      ++apostrophes;
  }
  // Each doubled apostrophe raises the count; a count that reaches 10 or 100 gains a digit.
  const int newCount = count + apostrophes;
  const int digitGain =
      (count < 10 && newCount >= 10 ? 1 : 0) + (count < 100 && newCount >= 100 ? 1 : 0);
  const int digits = hPos - firstDigit + digitGain;
  const int growth = digitGain + apostrophes;
  const int regionEnd = firstDigit + digits + newCount; // count digits, H and text
  const int last = CSTMTA.lastNonBlank();
  if (regionEnd > len || (last > fieldEnd && last + growth > len))
    return 0;

  if (last > fieldEnd && growth > 0)
    for (int i = last; i > fieldEnd; --i)
      CSTMTA(i + growth) = CSTMTA(i);
  int w = firstDigit;
  CSTMTA(w++) = '\'';
  for (int i = 0; i < count; ++i) {
    CSTMTA(w++) = text[i];
    if (text[i] == '\'')
      CSTMTA(w++) = '\'';
  }
  CSTMTA(w++) = '\'';
  while (w <= regionEnd)
    CSTMTA(w++) = BLANK; // the room the count took beyond the constant
  hPos += digitGain;
  KB = CSTMTA.lastNonBlank();
  return regionEnd + 1;
}
