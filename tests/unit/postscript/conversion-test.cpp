// The listing as one PostScript file: prologue, page starts in both layouts, text lines with
// their escapes, carriage control, full pages, wrapping and the trailer.
#include <string>
#include <vector>

#include "common/units.hpp"
#include "platform/in-memory.hpp"
#include "postscript/postscript.hpp"
#include "tests/unit/postscript/ps-support.hpp"

using namespace ps_test;

namespace {
class Conversion : public PsTest {};

// One row per page layout, so a test can run the same records through both and work out its
// expected y values from first, step and lines. The last line of a page stands at first - (lines -
// 1) * step. The head member is a reference, so the vector it is bound to must live as long as the
// Layout.
struct Layout {
  const char *name;
  bool landscape;
  const std::vector<std::string> &head;
  std::string x;          // x of a text line, five columns
  std::string cx;         // x of a continuation piece
  int first, step, lines; // y of the first line, line step, lines on a page
};
// The last line of a landscape page is at 700 - 62 * 10 = 80.
const Layout LANDSCAPE{"landscape", true, LANDSCAPE_HEAD, "   73", "   63", 700, 10, 63};
// The last line of a portrait page is at 758 - 92 * 8 = 22.
const Layout PORTRAIT{"portrait", false, PORTRAIT_HEAD, "   55", "   47", 758, 8, 93};

// The position part of a line: x and y in five columns each and " moveto".
std::string at(const std::string &x, int y) {
  // The number is padded on the left: y = 700 after "   73" gives "   73  700 moveto". It must
  // have at most five digits, because 5 - ys.size() is unsigned and would wrap around to a huge
  // count.
  std::string ys = std::to_string(y);
  return x + std::string(5 - ys.size(), ' ') + ys + " moveto";
}
// A record that fits on one line has its position and its text in the same output line. The text
// is taken as given, so callers write the backslash escapes and any closing blank themselves.
std::string line(const Layout &l, int y, const std::string &text) {
  return at(l.x, y) + " (" + text + ") show";
}
// Label and ordinal are the same number here, which holds when all pages go to one file. The line
// is filled with blanks to 17 columns: page 1 takes 11 and gets six blanks, page 9999 takes
// exactly 17. A larger n would make the unsigned subtraction wrap around.
std::string pageLine(int n) {
  std::string s = "%%Page: " + std::to_string(n) + " " + std::to_string(n);
  return s + std::string(17 - s.size(), ' ');
}
} // namespace

TEST_F(Conversion, OneFileInEitherLayout) {
  for (const Layout *l : {&LANDSCAPE, &PORTRAIT}) {
    freshRow();
    SCOPED_TRACE(l->name);
    // An older output file of the same name must be replaced as a whole: the comparison at the end
    // would show any line left from it.
    store.put("LIST.PS", "%!PS-Adobe-3.0\nstale\n");
    // The first "1" starts no extra page, so the title stands on page 1. In landscape the records
    // land at 700, 690, 670 and 660, then at 700 and 690 on page 2.
    listing({"1TITLE LINE", " A(B)\\C", "0SECOND", "", "1", " END)"});
    ASSERT_EQ(run(l->landscape, 1), RETURNED);
    int y = l->first, s = l->step;
    Lines e;
    e.add(PROLOGUE).add(pageLine(1)).add(l->head);
    e.add(line(*l, y, "TITLE LINE"));
    e.add(line(*l, y - s, "A\\(B\\)\\\\C"));
    e.add(line(*l, y - 3 * s, "SECOND")); // "0" leaves one line free
    // An empty record still takes a line and is shown as eight blanks, unlike the record of only
    // "1" below, which is shown as one.
    e.add(line(*l, y - 4 * s, "        "));
    e.add("showpage").add(pageLine(2)).add(l->head);
    e.add(line(*l, y, " ")); // a record of only "1": one blank character
    // A text whose last character is escaped gets a blank after it; "SECOND" and the text ending
    // in a plain C get none.
    e.add(line(*l, y - s, "END\\) "));
    e.add("showpage").trailer("   2");
    EXPECT_EQ(file("LIST.PS"), e.v);
    // The listing LIST.PRT is gone after a successful run.
    EXPECT_EQ(files(), (std::set<std::string>{"LIST.PS", "MESS.LST"}));
    EXPECT_EQ(console.text(), "");
  }
}

