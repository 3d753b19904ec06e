// WRSTMT: the source part of the listing. Every listed record is one line under a title and a
// five-line page header with column rulers; the first header of the run carries the date and
// time.
#include <algorithm>
#include <cstring>

#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "driver/reader-internal.hpp"
#include "platform/platform.hpp"

namespace {
bool LD = false; // the first page header of the run has been written
qaldo::ResetHook listingHook{[] { LD = false; }};

constexpr std::string_view TITLE = "1LISTING OF THE FORTRAN PROGRAM IN FILE: ";
// The two rulers that end every page header: the record's column numbers 1, 10, ..., 80 over
// their last digit, then a mark at every fifth and tenth column. Record column c stands in line
// column c + 7.
constexpr std::string_view COLUMN_NUMBERS =
    "       1       10        20        30        40        50        60        70        80";
constexpr std::string_view COLUMN_MARKS =
    "       ****+****|****+****|****+****|****+****|****+****|****+****|****+****|****+****|";

void write(std::string_view line) { platform::writeText(UNIT::LIST, line); }

// Two digits, zero-padded.
LineBuf &twoDigits(LineBuf &line, int v) {
  return line.add(static_cast<char>('0' + v / 10 % 10)).add(static_cast<char>('0' + v % 10));
}

// The title and the five header lines of a page.
void pageStart(std::string_view file, bool withClock) {
  // The title shows the name up to its first blank.
  std::size_t blank = file.find(BLANK);
  KOUNT.NMELEN = static_cast<int>(blank == std::string_view::npos ? file.size() : blank);
  LineBuf title(TITLE);
  write(title.add(file.substr(0, static_cast<std::size_t>(KOUNT.NMELEN))));
  KOUNT.IPAGE += 1;
  write("");
  LineBuf head;
  head.tab(3).add("ISN").tab(8).add("FORTRAN STATEMENTS");
  if (withClock) {
    platform::DateTime t = platform::now();
    head.tab(34).add("DATE: ").addInt(t.month, 2).add('/');
    twoDigits(head, t.day).add('/').addInt(t.year, 4);
    head.tab(52).add("TIME: ").addInt(t.hour, 2).add(':');
    twoDigits(head, t.minute).add(':');
    twoDigits(head, t.second);
  }
  head.tab(78).add("PAGE ").addInt(KOUNT.IPAGE, 4);
  write(head);
  write("");
  write(COLUMN_NUMBERS);
  write(COLUMN_MARKS);
  KOUNT.NLINE = 7;
}

// While a bare END has been seen (LZEND), a record whose first word from column 7 on, up to a
// "!" comment, is END or end closes the unit; as the first statement of a unit it is not
// listed at all. The record's columns beyond its text are blanks.
bool endWordUnlisted(std::string_view record) {
  const int n = KOUNT.NCOLS;
  char work[132];
  for (int c = 1; c <= n; ++c)
    work[c - 1] = static_cast<std::size_t>(c) <= record.size()
                      ? record[static_cast<std::size_t>(c) - 1]
                      : BLANK;
  for (int c = 7; c <= n; ++c)
    if (work[c - 1] == '!') {
      for (int k = c; k <= n; ++k)
        work[k - 1] = BLANK;
      break;
    }
  int first = 7;
  while (first <= n && work[first - 1] == BLANK)
    ++first;
  int last = first;
  while (last + 1 <= n && work[last] != BLANK)
    ++last;
  if (first > n || last >= n || last - first + 1 != 3)
    return false;
  std::string_view word(work + first - 1, 3);
  if (word != "END" && word != "end")
    return false;
  if (KOUNT.ISN == 1)
    return true;
  LOGIC.LENDS = true;
  return false;
}
} // namespace

// listRecord(numbered, record, file): lists the record's columns 1 to NCOLS, those past the end
// of record being blanks, as a numbered line (the ISN in columns 2-6) or as an unnumbered one;
// record column c stands in column c + 7. Text beyond 80 columns continues on a line that
// begins with seven blanks. Nothing is listed from INCLUDE files or after the end of the source
// file.
void listRecord(bool numbered, std::string_view record, std::string_view file) {
  if (LOGIC.LZEND && endWordUnlisted(record))
    return;
  if (LOGIC.LINCL || LOGIC.LEND)
    return;
  if (!LD) {
    pageStart(file, true);
    LD = true;
  } else if (KOUNT.NLINE > KOUNT.NLINES || KOUNT.NLINE == 0) {
    pageStart(file, false);
  }
  const std::size_t columns = static_cast<std::size_t>(KOUNT.NCOLS);
  const int last = blankFrom(record.data(), static_cast<int>(std::min(record.size(), columns)));
  // Seven columns for the ISN (a blank, the ISN in five columns, a blank), then the record.
  constexpr int LEAD = 7, SHOWN = 80;
  char line[LEAD + SHOWN];
  std::memset(line, BLANK, LEAD);
  if (numbered)
    formatInt(KOUNT.ISN, Slice(line + 1, 5));
  const int shown = last < SHOWN ? last : SHOWN;
  if (shown > 0)
    std::memcpy(line + LEAD, record.data(), static_cast<std::size_t>(shown));
  write(std::string_view(line, static_cast<std::size_t>(LEAD + shown)));
  if (last > SHOWN) {
    LineBuf more;
    write(more.blanks(7).add(record.substr(SHOWN, static_cast<std::size_t>(last - SHOWN))));
  }
  KOUNT.NLINE += 1;
}

// WRSTMT(numbered, file): lists the record in STATE.CREC.
void WRSTMT(bool numbered, std::string_view file) {
  listRecord(numbered, STATE.CREC.view(1, KOUNT.NCOLS), file);
}
