// The program-unit report: what other subsystems call.
#pragma once

// Prints the end-of-unit report into the listing.
void LIST();