// Month and hour are filled with a blank, day, minute and second with a zero. The seventh value of
// the time, such as 42 or 99, does not show in the line.
TEST_F(Conversion, CreationDateColumns) {
  struct {
    platform::DateTime when;
    const char *line;
  } cases[] = {
      {{2026, 12, 26, 9, 5, 7, 42}, "%%CreationDate: 12/26/2026   9:05:07"},
      {{2027, 3, 4, 10, 0, 9, 0}, "%%CreationDate:  3/04/2027  10:00:09"},
      {{2030, 1, 31, 0, 59, 0, 99}, "%%CreationDate:  1/31/2030   0:59:00"},
  };
  for (auto &c : cases) {
    freshRow();
    // This clock lives for one pass of the loop, so the fixture's own clock is installed again at
    // the end of the pass, before this one is destroyed.
    platform::FixedClock other(c.when);
    platform::install(nullptr, &other, nullptr);
    listing({"1A"});
    ASSERT_EQ(run(true, 2), RETURNED);
    // The date is the fifth line of a file, and both files of a split run carry the same one.
    EXPECT_EQ(file("LISTO.PS").at(4), c.line);
    EXPECT_EQ(file("LISTE.PS").at(4), c.line);
    platform::install(nullptr, &clock, nullptr);
  }
}

// A full page starts the next one by itself; a "1" arriving on that fresh page starts none, and
// the new page carries its own setfont (and rotation) lines.
TEST_F(Conversion, FullPageStartsTheNextPage) {
  for (const Layout *l : {&LANDSCAPE, &PORTRAIT}) {
    freshRow();
    SCOPED_TRACE(l->name);
    std::vector<std::string> records;
    for (int i = 1; i <= l->lines; ++i)
      records.push_back((i == 1 ? "1L" : " L") + std::to_string(i));
    // The records before this one fill the page exactly, so the next page is already open. If this
    // "1" opened another, TOP would stand on page 3 and the trailer would count three pages.
    records.push_back("1TOP");
    records.push_back(" AFTER");
    listing(records);
    ASSERT_EQ(run(l->landscape, 1), RETURNED);
    Lines e;
    e.add(PROLOGUE).add(pageLine(1)).add(l->head);
    for (int i = 1; i <= l->lines; ++i)
      e.add(line(*l, l->first - (i - 1) * l->step, "L" + std::to_string(i)));
    e.add("showpage").add(pageLine(2)).add(l->head);
    e.add(line(*l, l->first, "TOP")).add(line(*l, l->first - l->step, "AFTER"));
    e.add("showpage").trailer("   2");
    EXPECT_EQ(file("LIST.PS"), e.v);
  }
}

