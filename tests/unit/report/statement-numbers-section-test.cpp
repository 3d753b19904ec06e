// The statement numbers section: defined labels matched against their references, the lines of
// the section and its paging, and the three messages.
#include <string>
#include <utility>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"
#include "tests/unit/report/report-fixture.hpp"

using namespace report_test;
using Lines = std::vector<std::string>;

namespace {
// Checks PRINTS, which matches a table of defined labels against a file of references and writes
// the statement numbers section. A test fills both inputs with defined() and reference(), then
// calls run(), which prints, ends the LIST unit and returns the listing. Expected pages are built
// from the same column widths by line(), continuation() and section(), and expected messages by
// three more helpers. The inputs, the line count and the page number are shared global state, so
// table-driven tests call freshRow() before each row.
const std::string HEAD3 = "  LABEL   DEFINED REFERENCED ISNS";

// Right-aligned in six columns. A longer number is kept in full, so it would push the rest of the
// line to the right.
std::string i6(long v) {
  std::string d = std::to_string(v);
  return d.size() >= 6 ? d : std::string(6 - d.size(), ' ') + d;
}
// Unlike i6, a number of more than five digits becomes five asterisks: 40000 still fits,
// 2147483647 does not.
std::string i5(long v) {
  std::string d = std::to_string(v);
  return d.size() > 5 ? "*****" : std::string(5 - d.size(), ' ') + d;
}
// A label line: the label in columns 2-7, its ISN in 10-15, the referring ISNs from 18.
std::string line(long label, long isn, const std::vector<long> &refs = {}) {
  // With no references the line ends after the ISN, at 15 characters, without trailing blanks.
  std::string s = " " + i6(label) + "  " + i6(isn);
  if (!refs.empty())
    s += "  ";
  for (long r : refs)
    s += i6(r);
  return s;
}
std::string continuation(const std::vector<long> &refs) {
  // 17 blanks cover everything before the first reference of a label line (1 + 6 + 2 + 6 + 2), so
  // the ISNs stand under each other.
  std::string s(17, ' ');
  for (long r : refs)
    s += i6(r);
  return s;
}
std::string notDefined(long isn, long label) {
  return " ISN:" + i6(isn) + " STATEMENT NUMBER NOT DEFINED: " + i5(label);
}
std::string notReferenced(long isn, long label) {
  return " ISN:" + i6(isn) + " STATEMENT NUMBER NOT REFERENCED: " + i5(label);
}
std::string twice(long isn, long label) {
  return " ISN:" + i6(isn) + " STATEMENT NUMBER IS DEFINED MORE THAN ONCE: " + i5(label);
}

class StatementNumbers : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    PDATA.CFMTH.sub(64, 95).assign("MAIN");
    KOUNT.IPAGE = 1;
    KOUNT.NLINE = 10;
  }
  // Both inputs as the report driver hands them over: sorted by label, then ISN.
  void defined(long label, long isn) {
    // The count goes up first because the table is indexed from 1. Row 1 holds the label, row 2
    // its ISN.
    KOUNT.MNUM += 1;
    TABLES.ISNUM(1, KOUNT.MNUM) = static_cast<std::int32_t>(label);
    TABLES.ISNUM(2, KOUNT.MNUM) = static_cast<std::int32_t>(isn);
  }
  void reference(long label, long isn) {
    char r[SNUMREC::LENGTH];
    putI32(r, SNUMREC::IIB.first, biased(static_cast<std::int32_t>(label)));
    putI32(r, SNUMREC::IISN.first, biased(static_cast<std::int32_t>(isn)));
    // Records are numbered from 1 without gaps, and IREC4 ends up as the number of the last one,
    // which is also the count passed to DSORT below.
    KOUNT.IREC4 += 1;
    platform::writeDirect(UNIT::SNUM, KOUNT.IREC4, r);
  }
  Lines run() {
    PRINTS();
    // The list unit is ended before it is read back.
    platform::endfile(UNIT::LIST);
    return listing();
  }
  // One expected page. The carriage control is '0' when the section continues the current page and
  // '1' when it opens a new one; the four lines put in front of the body are the 4 in the line
  // counts below.
  static Lines section(char cc, int page, const Lines &body) {
    Lines out = {heading(cc, "MAIN", page), " STATEMENT NUMBERS", "", HEAD3};
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
  static Lines join(Lines a, const Lines &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};
} // namespace

