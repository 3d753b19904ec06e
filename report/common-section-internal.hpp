// What the COMMON information section shares with the equivalences printed under each block: the
// member list of the block in hand, the EQUIVALENCE groups of the unit, the table layouts and
// their entries, the section's page break and the sort by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/chars.hpp"
#include "common/record-layouts.hpp"
#include "common/records.hpp"
#include "common/sorted-tables.hpp"
#include "report/section-line-internal.hpp"

namespace common_section {

// The member list of one block (COMPRT): its name, relative address, the type field of its name
// table entry and its name length; sorted by name once the block's table is printed.
namespace MEMBER {
inline constexpr int LENGTH = 52;
inline constexpr Field NAME{1, 32}, ADDRESS{33, 36}, CTYLEN{37, 44}, NAMELEN{45, 48}, SPARE{49, 52};
inline constexpr Field LAYOUT[] = {NAME, ADDRESS, CTYLEN, NAMELEN, SPARE};
static_assert(tiles(LAYOUT, LENGTH));
} // namespace MEMBER

inline constexpr int MEMBERS = 500; // listed members of one block
inline constexpr int GROUPS = 200;  // EQUIVALENCE groups of a unit that are placed

struct Members {
  CharTable<MEMBERS, MEMBER::LENGTH> table;
  int count = 0;
};
extern Members members;

// The EQUIVALENCE groups of the unit: first record and number of records of each.
struct Groups {
  int count = 0;
  Ints<GROUPS> first, records;
};
extern Groups groups;

// The three layouts of a table of names with their types and addresses, by the longest name.
struct Layout {
  int width, perLine;
  std::string_view title;
};
const Layout &layoutFor(int longest);
// The title line of a table: carriage control "0", the title once per entry of a line.
void writeTitle(const Layout &l);
// Entry k (from 0) of a table line: the name in its columns, a blank, the type letter, "*", six
// characters of the length text, a blank, the address in eight columns and a blank.
void putEntry(report::SectionLine &line, const Layout &l, int k, std::string_view name32,
              std::string_view type8, std::int32_t address);
// A number right-justified in `width` columns (at most 8) from column col, as a Fortran Iw field.
void putNumber(report::SectionLine &line, int col, std::int64_t v, int width);

// A name-table entry's own name length, 0 to 32.
int nameLength(const Slice &e);
// The position of a name's dimension-table entry, or what TABSRH gives when it has none.
int searchDimensions(std::string_view name32);
// A table of `count` entries of `length` characters sorted by the name in characters 1-32.
void sortByName(TableRef t, int count, int length);

// The variables that EQUIVALENCE statements associate with the members of the block in hand
// (the member list, sorted by name), with their relative addresses in it, and the checks of the
// unit's groups. The first call of a unit's section makes the group checks.
void PEQUIV(std::int64_t blockSize, bool firstCall);

} // namespace common_section
