// The cross-unit checks run at the end of the run.
#pragma once

// COMMON block lengths over "CLEN.XXX".
void COMCHK();
// Subprogram definitions ("SUNP.XXX") against calls ("CALL.XXX").
void ARGCHK();
