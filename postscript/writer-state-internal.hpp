// The PostScript writer's own state blocks (page state, line work area, fixed output texts) and
// the routines its files share: carriage control, page start, page numbers, the reversed file.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"
#include "common/records.hpp"

namespace PSCAP {
inline constexpr int SAVED_PAGES = 10000; // "%%Page:" lines of even pages kept for the reversal
inline constexpr int LABEL_LIMIT = 10000; // from this page number on a "%%Page:" line has no label
} // namespace PSCAP

// Units of the PostScript files.
namespace PSUNIT {
inline constexpr int MAIN = 2;     // the single file, or the odd-page file
inline constexpr int EVEN = 4;     // the even-page file
inline constexpr int REVERSED = 7; // the even pages from the last to the first
} // namespace PSUNIT

struct PagestBlock {
  float FEVEN = 0.0f; // 0 when the page number last examined is even, 0.5 when it is odd
  std::int32_t IBMAR = 0, IDELTA = 0;
  std::int32_t IEND = 0; // status of the last read of the listing: -1 at its end
  std::int32_t IHEADY = 0, ILENF = 0;
  std::int32_t ILMAR = 0, IMAXL = 0;
  std::int32_t IOUT = 0;  // unit of the file that takes the current page
  Ints<2> IPSIZE;         // page height, page width
  std::int32_t ITYPE = 0; // 1: listing records carry a carriage control in column 1
  std::int32_t IXCNT = 0; // lines still free on the current page
  std::int32_t JOUT = 0, JOUTW = 0;
  std::int32_t JX = 0, JY = 0; // position of the next line; JY is 0 until the first page starts
  std::int32_t KPAGE = 0;      // even pages started
  std::int32_t NPAGE = 0;      // the page being started, afterwards the number of the next page
  CharTable<3, 80> CFILE;      // CFILE(1): the even-page file name handed to REVPRT
  Chars<40> CFONT;
  Chars<2> CPOINT;
  Ints<4, std::int16_t> CTIME; // hour, minute, second, hundredths at the start of the conversion
  bool LORIE = false;          // landscape
  bool LPAGE = false;          // a page start advanced NPAGE
  bool LSPLIT = false;         // odd and even pages go to separate files
  bool LREV = false;           // the even pages are reversed
  bool L2 = false;             // the first page has been started
};

struct CfmtwkBlock {
  std::int32_t IE = 0; // characters of the text piece being written
  // The shape of the text part of a line: "(", the count of text characters (characters 5 to 7,
  // leading zeros as blanks), ") show".
  Chars<23> CFMT2{"(1H(   A1,6H) show)"};
  CharTable<PSCAP::SAVED_PAGES, 16> CPAGE; // first 16 characters of each even page's "%%Page:"
};

struct FmtsBlock {
  static constexpr std::string_view CF101_ROTATE = " -90 rotate";
  static constexpr std::string_view CF101_TRANSLATE = " neg 0.0 translate"; // after the width, I5
  static constexpr std::string_view CF103_MOVETO = " moveto"; // after x and y, I5 each
  static constexpr std::string_view CF107 = "showpage";
  static constexpr std::string_view CF108_TRAILER = "%%Trailer";
  static constexpr std::string_view CF108_PAGES = "%%Pages: "; // then the count, I4
  static constexpr std::string_view CF108_DONE = "%All done";
  Chars<17> CF104; // the "%%Page:" line of the page being started
};

inline PagestBlock PAGEST;
inline CfmtwkBlock CFMTWK;
inline FmtsBlock FMTS;

// Applies a record's carriage control (its first character) to the page position.
void CARCTL(Slice CDATA2);
// Starts page NPAGE in its file.
void HEADPR();
// Counts the page being started and fills FMTS.CF104; CI8WK1 gets the page number in 8 columns.
void PAGENM(Chars<8> &CI8WK1);
// Puts CFMTWK.IE (0 raised to 1) into characters 5 to 7 of CFMTWK.CFMT2.
void NUMCNV();
// The count of text characters that CFMTWK.CFMT2 holds.
int shownCount();
// Writes the even pages of unit 4 in reverse order to the reversed file on unit 7.
void REVPRT();

// The "%%Pages: " trailer line: the count right-justified in four columns, wider when it needs.
void writePagesLine(int unit, int count);
// Writes the console line " CANNOT CREATE FILE " and the name, and stops the run without a text.
[[noreturn]] void cannotCreate(std::string_view name);
// Opens unit on an output of that name, given the name when it is kept; false when that fails.
bool createFile(int unit, std::string_view name);
