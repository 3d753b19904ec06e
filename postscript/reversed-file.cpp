// The reversed even-page file (REVPRT): the even-page file's prologue, a blank page when the
// listing has an odd number of pages, the even pages from the last to the first with new
// ordinals in their "%%Page:" lines, and a trailer.
#include <algorithm>
#include <string_view>

#include "common/text.hpp"
#include "platform/platform.hpp"
#include "postscript/writer-state-internal.hpp"

namespace {
constexpr int LINE = 170; // characters of an even-page file line that are looked at
constexpr std::string_view PAGE_LINE = "%%Page:";
constexpr int ORDINAL_END = 14; // the new ordinal ends in this column, unless the label reaches it

// A position on the even-page file: reads move it forward, backspaces move it back. The file is
// walked back page by page, so that each line is read a fixed number of times.
struct Reader {
  int next = 0;       // records before the position
  bool atEnd = false; // the last read met the end of the file
  bool read(std::string_view &rec) {
    if (platform::readText(PSUNIT::EVEN, rec) != 0) {
      atEnd = true;
      return false;
    }
    rec = rec.substr(0, LINE);
    ++next;
    return true;
  }
  void back(int n) {
    if (atEnd) { // a backspace first steps back over the end of the file
      platform::backspace(PSUNIT::EVEN);
      atEnd = false;
    }
    for (int i = 0; i < n && next > 0; ++i) {
      platform::backspace(PSUNIT::EVEN);
      --next;
    }
  }
};

bool begins(std::string_view rec, std::string_view head) {
  return rec.substr(0, head.size()) == head;
}

void writeTrimmed(std::string_view rec) {
  std::size_t end = rec.find_last_not_of(BLANK);
  platform::writeText(PSUNIT::REVERSED,
                      end == std::string_view::npos ? std::string_view() : rec.substr(0, end + 1));
}

// Moves back to the nearest "%%Page:" line before the position; false when there is none.
bool findPageBack(Reader &f) {
  std::string_view rec;
  while (f.next > 0) {
    f.back(1);
    f.read(rec);
    f.back(1);
    if (begins(rec, PAGE_LINE))
      return true;
  }
  return false;
}

// The label of a "%%Page:" line: the characters from column 9 to the next blank (none from page
// 10,000 on).
std::string_view labelOf(std::string_view rec) {
  if (rec.size() < 9)
    return {};
  std::string_view rest = rec.substr(8);
  return rest.substr(0, std::min(rest.find(BLANK), rest.size()));
}

// "%%Page: ", the label and the ordinal right-justified to column 14, or one blank after the
// label when the label leaves no room for that; a line without label stays "%%Page:".
void writePageLine(std::string_view label, int ordinal) {
  LineBuf b(PAGE_LINE);
  if (!label.empty()) {
    b.add(' ').add(label);
    LineBuf digits;
    digits.addInt(ordinal);
    int end = std::max(ORDINAL_END, b.len() + 1 + digits.len());
    b.tab(end - digits.len() + 1).add(digits);
  }
  platform::writeText(PSUNIT::REVERSED, b);
}
} // namespace

// REVPRT: the even-page file on unit 4, complete and rewound, is copied to base + "R.PS" on
// unit 7 with its pages in reverse order; unit 7 stays open. An even-page file that ends too
// early stops the run with "REVPRT ERROR 3" (no page at all), "REVPRT ERROR 1" (a page sought is
// not there) or "REVPRT ERROR 2" (a page has no end).
void REVPRT() {
  Chars<80> CFILER;
  CFILER.assign(PAGEST.CFILE(1).view());
  int dot = 0;
  for (int i = CFILER.len(); i >= 1 && dot == 0; --i)
    if (CFILER(i) == '.')
      dot = i;
  QALDO_CHECK(dot >= 2 && dot + 2 <= CFILER.len());
  CFILER.sub(dot - 1, dot + 2).assign("R.PS");
  std::string_view name = CFILER.view(1, CFILER.lastNonBlank());
  if (!createFile(PSUNIT::REVERSED, name))
    cannotCreate(name);

  Reader f;
  std::string_view rec;
  for (;;) {
    if (!f.read(rec))
      platform::stop("REVPRT ERROR 3");
    if (begins(rec, PAGE_LINE))
      break;
    writeTrimmed(rec);
  }

  // The blank page that stands opposite the last odd page is labelled as the even page it is.
  int KPAGEN = 0;
  if ((PAGEST.NPAGE - 1) % 2 != 0) {
    LineBuf label;
    if (PAGEST.NPAGE < PSCAP::LABEL_LIMIT)
      label.addInt(PAGEST.NPAGE);
    writePageLine(label, ++KPAGEN);
    platform::writeText(PSUNIT::REVERSED, FMTS.CF107);
  }

  while (f.read(rec)) {
  }
  for (int k = PAGEST.KPAGE; k >= 1; --k) {
    if (!findPageBack(f))
      platform::stop("REVPRT ERROR 1");
    f.read(rec);
    Chars<16> head;
    head.assign(rec.substr(0, 16));
    if (k <= PSCAP::SAVED_PAGES && head.view() != CFMTWK.CPAGE.view(k))
      platform::stop("REVPRT ERROR 1");
    Chars<9> label;
    label.assign(labelOf(rec));
    writePageLine(label.view(1, label.lastNonBlank()), ++KPAGEN);
    int read = 1;
    for (;;) {
      if (!f.read(rec))
        platform::stop("REVPRT ERROR 2");
      ++read;
      if (begins(rec, "%%"))
        break;
      writeTrimmed(rec);
    }
    f.back(read);
  }
  platform::writeText(PSUNIT::REVERSED, FMTS.CF108_TRAILER);
  writePagesLine(PSUNIT::REVERSED, KPAGEN);
  platform::writeText(PSUNIT::REVERSED, FMTS.CF108_DONE);
}
