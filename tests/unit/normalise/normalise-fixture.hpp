// Test support for the normaliser: statements loaded as the statement reader leaves them
// (records in the buffer, the span table, KB, ISN), "SLIT.XXX" open, and read-back of the
// compact text, the literal records, the label table and the name table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/state.hpp"
#include "tests/support/fixture.hpp"

namespace normalise_test {

// One "SLIT.XXX" record read back: the text without its trailing blanks, the length and ISN
// with the bias taken off, and the fourth word.
struct Literal {
  std::string text;
  std::int32_t length;
  std::int32_t isn;
  std::int32_t position;
  bool operator==(const Literal &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Literal &l);

class NormaliserTest : public testing_support::QaldoTest {
protected:
  void SetUp() override;

  // Loads records as the reader appends them: the first record's columns 1-72, each later
  // record's columns 7-72 (or 2-72 when it starts with "&"); KB at the end of the last span.
  void load(const std::vector<std::string> &records);
  // Loads statement text that starts in column 7, split into an initial record and as many
  // column-6 continuation records as it needs.
  void loadText(std::string_view text);
  // Runs the normaliser and returns CSTMT(1:KB) with the markers made visible.
  std::string normalise();
  // The buffer 1..KB with the markers made visible, as it stands.
  std::string text();

  std::vector<Literal> literals();
  // The label table entries (label, ISN).
  std::vector<std::pair<std::int32_t, std::int32_t>> labels();

  std::int32_t iret = -1;
};

} // namespace normalise_test
