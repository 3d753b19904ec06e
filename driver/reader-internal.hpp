// The source reader inside the driver: record reading and classification, statement assembly
// and the source listing. Only the main program and the pre-pass call these.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"

// What the reader keeps from one call to the next.
struct ReaderBlock {
  std::int32_t K1 = 0;       // continuation count of the statement being assembled
  bool haveFirst = false;    // the statement has its first record in the buffer
  bool readAhead = false;    // the last statement ended with a record read ahead into STATE.CREC
  std::int32_t heldFile = 0; // INFILE.JFILES and unit of the file that record was read from
  std::int32_t heldUnit = 0;
  std::int32_t spans = 0; // records of the statement in TABLES.ICONTL
  // The statement was assembled in a blank buffer: STATE.CSTMT is blank beyond WERK.KB.
  bool blankTail = false;
  // The record in STATE.CREC has been taken as a statement and nothing was read after it: it is
  // never taken again, so that every statement moves the reader on by a record.
  bool taken = false;
  // What the records after a blank record were found to be: up to peekEnd in the file
  // peekFile read on unit peekUnit, the next record that is neither blank nor a comment does
  // (peekContinues) or does not continue the statement.
  std::int32_t peekFile = 0, peekUnit = 0;
  std::uint64_t peekEnd = 0;
  bool peekContinues = false;
};
extern ReaderBlock READER;

// Reads the next record that is not skipped into STATE.CREC; the record argument is ignored.
void GETRCD(std::int32_t &count, Slice record, std::string_view file);
// Processes STATE.CREC and the records after it until one statement is complete.
void PRCD(std::int32_t &count, std::string_view file);
// Assembles the next statement in STATE.CSTMT(1:KB). firstCall is false on the first call for a
// source file and set true here.
void RDSTMT(std::string_view file, bool &firstCall);
// Appends the record in STATE.CREC to the statement from column firstColumn.
void MOVREC(std::int32_t count, int firstColumn);
// Lists the record in STATE.CREC, with the ISN when numbered.
void WRSTMT(bool numbered, std::string_view file);
// Lists a record given as its text, the columns after the text being blanks.
void listRecord(bool numbered, std::string_view record, std::string_view file);

// The record just read is the look-ahead of the statement being finished.
void noteLookAhead();
// A record read ahead from the current source file waits in STATE.CREC to be processed.
bool lookAheadWaits();

// Record kinds of column 1 and column 6.
bool isCommentColumn(char c);
bool isContinuation(const Slice &record);
