// GERR1 to GERR6: the global messages of the definition check, one body with six entries. Each
// message is put together from fixed phrases and the names, numbers and type codes of the call
// and definition records, so that names stand with their own lengths and numbers without
// leading blanks.
#include "common/record-layouts.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "crosscheck/crosscheck.hpp"
#include "names/names.hpp"

namespace {
enum class Entry { GERR1, GERR2, GERR3, GERR4, GERR5, GERR6 };

constexpr std::string_view IN_ROUTINE = " IN ROUTINE ";
constexpr std::string_view NOT_CALLED = " IS NOT CALLED";
constexpr std::string_view NOT_DEFINED = " IS NOT DEFINED";
constexpr std::string_view CALLED_SUBPROGRAM = " CALLED SUBPROGRAM ";
constexpr std::string_view CALLED_ARGUMENT = " CALLED ARGUMENT ";
constexpr std::string_view IS_TYPE = " IS TYPE ";
constexpr std::string_view DEFINED_AS_TYPE = " BUT IS DEFINED AS TYPE ";
constexpr std::string_view HAS_LENGTH = " HAS A LENGTH OF ";
constexpr std::string_view DEFINED_WITH_LENGTH = " BUT IS DEFINED WITH A LENGTH OF ";
constexpr std::string_view SUBPROGRAM = " SUBPROGRAM ";
constexpr std::string_view DEFINED_AS_A = " IS DEFINED AS A";
constexpr std::string_view CALLED_AS_A = " BUT IS CALLED AS A";
constexpr std::string_view HAS = " HAS ";
constexpr std::string_view ARGUMENTS_BUT = " ARGUMENTS, BUT IS DEFINED WITH ";
constexpr std::string_view ARGUMENTS = " ARGUMENTS";

// A message record holds 121 characters; a continuation line begins with eleven blanks, so that
// the text after the blank that opens its first piece stands in column 13.
constexpr int RECORD = 121;
constexpr int INDENT = 11;

// A message made of a head and the pieces that may go to continuation lines. On one line when
// it fits; otherwise the head alone and then the pieces, as many on each further line as fit.
class Message {
public:
  static constexpr int PIECES = 8;
  LineBuf head;
  LineBuf piece[PIECES];
  int pieces = 0;

