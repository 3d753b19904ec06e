// The per-unit reset and the per-unit work files.
#include <cstring>
#include <string>

#include "common/record-layouts.hpp"
#include "common/units.hpp"
#include "driver/driver.hpp"
#include "tests/support/fixture.hpp"

using testing_support::QaldoTest;

// Checks what SETUP clears between program units and what it must leave for the whole run, and
// which files WKOPEN and WKCLOS create and delete. The reset tests first put marks into the shared
// blocks, by dirty() or by hand, then call SETUP and look at what became of them. The flag of
// SETUP decides whether the current record in STATE.CREC is kept. The first SETUP of a run also
// clears the external names, so the tests that compare later resets call it once before they set
// their marks.
class UnitReset : public QaldoTest {
protected:
  // Every per-unit counter and flag away from its reset value, and the run-wide ones set.
  void dirty() {
    // 77 differs from both reset values, 0 and 1, so a counter that was skipped shows up. It is
    // also the entry number filled in the name, parameter and dimension tables below, which puts
    // those marks at the last entry in use.
    for (std::int32_t *c :
         {&KOUNT.ICALKT, &KOUNT.ICOMKT, &KOUNT.ICONF,  &KOUNT.ICONI, &KOUNT.JDIM,   &KOUNT.ILIT,
          &KOUNT.INAME,  &KOUNT.IOUTNC, &KOUNT.IOUTNV, &KOUNT.IP,    &KOUNT.IPAGE,  &KOUNT.IRECD,
          &KOUNT.IREC0,  &KOUNT.IREC2,  &KOUNT.IREC4,  &KOUNT.IREC5, &KOUNT.IREC7,  &KOUNT.IREC8,
          &KOUNT.IREC9,  &KOUNT.IREC11, &KOUNT.IREC12, &KOUNT.ISN,   &KOUNT.ISTRUC, &KOUNT.IUNION,
          &KOUNT.JINCL,  &KOUNT.JSTRUC, &KOUNT.JUNION, &KOUNT.MNUM,  &KOUNT.NARGS,  &KOUNT.NARGM,
          &KOUNT.NLINE,  &KOUNT.NVARST, &WERK.KI})
      *c = 77;
    for (bool *f : {&LOGIC.LCALL, &LOGIC.LENDS, &LOGIC.LINCLM, &LOGIC.LNONE, &LOGIC.LSTART,
                    &LOGIC.LSTRUC, &LOGIC.LTEST, &LOGIC.LWR})
      *f = true;
    // The run-wide values all differ from one another, so that a value restored into the wrong
    // member would be noticed too.
    KOUNT.NCOLS = 72;
    KOUNT.NLINES = 60;
    KOUNT.ICONT = 99;
    KOUNT.IPGNME = 4;
    KOUNT.IREC1 = 3;
    KOUNT.IREC3 = 5;
    KOUNT.IREC10 = 6;
    KOUNT.ISUBTB = 9;
    for (int i = 1; i <= 27; ++i)
      TABLES.CIMPL(i).assign("D8");
    // Entries up to the counts (77) the unit leaves.
    TABLES.CNAME(77).assign("LASTNAME");
    TABLES.CPARAM(77).assign("P");
    TABLES.ISNUM(1, 1000) = 5;
    TABLES.IOUTC(100) = 6;
    TABLES.COUTV(1).assign("IU");
    TABLES.CDIM(77).assign("D");
    TABLES.CSTRNM(20).assign("S");
    TABLES.JSTR(20) = 8;
    MUS.JMAP(20) = 2;
    TABLES.CSUBTB(1).assign("SUB");
    STATE.CWORK.assign("WORK");
    // CWORK is a character buffer with binary integers in it. The mark goes into the integer part,
    // which has to come back as zero and not as blanks.
    putI32(STATE.CWORK, NAMREC::JBITS, 5);
    STATE.CSTMT.assign("X=1");
    STATE.CREC.assign("      X=1");
    CHECK.CDEF.assign("DEF");
  }
};