TEST_F(StatementNumbers, EachLabelIsListedWithTheIsnsThatReferToIt) {
  defined(10, 3);
  defined(20, 7);
  reference(10, 5);
  reference(10, 9);
  reference(20, 12);
  EXPECT_EQ(run(), section('0', 1, {line(10, 3, {5, 9}), line(20, 7, {12})}));
  EXPECT_TRUE(messages().empty());
  // Four heading lines and one line for each of the two labels: 10 becomes 16.
  EXPECT_EQ(KOUNT.NLINE, 10 + 4 + 2);
}

TEST_F(StatementNumbers, MatchingReportsWhatIsDefinedTwiceUndefinedOrNeverReferred) {
  // Each row gives the labels, the references, and the expected lines and messages. For a label
  // defined more than once, the messages name the earlier ISNs and the listing shows the last:
  // with 2, 5 and 9, both 2 and 5 are reported and 9 is listed. An unreferenced label gets a
  // message when it follows the last referenced one, but a bare line when it stands between
  // referenced ones.
  struct {
    const char *name;
    std::vector<std::pair<long, long>> labels, refs;
    Lines body, messages;
  } rows[] = {
      {"a label defined twice receives its references on the later line",
       {{10, 2}, {20, 4}, {20, 11}},
       {{10, 3}, {20, 6}},
       {line(10, 2, {3}), line(20, 11, {6})},
       {twice(4, 20)}},
      {"the lowest label defined twice",
       {{10, 4}, {10, 11}, {20, 12}},
       {{10, 6}, {20, 13}},
       {line(10, 11, {6}), line(20, 12, {13})},
       {twice(4, 10)}},
      {"three definitions of one label",
       {{10, 2}, {10, 5}, {10, 9}},
       {{10, 3}},
       {line(10, 9, {3})},
       {twice(2, 10), twice(5, 10)}},
      {"an undefined label between two defined ones",
       {{10, 3}, {30, 8}},
       {{10, 4}, {20, 5}, {30, 6}},
       {line(10, 3, {4}), line(30, 8, {6})},
       {notDefined(5, 20)}},
      {"an undefined label below the lowest",
       {{20, 3}},
       {{10, 4}, {20, 5}},
       {line(20, 3, {5})},
       {notDefined(4, 10)}},
      {"undefined labels above the highest",
       {{20, 3}},
       {{20, 5}, {30, 6}, {40, 2}},
       {line(20, 3, {5})},
       {notDefined(6, 30), notDefined(2, 40)}},
      {"the last label never referred to",
       {{10, 3}, {20, 4}, {30, 5}},
       {{10, 6}, {20, 7}},
       {line(10, 3, {6}), line(20, 4, {7})},
       {notReferenced(5, 30)}},
      {"a label between referenced labels is listed alone",
       {{10, 3}, {20, 4}, {30, 5}},
       {{10, 6}, {30, 7}},
       {line(10, 3, {6}), line(20, 4), line(30, 5, {7})},
       {}},
      {"one statement naming a label twice",
       {{10, 3}},
       {{10, 6}, {10, 6}},
       {line(10, 3, {6, 6})},
       {}},
      {"labels and ISNs above 32767 in full",
       {{40000, 40001}},
       {{40000, 40002}},
       {line(40000, 40001, {40002})},
       {}},
      {"a reference above the widest label",
       {{10, 3}},
       {{10, 4}, {2147483647, 5}},
       {line(10, 3, {4})},
       {notDefined(5, 2147483647)}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    freshRow();
    for (auto [label, isn] : row.labels)
      defined(label, isn);
    for (auto [label, isn] : row.refs)
      reference(label, isn);
    EXPECT_EQ(run(), section('0', 1, row.body));
    // Order counts here too: messages follow label order, so label 30 at ISN 6 comes before label
    // 40 at ISN 2.
    EXPECT_EQ(messages(), row.messages);
  }
}

TEST_F(StatementNumbers, WithoutReferencesOrWithoutLabelsOnlyMessagesAreWritten) {
  defined(10, 2);
  defined(10, 5); // equal labels are not checked here
  defined(20, 4);
  EXPECT_TRUE(run().empty());
  EXPECT_EQ(messages(), (Lines{notReferenced(2, 10), notReferenced(5, 10), notReferenced(4, 20)}));
  // Messages take no room on the page, so the line count stays where it was.
  EXPECT_EQ(KOUNT.NLINE, 10);

  // The opposite case: references but no labels. ISN 3 appears twice because each undefined label
  // has its own message.
  freshRow();
  reference(10, 3);
  reference(20, 2);
  reference(30, 3);
  EXPECT_TRUE(run().empty());
  EXPECT_EQ(messages(), (Lines{notDefined(3, 10), notDefined(2, 20), notDefined(3, 30)}));
}

TEST_F(StatementNumbers, SixteenReferringIsnsStandOnALine) {
  struct {
    int count;
    // Expected number of ISNs on each line, the label line first. The counts sit on both sides of
    // a full line: 16 fills one exactly and must not leave an empty continuation, while 17 spills
    // a single ISN.
    std::vector<int> perLine;
  } rows[] = {{16, {16}}, {17, {16, 1}}, {32, {16, 16}}, {40, {16, 16, 8}}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.count);
    freshRow();
    defined(10, 1);
    std::vector<long> refs;
    for (int k = 0; k < row.count; ++k) {
      refs.push_back(100 + k);
      reference(10, 100 + k);
    }
    Lines body;
    std::size_t next = 0;
    for (std::size_t n = 0; n < row.perLine.size(); ++n) {
      // Cuts the next slice out of the references. For 40 of them the slices start at 0, 16 and
      // 32.
      std::vector<long> part(refs.begin() + static_cast<long>(next),
                             refs.begin() + static_cast<long>(next) + row.perLine[n]);
      // Only the first slice carries the label and its ISN.
      body.push_back(n == 0 ? line(10, 1, part) : continuation(part));
      next += static_cast<std::size_t>(row.perLine[n]);
    }
    EXPECT_EQ(run(), section('0', 1, body));
  }
}