// "0" on the last free line ends the page: the record goes to the first line of the next page
// without a blank line before it. One line higher, the blank line still fits.
TEST_F(Conversion, BlankLineAtTheBottomOfThePage) {
  for (const Layout *l : {&LANDSCAPE, &PORTRAIT}) {
    // In landscape the two values are 62 and 61. After 62 records only the line at 80 is free:
    // ZERO goes to 700 on page 2 and GAP to 680. After 61 the blank line is at 90 and ZERO at 80,
    // which fills the page.
    for (int before : {l->lines - 1, l->lines - 2}) {
      freshRow();
      SCOPED_TRACE(std::string(l->name) + " after " + std::to_string(before));
      std::vector<std::string> records;
      for (int i = 1; i <= before; ++i)
        records.push_back((i == 1 ? "1L" : " L") + std::to_string(i));
      records.push_back("0ZERO");
      // This second "0" shows that the blank line is dropped only at the foot of a page: GAP has
      // one above it in both cases, even when it is the first record on the new page.
      records.push_back("0GAP");
      listing(records);
      ASSERT_EQ(run(l->landscape, 1), RETURNED);
      Lines e;
      e.add(PROLOGUE).add(pageLine(1)).add(l->head);
      for (int i = 1; i <= before; ++i)
        e.add(line(*l, l->first - (i - 1) * l->step, "L" + std::to_string(i)));
      if (before == l->lines - 1) {
        e.add("showpage").add(pageLine(2)).add(l->head);
        e.add(line(*l, l->first, "ZERO"));
        e.add(line(*l, l->first - 2 * l->step, "GAP"));
      } else {
        // In landscape this is 700 - 63 * 10 + 10 = 80.
        e.add(line(*l, l->first - l->lines * l->step + l->step, "ZERO")); // the last line
        e.add("showpage").add(pageLine(2)).add(l->head);
        // The blank line takes the first line of the fresh page, so GAP stands on the second, at
        // 690 in landscape.
        e.add(line(*l, l->first - l->step, "GAP"));
      }
      e.add("showpage").trailer("   2");
      EXPECT_EQ(file("LIST.PS"), e.v);
    }
  }
}

TEST_F(Conversion, CarriageControlCharacters) {
  const Layout &l = LANDSCAPE;
  // These records fill one landscape page exactly; they are used after the table, where a form
  // feed follows them.
  std::vector<std::string> l63;
  for (int i = 1; i <= 63; ++i)
    l63.push_back(i == 1 ? "1A" : " A");
  struct {
    const char *name;
    std::vector<std::string> records;
    std::vector<std::string> body; // everything between the prologue and the trailer
    // The page count as the trailer shows it, right-aligned in four columns.
    const char *pages;
  } cases[] = {
      {"other characters go to the next line",
       {"1A", "+B", "XC", "(D", "\\E", ")F"},
       {pageLine(1), LANDSCAPE_HEAD[0], LANDSCAPE_HEAD[1], LANDSCAPE_HEAD[2], line(l, 700, "A"),
        line(l, 690, "B"), line(l, 680, "C"), line(l, 670, "D"), line(l, 660, "E"),
        line(l, 650, "F"), "showpage"},
       "   1"},
      {"form feed starts a page, a record of blanks is a blank line whatever it starts with",
       {"1A", "\fB", "    ", "0", "0   C"},
       {pageLine(1), LANDSCAPE_HEAD[0], LANDSCAPE_HEAD[1], LANDSCAPE_HEAD[2], line(l, 700, "A"),
        "showpage", pageLine(2), LANDSCAPE_HEAD[0], LANDSCAPE_HEAD[1], LANDSCAPE_HEAD[2],
        line(l, 700, "B"), line(l, 690, "        "), line(l, 670, " "), line(l, 650, "   C"),
        "showpage"},
       "   2"},
      {"a form feed inside the text is written as it is",
       {"1A\fB\tC"},
       {pageLine(1), LANDSCAPE_HEAD[0], LANDSCAPE_HEAD[1], LANDSCAPE_HEAD[2],
        line(l, 700, "A\fB\tC"), "showpage"},
       "   1"},
      {"a record of only \"1\" takes a line of its own",
       {"1", "1A", "1B"},
       {pageLine(1), LANDSCAPE_HEAD[0], LANDSCAPE_HEAD[1], LANDSCAPE_HEAD[2], line(l, 700, " "),
        "showpage", pageLine(2), LANDSCAPE_HEAD[0], LANDSCAPE_HEAD[1], LANDSCAPE_HEAD[2],
        line(l, 700, "A"), "showpage", pageLine(3), LANDSCAPE_HEAD[0], LANDSCAPE_HEAD[1],
        LANDSCAPE_HEAD[2], line(l, 700, "B"), "showpage"},
       "   3"},
  };
  for (auto &c : cases) {
    freshRow();
    SCOPED_TRACE(c.name);
    listing(c.records);
    ASSERT_EQ(run(true, 1), RETURNED);
    EXPECT_EQ(file("LIST.PS"), Lines().add(PROLOGUE).add(c.body).trailer(c.pages).v);
  }
  // A form feed on a page that a full page has just started is not held back as "1" is: the
  // fresh page stays empty.
  freshRow();
  l63.push_back("\fX");
  listing(l63);
  ASSERT_EQ(run(true, 1), RETURNED);
  Lines e;
  e.add(PROLOGUE).add(pageLine(1)).add(LANDSCAPE_HEAD);
  for (int i = 0; i < 63; ++i)
    e.add(line(l, 700 - 10 * i, "A"));
  // Page 2 has its heading and is closed at once by the next "showpage", so X stands on page 3. A
  // "1" in the same place would have put X on page 2.
  e.add("showpage").add(pageLine(2)).add(LANDSCAPE_HEAD);
  e.add("showpage").add(pageLine(3)).add(LANDSCAPE_HEAD).add(line(l, 700, "X"));
  e.add("showpage").trailer("   3");
  EXPECT_EQ(file("LIST.PS"), e.v);
}

