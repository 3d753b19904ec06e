// Test support for the PostScript writer: a listing put on unit 6, the conversion run with its
// stop caught, the files read back as lines, and every PostScript file the test leaves checked
// with Ghostscript (it must run without error and print as many pages as its "%%Page:" lines
// and its trailer say).
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fixture.hpp"

namespace ps_test {

using testing_support::RETURNED; // run() result when the conversion returned normally

// The nine prologue lines for the fixture's clock (26 December 2026, 9:05:07).
inline const std::vector<std::string> PROLOGUE = {"%!PS-Adobe-3.0",
                                                  "%%DocumentFonts: Courier-Bold" +
                                                      std::string(28, ' '),
                                                  "%%Title: Print ASCII File",
                                                  "%%Creator: QALDO",
                                                  "%%CreationDate: 12/26/2026   9:05:07",
                                                  "%%Pages: (atend)",
                                                  "%%EndComments",
                                                  "%%End Prolog",
                                                  "newpath"};
// What follows a page's "%%Page:" line before its text.
inline const std::vector<std::string> LANDSCAPE_HEAD = {
    "/Courier-Bold findfont 10 scalefont setfont", " -90 rotate", " 1008 neg 0.0 translate"};
inline const std::vector<std::string> PORTRAIT_HEAD = {
    "/Courier-Bold findfont 08 scalefont setfont"};

// Lines of an expected file, built in order.
struct Lines {
  std::vector<std::string> v;
  Lines &add(const std::string &line) {
    v.push_back(line);
    return *this;
  }
  Lines &add(std::initializer_list<std::string> lines) {
    v.insert(v.end(), lines.begin(), lines.end());
    return *this;
  }
  Lines &add(const std::vector<std::string> &lines) {
    v.insert(v.end(), lines.begin(), lines.end());
    return *this;
  }
  // "%%Trailer", "%%Pages: " and the count in four columns (given as text), "%All done".
  Lines &trailer(const std::string &count4) {
    return add({"%%Trailer", "%%Pages: " + count4, "%All done"});
  }
};

std::vector<std::string> linesOf(const std::string &content);
// "count" copies of a text.
std::string times(std::string_view s, int count);
// A listing of n pages, one record "1Pn" each.
std::vector<std::string> pagesOf(int n);
// The "%%Page:" lines of a file, in order.
std::vector<std::string> pageLines(const std::vector<std::string> &file);

// What Ghostscript made of one file.
struct GsReport {
  int status = -1;    // exit status of the nullpage run
  std::string output; // what the nullpage run wrote
  int bboxPages = -1; // "%%BoundingBox:" lines of the bbox run
};
GsReport ghostscript(const std::string &content);

class PsTest : public testing_support::QaldoTest {
protected:
  void SetUp() override;
  // Checks the PostScript files the test or the row of a table left (those of `unfinished`
  // excepted).
  void TearDown() override;

  // The records as the listing file `name`, open on unit 6 and rewound, as the driver leaves it.
  void listing(const std::vector<std::string> &records, const std::string &name = "LIST.PRT");
  // PSPRINT with its stop caught: RETURNED, or the stop's exit status.
  int run(bool landscape, int split, std::string_view name = "LIST.PRT");
  std::vector<std::string> file(const std::string &name);
  // Names of the files the store holds.
  std::set<std::string> files();

  // Every ".PS" file of the store through Ghostscript.
  void checkFiles();
  // Files a stopped run leaves unfinished: they must still run without error and hold no
  // trailer; their page count is not compared.
  std::set<std::string> unfinished;
};

} // namespace ps_test
