// COMMON and RECORD. A COMMON statement enters each of its blocks in the block table and writes
// the block's header and member records to "COMM.XXX"; a RECORD statement enters its record
// variables, with their structure and its size, in the record table. Both record every name they
// declare. Neither makes the placement check of a declaration.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/record-layouts.hpp"
#include "common/record-writers.hpp"
#include "common/sorted-tables.hpp"
#include "common/state.hpp"
#include "common/statement-text.hpp"
#include "common/text.hpp"
#include "lists/lists.hpp"
#include "names/names.hpp"
#include "statements/handler-contract-internal.hpp"
#include "statements/statements.hpp"

namespace {
using namespace USAGE;
using stmt::at;

constexpr std::string_view NOT_ENCAPSULATED = " STRUCTURE NAME NOT ENCAPSULATED BY SLASHES";
constexpr std::string_view ODD_SLASHES =
    " TYPE STATEMENT DATA SPECIFICATIONS LACK BALANCED SLASHES";
constexpr std::string_view MANY_SLASHES = " MORE THAN TWO SLASHES IN A RECORD STATEMENT";
constexpr std::string_view TOO_MANY_BLOCKS = " MORE THAN 200 COMMON BLOCKS";
constexpr std::string_view NO_LENGTH = " LENGTH NOT DEFINED FOR STRUCTURE: ";
constexpr std::string_view ILLEGAL_SYNTAX = " COMMON STATEMENT HAS ILLEGAL SYNTAX: ";
constexpr std::string_view DUMMY_DIMENSION = " DUMMY VARIABLE DIMENSIONING COMMON BLOCK ";

// Blank COMMON: its name field is blank in every statement, so that the report takes all of a
// unit's blank COMMON for one block; its length is 6, the blanks it is printed with.
constexpr std::int32_t BLANK_COMMON_LENGTH = 6;
constexpr std::string_view BLANK_NAME = "                                ";
constexpr int SYNTAX_ITEM = 9; // characters of the statement the syntax message shows

bool startsName(char c) { return isUpper(c) || c == SYMBOL.CUNDER; }
bool nameChar(char c) { return isUpper(c) || isDigit(c) || c == SYMBOL.CUNDER || c == SYMBOL.CDOL; }
bool structureKind(std::int32_t bits) { return (bits & (URECRD | USFLD | USTRUC)) != 0; }

// The implicit type of a name's initial, the 27th entry for "_".
std::string_view implicitType(char initial) {
  int k = initial == SYMBOL.CUNDER ? 27 : isUpper(initial) ? initial - 'A' + 1 : 0;
  return k > 0 ? TABLES.CIMPL.view(k) : BLANK_NAME.substr(0, 8);
}

// The statement in hand.
struct Statement {
  bool record = false; // RECORD, else COMMON
  // The block whose members are being analysed has its COMTBL entry and header record.
  bool recorded = false;
  // RECORD: the size of its structure, as digits after "?", and the size word.
  Chars<7> sizeDigits;
  bool sized = false;
  std::int32_t size = 0;
  // The leading name of the last item, for the check of the statement's end.
  int lastName = 0, lastNameEnd = 0;
};
Statement S;

// A block's entry in the table and its header record (a statement outside INCLUDE files); false
// when the table is full.
bool newBlock(std::string_view name32, std::int32_t length, std::int32_t lengthWord,
              std::string_view headerType) {
  if (KOUNT.ICOMKT >= CAP::COMMONS) {
    isnMessage(TOO_MANY_BLOCKS);
    return false;
  }
  KOUNT.ICOMKT += 1;
  Slice e = TABLES.COMTBL(KOUNT.ICOMKT);
  e.blank();
  e.sub(BLKREC::NAME).assign(name32);
  putI32(e, BLKREC::NAMELEN, length);
  putI32(e, BLKREC::HEADER, KOUNT.IREC11);
  writeCommonRecord(name32, lengthWord, headerType);
  return true;
}

// The block part at p, a "/" or the first member; the position where the member list begins.
int blockPart(int p) {
  S.recorded = false;
  if (at(p) == '/' && at(p + 1) == '/' && !S.record) {
    // Blank COMMON written "//".
    if (!LOGIC.LINCL)
      S.recorded = newBlock(BLANK_NAME, BLANK_COMMON_LENGTH, BLANK_COMMON_LENGTH, "|");
    return p + 2;
  }
  if (at(p) != '/') {
    // COMMON without a block name: blank COMMON. RECORD without a structure: none.
    if (!S.record && !LOGIC.LINCL)
      S.recorded = newBlock(BLANK_NAME, BLANK_COMMON_LENGTH, BLANK_COMMON_LENGTH, "|");
    if (S.record) {
      S.sized = false;
      S.sizeDigits.blank();
    }
    return p;
  }
  // A name between two slashes; without the second one it runs to the end of the statement.
  int close = stmt::find('/', p + 1);
  int first = p + 1, last = close > 0 ? close - 1 : WERK.KB;
  int members = close > 0 ? close + 1 : WERK.KB + 1;
  if (last < first)
    return members;
  stageName(first, last);
  Chars<32> name;
  name.assign(STATE.CWORK.view(NAMREC::NAME));
  std::int32_t length = std::min(last - first + 1, 32);
  if (!S.record) {
    if (!LOGIC.LINCL) {
      // The header is untyped when the name table holds the block's name without a type.
      Chars<NAMREC::LENGTH> untyped;
      untyped.assign(STATE.CWORK.view());
      untyped.sub(NAMREC::CTYLEN).blank();
      std::string_view headerType = searchExact(untyped.view()) > 0 ? "" : "|";
      S.recorded = newBlock(name.view(), length, -length, headerType);
    }
    STATE.CWORK(NAMREC::TYPE_LETTER) = SYMBOL.CBAR;
    putI32(STATE.CWORK, NAMREC::JBITS, UCBLK | UOWNSRC);
  } else {
    STATE.CWK68.sub(RVARREC::STRUCT).assign(name.view());
    int k = searchStructure(name.view());
    S.sized = k > 0;
    S.sizeDigits.blank();
    STATE.CWORK(NAMREC::TYPE_LETTER) = SYMBOL.CQUES;
    if (S.sized) {
      S.size = getI32(TABLES.CSTR(k), STRREC::SIZE);
      ITOC(S.size, S.sizeDigits.all(), 1, 7);
      STATE.CWORK.sub(NAMREC::LENGTH_TEXT).assign(S.sizeDigits.view());
    } else if (!LOGIC.LINCL) {
      LineBuf line(NO_LENGTH);
      line.add(name.view());
      isnMessage(line);
    }
    putI32(STATE.CWORK, NAMREC::JBITS, URECRD | UOWNSRC);
  }
  CHKNME(STATE.CSTMT);
  blankWork();
  return members;
}

// A member's type: the type of the name's entry, or, when that entry is a record, field or
// structure entry, of the entry of the same name next to it (`neighbour` is then set, and that
// entry becomes the COMMON member); for a name not yet in the table its implicit type. A name
// still untyped and followed only by its parentheses takes the type of its table entry (not of a
// block's entry) or its initial's; a name that is also a block or structure takes its initial's.
Chars<8> memberType(std::string_view name32, bool parenOnlyAfterName, bool &neighbour) {
  Chars<8> type;
  type.blank();
  neighbour = false;
  int k = searchName(name32);
  if (k > 0) {
    Slice e = TABLES.CNAME(k);
    if (structureKind(getI32(e, NAMREC::JBITS))) {
      for (int n : {k + 1, k - 1}) {
        if (n < 1 || n > KOUNT.INAME)
          continue;
        Slice b = TABLES.CNAME(n);
        std::int32_t bits = getI32(b, NAMREC::JBITS);
        if (b.view(NAMREC::NAME) != name32 || structureKind(bits))
          continue;
        putI32(b, NAMREC::JBITS, bits | UCOMMN);
        type.assign(b.view(NAMREC::CTYLEN));
        neighbour = true;
      }
      if (neighbour)
        return type;
    } else if (!e.sub(NAMREC::CTYLEN).isBlank()) {
      type.assign(e.view(NAMREC::CTYLEN));
    }
  } else {
    SETTL(STATE.CWORK);
    type.assign(STATE.CWORK.view(NAMREC::CTYLEN));
    STATE.CWORK.sub(NAMREC::CTYLEN).blank();
  }
  if (type.isBlank() && parenOnlyAfterName) {
    int k2 = 0;
    if (LOGIC.LINCL) {
      Chars<NAMREC::LENGTH> untyped;
      untyped.assign(STATE.CWORK.view());
      untyped.sub(NAMREC::CTYLEN).blank();
      k2 = searchExact(untyped.view());
    } else {
      k2 = searchName(name32);
    }
    if (k2 > 0 && TABLES.CNAME(k2)(NAMREC::TYPE_LETTER) != SYMBOL.CBAR)
      type.assign(TABLES.CNAME(k2).view(NAMREC::CTYLEN));
    else
      type.assign(implicitType(name32[0]));
  }
  int k3 = searchName(name32);
  if (k3 > 0 && (getI32(TABLES.CNAME(k3), NAMREC::JBITS) & (UCBLK | USTRUC)) != 0)
    type.assign(implicitType(name32[0]));
  return type;
}

// An item declared through TYPLST: the caller's type letter and length text, its usage staged.
void declare(std::string_view type8, int first, int j2, bool bothParens, std::int32_t usage) {
  Chars<1> letter;
  Chars<7> length;
  letter.assign(type8.substr(0, 1));
  length.assign(type8.substr(1, 7));
  blankWork();
  putI32(STATE.CWORK, NAMREC::JBITS, usage);
  TYPLST(letter.all(), length.all(), first, j2, bothParens, Declaring::Common);
  blankWork();
}

// A member of COMMON (not a record variable), first..last, its name first..nameEnd.
void member(int first, int nameEnd, int j2, bool dimensioned, bool bothParens,
            bool parenOnlyAfterName) {
  stageName(first, nameEnd);
  Chars<32> name;
  name.assign(STATE.CWORK.view(NAMREC::NAME));
  bool neighbour = false;
  Chars<8> type = memberType(name.view(), parenOnlyAfterName, neighbour);
  if (dimensioned || neighbour) {
    recordCommonMembers(S.recorded);
    declare(type.view(), first, dimensioned ? j2 : nameEnd, bothParens, UCOMMN);
    recordCommonMembers(true);
    return;
  }
  STATE.CWORK.sub(NAMREC::CTYLEN).assign(type.view());
  putI32(STATE.CWORK, NAMREC::JBITS, UCOMMN | UOWNSRC);
  std::int32_t length = std::min(nameEnd - first + 1, 32);
  CHKNME(STATE.CSTMT);
  // The record carries the type the member has at this statement, whatever the name recorder
  // then makes of its entry.
  if (S.recorded)
    writeCommonRecord(name.view(), length, type.view());
  blankWork();
}

// A record variable of a RECORD statement.
void recordVariable(int first, int nameEnd, int j2, bool dimensioned, bool bothParens) {
  stageName(first, nameEnd);
  Chars<8> type;
  type.blank();
  type(1) = SYMBOL.CQUES;
  type.sub(2, 8).assign(S.sizeDigits.view());
  std::int32_t usage = URECRD | (KOUNT.JUNION > 0 ? UUNION : 0) | (dimensioned ? UDIMEN : 0);
  STATE.CWK68.sub(RVARREC::NAME).assign(STATE.CWORK.view(NAMREC::NAME));
  if (S.sized)
    putI32(STATE.CWK68, RVARREC::SIZE, S.size);
  else
    STATE.CWK68.sub(RVARREC::SIZE).blank();
  int ret = 0;
  TABINS(ref(TABLES.CRECTB), KOUNT.IRECD, RVARREC::LENGTH, RVARREC::NAME.first, RVARREC::NAME.last,
         STATE.CWK68.view(), RVARREC::NAME.first, RVARREC::NAME.last, ret, CAP::STRUCTS);
  if (dimensioned) {
    declare(type.view(), first, j2, bothParens, usage);
    return;
  }
  STATE.CWORK.sub(NAMREC::CTYLEN).assign(type.view());
  putI32(STATE.CWORK, NAMREC::JBITS, usage | UOWNSRC);
  CHKNME(STATE.CSTMT);
  blankWork();
}

// One item first..last of a member list, ended by `ender` (a comma, a slash of depth 0, or a
// blank at the end of the statement) at position j.
void item(int first, int last, int j) {
  if (first > last)
    return;
  char ender = at(j);
  bool open = false, close = false, slash = false;
  for (int p = first; p <= last; ++p) {
    open |= at(p) == '(';
    close |= at(p) == ')';
    slash |= at(p) == '/';
  }
  bool lastItem = j > WERK.KB;
  if (!S.record && open && !lastItem) {
    if (startsName(at(first)) && slash) {
      LineBuf line(ILLEGAL_SYNTAX);
      line.add(STATE.CSTMT.view(first, std::min(first + SYNTAX_ITEM - 1, WERK.KB)));
      isnMessage(line);
      return;
    }
    recordCommonMembers(S.recorded);
    declare("        ", first, ender == ',' ? j : last, open && close, UCOMMN);
    recordCommonMembers(true);
    return;
  }
  if (!startsName(at(first)))
    return;
  int nameEnd = first;
  while (nameEnd < last && nameChar(at(nameEnd + 1)))
    ++nameEnd;
  if (lastItem) {
    S.lastName = first;
    S.lastNameEnd = nameEnd;
  }
  bool dimensioned = lastItem ? at(last) == ')' : (S.record && open);
  int j2 = lastItem ? WERK.KB : j;
  if (S.record) {
    recordVariable(first, nameEnd, j2, dimensioned, open && close);
    return;
  }
  // Whether the item holds no "(" but one right after its name.
  bool parenOnlyAfterName = true;
  for (int p = first; p <= last; ++p)
    if (at(p) == '(' && p != nameEnd + 1)
      parenOnlyAfterName = false;
  member(first, nameEnd, j2, dimensioned, open && close, parenOnlyAfterName);
}

// The member list from p; the position of the "/" that begins the next block, or KB + 1.
int memberList(int p) {
  int first = p, depth = 0;
  for (int q = p; q <= WERK.KB + 1; ++q) {
    char c = at(q);
    if (q <= WERK.KB && c == '(') {
      ++depth;
    } else if (q <= WERK.KB && c == ')') {
      --depth;
    } else if (q > WERK.KB || (depth == 0 && (c == ',' || (c == '/' && !S.record)))) {
      item(first, q - 1, q);
      if (q > WERK.KB)
        return q;
      if (c == '/')
        return q;
      if (!S.record && at(q + 1) == '/')
        return q + 1;
      first = q + 1;
    }
  }
  return WERK.KB + 1;
}

// The slash count of the statement after its keyword: of RECORD all slashes, of COMMON those
// outside parentheses. -1 when an "=" makes the statement an assignment.
int slashes() {
  int depth = 0, n = 0;
  for (int p = WERK.KF + 5; p <= WERK.KB; ++p) {
    char c = at(p);
    if (c == '=')
      return -1;
    if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (c == '/' && (S.record || depth <= 0))
      ++n;
  }
  return n;
}

// A statement that ends inside a parenthesis, or after more ")" than "(".
bool unbalanced() {
  int depth = 0;
  for (int p = WERK.KF + 6; p <= WERK.KB; ++p) {
    if (at(p) == '(')
      ++depth;
    else if (at(p) == ')')
      --depth;
  }
  return depth != 0;
}
} // namespace