TEST_F(UnitReset, PerUnitMembersReturnToTheirResetValues) {
  // Gets the first reset, which does more than later ones, out of the way before the marks are
  // set.
  SETUP(false);
  dirty();
  SETUP(true);
  // These are the counters dirtied above except IREC7, IREC8 and IREC11, which start at 1 and are
  // checked separately.
  for (std::int32_t c :
       {KOUNT.ICALKT, KOUNT.ICOMKT, KOUNT.ICONF,  KOUNT.ICONI, KOUNT.JDIM,   KOUNT.ILIT,
        KOUNT.INAME,  KOUNT.IOUTNC, KOUNT.IOUTNV, KOUNT.IP,    KOUNT.IPAGE,  KOUNT.IRECD,
        KOUNT.IREC0,  KOUNT.IREC2,  KOUNT.IREC4,  KOUNT.IREC5, KOUNT.IREC9,  KOUNT.IREC12,
        KOUNT.ISN,    KOUNT.ISTRUC, KOUNT.IUNION, KOUNT.JINCL, KOUNT.JSTRUC, KOUNT.JUNION,
        KOUNT.MNUM,   KOUNT.NARGS,  KOUNT.NARGM,  KOUNT.NLINE, KOUNT.NVARST, WERK.KI})
    EXPECT_EQ(c, 0);
  EXPECT_EQ(KOUNT.IREC7, 1);
  EXPECT_EQ(KOUNT.IREC8, 1);
  EXPECT_EQ(KOUNT.IREC11, 1);
  for (bool f : {LOGIC.LCALL, LOGIC.LENDS, LOGIC.LINCLM, LOGIC.LNONE, LOGIC.LSTART, LOGIC.LSTRUC,
                 LOGIC.LTEST, LOGIC.LWR})
    EXPECT_FALSE(f);
  // Run-wide members keep their values.
  EXPECT_EQ(KOUNT.NCOLS, 72);
  EXPECT_EQ(KOUNT.NLINES, 60);
  EXPECT_EQ(KOUNT.ICONT, 99);
  EXPECT_EQ(KOUNT.IPGNME, 4);
  EXPECT_EQ(KOUNT.IREC1, 3);
  EXPECT_EQ(KOUNT.IREC3, 5);
  EXPECT_EQ(KOUNT.IREC10, 6);
  EXPECT_EQ(KOUNT.ISUBTB, 9);
  EXPECT_EQ(TABLES.CSUBTB.view(1).substr(0, 3), "SUB");
  // Tables and buffers are blank again.
  EXPECT_TRUE(TABLES.CNAME(77).isBlank());
  EXPECT_TRUE(TABLES.CPARAM(77).isBlank());
  EXPECT_TRUE(TABLES.COUTV(1).isBlank());
  EXPECT_TRUE(TABLES.CDIM(77).isBlank());
  EXPECT_TRUE(TABLES.CSTRNM(20).isBlank());
  EXPECT_EQ(TABLES.ISNUM(1, 1000), 0);
  EXPECT_EQ(TABLES.IOUTC(100), 0);
  EXPECT_EQ(TABLES.JSTR(20), 0);
  EXPECT_EQ(MUS.JMAP(20), 0);
  EXPECT_TRUE(STATE.CWORK.view(1, 44).find_first_not_of(' ') == std::string_view::npos);
  // The integer must be binary zero: four blank bytes would read as 538976288 (hexadecimal
  // 20202020) and look like a set of flag bits.
  EXPECT_EQ(getI32(STATE.CWORK, NAMREC::JBITS), 0);
  EXPECT_TRUE(STATE.CSTMT.isBlank());
  EXPECT_EQ(CHECK.CDEF.view(1, 44), std::string(44, ' '));
  EXPECT_EQ(getI32(CHECK.CDEF, NAMREC::JBITS), 0);
  // The first-record flag true keeps the current record.
  EXPECT_EQ(STATE.CREC.view(1, 9), "      X=1");
  // The same reset with the flag false blanks the record that the call before it kept.
  SETUP(false);
  EXPECT_TRUE(STATE.CREC.isBlank());
}

// The statement-number table, the ISN list and the first 1000 entries of the constant tables
// are reset each unit (zero, or blank bytes for the constants); the constant entries past them
// keep what they held.
TEST_F(UnitReset, LabelAndConstantEntriesUpToTheLabelCapacityAreReset) {
  // The bytes are filled directly, so the expected value is the same in either byte order. The
  // constant tables are compared with this pattern, not with zero.
  auto blankInt = [] {
    std::int32_t v;
    std::memset(&v, ' ', sizeof v);
    return v;
  }();
  auto blankReal = [] {
    double v;
    std::memset(&v, ' ', sizeof v);
    return v;
  }();
  // Entries 1 and 1000 are the two ends of the range that is reset; 1001, set below, is the first
  // one past it.
  for (int i : {1, 1000}) {
    TABLES.ISNUM(1, i) = TABLES.ISNUM(2, i) = TABLES.JCONFT(i) = PDATA.ISNW(i) = 7;
    TABLES.ICONIT(1, i) = TABLES.ICONIT(2, i) = 7;
    TABLES.FCONFT(i) = 7.0;
  }
  TABLES.JCONFT(1001) = TABLES.ICONIT(1, 1001) = TABLES.ICONIT(2, 1001) = 9;
  TABLES.FCONFT(1001) = 9.0;
  SETUP(false);
  for (int i : {1, 1000}) {
    EXPECT_EQ(TABLES.ISNUM(1, i), 0) << i;
    EXPECT_EQ(TABLES.ISNUM(2, i), 0) << i;
    EXPECT_EQ(TABLES.JCONFT(i), 0) << i;
    EXPECT_EQ(PDATA.ISNW(i), 0) << i;
    EXPECT_EQ(TABLES.ICONIT(1, i), blankInt) << i;
    EXPECT_EQ(TABLES.ICONIT(2, i), blankInt) << i;
    // Compares the bytes of the double, since the rule is about blank bytes and not about a
    // numeric value.
    EXPECT_EQ(std::memcmp(&TABLES.FCONFT(i), &blankReal, sizeof blankReal), 0) << i;
  }
  EXPECT_EQ(TABLES.JCONFT(1001), 9);
  EXPECT_EQ(TABLES.ICONIT(1, 1001), 9);
  EXPECT_EQ(TABLES.ICONIT(2, 1001), 9);
  EXPECT_EQ(TABLES.FCONFT(1001), 9.0);
}

