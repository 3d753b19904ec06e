// What the subprogram-name pre-pass decides before it looks at a record closely.
#pragma once

#include <string_view>

// Whether the text holds ENTRY, FUNCTION or SUBROUTINE, in any case: a record without one of
// them names no subprogram.
bool holdsSubprogramKeyword(std::string_view text);
