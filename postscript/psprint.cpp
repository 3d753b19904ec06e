// The PostScript conversion of the finished listing (PSPRINT): the file names, the prologue, one
// pass over the listing that places every record as one line or as wrapped pieces, the trailers.
#include <memory>
#include <string>
#include <string_view>

#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "postscript/postscript.hpp"
#include "postscript/writer-state-internal.hpp"

namespace {
qaldo::ResetHook resetBlocks{[] {
  std::destroy_at(&PAGEST);
  std::construct_at(&PAGEST);
  std::destroy_at(&CFMTWK);
  std::construct_at(&CFMTWK);
  std::destroy_at(&FMTS);
  std::construct_at(&FMTS);
}};

constexpr int LISTING_TEXT = 132;                 // text characters of a listing record
constexpr int LISTING_RECORD = LISTING_TEXT + 1;  // with its carriage control
constexpr int ESCAPED = 1 + 2 * LISTING_TEXT + 1; // all text escaped, and a blank after the pair
constexpr int FILE_PART = 8;                      // characters of a name without its folder
constexpr int NAME_FIELD = 80;

// The listing's record setting is fixed, so its check is made when the system is built.
static_assert(LISTING_TEXT >= 1 && LISTING_TEXT <= 256,
              " INPUT RECORD LENGTH GREATER THAN 256 OR ZERO");

constexpr std::string_view NAME_TOO_LONG = " MORE THAN 8 CHARACTERS IN FILE NAME";
constexpr std::string_view NAME_OVER_FIELD = " MORE THAN 80 CHARACTERS IN POSTSCRIPT FILE NAME";
constexpr std::string_view CANNOT_CREATE = " CANNOT CREATE FILE ";
constexpr std::string_view BLANK_LINE = "        ";
constexpr std::string_view BREAKS = " \\;()/=,+-*&[]{}";

// Page layouts, in points. The text line's width is a fixed character count; the right margin
// takes no part in the placement.
struct Layout {
  int height, width, left, bottom, top, delta, chars;
  std::string_view point;
  bool landscape;
};
constexpr Layout LANDSCAPE{792, 1008, 72, 72, 72, 10, 132, "10", true};
constexpr Layout PORTRAIT{792, 612, 54, 18, 18, 8, 127, "08", false};

// Working fields of one conversion.
Chars<LISTING_RECORD> CDATA1; // the record as read
Chars<ESCAPED> CDATA2;        // its carriage control and its escaped text
int IMAXC = 0;                // characters per line
Chars<NAME_FIELD> CFILEO, CFILEE;

bool escapes(char c) { return c == '(' || c == ')' || c == '\\'; }
bool isBreak(char c) { return BREAKS.find(c) != std::string_view::npos; }
int firstLineY() { return PAGEST.IHEADY - 2 * PAGEST.IDELTA; }
bool pageStarted() { return PAGEST.JX > 0 && PAGEST.JY > 0; }

std::string_view trimmedName(std::string_view s) {
  while (!s.empty() && s.back() == BLANK)
    s.remove_suffix(1);
  return s;
}

LineBuf &addTwoDigits(LineBuf &b, int v) {
  return b.add(static_cast<char>('0' + v / 10 % 10)).add(static_cast<char>('0' + v % 10));
}

// The base of the output names: the name without its extension (the text from its last "."
// on, looked for after the last "\" or "/"). 0 when the base fits, else the console line of
// the name that does not: the base's part after that separator may have at most 8 characters,
// and every name must fit its 80-character field.
std::string_view outputBase(std::string_view CFILE2, bool split, std::string_view &base) {
  std::string_view name = trimmedName(CFILE2);
  std::size_t sep = name.find_last_of("\\/");
  std::size_t fileStart = sep == std::string_view::npos ? 0 : sep + 1;
  std::size_t dot = name.rfind('.');
  base = dot == std::string_view::npos || dot < fileStart ? name : name.substr(0, dot);
  if (base.size() - fileStart > FILE_PART)
    return NAME_TOO_LONG;
  const std::string_view suffix = split ? "O.PS" : ".PS";
  if (base.size() + suffix.size() > NAME_FIELD)
    return NAME_OVER_FIELD;
  return {};
}

void formNames(std::string_view CFILE2) {
  std::string_view base;
  if (std::string_view fault = outputBase(CFILE2, PAGEST.LSPLIT, base); !fault.empty()) {
    platform::console(fault);
    platform::stopWithoutText();
  }
  std::string_view suffix = PAGEST.LSPLIT ? "O.PS" : ".PS";
  CFILEO.blank();
  CFILEE.blank();
  CFILEO.sub(1, static_cast<int>(base.size())).assign(base);
  CFILEO.sub(static_cast<int>(base.size()) + 1, NAME_FIELD).assign(suffix);
  if (PAGEST.LSPLIT) {
    CFILEE.sub(1, static_cast<int>(base.size())).assign(base);
    CFILEE.sub(static_cast<int>(base.size()) + 1, NAME_FIELD).assign("E.PS");
  }
}

void takeLayout(bool landscape) {
  const Layout &lay = landscape ? LANDSCAPE : PORTRAIT;
  PAGEST.IPSIZE(1) = lay.height;
  PAGEST.IPSIZE(2) = lay.width;
  PAGEST.ILMAR = lay.left;
  PAGEST.IBMAR = lay.bottom;
  PAGEST.IHEADY = lay.height - lay.top;
  PAGEST.IDELTA = lay.delta;
  PAGEST.IMAXL = (lay.height - lay.top - lay.bottom) / lay.delta;
  PAGEST.CPOINT.assign(lay.point);
  PAGEST.LORIE = lay.landscape;
  PAGEST.IXCNT = PAGEST.IMAXL;
  PAGEST.CFONT.assign("Courier-Bold");
  PAGEST.ILENF = 12;
  IMAXC = lay.chars;
}

void writePrologue(int unit, const platform::DateTime &d) {
  platform::writeText(unit, "%!PS-Adobe-3.0");
  LineBuf fonts("%%DocumentFonts: ");
  platform::writeText(unit, fonts.add(PAGEST.CFONT.view()));
  platform::writeText(unit, "%%Title: Print ASCII File");
  platform::writeText(unit, "%%Creator: QALDO");
  LineBuf date("%%CreationDate: ");
  date.addInt(d.month, 2).add('/');
  addTwoDigits(date, d.day).add('/').addInt(d.year, 4).add("  ").addInt(d.hour, 2).add(':');
  addTwoDigits(date, d.minute).add(':');
  addTwoDigits(date, d.second);
  platform::writeText(unit, date);
  platform::writeText(unit, "%%Pages: (atend)");
  platform::writeText(unit, "%%EndComments");
  platform::writeText(unit, "%%End Prolog");
  platform::writeText(unit, "newpath");
}

// Closes a finished file, giving it its name; a file that cannot be written stops the run (what
// was written of it is gone, and a file of its name from before stays as it was).
void keep(int unit, std::string_view name) {
  if (platform::close(unit, false) != 0)
    platform::cannotWrite(name);
}

// The text part of a line: "(", "* " for a continuation, as many characters of text as the
// line's shape counts (blanks past the end of text), ")" and " show".
void addText(LineBuf &b, std::string_view text, bool continuation) {
  b.add('(');
  if (continuation)
    b.add("* ");
  int n = shownCount();
  for (int i = 0; i < n; ++i)
    b.add(i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : BLANK);
  b.add(") show");
}

void addPosition(LineBuf &b, int x, int y) { b.addInt(x, 5).addInt(y, 5).add(FMTS.CF103_MOVETO); }

// A one-piece line at (JX, JY), as one record.
void writeLine(std::string_view text) {
  if (!pageStarted())
    return;
  LineBuf b;
  addPosition(b, PAGEST.JX, PAGEST.JY);
  b.add(' ');
  addText(b, text, false);
  platform::writeText(PAGEST.IOUT, b);
}

// A piece of a wrapped record at (x, JY): the position and the text as two records.
void writePiece(int x, std::string_view text, bool continuation) {
  if (!pageStarted())
    return;
  LineBuf pos;
  addPosition(pos, x, PAGEST.JY);
  platform::writeText(PAGEST.IOUT, pos);
  LineBuf b;
  addText(b, text, continuation);
  platform::writeText(PAGEST.IOUT, b);
}

// One line down; a line at or below the bottom margin starts the next page.
void advance() {
  PAGEST.IXCNT -= 1;
  PAGEST.JY -= PAGEST.IDELTA;
  if (PAGEST.JY <= PAGEST.IBMAR || PAGEST.JY <= 0)
    HEADPR();
}

// A "1" on a page that holds nothing yet starts no further page.
void carriageControl() {
  if (CDATA2(1) == '1' && PAGEST.JY == firstLineY())
    return;
  CARCTL(CDATA2.all());
}

// Copies the carriage control and the escaped text of columns 2 to c into CDATA2; a text whose
// last character was escaped gets one blank after the pair. Returns the text's length.
int escape(int c) {
  CDATA2(1) = CDATA1(1);
  int n = 0;
  for (int i = 2; i <= c; ++i) {
    char ch = CDATA1(i);
    if (escapes(ch))
      CDATA2(2 + n++) = '\\';
    CDATA2(2 + n++) = ch;
  }
  if (c >= 2 && escapes(CDATA1(c)))
    CDATA2(2 + n++) = BLANK;
  return n;
}

// The length of the piece of an escaped text (longer than w) that goes on one line: up to and
// including the last break character among its first w - 1 characters, never between a "\" and
// the character it escapes. Without such a break the piece is cut after w - 1 characters, or
// before an escape pair that would be split there.
int pieceLength(std::string_view t, int w) {
  int limit = w - 1;
  int best = 0, cut = limit, i = 0;
  while (i < limit) {
    char ch = t[static_cast<std::size_t>(i)];
    if (ch == '\\') {
      if (i + 1 >= limit) {
        cut = i;
        break;
      }
      best = i + 2; // every escaped character is a break character
      i += 2;
    } else {
      if (isBreak(ch))
        best = i + 1;
      i += 1;
    }
  }
  return best > 0 ? best : cut;
}

void showPiece(int x, std::string_view text, bool continuation) {
  CFMTWK.IE = static_cast<int>(text.size());
  NUMCNV();
  writePiece(x, text, continuation);
  advance();
}

// A record whose escaped text is longer than the line: the first piece at the text position,
// then continuations one line step further left, each marked "* ", until the rest fits.
void writeWrapped(int n) {
  carriageControl();
  std::string_view t = CDATA2.view(2, 1 + n);
  int cut = pieceLength(t, IMAXC);
  showPiece(PAGEST.JX, t.substr(0, static_cast<std::size_t>(cut)), false);
  std::string_view rest = t.substr(static_cast<std::size_t>(cut));
  while (static_cast<int>(rest.size()) > IMAXC) {
    cut = pieceLength(rest, IMAXC);
    showPiece(PAGEST.JX - PAGEST.IDELTA, rest.substr(0, static_cast<std::size_t>(cut)), true);
    rest = rest.substr(static_cast<std::size_t>(cut));
  }
  showPiece(PAGEST.JX - PAGEST.IDELTA, rest, true);
}

void convertRecord(std::string_view rec) {
  CDATA1.assign(rec.substr(0, LISTING_RECORD));
  int c = CDATA1.lastNonBlank();
  if (c == 0) { // a blank line: eight blanks, whatever its carriage control
    CFMTWK.IE = static_cast<int>(BLANK_LINE.size());
    NUMCNV();
    writeLine(BLANK_LINE);
    advance();
    return;
  }
  int n = escape(c);
  if (n > IMAXC) {
    writeWrapped(n);
    return;
  }
  carriageControl();
  CFMTWK.IE = n;
  NUMCNV();
  writeLine(CDATA2.view(2, 1 + n));
  advance();
}

void finish() {
  if (PAGEST.L2)
    platform::writeText(PSUNIT::MAIN, FMTS.CF107);
  if (PAGEST.LSPLIT && PAGEST.KPAGE > 0)
    platform::writeText(PSUNIT::EVEN, FMTS.CF107);
  int pages = PAGEST.NPAGE - 1 - (PAGEST.LSPLIT ? PAGEST.KPAGE : 0);
  for (int unit : {PSUNIT::MAIN, PSUNIT::EVEN}) {
    if (unit == PSUNIT::EVEN && !PAGEST.LSPLIT)
      break;
    platform::writeText(unit, FMTS.CF108_TRAILER);
    writePagesLine(unit, unit == PSUNIT::MAIN ? pages : PAGEST.KPAGE);
    platform::writeText(unit, FMTS.CF108_DONE);
  }
  // The listing goes only once the files that replace it are safely written.
  keep(PSUNIT::MAIN, trimmedName(CFILEO.view()));
  if (PAGEST.LSPLIT && !PAGEST.LREV)
    keep(PSUNIT::EVEN, trimmedName(CFILEE.view()));
  platform::close(UNIT::LIST, true);
  if (PAGEST.LREV) {
    PAGEST.CFILE(1).assign(CFILEE.view());
    platform::endfile(PSUNIT::EVEN);
    platform::rewind(PSUNIT::EVEN);
    REVPRT();
    platform::rewind(PSUNIT::EVEN);
    platform::endfile(PSUNIT::REVERSED);
    platform::rewind(PSUNIT::REVERSED);
    Chars<NAME_FIELD> reversed;
    reversed.assign(platform::unitName(PSUNIT::REVERSED));
    keep(PSUNIT::REVERSED, trimmedName(reversed.view()));
    platform::close(PSUNIT::EVEN, true);
  }
}
} // namespace

