// One line of a report section under construction, addressed by column (1 to 133, the longest
// record of the listing): texts put at their columns, ISNs right-justified in six columns, and the
// line written to the listing up to the last column in use. Every section printer builds its
// lines so.
#pragma once

#include <cstdint>
#include <string_view>

namespace report {

class SectionLine {
public:
  static constexpr int WIDTH = 133;
  SectionLine();
  // The text from column col on; what passes column WIDTH is dropped.
  void put(int col, std::string_view s);
  void set(int col, char ch);
  // An ISN right-justified in the six columns from col. Its leading blanks leave what stands
  // under them, so that a long name that reaches into the first ISN field stays whole.
  void isn(int col, std::int32_t v);
  // The line ends after column n (it may end before what was put, which is then not written).
  void endAt(int n) { len_ = n; }
  // Writes columns 1 to the last in use to the listing.
  void write() const;

private:
  char c_[WIDTH];
  int len_ = 0;
};

} // namespace report
