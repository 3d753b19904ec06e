// The values the main program keeps for the whole run besides the shared blocks: the listing and
// current source names, the number of source names, the two listing options and the loop flags.
#pragma once

#include <cstdint>

#include "common/chars.hpp"

// A derived listing name is the whole base name of an 80-character source name and ".PRT".
inline constexpr int LISTNAME_LEN = 84;

struct DriverBlock {
  Chars<LISTNAME_LEN> CLISTN{""}; // the listing name (blank: not given)
  Chars<80> CFILEN{""};           // the source file being read
  std::int32_t INFILE = 0;        // number of source names on the control cards
  bool LPGNUM = false;            // short pages (60 lines) and the PostScript short-page layout
  bool LPS = false;               // PostScript output instead of the text listing
  bool LB = false;                // first-record flag of the statement reader
  bool L5 = false;                // the implicit-typing pass has run in this unit
  std::int32_t KH = 0;            // statement end when the dispatch began
};

// Defined with its reset in driver-state.cpp, so that every user of the block links the reset.
extern DriverBlock DRIVER;