void writePagesLine(int unit, int count) {
  LineBuf b(FMTS.CF108_PAGES);
  if (count <= 9999)
    b.addInt(count, 4);
  else
    b.addInt(count);
  platform::writeText(unit, b);
}

bool createFile(int unit, std::string_view name) { return platform::createOutput(unit, name) == 0; }

int postscriptNames(std::string_view CFILE2, int ISPLIT, std::string names[3]) {
  std::string_view base;
  const bool split = ISPLIT >= 2;
  if (!outputBase(CFILE2, split, base).empty())
    return 0;
  names[0] = std::string(base) + (split ? "O.PS" : ".PS");
  if (!split)
    return 1;
  names[1] = std::string(base) + "E.PS";
  if (ISPLIT == 2)
    return 2;
  names[2] = std::string(base) + "R.PS";
  return 3;
}

void cannotCreate(std::string_view name) {
  platform::console(LineBuf(CANNOT_CREATE).add(name));
  platform::stopWithoutText();
}

// PSPRINT(LPGNUM, ISPLIT, CFILE2): the listing on unit 6, rewound, becomes one PostScript file
// (ISPLIT 1), an odd-page and an even-page file (2), or an odd-page file and the even pages in
// reverse order (3), in landscape (LPGNUM true) or portrait; the listing is then deleted.
void PSPRINT(bool LPGNUM, int ISPLIT, std::string_view CFILE2) {
  QALDO_CHECK(ISPLIT >= 1 && ISPLIT <= 3);
  QALDO_CHECK(platform::isOpen(UNIT::LIST));
  PAGEST.IOUT = PSUNIT::MAIN;
  PAGEST.JOUT = PSUNIT::EVEN;
  PAGEST.JOUTW = PSUNIT::REVERSED;
  PAGEST.IEND = 0;
  PAGEST.KPAGE = 0;
  PAGEST.NPAGE = 1;
  PAGEST.FEVEN = 0.5f;
  PAGEST.ITYPE = 1;
  PAGEST.LSPLIT = ISPLIT >= 2;
  PAGEST.LREV = ISPLIT == 3;

  platform::DateTime d = platform::now();
  PAGEST.CTIME(1) = static_cast<std::int16_t>(d.hour);
  PAGEST.CTIME(2) = static_cast<std::int16_t>(d.minute);
  PAGEST.CTIME(3) = static_cast<std::int16_t>(d.second);
  PAGEST.CTIME(4) = static_cast<std::int16_t>(d.hundredths);

  formNames(CFILE2);
  takeLayout(LPGNUM);

  std::string_view odd = trimmedName(CFILEO.view());
  std::string_view even = trimmedName(CFILEE.view());
  if (!createFile(PSUNIT::MAIN, odd))
    cannotCreate(odd);
  if (PAGEST.LSPLIT && !createFile(PSUNIT::EVEN, even)) {
    platform::close(PSUNIT::MAIN, true);
    cannotCreate(even);
  }
  writePrologue(PSUNIT::MAIN, d);
  if (PAGEST.LSPLIT)
    writePrologue(PSUNIT::EVEN, d);

  std::string_view rec;
  while ((PAGEST.IEND = platform::readText(UNIT::LIST, rec)) == 0)
    convertRecord(rec);
  finish();
}
