// The run driver: start-up, statement loop, end of unit and end of run.
#pragma once

// The whole run; leaves through platform::stop.
void FMAIN();
