// COMPRS: the normaliser's steps in their order, with the ones it makes itself: the label field,
// the DATA, FORMAT and CALL tests, the parenthesis balance and the INCLUDE argument.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "names/names.hpp"
#include "normalise/normalise.hpp"
#include "normalise/steps-internal.hpp"

namespace {
constexpr std::string_view ILLEGAL_LABEL = " ILLEGAL STATEMENT NUMBER";
constexpr std::string_view FORMAT_UNLABELLED = " FORMAT STATEMENT HAS NO STATEMENT NUMBER";
constexpr std::string_view UNBALANCED = " UNBALANCED PARENTHESES";
constexpr std::string_view INCLUDE_NOT_LITERAL = " INCLUDE ARGUMENT NOT A LITERAL";

constexpr int LABEL_FIELD_END = 5;

// The statement now in the buffer began with INCLUDE and a literal, whose text is the name in
// TABLES.CIFILE(KOUNT.JINCL).
bool includeTaken = false;
qaldo::ResetHook includeHook{[] { includeTaken = false; }};

Slice statement() { return STATE.CSTMT.all(); }

bool sameLetters(char a, char b) { return toUpper(a) == toUpper(b); }

// Whether the word stands at p, letters compared without regard to case.
bool wordAt(int p, std::string_view word) {
  Slice st = statement();
  for (std::size_t i = 0; i < word.size(); ++i)
    if (!sameLetters(st.peek(p + static_cast<int>(i)), word[i]))
      return false;
  return true;
}

void blankRange(int first, int last) {
  if (first < 1)
    first = 1;
  if (last > CAP::STMTLEN)
    last = CAP::STMTLEN;
  if (first <= last)
    STATE.CSTMT.sub(first, last).blank();
}

// The statement is END written from column 7 (in any case mixture), the form after which the
// reader reads nothing ahead, since the unit ends at it.
bool endFromColumnSeven() {
  return WERK.KB == 9 && toUpper(STATE.CSTMT(7)) == 'E' && toUpper(STATE.CSTMT(8)) == 'N' &&
         toUpper(STATE.CSTMT(9)) == 'D';
}

// A label field (columns 1-5, column 1 blank) with anything but digits between its first and
// last digit is reported and blanked. So is one that holds a letter, "_", "$" or "#" in front of
// an END written from column 7 outside INCLUDE files: the statement would begin in the label
// field and not be the END at which the reader has ended the unit.
void checkLabelField() {
  Slice st = statement();
  if (st(1) != BLANK || st.sub(1, LABEL_FIELD_END).isBlank())
    return;
  if (!LOGIC.LINCL && endFromColumnSeven())
    for (int p = 2; p <= LABEL_FIELD_END; ++p)
      if (isLetter(st(p)) || st(p) == '_' || st(p) == '$' || st(p) == '#') {
        isnMessage(ILLEGAL_LABEL);
        blankRange(1, LABEL_FIELD_END);
        return;
      }
  int first = 0, last = 0;
  for (int p = 1; p <= LABEL_FIELD_END; ++p)
    if (isDigit(st(p))) {
      if (first == 0)
        first = p;
      last = p;
    }
  if (first == 0)
    return;
  for (int p = first; p <= last; ++p)
    if (!isDigit(st(p))) {
      isnMessage(ILLEGAL_LABEL);
      blankRange(first, last);
      return;
    }
}

// The label that starts at column p (1-5): its value goes to ISNUM outside INCLUDE files.
void takeLabel(StatementFacts &f, int p) {
  Slice st = statement();
  int e = p;
  while (e <= CAP::STMTLEN && isDigit(st(e)))
    ++e;
  // The label is read as digits alone: a point or an exponent letter after it is not its own.
  LOGIC.LSNUM = true;
  const ScannedNumber label = scanNumber(st, p, e - 1);
  LOGIC.LSNUM = false;
  if (label.integer)
    WERK.I4WK1 = label.value;
  if (!LOGIC.LINCL && KOUNT.MNUM < CAP::LABELS) {
    KOUNT.MNUM += 1;
    TABLES.ISNUM(1, KOUNT.MNUM) = WERK.I4WK1;
    TABLES.ISNUM(2, KOUNT.MNUM) = KOUNT.ISN;
  }
  if (e < 7)
    blankRange(1, e);
  f.labelled = true;
  f.keywordColumn = 7;
  f.countsStart = e;
}

enum class Start { Statement, PassedOn };

// The first digit, letter, "_", "$" or "#" decides where the statement begins. A statement with
// none of them begins at column 7; one that begins with "$" or "#" is passed on as it stands.
Start findStart(StatementFacts &f) {
  Slice st = statement();
  // Blanks decide nothing: the search begins at the first character that is not one.
  const int kb = WERK.KB < st.len() ? WERK.KB : st.len();
  for (int p = 1 + leadingBlanks(st.data(), kb < 0 ? 0 : kb); p <= WERK.KB; ++p) {
    const char c = st(p);
    if (c == '$' || c == '#')
      return Start::PassedOn;
    if (isDigit(c) && p <= LABEL_FIELD_END) {
      takeLabel(f, p);
      return Start::Statement;
    }
    // A digit that a tab moved to column 7 is statement text like a letter.
    if (isDigit(c) || isLetter(c) || c == '_') {
      f.keywordColumn = p;
      f.countsStart = 1;
      return Start::Statement;
    }
  }
  return Start::Statement;
}

// The text from column 7 is a FORMAT statement unless its first "=" stands outside parentheses.
bool formatNotAssignment() {
  Slice st = statement();
  int depth = 0;
  for (int p = 7; p <= WERK.KB; ++p) {
    const char c = st(p);
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (c == '=')
      return depth != 0;
  }
  return true;
}

void testDataAndFormat(StatementFacts &f) {
  Slice st = statement();
  if (wordAt(f.keywordColumn, "DATA")) {
    f.data = true;
    return;
  }
  for (int p = f.keywordColumn; p <= WERK.KB; ++p) {
    const char c = st(p);
    if (isLetter(c) && toUpper(c) != 'F')
      return;
    if (!wordAt(p, "FORMAT"))
      continue;
    f.hollerithStart = 8;
    if (formatNotAssignment()) {
      f.format = true;
      LOGIC.LFOR = true;
      if (!f.labelled && !LOGIC.LINCL)
        isnMessage(FORMAT_UNLABELLED);
    }
    return;
  }
}

// The first "CALL" at or after the keyword column followed by a letter, "_", a digit or a blank
// makes a CALL statement, unless an "=" outside parentheses follows it (CALLX = 1).
void testCall(StatementFacts &f) {
  if (!f.holds(kinds::LETTER_C))
    return;
  Slice st = statement();
  for (int p = f.keywordColumn; p <= WERK.KB; ++p) {
    p = normaliser::nextOf<'C', 'c'>(p);
    if (p > WERK.KB)
      return;
    if (!wordAt(p, "CALL"))
      continue;
    const char next = st.peek(p + 4);
    if (!(isLetter(next) || isDigit(next) || next == '_' || next == BLANK))
      return;
    f.call = true;
    if (!f.holds(kinds::EQUALS))
      return;
    int depth = 0;
    // Only parentheses and "=" concern the test.
    for (int r = normaliser::nextOf<'(', ')', '='>(p); r <= WERK.KB;
         r = normaliser::nextOf<'(', ')', '='>(r + 1)) {
      const char c = st(r);
      if (c == '(')
        ++depth;
      else if (c == ')')
        --depth;
      else if (c == '=' && depth == 0) {
        f.call = false;
        return;
      }
    }
    return;
  }
}

// INCLUDE followed by a literal names the file of the next nesting level: the first 80
// characters between its delimiters, as the statement holds them. Any other argument is reported
// and replaced by its marker.
void takeIncludeArgument(std::int32_t &IRET) {
  Slice st = statement();
  if (st.view(1, 7) != "INCLUDE")
    return;
  if (st(8) == SYMBOL.CSYMCF) {
    if (KOUNT.JINCL >= CAP::DEPTH)
      return; // no room for another name
    KOUNT.JINCL += 1;
    TABLES.CIFILE(KOUNT.JINCL).assign(normaliser::firstLiteralText());
    includeTaken = true;
    return;
  }
  isnMessage(INCLUDE_NOT_LITERAL);
  IRET = 1;
  st(8) = SYMBOL.CSYMCE;
  blankRange(9, WERK.KB);
  if (WERK.KB < 8)
    WERK.KB = 8; // INCLUDE alone: the marker is still part of the statement
}
} // namespace

