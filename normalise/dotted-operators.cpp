// Dotted operators and logical constants (.EQ. .AND. .TRUE. ...) become one marker each; dotted
// words that are malformed or not in the list are reported and repaired (LOGERR), except where
// TESTR takes the dot for the separator of a record field.
#include <string_view>

#include "common/state.hpp"
#include "common/text.hpp"
#include "normalise/steps-internal.hpp"

namespace {
constexpr std::string_view SYNTAX_ERROR = " LOGICAL OPERATOR SYNTAX ERROR: ";

// The operator words by letter count; each is accepted in capitals or in small letters.
constexpr std::string_view WORDS2[] = {"EQ", "GE", "GT", "LE", "LT", "NE", "OR"};
constexpr std::string_view WORDS3[] = {"AND", "EQV", "NOT", "XOR"};
constexpr std::string_view WORDS4[] = {"NEQV", "TRUE"};
constexpr std::string_view WORDS5[] = {"FALSE"};

Slice statement() { return STATE.CSTMT.all(); }

// Whether the word stands at p all in capitals or all in small letters.
bool wordAt(int p, std::string_view word) {
  Slice st = statement();
  bool capitals = true, small = true;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = st.peek(p + static_cast<int>(i));
    capitals = capitals && c == word[i];
    small = small && c == static_cast<char>(word[i] + 32);
  }
  return capitals || small;
}

template <std::size_t K> bool anyWordAt(int p, const std::string_view (&words)[K]) {
  for (auto w : words)
    if (wordAt(p, w))
      return true;
  return false;
}

template <std::size_t K> bool anyDottedWordAt(int p, const std::string_view (&words)[K]) {
  Slice st = statement();
  const int n = static_cast<int>(words[0].size());
  return st.peek(p) == '.' && st.peek(p + n + 1) == '.' && anyWordAt(p + 1, words);
}

// The letter count of the dotted operator word at p, 0 when none stands there.
int dottedWordAt(int p) {
  if (anyDottedWordAt(p, WORDS2))
    return 2;
  if (anyDottedWordAt(p, WORDS3))
    return 3;
  if (anyDottedWordAt(p, WORDS4))
    return 4;
  if (anyDottedWordAt(p, WORDS5))
    return 5;
  return 0;
}

// A word after the dot whose closing dot is missing (.AND B): its letter count, or 0.
int wordAfter(int p) {
  static constexpr struct {
    char letter;
    std::string_view words[3];
  } BY_LETTER[] = {{'A', {"AND"}},      {'E', {"EQV", "EQ"}}, {'F', {"FALSE"}},
                   {'G', {"GE", "GT"}}, {'L', {"LE", "LT"}},  {'N', {"NEQV", "NOT", "NE"}},
                   {'O', {"OR"}},       {'T', {"TRUE"}},      {'X', {"XOR"}}};
  const char letter = toUpper(statement().peek(p + 1));
  for (auto &entry : BY_LETTER) {
    if (entry.letter != letter)
      continue;
    for (auto w : entry.words)
      if (!w.empty() && wordAt(p + 1, w))
        return static_cast<int>(w.size());
  }
  return 0;
}

// A word before the dot whose opening dot is missing (AEQ.B): its letter count, or 0.
int wordBefore(int p) {
  // Every word ends in a letter; a dot after anything else (the point of 1.5) ends none.
  if (!isLetter(statement().peek(p - 1)))
    return 0;
  if (anyWordAt(p - 2, WORDS2))
    return 2;
  if (anyWordAt(p - 3, WORDS3))
    return 3;
  if (anyWordAt(p - 4, WORDS4))
    return 4;
  if (anyWordAt(p - 5, WORDS5))
    return 5;
  return 0;
}

bool bracketOrGrave(char c) { return ub(c) >= ub('[') && ub(c) <= ub('`'); }

