// GO TO, ASSIGN, CONTINUE, RETURN, STOP and PAUSE: the label references each writes to
// "SNUM.XXX", the names and integer constants it records, and its messages.
#include <string>
#include <utility>
#include <vector>

#include "common/units.hpp"
#include "platform/platform.hpp"
#include "statements/statements.hpp"
#include "tests/unit/statements/labels-fixture.hpp"

using labels_test::LabelsTest;
using Refs = std::vector<std::pair<int, int>>;
using Strings = std::vector<std::string>;

namespace {
// Compared whole: the statement number is right-aligned in six columns after "ISN:". STOP99 is
// taken without this message, STOPX and STOP(1) are not.
const std::string STOP_TEXT = " ISN:     1 INVALID CHARACTERS FOLLOW THE STOP STATEMENT";

// The expected lists keep order and repetition: GOTO(10,20,10),K needs three references, with
// label 10 in first and last place.
struct Row {
  const char *text;
  void (*handler)();
  Refs references; // (label, referring ISN)
  Strings names;   // occurrences "NAME TYPE", in the order written
  Refs integers;   // (value, ISN)
  Strings messages;
};
} // namespace

// Checks the raw bytes, which references() would hide by taking the bias off. Both numbers are
// stored with 128 added, low byte first: label 10 becomes 138 and ISN 5 becomes 133, each followed
// by three zero bytes.
TEST_F(LabelsTest, GoToWritesOneRecordOfLabelAndIsnEachBiased) {
  KOUNT.ISN = 5;
  statement("GOTO10");
  STMT30();
  EXPECT_TRUE(LOGIC.LEXEC);
  ASSERT_EQ(KOUNT.IREC4, 1);
  std::string r = referenceBytes(1);
  const unsigned char want[8] = {138, 0, 0, 0, 133, 0, 0, 0};
  EXPECT_EQ(r, std::string(reinterpret_cast<const char *>(want), 8));
  EXPECT_TRUE(occurrenceList().empty());
  EXPECT_TRUE(integerList().empty()); // a label is no integer constant
}