bool includeNameTaken() { return includeTaken; }

namespace normaliser {
namespace {
constexpr auto KIND_OF = [] {
  std::array<std::uint16_t, 256> kind{};
  kind[ub('\'')] = kind[ub('"')] = kinds::QUOTE;
  kind[ub('!')] = kinds::COMMENT;
  kind[ub('/')] = kinds::SLASH;
  kind[ub('*')] = kinds::STAR;
  kind[ub('H')] = kind[ub('h')] = kinds::LETTER_H;
  kind[ub('C')] = kind[ub('c')] = kinds::LETTER_C;
  kind[ub('.')] = kinds::DOT;
  kind[ub('[')] = kinds::BRACKET;
  kind[ub('=')] = kinds::EQUALS;
  kind[ub('F')] = kind[ub('f')] = kinds::LETTER_F;
  for (char d = '0'; d <= '9'; ++d)
    kind[ub(d)] = kinds::DIGIT;
  return kind;
}();
} // namespace

std::uint16_t heldKinds(int first, int last) {
  if (first < 1)
    first = 1;
  if (last > CAP::STMTLEN)
    last = CAP::STMTLEN;
  const char *text = STATE.CSTMT.data() + first - 1;
  const int n = last - first + 1;
  std::uint16_t held = 0;
  // Eight characters at a time; a word of blanks, where a record of the statement ends short
  // of its last column, holds no kind and is passed.
  constexpr std::uint64_t BLANKS = 0x0101010101010101ULL * static_cast<unsigned char>(BLANK);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + i, 8);
    if (word == BLANKS)
      continue;
    for (int k = 0; k < 8; ++k)
      held |= KIND_OF[ub(text[i + k])];
  }
  for (; i < n; ++i)
    held |= KIND_OF[ub(text[i])];
  return held;
}
} // namespace normaliser

