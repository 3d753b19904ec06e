// RBLANK: the compact form of the statement (no blanks, no trailing comment), its parenthesis
// balance, and the literal pseudo-names C##nnn of CALL statements under the global check.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "normalise/steps-internal.hpp"

namespace {
constexpr std::string_view TOO_MANY_LITERALS = " MORE THAN 1000 LITERALS IN CALL STATEMENTS";

// Pseudo-names run from C##001 to C##999 over the whole run.
constexpr std::int32_t FIRST_REFUSED = 1000;
constexpr int PSEUDO_NAME_LENGTH = 6;

// Pseudo-names made so far in the run.
std::int32_t KLITCT = 0;
// The statement's literals have been named already (blank removal runs twice).
bool named = false;
qaldo::ResetHook reset{[] {
  KLITCT = 0;
  named = false;
}};

void enterPseudoName(std::string_view name, int length) {
  Chars<NAMREC::LENGTH> w;
  w.blank();
  w.sub(NAMREC::NAME).assign(name);
  putI32(w, NAMREC::IWORK, -1);
  w(NAMREC::CTYLEN.first) = 'C';
  std::int32_t n = length;
  ITOC(n, w, NAMREC::CTYLEN.first + 1, NAMREC::CTYLEN.last);
  putI32(w, NAMREC::JBITS, 0);
  putI32(w, NAMREC::IVCNT, PSEUDO_NAME_LENGTH);
  int ret = 0;
  TBLINS(ref(TABLES.CNAME), KOUNT.INAME, NAMREC::LENGTH, NAMREC::NAME.first, NAMREC::NAME.last,
         w.view(), NAMREC::NAME.first, NAMREC::NAME.last, ret, CAP::NAMES);
}

// Every literal marker of the compacted statement becomes C## and three digits.
void makePseudoNames(int literalLength) {
  Slice st = STATE.CSTMT.all();
  int ordinal = 0;
  for (int m = 1; m <= WERK.KB; ++m) {
    if (st(m) != SYMBOL.CSYMCF)
      continue;
    ++ordinal;
    if (WERK.KB + PSEUDO_NAME_LENGTH - 1 > st.len())
      continue; // no room for the name: the marker stays
    ++KLITCT;
    if (KLITCT >= FIRST_REFUSED) {
      isnMessage(TOO_MANY_LITERALS);
      continue;
    }
    for (int i = WERK.KB; i > m; --i)
      st(i + PSEUDO_NAME_LENGTH - 1) = st(i);
    WERK.KB += PSEUDO_NAME_LENGTH - 1;
    char name[PSEUDO_NAME_LENGTH] = {'C',
                                     '#',
                                     '#',
                                     static_cast<char>('0' + KLITCT / 100),
                                     static_cast<char>('0' + KLITCT / 10 % 10),
                                     static_cast<char>('0' + KLITCT % 10)};
    for (int i = 0; i < PSEUDO_NAME_LENGTH; ++i)
      st(m + i) = name[i];
    enterPseudoName(std::string_view(name, PSEUDO_NAME_LENGTH),
                    normaliser::literalLengthOf(ordinal, literalLength));
    m += PSEUDO_NAME_LENGTH - 1;
  }
  // The names lengthen the statement.
  noteStatementText(WERK.KB);
}

// The number of bytes of word that a mask of bytesEqual marks: the marks, moved to the low bit
// of their bytes, are summed into the top byte by the multiplication (at most 8, no overflow).
int marked(std::uint64_t mask) {
  return static_cast<int>(((mask >> 7) * 0x0101010101010101ULL) >> 56);
}
} // namespace

void RBLANK(bool &comment, bool call, int literalLength, int &balance) {
  Slice st = STATE.CSTMT.all();
  const int from = WERK.KF < 1 ? 1 : WERK.KF;
  const int end = WERK.KB < st.len() ? WERK.KB : st.len();
  // The non-blank characters from `from` up to a "!" move down to the start of the buffer, in
  // order; everything after them up to the end (or up to from - 1 when that is further) becomes
  // blank: what stood before the compacted text is not part of the statement. The text goes
  // eight characters at a time: a word without blanks moves whole, a word of blanks is passed,
  // and only a word of both is taken a character at a time; the parentheses of a word are
  // counted from its bits. w (the next place written) never passes r (the next place read).
  char *s = st.data();
  constexpr std::uint64_t ALL = 0x8080808080808080ULL;
  int depth = 0;
  int w = 0, r = from - 1; // offsets into the buffer
  for (; r + 8 <= end; r += 8) {
    std::uint64_t word;
    std::memcpy(&word, s + r, 8);
    if (bytesEqual(word, '!') != 0)
      break; // the word is taken a character at a time below
    depth += marked(bytesEqual(word, '(')) - marked(bytesEqual(word, ')'));
    const std::uint64_t blanks = bytesEqual(word, BLANK);
    if (blanks == 0) {
      std::memcpy(s + w, &word, 8);
      w += 8;
    } else if (blanks != ALL) {
      for (int i = 0; i < 8; ++i) {
        const char c = static_cast<char>(word >> (8 * i));
        s[w] = c;
        w += c != BLANK;
      }
    }
  }
  for (; r < end; ++r) {
    const char c = s[r];
    if (c == '!') {
      comment = true;
      break;
    }
    depth += (c == '(') - (c == ')');
    s[w] = c;
    w += c != BLANK;
  }
  balance = depth;
  const int blankEnd = std::min(std::max(end, from - 1), st.len());
  if (w < blankEnd)
    std::memset(s + w, BLANK, static_cast<std::size_t>(blankEnd - w));
  // The text ends at its last compacted character; a statement left without any keeps its end.
  if (w > 0)
    WERK.KB = w;
  // The names are made in the compacted text, once per statement.
  if (LOGIC.LGLOBL && call && CHECK.ILITCT != 0 && !named) {
    named = true;
    makePseudoNames(literalLength);
  }
  WERK.KC = 1;
}

namespace normaliser {
void startPseudoNames() { named = false; }
} // namespace normaliser