TEST_F(LabelsTest, EachFormRecordsItsLabelsNamesAndConstants) {
  // ASSIGN writes its label twice over, as a reference and as an integer constant, whereas GO TO
  // writes the reference alone. RETURN2 records nothing for its 2. The largest label, 2147483647,
  // must come back unchanged although adding the bias takes it beyond a signed 32-bit integer.
  const Row rows[] = {
      {"GOTO(10,20,10),K", STMT30, {{10, 1}, {20, 1}, {10, 1}}, {"K I4"}, {}, {}},
      {"GOTO(10,20)K+1", STMT30, {{10, 1}, {20, 1}}, {"K I4"}, {{1, 1}}, {}},
      {"GOTOIVAR,(10,20)", STMT30, {{10, 1}, {20, 1}}, {"IVAR I4"}, {}, {}},
      {"GOTOIVAR(10,20)", STMT30, {{10, 1}, {20, 1}}, {"IVAR I4"}, {}, {}},
      {"GOTOIVAR", STMT30, {}, {"IVAR I4"}, {}, {}},
      // Where no digit stands nothing is recorded for that place of the list.
      {"GOTO(10,L),K", STMT30, {{10, 1}}, {"K I4"}, {}, {}},
      {"GOTO(,,)K", STMT30, {}, {"K I4"}, {}, {}},
      {"GOTO(", STMT30, {}, {}, {}, {}},
      {"GOTO", STMT30, {}, {}, {}, {}},
      {"GOTO2147483647", STMT30, {{2147483647, 1}}, {}, {}, {}},
      {"GOTOX=3", STMT30, {}, {"GOTOX R4"}, {{3, 1}}, {}},
      {"ASSIGN100TOIFMT", STMT02, {{100, 1}}, {"IFMT I4"}, {{100, 1}}, {}},
      {"ASSIGN100TOR.F", STMT02, {{100, 1}}, {"R R4", "F R4"}, {{100, 1}}, {}},
      {"ASSIGN10I", STMT02, {{10, 1}}, {}, {{10, 1}}, {}},
      {"ASSIGNTOI", STMT02, {}, {}, {}, {}},
      {"ASSIGN", STMT02, {}, {}, {}, {}},
      {"ASSIGNX=2", STMT02, {}, {"ASSIGNX R4"}, {{2, 1}}, {}},
      {"CONTINUE", STMT12, {}, {}, {}, {}},
      {"CONTINUEX=1", STMT12, {}, {"CONTINUEX R4"}, {{1, 1}}, {}},
      {"RETURN", STMT48, {}, {}, {}, {}},
      {"RETURN2", STMT48, {}, {}, {}, {}},
      {"RETURNK", STMT48, {}, {"K I4"}, {}, {}},
      {"RETURNX=1", STMT48, {}, {"RETURNX R4"}, {{1, 1}}, {}},
      {"STOP", STMT52, {}, {}, {}, {}},
      {"STOP99", STMT52, {}, {}, {}, {}},
      {"STOP\317", STMT52, {}, {}, {}, {}},
      {"STOPX", STMT52, {}, {}, {}, {STOP_TEXT}},
      {"STOP(1)", STMT52, {}, {}, {}, {STOP_TEXT}},
      {"PAUSE", STMT42, {}, {}, {}, {}},
      {"PAUSE\317", STMT42, {}, {}, {}, {}},
      {"PAUSEX=1", STMT42, {}, {"PAUSEX R4"}, {{1, 1}}, {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    freshRow();
    statement(row.text);
    // Taken before the call because a handler may shorten or shift the text while it scans; the
    // length has to be back in place afterwards.
    const int kb = WERK.KB;
    row.handler();
    EXPECT_TRUE(LOGIC.LEXEC);
    EXPECT_EQ(WERK.KB, kb);
    EXPECT_EQ(references(), row.references);
    EXPECT_EQ(occurrenceList(), row.names);
    EXPECT_EQ(integerList(), row.integers);
    EXPECT_EQ(messages(), row.messages);
    // The work record is left blank, but where the statement was an assignment: the expression
    // scan leaves the last name it staged there.
    if (std::string_view(row.text).find('=') == std::string_view::npos) {
      EXPECT_EQ(STATE.CWORK.view(1, 44), std::string(44, ' '));
    }
  }
}

TEST_F(LabelsTest, AnotherKeywordIsNotTaken) {
  const std::pair<const char *, void (*)()> rows[] = {
      {"GOT10", STMT30}, {"ASSIG10TOI", STMT02}, {"CONTINU", STMT12},
      {"RETUR", STMT48}, {"STO", STMT52},        {"PAUS", STMT42},
  };
  for (const auto &[text, handler] : rows) {
    SCOPED_TRACE(text);
    freshRow();
    statement(text);
    // Preset to true so that the handler must clear it itself; a stale false would let the test
    // pass.
    LOGIC.LEXEC = true;
    handler();
    EXPECT_FALSE(LOGIC.LEXEC);
    EXPECT_TRUE(references().empty());
    EXPECT_TRUE(occurrenceList().empty());
  }
}

TEST_F(LabelsTest, NoReferenceIsWrittenForAStatementFromAnIncludeFile) {
  statement("GOTO(10,20),K");
  // The statement is still accepted, but K and both labels go unrecorded, and the record count
  // stays at 0.
  LOGIC.LINCL = true;
  STMT30();
  EXPECT_TRUE(LOGIC.LEXEC);
  EXPECT_EQ(KOUNT.IREC4, 0);
  EXPECT_TRUE(occurrenceList().empty());
}

// No freshRow() stands between the statements, so the count runs on across three handlers. The two
// labels of the first take records 1 and 2, ASSIGN takes 3 and the last GO TO takes 4. A skipped
// number would make references() read a record that was not written.
TEST_F(LabelsTest, TheReferencesOfOneUnitAreNumberedWithoutGaps) {
  statement("GOTO(10,20),K");
  STMT30();
  KOUNT.ISN = 2;
  statement("ASSIGN30TOK");
  STMT02();
  KOUNT.ISN = 3;
  statement("GOTO40");
  STMT30();
  EXPECT_EQ(KOUNT.IREC4, 4);
  EXPECT_EQ(references(), (Refs{{10, 1}, {20, 1}, {30, 2}, {40, 3}}));
}