TEST_F(UnitReset, ImplicitTypesAreTheDefaultsAgain) {
  SETUP(false);
  dirty();
  SETUP(true);
  for (int i = 1; i <= 27; ++i)
    EXPECT_EQ(std::string(TABLES.CIMPL.view(i)), i >= 9 && i <= 14 ? "I4      " : "R4      ") << i;
}

// A name left from an earlier run goes at the first reset. One added after that must outlast later
// units, so the reset is repeated with both values of the flag: it is the first call that clears,
// not the flag.
TEST_F(UnitReset, ExternalNamesAreClearedOnlyByTheFirstReset) {
  TABLES.CEXTNL(1).assign("OLDRUN");
  KOUNT.IEXTNL = 1;
  SETUP(false);
  EXPECT_EQ(KOUNT.IEXTNL, 0);
  EXPECT_TRUE(TABLES.CEXTNL(1).isBlank());
  TABLES.CEXTNL(1).assign("EXT");
  KOUNT.IEXTNL = 1;
  SETUP(true);
  SETUP(false);
  EXPECT_EQ(KOUNT.IEXTNL, 1);
  EXPECT_EQ(TABLES.CEXTNL.view(1).substr(0, 3), "EXT");
}

TEST_F(UnitReset, WorkFilesAreCreatedAndDeletedWithTheMessageFile) {
  const char *names[] = {"FUNT.XXX", "SNUM.XXX", "VNME.XXX", "IUNT.XXX",
                         "SLIT.XXX", "COMM.XXX", "EQUI.XXX"};
  // Runs parallel to names: entry i of both describes the same file, so the two lists must stay in
  // the same order.
  struct {
    int unit, reclen;
  } plan[] = {{UNIT::FUNT, 40}, {UNIT::SNUM, 8},  {UNIT::VNME, 52}, {UNIT::IUNT, 40},
              {UNIT::SLIT, 92}, {UNIT::COMM, 44}, {UNIT::EQUI, 80}};
  // 104 bytes are two records of 52. WKOPEN has to open the existing file without emptying it,
  // which the record count of 2 below confirms.
  store.put("VNME.XXX", std::string(104, 'v')); // reused: two records of an earlier unit
  WKOPEN();
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(platform::exists(names[i])) << names[i];
    EXPECT_EQ(platform::unitName(plan[i].unit), names[i]);
    EXPECT_EQ(platform::recordLength(plan[i].unit), plan[i].reclen) << names[i];
  }
  EXPECT_EQ(platform::recordCount(UNIT::VNME), 2);
  platform::close(UNIT::SLIT, false); // a closed work file that exists is deleted too
  // SUNP.XXX belongs to the whole run and looks like a work file by its extension; WKCLOS must
  // leave it and its contents alone.
  store.put("SUNP.XXX", "run-wide");
  WKCLOS();
  for (auto n : names) {
    // Asked of the platform and of the store behind it, so a file that is merely closed does not
    // pass as deleted.
    EXPECT_FALSE(platform::exists(n)) << n;
    EXPECT_FALSE(store.exists(n)) << n;
  }
  EXPECT_FALSE(platform::exists("MESS.LST"));
  EXPECT_FALSE(platform::isOpen(UNIT::MESS));
  EXPECT_EQ(store.get("SUNP.XXX"), "run-wide");
  WKCLOS(); // nothing left to delete: no effect
  EXPECT_EQ(store.get("SUNP.XXX"), "run-wide");
}
