// Page numbers and the split into odd-page and even-page files: the "%%Page:" lines with their
// labels and ordinals, which file takes which page, and listings of more than 10,000 pages.
#include <chrono>
#include <string>
#include <vector>

#include "tests/unit/postscript/ps-support.hpp"

using namespace ps_test;

namespace {
class PageNumbers : public PsTest {};

// The line before the k-th "%%Page:" line (k from 1).
std::string before(const std::vector<std::string> &file, int k) {
  // The search starts at the second line so that file[i - 1] exists. The colon in the prefix keeps
  // the trailer's "%%Pages:" line out of the count. With fewer than k pages the result is
  // "(none)", which then shows up in the failed comparison.
  int seen = 0;
  for (std::size_t i = 1; i < file.size(); ++i)
    if (file[i].rfind("%%Page:", 0) == 0 && ++seen == k)
      return file[i - 1];
  return "(none)";
}
} // namespace

// In one file label and ordinal are equal. The cases stand on both sides of each change in the
// number of digits, and the blanks at the end keep the line at 17 columns.
TEST_F(PageNumbers, LabelAndOrdinalInOneFile) {
  listing(pagesOf(1000));
  ASSERT_EQ(run(false, 1), RETURNED);
  std::vector<std::string> ps = file("LIST.PS");
  std::vector<std::string> pages = pageLines(ps);
  ASSERT_EQ(pages.size(), 1000u);
  struct {
    int page;
    const char *line;
  } cases[] = {{1, "%%Page: 1 1      "},   {2, "%%Page: 2 2      "},   {9, "%%Page: 9 9      "},
               {10, "%%Page: 10 10    "},  {99, "%%Page: 99 99    "},  {100, "%%Page: 100 100  "},
               {999, "%%Page: 999 999  "}, {1000, "%%Page: 1000 1000"}};
  for (auto &c : cases)
    EXPECT_EQ(pages[static_cast<std::size_t>(c.page - 1)], c.line) << c.page;
  // "newpath" is the last line of the prologue, so nothing stands between the prologue and the
  // first page.
  EXPECT_EQ(before(ps, 1), "newpath");
  EXPECT_EQ(before(ps, 2), "showpage");
  // The page count is in the last line but one of the file.
  EXPECT_EQ(ps[ps.size() - 2], "%%Pages: 1000");
}

// The label is the page's number in the whole listing, the ordinal its place in its own file: page
// 99 is the 50th odd page, page 1000 the 500th even one. The ordinal is right-aligned to the width
// of the label, so page 11 gives "11  6" with two blanks and page 9 gives "9 5" with one.
TEST_F(PageNumbers, OrdinalCountsThePagesOfItsOwnFile) {
  listing(pagesOf(1001));
  ASSERT_EQ(run(true, 2), RETURNED);
  std::vector<std::string> odd = file("LISTO.PS"), even = file("LISTE.PS");
  std::vector<std::string> oddPages = pageLines(odd), evenPages = pageLines(even);
  ASSERT_EQ(oddPages.size(), 501u);
  ASSERT_EQ(evenPages.size(), 500u);
  struct {
    bool even;
    int ordinal;
    const char *line;
  } cases[] = {
      {false, 1, "%%Page: 1 1      "},  {false, 5, "%%Page: 9 5      "},
      {false, 6, "%%Page: 11  6    "},  {false, 50, "%%Page: 99 50    "},
      {false, 51, "%%Page: 101  51  "}, {false, 501, "%%Page: 1001  501"},
      {true, 1, "%%Page: 2 1      "},   {true, 4, "%%Page: 8 4      "},
      {true, 5, "%%Page: 10  5    "},   {true, 49, "%%Page: 98 49    "},
      {true, 50, "%%Page: 100  50  "},  {true, 499, "%%Page: 998 499  "},
      {true, 500, "%%Page: 1000  500"},
  };
  for (auto &c : cases) {
    const std::vector<std::string> &pages = c.even ? evenPages : oddPages;
    EXPECT_EQ(pages[static_cast<std::size_t>(c.ordinal - 1)], c.line);
  }
  // Each file's first page follows its prologue, every later one the "showpage" of its previous
  // page in that file.
  EXPECT_EQ(before(odd, 1), "newpath");
  EXPECT_EQ(before(even, 1), "newpath");
  EXPECT_EQ(before(odd, 2), "showpage");
  EXPECT_EQ(before(even, 2), "showpage");
  // The trailer counts the pages of its own file, in four columns: 501 odd and 500 even pages make
  // up the 1001.
  EXPECT_EQ(odd[odd.size() - 2], "%%Pages:  501");
  EXPECT_EQ(even[even.size() - 2], "%%Pages:  500");
}

