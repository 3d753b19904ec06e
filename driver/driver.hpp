// The run driver: start-up, statement loop, end of unit and end of run, the per-unit reset and
// work files, the source reader and listing, and the subprogram-name pre-pass.
#pragma once

#include <string_view>

#include "common/chars.hpp"

// The whole run; leaves through platform::stop.
void FMAIN();

// Per-unit reset. LB is the first-record flag: while it is false the current record is blanked.
void SETUP(bool LB);
// Opens the seven per-unit work files (created or reused).
void WKOPEN();
// Deletes "MESS.LST" and the seven per-unit work files.
void WKCLOS();

// Tests can watch which handler the keyword dispatch calls for a statement.
using HandlerTrace = void (*)(const char *handler);
extern HandlerTrace handlerTrace;

// The subprogram-name pre-pass over the source files CFILEB(1..count).
void SUBTBL(CharTable<10, 80> &CFILEB, int count);

// Steps of the main program, in the order of a run.
void startUp();
[[noreturn]] void endOfRun();

// The run stops when a file it must create or read cannot be opened.
void openedOrStop(int status, std::string_view name);

// A source file that is not there, or not a file: " FILE NOT FOUND: " and the name.
[[noreturn]] void sourceNotFound(std::string_view name);
// Creates "MESS.LST" anew on unit 0.
void newMessageFile();
