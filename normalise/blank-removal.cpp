// RBLANK: the compact form of the statement (no blanks, no trailing comment), its parenthesis
// balance, and the literal pseudo-names C##nnn of CALL statements under the global check.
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
}
} // namespace

void RBLANK(bool &comment, bool call, int literalLength, int &balance) {
  Slice st = STATE.CSTMT.all();
  const int from = WERK.KF < 1 ? 1 : WERK.KF;
  const int end = WERK.KB < st.len() ? WERK.KB : st.len();
  int depth = 0;
  int w = 1;
  // Every position the loop reads or writes lies in 1..end, inside the buffer. The character
  // at r moves to w (w <= r) and r becomes blank unless the character stays there; a blank
  // "moved" to w falls where a blank or text before from stands, which is blanked below. No
  // branch depends on whether the character is a blank.
  char *s = st.data();
  for (int r = from; r <= end; ++r) {
    const char c = s[r - 1];
    if (c == '!') {
      comment = true;
      st.sub(r, end).blank();
      break;
    }
    depth += (c == '(') - (c == ')');
    s[r - 1] = BLANK;
    s[w - 1] = c;
    w += c != BLANK;
  }
  balance = depth;
  // Whatever stood before the text that was compacted is not part of the statement.
  for (int x = w; x < from && x <= st.len(); ++x)
    st(x) = BLANK;

  const int last = normaliser::lastNonBlankAtOrBefore(WERK.KB);
  if (last > 0)
    WERK.KB = last;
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
