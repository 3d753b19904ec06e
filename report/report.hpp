// The program-unit report: what other subsystems call, and the pieces its sections share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "common/records.hpp"
#include "common/sorted-tables.hpp"
#include "platform/platform.hpp"

// Prints the end-of-unit report into the listing.
void LIST();

// Sorts. DSORT and MSORT read their keys from PDATA (ISTART, IFLEN, CTYPE, LASC); every sort is
// the same heap sort, so the order of items with equal keys follows from its steps.

// The keys of DSORT and MSORT: all five cleared, and key k (1..5) set to ascending order on the
// field f of type "C" (characters), "I" (a 4-byte integer) or one of the other types of CMFLD.
void clearSortKeys();
void sortKey(int k, Field f, char type);

// Sorts records 1..NREC of the direct-access file on unit JUNIT on NARG keys; only the first IRECL
// bytes of a record move.
void DSORT(int JUNIT, int IRECL, int NREC, int NARG);
// The order DSORT(JUNIT, whole records, NREC, NARG) would give the file, without moving a
// record: the record numbers to read, first to last, for the records that take part. Valid
// until the next sort. Empty when no record takes part, when the file has too many records or
// keys for the sort's index, and when the file is not held in memory (DSORT then sorts it in
// place).
std::span<const std::int32_t> sortedOrder(int JUNIT, int NREC, int NARG);
// The order DSORT(JUNIT, IRECL, NREC, NARG) would give the file, for a file of any size, in
// bounded memory and without moving a record: record(p) is the number of the record that comes
// p-th, 1 <= p <= count(), the records that take part; records of equal keys come in the order
// the heap sort leaves them in.
class RecordOrder {
public:
  RecordOrder(int JUNIT, int IRECL, int NREC, int NARG);
  ~RecordOrder();
  RecordOrder(const RecordOrder &) = delete;
  RecordOrder &operator=(const RecordOrder &) = delete;
  int count() const { return count_; }
  int record(int p);

private:
  std::unique_ptr<platform::Scratch> area_; // the record numbers, stride_ bytes apart from at_
  std::size_t stride_ = 0, at_ = 0;
  int count_ = 0;
};
// L: CREC1 comes strictly before CREC2 on the first NARG keys.
void CFIELD(const char *CREC1, const char *CREC2, const Ints<5> &ISTART, const Ints<5> &IFLEN,
            const Chars<5> &CTYPE, const Ints<5, bool> &LASC, bool &L, int NARG);
// One key: L strictly before, LL equal.
void CMFLD(const char *CREC1, const char *CREC2, int ISTART, int IFLEN, char CTYPE, bool LASC,
           bool &L, bool &LL);
// Sorts the first INAME elements of a character table on key 1; the first JDIM characters move.
void MSORT(TableRef CV, int INAME, int JDIM, int IDIMV, int NARG);
// Ascending integer list IV(IDIMV).
void MISRT1(std::int32_t *IV, int INAME, int IDIMV);
// Columns of IV(JDIM, IDIMV) by word 1, then word 2; both words move.
void MISORT(std::int32_t *IV, int INAME, int JDIM, int IDIMV);
// FV(JDIM) ascending, then its companion IV(JDIM); both move together.
void MFSORT(double *FV, std::int32_t *IV, int INAME, int JDIM);

// Paging of the report: ISTEP lines are about to be written, heading included.
void NUPAGE(int ISTEP);
// Writes the report page heading from PDATA.CFMTH with KOUNT.IPAGE.
void PAGEHEAD();

// The sections.
void PRINTV();
// The statement numbers section, from the sorted label table and label references.
void PRINTS();
void VFMTC(int &II, int IVCNT, Chars<42> &CFMT1, int J, std::int16_t &I2WK1);
// The input-output units sections: the integer units of TABLES.IOUTC with the ISNs of their
// sorted "IUNT.XXX" records, and the unit variables of TABLES.COUTV with those of "FUNT.XXX".
void PRINTI();
void PRTVIO();
// The integer constants section, from the sorted integer-constant table; KOUNT.ICONI becomes the
// number of distinct values listed.
void PRINTC();
// The real constants section, from the sorted real-constant table; IFNUM receives the number of
// distinct values listed.
void PRINTF(int &IFNUM);
// The character constants section, from the sorted literal file; INUM receives the number of
// distinct literals listed.
void PRINTL(int &INUM);
// The COMMON information section, with the variables equivalenced into each block and, with the
// global check on, the COMMON length records of "CLEN.XXX".
void PCOMM();
// Subprograms used, statistics and the unit's messages.
void closingSections(int IFNUM, int INUM);
