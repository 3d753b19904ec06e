// One fuzz input as a whole run: the input is cut at its 0x01 bytes into the control cards
// "QALDO.CCD" and the files A.FOR, B.FOR, C.INC, D.INC and E.FOR, in this order, which go into
// the in-memory store; the run goes from its start-up through the reader, the dispatch, the
// reports, the global check and the PostScript conversion to its stop. Inputs above 64
// kilobytes are passed over, so that every run is short. No input may end the run by a fault,
// and no file the run read may be changed by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/state.hpp"
#include "driver/driver.hpp"
#include "platform/in-memory.hpp"

namespace fuzz_run {

inline constexpr std::size_t LARGEST_INPUT = std::size_t{64} << 10;
inline constexpr const char *FILES[] = {"QALDO.CCD", "A.FOR", "B.FOR", "C.INC", "D.INC", "E.FOR"};
inline constexpr int COUNT = sizeof FILES / sizeof FILES[0];
inline constexpr char CUT = '\x01';

inline bool runOne(const std::uint8_t *data, std::size_t size) {
  static platform::MemoryStore store;
  static platform::FixedClock fixedClock{{2026, 12, 26, 9, 5, 7, 42}};
  static platform::CapturingConsole console;
  if (size > LARGEST_INPUT)
    return true;
  platform::forgetAll();
  qaldo::resetAllState();
  store.clear();
  console.clear();
  platform::install(&store, &fixedClock, &console);
  std::string_view rest(reinterpret_cast<const char *>(data), size);
  std::string content[COUNT];
  int files = 0;
  while (files < COUNT) {
    const std::size_t cut = rest.find(CUT);
    content[files] = std::string(rest.substr(0, cut));
    store.put(FILES[files], content[files]);
    ++files;
    if (cut == std::string_view::npos)
      break;
    rest.remove_prefix(cut + 1);
  }
  const platform::RunStop end = platform::run(FMAIN);
  bool clean = !end.fault;
  for (int i = 0; i < files; ++i)
    if (store.readsOf(FILES[i]) > 0 && store.get(FILES[i]) != content[i])
      clean = false;
  platform::forgetAll();
  return clean;
}

} // namespace fuzz_run
