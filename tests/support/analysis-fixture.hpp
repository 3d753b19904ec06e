// Test support for the analysers (names, lists, statements and the normaliser's FORMAT check): a
// unit as the per-unit reset leaves it (implicit types, record counters, work files open),
// staging of name occurrences, the tables filled directly, and read-back of the tables and of
// "VNME.XXX".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "tests/support/fixture.hpp"

namespace testing_support {

// One record in NAMREC layout, read back into plain values.
struct Rec {
  std::string name;  // characters 1-32, trailing blanks removed
  std::int32_t isn;  // characters 33-36
  std::string type;  // characters 37-44, trailing blanks removed
  std::int32_t bits; // characters 45-48
  std::int32_t len;  // characters 49-52
};
Rec readRec(std::string_view rec52);
std::string trimmed(std::string_view s);
// A record as one line "NAME|ISN|TYPE|BITS(hex)|LENGTH", for comparing tables in tests.
std::string show(const Rec &r);
std::vector<std::string> show(const std::vector<Rec> &v);
// A name blank-padded to its 32-character field.
std::string pad32(std::string s);

class AnalysisTest : public QaldoTest {
protected:
  void SetUp() override;

  // Puts a statement in STATE.CSTMT (normalised form) and sets WERK.KF to 1 and WERK.KB to its end.
  void statement(std::string_view text);
  // Stages CWORK as every caller of CHKNME does: name, ISN + 128, type field, usage bits, WERK.NA.
  void stage(std::string_view name, std::string_view type = "", std::int32_t bits = 0, int na = 0);
  // Stages and records one occurrence with CHKNME.
  void record(std::string_view name, std::string_view type = "", std::int32_t bits = 0, int na = 0);

  // A name-table entry inserted directly (sorted, keyed by name and type field).
  void putName(std::string_view name, std::string_view type, std::int32_t bits,
               std::int32_t isn = -1);
  // The entries of CNAME for a name, in table order.
  std::vector<Rec> entries(std::string_view name);
  std::vector<Rec> allEntries();
  // The occurrence records of "VNME.XXX", 1 .. IREC7 - 1.
  std::vector<Rec> occurrences();

  // Other tables the recorder and the scanners read.
  void putCommonBlock(std::string_view name);                         // COMTBL
  void putCommonRecord(std::string_view name, std::string_view type); // "COMM.XXX"
  void putSubprogram(std::string_view name, std::int32_t bits);       // CSUBTB
  void putDimensioned(std::string_view name, int elements = 10);      // CDIM
  void putStructure(std::string_view name, std::int32_t size);        // CSTR
  void putRecordVar(std::string_view var, std::string_view structure, std::int32_t size); // CRECTB
  void putField(std::string_view field, std::string_view structure,
                std::string_view type);                         // CVARST
  void putParameter(std::string_view name, std::int32_t value); // CPARAM
  void putExternal(std::string_view name);                      // CEXTNL

  // Integer-constant table entries (value, ISN + 128) and real-constant entries (value, ISN).
  std::vector<std::pair<std::int32_t, std::int32_t>> integers();
  std::vector<std::pair<double, std::int32_t>> reals();
};

} // namespace testing_support
