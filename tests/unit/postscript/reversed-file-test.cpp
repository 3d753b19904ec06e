// The reversed even-page file: prologue, the blank page opposite the last odd page, the even
// pages from the last to the first with their new ordinals, the trailer, and its stops.
#include <chrono>
#include <string>
#include <vector>

#include "common/units.hpp"
#include "platform/platform.hpp"
#include "postscript/writer-state-internal.hpp"
#include "tests/unit/postscript/ps-support.hpp"

using namespace ps_test;

namespace {
class ReversedFile : public PsTest {};

// The prologue as the reversed file holds it: without trailing blanks.
const std::vector<std::string> TRIMMED_PROLOGUE = [] {
  std::vector<std::string> p = PROLOGUE;
  p[1] = "%%DocumentFonts: Courier-Bold";
  return p;
}();

std::vector<std::string> page(const std::string &pageLine, const std::string &text) {
  std::vector<std::string> p{pageLine};
  p.insert(p.end(), LANDSCAPE_HEAD.begin(), LANDSCAPE_HEAD.end());
  p.push_back("   73  700 moveto (" + text + ") show");
  p.push_back("showpage");
  return p;
}
} // namespace

TEST_F(ReversedFile, EvenPagesFromTheLastToTheFirst) {
  struct {
    int pages;
    std::vector<std::string> odd;      // the odd-page file after its prologue
    std::vector<std::string> reversed; // the reversed file after its prologue
  } cases[] = {
      {4,
       Lines()
           .add(page("%%Page: 1 1      ", "P1"))
           .add(page("%%Page: 3 2      ", "P3"))
           .trailer("   2")
           .v,
       Lines()
           .add(page("%%Page: 4    1", "P4"))
           .add(page("%%Page: 2    2", "P2"))
           .trailer("   2")
           .v},
      // With an odd number of pages a blank page, labelled as the even page it stands for,
      // comes first, opposite the last odd page.
      {5,
       Lines()
           .add(page("%%Page: 1 1      ", "P1"))
           .add(page("%%Page: 3 2      ", "P3"))
           .add(page("%%Page: 5 3      ", "P5"))
           .trailer("   3")
           .v,
       Lines()
           .add({"%%Page: 6    1", "showpage"})
           .add(page("%%Page: 4    2", "P4"))
           .add(page("%%Page: 2    3", "P2"))
           .trailer("   3")
           .v},
  };
  for (auto &c : cases) {
    freshRow();
    SCOPED_TRACE(c.pages);
    store.put("LISTR.PS", "stale\n");
    listing(pagesOf(c.pages));
    ASSERT_EQ(run(true, 3), RETURNED);
    EXPECT_EQ(file("LISTO.PS"), Lines().add(PROLOGUE).add(c.odd).v);
    EXPECT_EQ(file("LISTR.PS"), Lines().add(TRIMMED_PROLOGUE).add(c.reversed).v);
    EXPECT_EQ(files(), (std::set<std::string>{"LISTO.PS", "LISTR.PS", "MESS.LST"}));
    EXPECT_EQ(console.text(), "");
  }
}

// The label keeps its columns from 9 on; the new ordinal ends in column 14, or stands one blank
// after a label that leaves no room for it there.
TEST_F(ReversedFile, NewOrdinalsBesideLabelsOfAnyWidth) {
  struct {
    int pages;
    std::vector<std::pair<int, std::string>> lines; // (position in the reversed file, line)
  } cases[] = {
      {298,
       {{1, "%%Page: 298  1"},
        {50, "%%Page: 200 50"},
        {99, "%%Page: 102 99"},
        {100, "%%Page: 100 100"},
        {101, "%%Page: 98 101"},
        {145, "%%Page: 10 145"},
        {149, "%%Page: 2  149"}}},
      {1200,
       {{1, "%%Page: 1200 1"},
        {2, "%%Page: 1198 2"},
        {96, "%%Page: 1010 96"},
        {100, "%%Page: 1002 100"},
        {101, "%%Page: 1000 101"},
        {102, "%%Page: 998 102"},
        {600, "%%Page: 2  600"}}},
  };
  for (auto &c : cases) {
    freshRow();
    SCOPED_TRACE(c.pages);
    listing(pagesOf(c.pages));
    ASSERT_EQ(run(true, 3), RETURNED);
    std::vector<std::string> pages = pageLines(file("LISTR.PS"));
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages / 2);
    for (auto &[at, text] : c.lines)
      EXPECT_EQ(pages[static_cast<std::size_t>(at - 1)], text) << at;
  }
}

