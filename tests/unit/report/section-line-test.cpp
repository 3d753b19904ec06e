// The column-addressed line of the report sections: texts cut at both ends of the line, ISN
// fields that leave what stands under their leading blanks, and the written length.
#include <random>
#include <string>

#include "report/section-line-internal.hpp"
#include "tests/unit/report/report-fixture.hpp"

using namespace report_test;

namespace {
class SectionLines : public ReportTest {};

// The line as the rules say, one column at a time: a text's characters outside 1..WIDTH are
// dropped; an ISN's non-blank characters stand in its six columns; the line reaches the last
// column written, an ISN's last column when it is on the line, or where it was ended.
struct ModelLine {
  std::string c = std::string(report::SectionLine::WIDTH, ' ');
  int len = 0;
  void set(long col, char ch) {
    if (col < 1 || col > report::SectionLine::WIDTH)
      return;
    c[static_cast<std::size_t>(col - 1)] = ch;
    if (col > len)
      len = static_cast<int>(col);
  }
  void put(int col, const std::string &s) {
    for (std::size_t i = 0; i < s.size(); ++i)
      set(col + static_cast<long>(i), s[i]);
  }
  void isn(int col, int v) {
    std::string digits = std::to_string(v);
    std::string field =
        digits.size() > 6 ? std::string(6, '*') : std::string(6 - digits.size(), ' ') + digits;
    for (int i = 0; i < 6; ++i)
      if (field[static_cast<std::size_t>(i)] != ' ')
        set(col + i, field[static_cast<std::size_t>(i)]);
    if (col + 5 > len && col + 5 <= report::SectionLine::WIDTH)
      len = col + 5;
  }
  std::string text() const { return c.substr(0, static_cast<std::size_t>(len)); }
};
} // namespace

TEST_F(SectionLines, TextsAreCutAtBothEndsOfTheLine) {
  struct {
    const char *name;
    int col;
    std::string text, line;
  } cases[] = {
      {"before column 1", -1, "XYAB", "AB"},
      {"wholly before the line", -5, "XYZ", ""},
      {"empty", 7, "", ""},
      {"over the last column", 131, "ABCD", std::string(130, ' ') + "ABC"},
      {"after the last column", 134, "A", ""},
      {"across the whole line", 0, "<" + std::string(133, '=') + ">", std::string(133, '=')},
  };
  for (auto &c : cases) {
    report::SectionLine line;
    line.put(c.col, c.text);
    line.write();
    EXPECT_EQ(listing().back(), c.line) << c.name;
  }
}

TEST_F(SectionLines, RandomLinesAreBuiltAsColumnByColumn) {
  std::mt19937 random(133);
  const std::string letters = "ABCDEFGHIJ ";
  std::vector<std::string> expected;
  for (int n = 0; n < 400; ++n) {
    report::SectionLine line;
    ModelLine model;
    int steps = static_cast<int>(random() % 8);
    for (int s = 0; s < steps; ++s) {
      int col = static_cast<int>(random() % 150) - 8;
      switch (random() % 3) {
      case 0: {
        std::string t;
        for (auto k = random() % 40; k > 0; --k)
          t += letters[random() % letters.size()];
        line.put(col, t);
        model.put(col, t);
        break;
      }
      case 1: {
        // Numbers of every length from one digit to seven (too long for the field), and
        // negative ones.
        const unsigned ends[] = {10, 100, 1000, 10000, 100000, 1000000, 10000000};
        int v = static_cast<int>(random() % ends[random() % 7]);
        if (random() % 8 == 0)
          v = -v;
        line.isn(col, v);
        model.isn(col, v);
        break;
      }
      default: {
        int end = static_cast<int>(random() % 134);
        line.endAt(end);
        model.len = end;
      }
      }
    }
    line.write();
    expected.push_back(model.text());
  }
  EXPECT_EQ(listing(), expected);
}
