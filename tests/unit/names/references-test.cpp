// VSETUP and CSETUP: plain names, record-field chains, their messages, the quiet integer mode,
// argument references and the occurrence records of CSETUP.
#include <cstdio>
#include <string>
#include <vector>

#include "names/names.hpp"
#include "tests/support/analysis-fixture.hpp"

using testing_support::AnalysisTest;
using testing_support::pad32;
using testing_support::Rec;
using testing_support::show;
using Lines = std::vector<std::string>;

namespace {

class References : public AnalysisTest {
protected:
  // Set by VSETUP to the length of the name after any cut: 1 for "B", 32 for a name of forty
  // characters. The -1 marks a value not yet set.
  int jcc = -1;
  // VSETUP on the whole statement text, as the handlers call it, with CWORK staged blank.
  void reference(const std::string &text, bool l2 = false, bool l3 = false,
                 const std::string &type = "") {
    // Has to come before the VSETUP call, which takes both its end position and its text from the
    // statement.
    statement(text);
    stage("", type, 0);
    VSETUP(1, WERK.KB, jcc, l2, l3, STATE.CSTMT.all());
  }
  // CSETUP reads the argument from a buffer of its own, not from the statement, so text may have
  // at most 80 characters.
  void argument(const std::string &text) {
    Chars<80> arg;
    arg.assign(text);
    CSETUP(arg.all(), 1, static_cast<int>(text.size()));
  }
  // Each record becomes "name|ISN word|type|usage bits in hex|name length". The ISN word is 128
  // plus the statement number, so statement 1 shows as 129.
  Lines vnme() {
    Lines out;
    for (const Rec &r : occurrences())
      out.push_back(show(r));
    return out;
  }
  // R is a record variable of structure S, whose one field X has type I2. The other names used in
  // chains are therefore unknown, either as records or as fields.
  void structureS() {
    putRecordVar("R", "S", 8);
    putField("X", "S", "I2");
  }
};
} // namespace

TEST_F(References, PlainNameTakesItsEntrysTypeAndUsage) {
  // The type I4 and bit 2 are unlike what an unknown name gets, as B shows with R4 and 8000, so
  // they can only come from this entry.
  putName("A", "I4", 0x8002, 129);
  KOUNT.ISN = 2;
  reference("A");
  reference("B");
  EXPECT_EQ(vnme(), Lines({"A|130|I4|8002|1", "B|130|R4|8000|1"}));
  EXPECT_EQ(jcc, 1);
  EXPECT_TRUE(messages().empty());
}

TEST_F(References, FieldOfARecordVariable) {
  structureS();
  reference("R.X");
  // Bit 4 marks the record and bit 40 the field found in its structure.
  EXPECT_EQ(vnme(), Lines({"R|129|?8|8004|1", "X|129|I2|8040|1"}));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(jcc, 1);
}

// A broken chain is reported once and both parts are still recorded, without the bit for the link
// that failed. In "Q.X" the field X keeps its type I2 but has 8000 instead of 8040.
TEST_F(References, ChainMessages) {
  struct {
    const char *text;
    Lines records;
    Lines messages;
  } cases[] = {
      {"R.Y",
       {"R|129|?8|8004|1", "Y|129|R4|8000|1"},
       {" ISN:     1 VARIABLE NAME IS NOT DEFINED IN A STRUCTURE: " + pad32("Y")}},
      {"Q.X",
       {"Q|129|R4|8000|1", "X|129|I2|8000|1"},
       {" ISN:     1 VARIABLE NAME IS NOT DEFINED AS A RECORD: " + pad32("Q")}},
      {"R%X", {"R|129|?8|8004|1", "X|129|I2|8040|1"}, {}},
  };
  for (auto &c : cases) {
    // Clears what the row before left, since the records and messages are compared as whole lists.
    freshRow();
    structureS();
    reference(c.text);
    EXPECT_EQ(vnme(), c.records) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
  }
}

