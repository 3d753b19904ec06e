// Shows control bytes and bytes above 126 (the marker bytes among them) as <hh>, so that a
// statement, a record or a diff line can be read in a test's output.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string visible(std::string_view s) {
  std::string out;
  for (char c : s) {
    unsigned u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) {
      out.push_back(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "<%02X>", u);
      out += buf;
    }
  }
  return out;
}

} // namespace testing_support
