// Test support for the cross-unit checks: definition and call records built field by field and
// written to the run-wide work files, the listing open, and the listing read back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/state.hpp"
#include "tests/support/fixture.hpp"

namespace crosscheck_test {

// One argument entry: name or code, type field, usage word; the length is the name's.
struct Arg {
  std::string name;
  std::string type;
  std::int32_t bits = 0;
};

// A definition record as the header analysis and the report leave it.
std::string definition(std::string_view name, int isn, std::int32_t kind,
                       const std::vector<Arg> &dummies, std::string_view type = "|");
// A call record as the argument-list analysis writes it.
std::string call(std::string_view name, std::string_view unit, int isn, std::int32_t kind,
                 const std::vector<Arg> &actuals, std::string_view type = "");

class CrossCheckTest : public testing_support::QaldoTest {
protected:
  void SetUp() override;
  void define(const std::string &record); // the next record of "SUNP.XXX"
  void use(const std::string &record);    // the next record of "CALL.XXX"
  std::vector<std::string> listing();     // the records of the listing so far
};

} // namespace crosscheck_test