TEST_F(References, QuietIntegerModeTypesEveryComponentI4) {
  structureS();
  reference("XU", false, true);
  // Without the quiet mode this chain would report that Q is not a record.
  reference("Q.Z", false, true);
  EXPECT_EQ(vnme(), Lines({"XU|129|I4|8000|2", "Q|129|I4|8000|1", "Z|129|I4|8000|1"}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(References, LeadingSlashOrParenthesisIsPassedOver) {
  reference("(A");
  reference("/B");
  EXPECT_EQ(vnme(), Lines({"A|129|R4|8000|1", "B|129|R4|8000|1"}));
}

TEST_F(References, LongNameIsCutAfterOneMessage) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN";
  reference(forty);
  EXPECT_EQ(messages(),
            Lines({" ISN:     1 VARIABLE NAME EXCEEDS 32 CHARACTERS: " + forty.substr(0, 32)}));
  // The record holds the cut name and the cut length, 32 rather than 40.
  EXPECT_EQ(vnme(), Lines({forty.substr(0, 32) + "|129|R4|8000|32"}));
  EXPECT_EQ(jcc, 32);
}

TEST_F(References, ArgumentReferencesKeepTheArgumentBit) {
  putName("A", "I4", 0x8000, 129);
  // The third argument of VSETUP is true here, which adds bit 80 to the usage word: 8000 becomes
  // 8080.
  reference("A", true);
  reference("B", true);
  EXPECT_EQ(vnme(), Lines({"A|129|I4|8080|1", "B|129|R4|8080|1"}));
  // The bit goes into the name's table entry as well as into the occurrence record.
  EXPECT_EQ(entries("A")[0].bits, 0x8080);
}

TEST_F(References, StagedTypeFieldIsUsedAndGivenBack) {
  // C has no entry and would otherwise get R4, so the staged type takes precedence over the
  // default.
  reference("C", false, false, "C8");
  EXPECT_EQ(vnme(), Lines({"C|129|C8|8000|1"}));
  EXPECT_EQ(STATE.CWORK.view(37, 44), "C8      ");
}

TEST_F(References, GlobalCheckLeavesTheLastTypeInCwk8) {
  LOGIC.LGLOBL = true;
  structureS();
  reference("R.X");
  // The field's type, not that of the record R in front of it.
  EXPECT_EQ(WERK.CWK8.view(), "I2      ");
  EXPECT_EQ(vnme(), Lines({"R|129|?8|8004|1", "X|129|I2|8040|1"}));
}

// The field is written with a blank type and bits 80C0, which is 8000 with 80 for the argument and
// 40 for the field. A name in front that is known but is no record stops the chain with a message,
// unless its entry has bit 80 or 20000; then, as for an unknown name, the field alone is recorded.
TEST_F(References, ActualArgumentRecordFields) {
  struct {
    const char *text;
    std::string name;
    std::string type;
    std::int32_t bits;
    Lines records;
    Lines messages;
  } cases[] = {
      {"R%X", "", "", 0, {"R|129|?8|8084|1", "X|129||80C0|1"}, {}},
      {"R.X", "", "", 0, {"R|129|?8|8084|1", "X|129||80C0|1"}, {}},
      {"A%X", "A", "R4", 0x8000, {}, {" ISN:     1 NOT A RECORD DEFINITION: " + pad32("A")}},
      {"A%X", "A", "R4", 0x8080, {"X|129||80C0|1"}, {}},  // an argument
      {"A%X", "A", "R4", 0x28000, {"X|129||80C0|1"}, {}}, // dimensioned
      {"B%X", "", "", 0, {"X|129||80C0|1"}, {}},          // unknown name
  };
  for (auto &c : cases) {
    freshRow();
    structureS();
    // An empty name means that the row adds no entry of its own.
    if (!c.name.empty())
      putName(c.name, c.type, c.bits, 129);
    // Taken after the row's own entries are in, so that any rise comes from CSETUP.
    int names = KOUNT.INAME;
    argument(c.text);
    EXPECT_EQ(vnme(), c.records) << c.text;
    EXPECT_EQ(messages(), c.messages) << c.text;
    EXPECT_EQ(KOUNT.INAME, names) << c.text;
  }
}

TEST_F(References, ActualArgumentInsideAnIncludeFileWritesNothing) {
  structureS();
  LOGIC.LINCL = true;
  argument("R%X");
  // The same text outside an include file writes two records.
  EXPECT_EQ(KOUNT.IREC7, 1);
}
