// The sorted-table family: searches and inserts on tables kept in ascending key order.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"
#include "common/records.hpp"
#include "common/state.hpp"

// A character table as the family sees it: contiguous records of the table's element length.
// rows is the storage's real size: nothing is read or written beyond it, whatever the count and
// capacity arguments say.
struct TableRef {
  char *data;
  int reclen;
  int rows;
};
struct IntTableRef {
  std::int32_t *data;
  int rows;
};
template <int R, int L> TableRef ref(CharTable<R, L> &t) { return {t.data(), L, R}; }
template <int N> IntTableRef ref(Ints<N> &t) { return {t.data(), N}; }

// Search for CTEST(ISTRT2:IEND2) in records 1..ITBLKT, compared with characters ISTRT1..IEND1.
// IRET: position when found, minus the insertion position when not, 0 on an argument error.
// The capacity IDLEN is ignored by the searches (TABSRH, TBLSRH, ITABSR); the inserts stop at it.
void TABSRH(TableRef CTABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::string_view CTEST,
            int ISTRT2, int IEND2, int &IRET, int IDLEN);
// Insert the first IFLEN characters of CTEST at their place unless the key is present.
void TABINS(TableRef CTABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::string_view CTEST,
            int ISTRT2, int IEND2, int &IRET, int IDLEN);
// As TABSRH and TABINS, with the type field (characters 37-44) as a second key.
void TBLSRH(TableRef CTABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::string_view CTEST,
            int ISTRT2, int IEND2, int &IRET, int IDLEN);
void TBLINS(TableRef CTABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::string_view CTEST,
            int ISTRT2, int IEND2, int &IRET, int IDLEN);
// TABSRH(table, count, reclen, 1, 32, CTEST, 1, 32, IRET, ...) for a table of records of at least
// 32 characters: the search by the name in characters 1-32, with the same steps and result. The
// usual case, a key of 32 characters or more, goes straight to the word-wise search from every
// caller; on the name table TABLES.CNAME that search goes through the table's index, and on the
// dimension, subprogram, PARAMETER and EXTERNAL tables through a directory by the name's first
// byte, which give the same entry.
int searchByShortName(TableRef table, int count, std::string_view CTEST);
int nameKeySearch(const char *table, std::size_t stride, int count, const char *test);
int nameTableSearch(int count, const char *test); // TABLES.CNAME, through its index
// The tables searched through a directory by the name's first byte.
enum class Directed { DIMENSIONS, SUBPROGRAMS, PARAMETERS, EXTERNALS, NONE };
inline Directed directed(TableRef t) {
  // The record length is compared first: where a caller's is a constant of another table the
  // test goes at compile time.
  auto is = [&t](auto &table) { return t.reclen == table.LEN && t.data == table.data(); };
  return is(TABLES.CDIM)     ? Directed::DIMENSIONS
         : is(TABLES.CSUBTB) ? Directed::SUBPROGRAMS
         : is(TABLES.CPARAM) ? Directed::PARAMETERS
         : is(TABLES.CEXTNL) ? Directed::EXTERNALS
                             : Directed::NONE;
}
int directedSearch(Directed d, int count, const char *test); // through the table's directory
inline int searchByName(TableRef table, int count, std::string_view CTEST) {
  QALDO_CHECK(table.reclen >= 32);
  if (CTEST.size() < 32)
    return searchByShortName(table, count, CTEST);
  int n = count < table.rows ? count : table.rows;
  if (n <= 0)
    return -1;
  if (table.reclen == TABLES.CNAME.LEN && table.data == TABLES.CNAME.data())
    return nameTableSearch(n, CTEST.data());
  if (Directed d = directed(table); d != Directed::NONE)
    return directedSearch(d, n, CTEST.data());
  return nameKeySearch(table.data, static_cast<std::size_t>(table.reclen), n, CTEST.data());
}

// The same on ascending tables of 4-byte integers.
void ITABSR(IntTableRef ITABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::int32_t ITEST,
            int ISTRT2, int IEND2, int &IRET, int IDLEN);
void ITABIN(IntTableRef ITABLE, int &ITBLKT, int IFLEN, int ISTRT1, int IEND1, std::int32_t ITEST,
            int ISTRT2, int IEND2, int &IRET, int IDLEN);

// Integer to left-justified digits in CWORK(ISTART:ITERM); values above 9999999 are clamped.
void ITOC(std::int32_t &NUM, Slice CWORK, int ISTART, int ITERM);