// COMMON [/[cb]/] nlist [[,] /[cb]/ nlist]... (LA false); the list of RECORD (LA true).
void STMT10(bool LA) {
  blankWork();
  STATE.CWK68.blank();
  LOGIC.LEXEC = false;
  LOGIC.LFORCE = false;
  if (!stmt::textAt(WERK.KF, LA ? "RECORD" : "COMMON"))
    return;
  S = Statement{};
  S.record = LA;
  int n = slashes();
  if (n < 0) {
    handler::scanAssignment(true);
    return;
  }
  if (n % 2 == 1 && !LOGIC.LINCL)
    isnMessage(ODD_SLASHES);
  if (LA && n > 2) {
    isnMessage(MANY_SLASHES);
    LOGIC.LEXEC = true;
    return;
  }
  LOGIC.LEXEC = true;
  int p = WERK.KF + 6;
  while (p <= WERK.KB)
    p = memberList(blockPart(p));
  if (S.lastName > 0 && !LOGIC.LINCL && unbalanced()) {
    Chars<32> name;
    name.assign(STATE.CSTMT.view(S.lastName, std::min(S.lastNameEnd, S.lastName + 31)));
    if (searchParameter(name.view()) <= 0) {
      int length = std::min(S.lastNameEnd - S.lastName + 1, 32);
      LineBuf line(DUMMY_DIMENSION);
      line.blanks(32 - length).add(name.view(1, length));
      isnMessage(line);
    }
  }
  recordCommonMembers(true);
  blankWork();
}

// RECORD /structure/ name [, name]...
void STMT47() {
  blankWork();
  LOGIC.LEXEC = false;
  if (!stmt::textAt(WERK.KF, "RECORD"))
    return;
  if (stmt::find('=', WERK.KF + 6) > 0) {
    handler::scanAssignment(true);
    return;
  }
  int n = 0;
  for (int p = WERK.KF + 6; p <= WERK.KB; ++p)
    n += at(p) == '/';
  if (n % 2 == 1 && !LOGIC.LINCL)
    isnMessage(NOT_ENCAPSULATED);
  LOGIC.LREC = true;
  LOGIC.LEXEC = true;
  STMT10(true);
  LOGIC.LREC = false;
}