  LineBuf &next() { return piece[pieces++]; }
  void write() {
    int total = head.len();
    for (int k = 0; k < pieces; ++k)
      total += piece[k].len();
    if (total <= RECORD) {
      for (int k = 0; k < pieces; ++k)
        head.add(piece[k].view());
      plainMessage(head);
      return;
    }
    plainMessage(head);
    LineBuf line;
    line.blanks(INDENT);
    for (int k = 0; k < pieces; ++k) {
      if (line.len() > INDENT && line.len() + piece[k].len() > RECORD) {
        plainMessage(line);
        line.clear();
        line.blanks(INDENT);
      }
      line.add(piece[k].view());
    }
    plainMessage(line);
  }
};

// The first n characters of a field, n kept within 0..the field's length.
std::string_view leading(std::string_view field, std::int32_t n) {
  if (n < 0)
    n = 0;
  if (n > static_cast<std::int32_t>(field.size()))
    n = static_cast<std::int32_t>(field.size());
  return field.substr(0, static_cast<std::size_t>(n));
}
// A field up to its last non-blank character.
std::string_view trimmed(std::string_view field) {
  std::size_t end = field.find_last_not_of(BLANK);
  return end == std::string_view::npos ? std::string_view() : field.substr(0, end + 1);
}

std::string_view calledName() {
  return leading(CHECK.CUSE.view(CUSEREC::NAME), getI32(CHECK.CUSE, CUSEREC::IQVLEN));
}
std::string_view callingUnit() {
  return leading(CHECK.CUSE.view(CUSEREC::CALLER), getI32(CHECK.CUSE, CUSEREC::ICVLEN));
}
std::string_view definedName() {
  return leading(CHECK.CDEF.view(CDEFREC::NAME), getI32(CHECK.CDEF, CDEFREC::IDVLEN));
}
int argumentPosition() { return WERK.I >= 1 && WERK.I <= ARGREC::MAX_ARGS ? WERK.I : 1; }
// The i-th actual and dummy argument entries.
std::string_view actual(int i) { return CHECK.CUSE.view(CUSEREC::argument(i)); }
std::string_view dummy(int i) { return CHECK.CDEF.view(CDEFREC::argument(i)); }
std::string_view entryName(std::string_view e) {
  return leading(fieldOf(e, ARGREC::NAME), getI32(e.data(), ARGREC::IVCNT.first));
}
char typeLetter(std::string_view e) { return fieldOf(e, ARGREC::CTYLEN)[0]; }
std::string_view lengthText(std::string_view e) { return trimmed(fieldOf(e, ARGREC::LENGTH_TEXT)); }

// " ISN:", the ISN of the call, " IN ROUTINE ", the calling unit and a comma.
void callHead(LineBuf &line) {
  line.add(" ISN:").addInt(unbiased(getI32(CHECK.CUSE, CUSEREC::ISNU)), 6);
  line.add(IN_ROUTINE).add(callingUnit()).add(',');
}

// The head of the argument messages: up to the closing parenthesis after the argument.
void argumentHead(LineBuf &line, int i) {
  callHead(line);
  line.add(CALLED_ARGUMENT).addInt(i).add(' ').add('(').add(entryName(actual(i))).add(')');
}

// The kind phrases, in the order ENTRY, FUNCTION, SUBROUTINE.
struct Kind {
  std::int32_t bit;
  std::string_view word;
};
constexpr Kind KINDS[] = {
    {USAGE::UENTRY, "N ENTRY"}, {USAGE::UFUNC, " FUNCTION"}, {USAGE::USUBR, " SUBROUTINE"}};

void GERR(Entry entry, std::int32_t IARG1, std::int32_t IARG2, std::string_view CNAME) {
  Message m;
  switch (entry) {
  case Entry::GERR1:
    m.head.add(" DEFINED SUBPROGRAM ").add(leading(CNAME, IARG1)).add(NOT_CALLED);
    break;
  case Entry::GERR2: {
    if (intrinsicPosition(CHECK.CUSE.view()) > 0)
      return;
    callHead(m.head);
    m.head.add(CALLED_SUBPROGRAM).add(calledName());
    m.next().add(NOT_DEFINED);
    break;
  }
  case Entry::GERR3: {
    int i = argumentPosition();
    argumentHead(m.head, i);
    m.next()
        .add(IS_TYPE)
        .add(typeLetter(actual(i)))
        .add(',')
        .add(DEFINED_AS_TYPE)
        .add(typeLetter(dummy(i)));
    break;
  }
  case Entry::GERR4: {
    int i = argumentPosition();
    argumentHead(m.head, i);
    m.next()
        .add(HAS_LENGTH)
        .add(lengthText(actual(i)))
        .add(',')
        .add(DEFINED_WITH_LENGTH)
        .add(lengthText(dummy(i)));
    break;
  }
  case Entry::GERR5: {
    callHead(m.head);
    m.head.add(SUBPROGRAM).add(definedName());
    // " IS DEFINED AS A", then per kind of the definition its word and " BUT IS CALLED AS A",
    // and last the word of the call's first kind.
    LineBuf *p = &m.next();
    p->add(DEFINED_AS_A);
    for (const Kind &k : KINDS) {
      if ((IARG2 & k.bit) == 0)
        continue;
      p->add(k.word).add(',');
      p = &m.next();
      p->add(CALLED_AS_A);
    }
    for (const Kind &k : KINDS) {
      if (IARG1 & k.bit) {
        p->add(k.word);
        break;
      }
    }
    break;
  }
  case Entry::GERR6:
    callHead(m.head);
    m.head.add(CALLED_SUBPROGRAM).add(calledName());
    m.next()
        .add(HAS)
        .addInt(getI32(CHECK.CUSE, CUSEREC::ICNARG))
        .add(ARGUMENTS_BUT)
        .addInt(getI32(CHECK.CDEF, CDEFREC::IDNARG))
        .add(ARGUMENTS);
    break;
  }
  m.write();
}
} // namespace

void GERR1(std::int32_t IDVLEN, std::string_view CNAME) { GERR(Entry::GERR1, IDVLEN, 0, CNAME); }
void GERR2() { GERR(Entry::GERR2, 0, 0, {}); }
void GERR3() { GERR(Entry::GERR3, 0, 0, {}); }
void GERR4() { GERR(Entry::GERR4, 0, 0, {}); }
void GERR5(std::int32_t ICBSW, std::int32_t IDBSW) { GERR(Entry::GERR5, ICBSW, IDBSW, {}); }
void GERR6() { GERR(Entry::GERR6, 0, 0, {}); }