TEST_F(PageNumbers, OddAndEvenFilesOfThreePages) {
  // The second record has no "1", so it stays on page 1 and goes to the odd file with it. Page 3
  // keeps its label 3 there but has ordinal 2.
  listing({"1P1", " P1B", "1P2", "1P3"});
  ASSERT_EQ(run(true, 2), RETURNED);
  const std::vector<std::string> &h = LANDSCAPE_HEAD;
  Lines odd, even;
  odd.add(PROLOGUE).add("%%Page: 1 1      ").add(h);
  odd.add("   73  700 moveto (P1) show").add("   73  690 moveto (P1B) show").add("showpage");
  odd.add("%%Page: 3 2      ").add(h).add("   73  700 moveto (P3) show").add("showpage");
  odd.trailer("   2");
  even.add(PROLOGUE).add("%%Page: 2 1      ").add(h).add("   73  700 moveto (P2) show");
  even.add("showpage").trailer("   1");
  EXPECT_EQ(file("LISTO.PS"), odd.v);
  EXPECT_EQ(file("LISTE.PS"), even.v);
  EXPECT_EQ(files(), (std::set<std::string>{"LISTE.PS", "LISTO.PS", "MESS.LST"}));
}

// The even file is made although no page goes to it; it holds the prologue and a trailer with a
// count of 0.
TEST_F(PageNumbers, OnePageListingLeavesAnEmptyEvenFile) {
  listing({"1ONLY", " LINE"});
  ASSERT_EQ(run(false, 2), RETURNED);
  Lines odd;
  odd.add(PROLOGUE).add("%%Page: 1 1      ").add(PORTRAIT_HEAD);
  odd.add("   55  758 moveto (ONLY) show").add("   55  750 moveto (LINE) show").add("showpage");
  EXPECT_EQ(file("LISTO.PS"), odd.trailer("   1").v);
  EXPECT_EQ(file("LISTE.PS"), Lines().add(PROLOGUE).trailer("   0").v);
}

// From page 10,000 on the "%%Page:" line has no label and no ordinal; past the 10,000th odd and
// the 10,000th even page a comment line stands before each page's "%%Page:" line; the trailer
// count takes as many columns as it needs.
TEST_F(PageNumbers, MoreThanTenThousandPages) {
  for (int split : {1, 2}) {
    freshRow();
    SCOPED_TRACE(split);
    // The listing has 10002 odd and 10001 even pages, just enough for both kinds to pass 10,000.
    listing(pagesOf(20003));
    // The time is taken after the listing has been set up, so the limit of ten seconds covers the
    // conversion alone.
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(run(true, split), RETURNED);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    std::vector<std::string> main = file(split == 1 ? "LIST.PS" : "LISTO.PS");
    std::vector<std::string> pages = pageLines(main);
    // The seven characters and ten blanks make the same 17 columns as a line with numbers.
    const std::string noLabel = "%%Page:" + std::string(10, ' ');
    if (split == 1) {
      ASSERT_EQ(pages.size(), 20003u);
      EXPECT_EQ(pages[9998], "%%Page: 9999 9999");
      EXPECT_EQ(pages[9999], noLabel);
      EXPECT_EQ(pages[20002], noLabel);
      // Odd and even pages are counted apart even in one file: page 20000 is the 10,000th even
      // page and has no comment line yet, while page 20001 is the 10,001st odd one and page 20002
      // the 10,001st even one.
      EXPECT_EQ(before(main, 20000), "showpage");
      EXPECT_EQ(before(main, 20001), "% MORE THAN 10,000  PAGES");
      EXPECT_EQ(before(main, 20002), "% MORE THAN 10,000 EVEN NUMBERED PAGES");
      EXPECT_EQ(before(main, 20003), "% MORE THAN 10,000  PAGES");
      EXPECT_EQ(main[main.size() - 2], "%%Pages: 20003");
    } else {
      std::vector<std::string> even = file("LISTE.PS");
      std::vector<std::string> evenPages = pageLines(even);
      ASSERT_EQ(pages.size(), 10002u);
      ASSERT_EQ(evenPages.size(), 10001u);
      EXPECT_EQ(pages[4999], "%%Page: 9999 5000");
      EXPECT_EQ(evenPages[4998], "%%Page: 9998 4999");
      // This is page 10000. Its ordinal would be 5000, which still fits, so it is the page's
      // number in the listing that drops both numbers from the line.
      EXPECT_EQ(evenPages[4999], noLabel);
      EXPECT_EQ(before(main, 10001), "% MORE THAN 10,000  PAGES");
      EXPECT_EQ(before(main, 10000), "showpage");
      EXPECT_EQ(before(even, 10001), "% MORE THAN 10,000 EVEN NUMBERED PAGES");
      EXPECT_EQ(before(even, 10000), "showpage");
      EXPECT_EQ(main[main.size() - 2], "%%Pages: 10002");
      EXPECT_EQ(even[even.size() - 2], "%%Pages: 10001");
    }
  }
}