// A word of 2 to 5 characters between the dot at p and the next dot that is no operator word:
// the whole dotted word's length after p, or 0 when it is not taken for a dotted word.
int unlistedWord(int p) {
  Slice st = statement();
  int n = 0;
  for (int k = 2; k <= 5 && n == 0; ++k)
    if (st.peek(p + k + 1) == '.')
      n = k;
  if (n == 0)
    return 0;
  const char first = st.peek(p + 1), last = st.peek(p + n), before = st.peek(p - 1);
  if (isDigit(first) || (last >= '1' && last <= '9') || isDigit(before))
    return 0;
  if (ub(first) < ub('0') || ub(last) < ub('0') || bracketOrGrave(first) || bracketOrGrave(last))
    return 0;
  if (ub(first) > ub('z') && ub(before) > ub('z'))
    return 0;
  if ((n == 2 && anyWordAt(p + 1, WORDS2)) || (n == 3 && anyWordAt(p + 1, WORDS3)) ||
      (n == 4 && anyWordAt(p + 1, WORDS4)) || (n == 5 && anyWordAt(p + 1, WORDS5)))
    return 0;
  if (n == 5)
    for (int i = p + 1; i <= p + n; ++i) {
      const char c = st.peek(i);
      if (c == '=' || c == '+' || c == '-' || c == '*' || c == '/')
        return 0;
    }
  return n + 1;
}
} // namespace

namespace normaliser {

bool replaceDottedOperators() {
  Slice st = statement();
  bool changed = false;
  for (int p = nextOf<'.'>(1); p <= WERK.KB; p = nextOf<'.'>(p + 1)) {
    const int n = dottedWordAt(p);
    if (n == 0)
      continue;
    st(p) = SYMBOL.CSYMCD;
    st.sub(p + 1, p + n + 1).blank();
    changed = true;
  }

  for (int p = nextOf<'.'>(1); p <= WERK.KB; p = nextOf<'.'>(p + 1)) {
    int after = wordAfter(p), before = 0;
    if (after == 0)
      before = wordBefore(p);
    if (after == 0 && before == 0)
      after = unlistedWord(p);
    if (after == 0 && before == 0)
      continue;
    if (KOUNT.IRECD > 0) {
      bool field = false;
      TESTR(st, p, field);
      if (field)
        continue;
    }
    if (!LOGIC.LINCL) {
      LOGERR(p, static_cast<char>('0' + after + before + 1), after, before, st);
      changed = true;
    }
  }
  return changed;
}
} // namespace normaliser

void TESTR(Slice CSTMTA, int IDX, bool &L1) {
  if (KOUNT.IRECD <= 0)
    return;
  L1 = true;
  if (IDX != WERK.KB)
    return;
  // The last character of the statement: a record field only when the run of capitals, digits,
  // "_", "$" and "." before it holds another dot (R.B.EQ.).
  for (int j = IDX - 1; j >= 1; --j) {
    const char c = CSTMTA(j);
    if (c == '.')
      return;
    if (!(isUpper(c) || isDigit(c) || c == '_' || c == '$'))
      break;
  }
  L1 = false;
}

void LOGERR(int IDX, char CNUM, int INUM, int JNUM, Slice CSTMT) {
  if (LOGIC.LINCL)
    return;
  const int width = CNUM - '0';
  QALDO_CHECK(width == INUM + JNUM + 1);
  isnMessage(SYNTAX_ERROR, CSTMT.view(IDX - JNUM, IDX + INUM));
  CSTMT.sub(IDX - JNUM, IDX + INUM).blank();
  CSTMT(IDX) = SYMBOL.CSYMCD;
  if (INUM == 0)
    return;
  const int kb = WERK.KB;
  for (int x = IDX + 1; x + INUM <= kb; ++x)
    CSTMT(x) = CSTMT(x + INUM);
  CSTMT.sub(kb - INUM + 1 > IDX + 1 ? kb - INUM + 1 : IDX + 1, kb).blank();
  WERK.KB = kb - INUM;
}