TEST_F(StatementNumbers, ReferencesBeyondTheIsnListAreAllListedInOrder) {
  defined(10, 1);
  defined(20, 2);
  // 1500 references to 10, written in descending ISN order as a sort of the file would not
  // leave them; the section lists them ascending, all of them.
  KOUNT.NLINES = 80;
  for (int k = 1500; k >= 1; --k)
    reference(10, k);
  // the report driver sorts the file before the section
  for (int k = 1; k <= 5; ++k) {
    // All five key slots are cleared first, so that no earlier setting is left beside the two keys
    // set below.
    PDATA.ISTART(k) = 0;
    PDATA.IFLEN(k) = 0;
    PDATA.CTYPE(k) = ' ';
    PDATA.LASC(k) = false;
  }
  // First key: four bytes from byte 1. The second, from byte 5, orders records that agree in the
  // first, which here is all of them.
  PDATA.ISTART(1) = 1;
  PDATA.IFLEN(1) = 4;
  PDATA.CTYPE(1) = 'I';
  PDATA.ISTART(2) = 5;
  PDATA.IFLEN(2) = 4;
  PDATA.CTYPE(2) = 'I';
  DSORT(UNIT::SNUM, RECL::SNUM, KOUNT.IREC4, 2);
  // Added after the sort as record 1501. Label 20 is higher than 10, so the file is still in
  // order.
  reference(20, 1501);
  Lines out = run();
  std::vector<long> seen;
  for (const std::string &l : out) {
    // A line belongs to label 10 if it begins with 17 blanks (a continuation) or with the label
    // itself in columns 2-7. The length check keeps out lines too short to hold a reference.
    bool more = l.size() > 17 && l.compare(0, 17, std::string(17, ' ')) == 0;
    bool ofTen = l.size() > 17 && l.compare(0, 7, " " + i6(10)) == 0;
    if (!more && !ofTen)
      continue; // the headings of each page and the line of label 20
    // On both kinds of line the references start at offset 17 and take six columns each; stol
    // skips the leading blanks.
    for (std::size_t at = 17; at + 6 <= l.size(); at += 6)
      seen.push_back(std::stol(l.substr(at, 6)));
  }
  // Stops the test on a wrong count, before the values are compared one by one.
  ASSERT_EQ(seen.size(), 1500u);
  for (std::size_t k = 0; k < seen.size(); ++k)
    ASSERT_EQ(seen[k], static_cast<long>(k + 1));
  EXPECT_EQ(out.back(), line(20, 2, {1501}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(StatementNumbers, APageBreakRepeatsTheHeadingsAndCountsFromFive) {
  KOUNT.NLINES = 60;
  KOUNT.NLINE = 50; // the section starts at 54, its lines are 55 ... 60
  for (int label = 1; label <= 8; ++label) {
    defined(label, label);
    reference(label, 100 + label);
  }
  Lines first;
  for (int label = 1; label <= 6; ++label)
    first.push_back(line(label, label, {100 + label}));
  EXPECT_EQ(run(),
            join(section('0', 1, first), section('1', 2, {line(7, 7, {107}), line(8, 8, {108})})));
  // After a break the count restarts at five, and labels 7 and 8 bring it to 7.
  EXPECT_EQ(KOUNT.NLINE, 7);
  EXPECT_EQ(KOUNT.IPAGE, 2);
}

TEST_F(StatementNumbers, APageBreakFallsBetweenTheLinesOfOneLabel) {
  KOUNT.NLINES = 60;
  KOUNT.NLINE = 55; // the section starts at 59, the first line of 10 is the 60th
  defined(10, 1);
  defined(20, 2);
  std::vector<long> refs;
  for (int k = 1; k <= 40; ++k) {
    refs.push_back(k);
    reference(10, k);
  }
  reference(20, 41);
  // Slice of n references starting at index from, counted from 0.
  auto part = [&](int from, int n) {
    return std::vector<long>(refs.begin() + from, refs.begin() + from + n);
  };
  // The 40 references need lines of 16, 16 and 8. Only the first fits on page 1; the new page goes
  // on with continuation lines and does not repeat label 10.
  EXPECT_EQ(run(), join(section('0', 1, {line(10, 1, part(0, 16))}),
                        section('1', 2,
                                {continuation(part(16, 16)), continuation(part(32, 8)),
                                 line(20, 2, {41})})));
}

TEST_F(StatementNumbers, NoPageOfHeadingsAloneFollowsTheLastLine) {
  KOUNT.NLINES = 60;
  KOUNT.NLINE = 55; // the section starts at 59, its one line is the 60th
  // The label after the listed one is never referred to: it writes a message, no line.
  defined(10, 1);
  defined(20, 2);
  reference(10, 3);
  EXPECT_EQ(run(), section('0', 1, {line(10, 1, {3})}));
  EXPECT_EQ(messages(), (Lines{notReferenced(2, 20)}));
  // 55 + 4 headings + 1 label line fills the page exactly, and no second page is begun.
  EXPECT_EQ(KOUNT.NLINE, 60);
  EXPECT_EQ(KOUNT.IPAGE, 1);

  // The last label's continuation lines run on at the end of a page.
  freshRow();
  KOUNT.NLINES = 60;
  KOUNT.NLINE = 55;
  defined(10, 1);
  std::vector<long> refs;
  for (int k = 1; k <= 20; ++k) {
    refs.push_back(k);
    reference(10, k);
  }
  Lines out = run();
  // Four headings, the label line and one continuation. The continuation comes after the 60th line
  // and still stays on page 1, because no further label follows.
  EXPECT_EQ(out.size(), 6u);
  EXPECT_EQ(out.back(), continuation({17, 18, 19, 20}));
  EXPECT_EQ(KOUNT.IPAGE, 1);
}

TEST_F(StatementNumbers, ASectionThatDoesNotFitStartsANewPage) {
  KOUNT.NLINES = 60;
  KOUNT.NLINE = 56; // 56 + 4 reaches the page's end
  defined(10, 1);
  reference(10, 2);
  EXPECT_EQ(run(), section('1', 2, {line(10, 1, {2})}));
  // Four headings and one line. A section that opens its own page counts from four, not from five
  // as after a break inside the section.
  EXPECT_EQ(KOUNT.NLINE, 5);
}