// Lengths are counted after escaping, so each parenthesis or backslash counts as two. Portrait
// takes 127 characters on a line and cuts a longer text into pieces of at most 126; landscape
// takes 132. In landscape, 132 parentheses become 264 characters and a closing blank, cut into 65,
// 65 and 2 pairs, with no pair split. The "* " before a continuation comes on top of the 65 pairs.
TEST_F(Conversion, LongTextIsWrapped) {
  const Layout &p = PORTRAIT, &l = LANDSCAPE;
  auto rep = [](const char *s, int n) { return times(s, n); };
  struct {
    const char *name;
    const Layout &layout;
    std::string text; // the record's text, after its carriage control "1"
    // A wrapped record gives two output lines for each piece, the position and then the text with
    // "show"; a record that fits gives one line with both.
    std::vector<std::string> lines;
  } cases[] = {
      {"portrait: 127 characters fit", p, rep("Q", 127), {line(p, 758, rep("Q", 127))}},
      {"portrait: 128 wrap after the last blank",
       p,
       rep("A", 100) + " " + rep("B", 27),
       {at(p.x, 758), "(" + rep("A", 100) + " ) show", at(p.cx, 750),
        "(* " + rep("B", 27) + ") show"}},
      {"portrait: a break character in column 126 of the text ends the piece",
       p,
       rep("A", 125) + "," + rep("B", 6),
       {at(p.x, 758), "(" + rep("A", 125) + ",) show", at(p.cx, 750),
        "(* " + rep("B", 6) + ") show"}},
      {"portrait: one in column 127 does not, and without a break the piece is 126 long",
       p,
       rep("A", 126) + "," + "B",
       {at(p.x, 758), "(" + rep("A", 126) + ") show", at(p.cx, 750), "(* ,B) show"}},
      {"portrait: an escape pair that would be split goes to the continuation",
       p,
       rep("X", 125) + "(" + rep("Y", 6),
       {at(p.x, 758), "(" + rep("X", 125) + ") show", at(p.cx, 750),
        "(* \\(" + rep("Y", 6) + ") show"}},
      {"portrait: the same for an escaped backslash",
       p,
       rep("X", 125) + "\\" + rep("Y", 5),
       {at(p.x, 758), "(" + rep("X", 125) + ") show", at(p.cx, 750),
        "(* \\\\" + rep("Y", 5) + ") show"}},
      {"portrait: an escaped parenthesis inside the limit is a break",
       p,
       rep("X", 124) + "(" + rep("Y", 7),
       {at(p.x, 758), "(" + rep("X", 124) + "\\() show", at(p.cx, 750),
        "(* " + rep("Y", 7) + ") show"}},
      {"portrait: 300 characters are read as 133",
       p,
       rep("M", 299),
       {at(p.x, 758), "(" + rep("M", 126) + ") show", at(p.cx, 750),
        "(* " + rep("M", 6) + ") show"}},
      {"landscape: 132 characters fit", l, rep("W", 132), {line(l, 700, rep("W", 132))}},
      {"landscape: 300 characters are read as 133",
       l,
       rep("M", 299),
       {line(l, 700, rep("M", 132))}},
      {"landscape: a final escaped character and its blank make 133",
       l,
       rep("K", 130) + ")",
       {at(l.x, 700), "(" + rep("K", 130) + ") show", at(l.cx, 690), "(* \\) ) show"}},
      {"landscape: only parentheses: a continuation too long is wrapped again",
       l,
       rep("(", 132),
       {at(l.x, 700), "(" + rep("\\(", 65) + ") show", at(l.cx, 690),
        "(* " + rep("\\(", 65) + ") show", at(l.cx, 680), "(* \\(\\( ) show"}},
      {"landscape: only backslashes",
       l,
       rep("\\", 132),
       {at(l.x, 700), "(" + rep("\\\\", 65) + ") show", at(l.cx, 690),
        "(* " + rep("\\\\", 65) + ") show", at(l.cx, 680), "(* \\\\\\\\ ) show"}},
      {"landscape: mixed",
       l,
       rep(")\\(", 44),
       {at(l.x, 700), "(" + rep("\\)\\\\\\(", 21) + "\\)\\\\) show", at(l.cx, 690),
        "(* \\(" + rep("\\)\\\\\\(", 21) + "\\)) show", at(l.cx, 680), "(* \\\\\\( ) show"}},
  };
  for (auto &c : cases) {
    freshRow();
    SCOPED_TRACE(c.name);
    // The carriage control counts towards the 133 characters read from a record: of 299 letters
    // after the "1", 132 are kept.
    listing({"1" + c.text});
    ASSERT_EQ(run(c.layout.landscape, 1), RETURNED);
    Lines e;
    e.add(PROLOGUE).add(pageLine(1)).add(c.layout.head).add(c.lines);
    e.add("showpage").trailer("   1");
    EXPECT_EQ(file("LIST.PS"), e.v);
  }
}

