// DELCOM: blanks the in-line comment ("!" to the end of its record) of every record of the
// statement, record by record, so that a comment never takes the text of later records with it.
#include <string_view>

#include "common/state.hpp"
#include "normalise/steps-internal.hpp"

namespace {
// Quote characters in positions 1 to p of the buffer as it stands, counted as the records are
// walked in order; a walk that has to go back starts again from position 1.
class QuoteCount {
public:
  void upTo(Slice st, int p) {
    if (p < scanned_)
      *this = QuoteCount{};
    for (int i = scanned_ + 1; i <= p; ++i) {
      if (st(i) == '\'') {
        ++apostrophes;
        lastApostrophe = i;
      } else if (st(i) == '"') {
        ++quotes;
        lastQuote = i;
      }
    }
    scanned_ = p;
  }
  int apostrophes = 0, quotes = 0, lastApostrophe = 0, lastQuote = 0;

private:
  int scanned_ = 0;
};
} // namespace

void DELCOM() {
  Slice st = STATE.CSTMT.all();
  const int kb = WERK.KB < st.len() ? WERK.KB : st.len();
  if (kb < 1 || st(1) == 'C' || st(1) == '!')
    return;

  const std::string_view text = st.view(1, kb);
  if (text.find('!') == std::string_view::npos)
    return;
  int apostrophes = 0, quotes = 0;
  for (const char c : text) {
    apostrophes += c == '\'';
    quotes += c == '"';
  }

  QuoteCount count;
  for (int k = 1; k <= CAP::SPANS && TABLES.ICONTL(1, k) > 0; ++k) {
    const int first = TABLES.ICONTL(1, k);
    int last = TABLES.ICONTL(2, k);
    if (last > st.len())
      last = st.len();
    int p = first;
    while (p <= last && st(p) != '!')
      ++p;
    if (p > last)
      continue;
    bool comment = true;
    if (apostrophes > 0 || quotes > 0) {
      count.upTo(st, p);
      bool byApostrophes = quotes == 0;
      if (apostrophes > 0 && quotes > 0) {
        if (count.lastApostrophe == 0 && count.lastQuote == 0)
          byApostrophes = true; // neither stands before it: a comment, whatever the count
        else
          byApostrophes = count.lastApostrophe > count.lastQuote;
      }
      comment = (byApostrophes ? count.apostrophes : count.quotes) % 2 == 0;
    }
    if (comment)
      st.sub(p, last).blank();
  }
}