TEST_F(ReversedFile, MoreThanTenThousandEvenPages) {
  listing(pagesOf(20003));
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(run(false, 3), RETURNED);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  std::vector<std::string> r = file("LISTR.PS");
  std::vector<std::string> pages = pageLines(r);
  ASSERT_EQ(pages.size(), 10002u);
  EXPECT_EQ(pages[0], "%%Page:"); // the blank page 20004
  EXPECT_EQ(pages[1], "%%Page:"); // page 20002
  EXPECT_EQ(pages[5003], "%%Page: 9998 5004");
  EXPECT_EQ(pages[10001], "%%Page: 2 10002");
  // Page 20002's comment line ends the copy of page 20000, after its "showpage".
  int comments = 0;
  for (const std::string &l : r)
    comments += l == "% MORE THAN 10,000 EVEN NUMBERED PAGES";
  EXPECT_EQ(comments, 1);
  EXPECT_EQ(r[r.size() - 2], "%%Pages: 10002");
}

// A one-page listing has no even page to reverse: the run stops. The odd-page file is complete,
// the even-page file stays, the reversed file holds every line of the even-page file (a prologue
// and a trailer without pages), the listing is gone.
TEST_F(ReversedFile, OnePageListingStops) {
  listing({"1ONLY"});
  EXPECT_EQ(run(true, 3), 1);
  EXPECT_EQ(console.text(), "REVPRT ERROR 3\n");
  EXPECT_EQ(file("LISTO.PS"),
            Lines().add(PROLOGUE).add(page("%%Page: 1 1      ", "ONLY")).trailer("   1").v);
  EXPECT_EQ(file("LISTE.PS"), Lines().add(PROLOGUE).trailer("   0").v);
  EXPECT_EQ(file("LISTR.PS"), Lines().add(TRIMMED_PROLOGUE).trailer("   0").v);
  EXPECT_EQ(files(), (std::set<std::string>{"LISTE.PS", "LISTO.PS", "LISTR.PS", "MESS.LST"}));
}

// The reversal reads back an even-page file that another page start may have cut short.
TEST_F(ReversedFile, UnreadableEvenPageFileStops) {
  const std::vector<std::string> page2 = page("%%Page: 2 1      ", "P2");
  const std::vector<std::string> page4 = page("%%Page: 4 2      ", "P4");
  struct {
    const char *name;
    std::vector<std::string> even;
    const char *stop;
    std::vector<std::string> reversed;
  } cases[] = {
      {"the saved line of page 4 is not there", Lines().add(PROLOGUE).add(page2).trailer("   1").v,
       "REVPRT ERROR 1\n", Lines().add(TRIMMED_PROLOGUE).add({"%%Page: 6    1", "showpage"}).v},
      {"page 4 has no end", Lines().add(PROLOGUE).add(page2).add({page4[0], page4[1], page4[4]}).v,
       "REVPRT ERROR 2\n",
       Lines()
           .add(TRIMMED_PROLOGUE)
           .add({"%%Page: 6    1", "showpage", "%%Page: 4    2", page4[1], page4[4]})
           .v},
  };
  for (auto &c : cases) {
    freshRow();
    SCOPED_TRACE(c.name);
    std::string content;
    for (const std::string &l : c.even)
      content += l + "\n";
    store.put("LISTE.PS", content);
    ASSERT_EQ(platform::openText(PSUNIT::EVEN, "LISTE.PS", platform::Status::Old), 0);
    PAGEST.CFILE(1).assign("LISTE.PS");
    PAGEST.NPAGE = 6;
    PAGEST.KPAGE = 2;
    CFMTWK.CPAGE(1).assign("%%Page: 2 1");
    CFMTWK.CPAGE(2).assign("%%Page: 4 2");
    EXPECT_EQ(stopStatus([] { REVPRT(); }), 1);
    EXPECT_EQ(console.text(), c.stop);
    EXPECT_EQ(file("LISTR.PS"), c.reversed);
    unfinished.insert("LISTR.PS");
    if (c.even.back() != "%All done")
      unfinished.insert("LISTE.PS");
  }
}