// A wrapped record that starts on the last line of a page goes on at the top of the next page.
TEST_F(Conversion, WrappedRecordCrossesThePageEnd) {
  std::vector<std::string> records;
  // These 62 records run from 700 down to 90 and leave the line at 80 free.
  for (int i = 1; i <= 62; ++i)
    records.push_back(i == 1 ? "1A" : " A");
  // The 70 parentheses become 140 characters: 65 pairs go on the last line of page 1, the other
  // five and the closing blank on the first line of page 2.
  records.push_back(" " + times("(", 70));
  records.push_back(" LAST");
  listing(records);
  ASSERT_EQ(run(true, 1), RETURNED);
  const Layout &l = LANDSCAPE;
  Lines e;
  e.add(PROLOGUE).add(pageLine(1)).add(LANDSCAPE_HEAD);
  for (int i = 0; i < 62; ++i)
    e.add(line(l, 700 - 10 * i, "A"));
  e.add(at(l.x, 80)).add("(" + times("\\(", 65) + ") show");
  e.add("showpage").add(pageLine(2)).add(LANDSCAPE_HEAD);
  // The continuation keeps its own x on the new page and takes a line there, so LAST follows at
  // 690.
  e.add(at(l.cx, 700)).add("(* " + times("\\(", 5) + " ) show");
  e.add(line(l, 690, "LAST"));
  e.add("showpage").trailer("   2");
  EXPECT_EQ(file("LIST.PS"), e.v);
}

// Without records there is no "%%Page:" line and no "showpage", but both files are still made,
// with a count of 0, and the listing is removed as after any other successful run.
TEST_F(Conversion, EmptyListingGivesFilesWithoutPages) {
  listing({});
  ASSERT_EQ(run(false, 2), RETURNED);
  std::vector<std::string> empty = Lines().add(PROLOGUE).trailer("   0").v;
  EXPECT_EQ(file("LISTO.PS"), empty);
  EXPECT_EQ(file("LISTE.PS"), empty);
  EXPECT_FALSE(store.exists("LIST.PRT"));
}