void COMPRS(std::int32_t &IRET, BufferTail tail) {
  // 1. A fresh start for the statement.
  IRET = 0;
  includeTaken = false;
  LOGIC.LFOR = false;
  CHECK.ILITCT = 0;
  putI32(WERK.CLITWK, SLITREC::ILOC1, 0);
  normaliser::startLiterals();
  normaliser::startPseudoNames();
  if (WERK.KB > CAP::STMTLEN)
    WERK.KB = CAP::STMTLEN;
  if (WERK.KB < 0)
    WERK.KB = 0;
  if (WERK.KB > 0 && tail == BufferTail::Unknown)
    blankRange(WERK.KB + 1, CAP::STMTLEN);
  // The end is the last character of the text, whether or not the reader kept the trailing
  // blanks of the last record: the rules for a final "/" or a closing delimiter look there.
  if (const int last = normaliser::lastNonBlankAtOrBefore(WERK.KB); last > 0)
    WERK.KB = last;
  static DelimiterSurvey survey;
  StatementFacts f{.survey = survey};

  // 2-3. Label field and statement start.
  checkLabelField();
  if (findStart(f) == Start::PassedOn)
    return;
  WERK.KF = f.keywordColumn;
  f.hollerithStart = f.keywordColumn;
  // What the steps look for, taken once: each later step is made only where the statement holds
  // some character it acts on.
  f.held = normaliser::heldKinds(1, WERK.KB);

  // 4-7. Keyword tests, delimiter survey, Hollerith constants, CALL test.
  testDataAndFormat(f);
  normaliser::surveyDelimiters(f);
  if (normaliser::convertHolleriths(f) == normaliser::HollerithEnd::Scanned)
    testCall(f);

  // 8-9. In-line comments, then the literals.
  if (f.holds(kinds::COMMENT))
    DELCOM();
  int literalLength = 0;
  WERK.KF = f.keywordColumn;
  const normaliser::LiteralEnd literals = normaliser::extractLiterals(f, literalLength);

  // 10-13. Blanks, dotted operators, blanks again, parentheses. The second blank removal
  // closes the gaps that the dotted operators leave: after the first one the text holds no
  // blank and no "!", so where they changed nothing it would find the text as it stands and
  // count the same parentheses, and it is not made.
  bool comment = false;
  int balance = 0;
  bool compacted = false;
  if (literals == normaliser::LiteralEnd::Compact) {
    if (WERK.KB == 0) {
      WERK.KB = KOUNT.NCOLS;
      f.held = kinds::ALL; // text beyond the statement's end is now read
    }
    WERK.KF = f.keywordColumn;
    RBLANK(comment, f.call, literalLength, balance);
    compacted = !f.format && !(f.holds(kinds::DOT) && normaliser::replaceDottedOperators());
  }
  if (literals == normaliser::LiteralEnd::FormatDone ||
      (literals == normaliser::LiteralEnd::Compact && !f.format)) {
    WERK.KF = 1;
    if (!compacted)
      RBLANK(comment, f.call, literalLength, balance);
    if (balance != 0 && !f.format && !LOGIC.LINCL && KOUNT.ISN > 0)
      isnMessage(UNBALANCED);
  }

  // 14-16. FORMAT syntax, capitals in the first seven columns, INCLUDE argument.
  WERK.KF = 1;
  if (f.format)
    FMTSYN();
  for (int p = 1; p <= 7; ++p)
    STATE.CSTMT(p) = toUpper(STATE.CSTMT(p));
  takeIncludeArgument(IRET);
}
