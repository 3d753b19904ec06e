// The COMMON length check: after the last unit, the lengths every unit gave a COMMON block are
// compared with those of the block's first unit in name order.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/record-layouts.hpp"
#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "crosscheck/crosscheck.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"

namespace {

constexpr int MESSAGE_WIDTH = 121;

struct Length {
  char r[CGCOMM::LENGTH];
  int unitLength() const { return std::clamp(unbiased(getI32(r, CGCOMM::UNITLEN.first)), 0, 32); }
  int blockLength() const { return std::clamp(unbiased(getI32(r, CGCOMM::BLOCKLEN.first)), 0, 32); }
  std::int64_t size() const { return unbiased(getI32(r, CGCOMM::SIZE.first)); }
  std::string_view unit() const { return {r, static_cast<std::size_t>(unitLength())}; }
  std::string_view block() const {
    return {r + CGCOMM::BLOCK.first - 1, static_cast<std::size_t>(blockLength())};
  }
};

// Two lines, or three when the first would pass the width of a message line.
void lengthMessage(const Length &cur, const Length &ref) {
  LineBuf first(" COMMON BLOCK /");
  first.add(cur.block()).add("/ IN ROUTINE ").add(cur.unit());
  LineBuf rest(" HAS A LENGTH OF ");
  rest.addInt(cur.size()).add(", BUT");
  if (first.len() + rest.len() > MESSAGE_WIDTH) {
    plainMessage(first);
    LineBuf more;
    more.blanks(11).add(rest.view());
    plainMessage(more);
  } else {
    first.add(rest.view());
    plainMessage(first);
  }
  LineBuf second;
  second.blanks(14).add('/').add(ref.block()).add("/ IN ").add(ref.unit());
  second.add(" HAS A LENGTH OF ").addInt(ref.size());
  plainMessage(second);
}

} // namespace

void COMCHK() {
  KOUNT.IREC0 = 0;
  if (KOUNT.IREC1 > 1) {
    clearSortKeys();
    sortKey(1, CGCOMM::BLOCK, 'C');
    sortKey(2, CGCOMM::UNIT, 'C');
    DSORT(UNIT::CLEN, CGCOMM::LENGTH, KOUNT.IREC1, 2);
    Length ref, cur;
    if (platform::readDirect(UNIT::CLEN, 1, ref.r) == 0) {
      for (int k = 2; k <= KOUNT.IREC1; ++k) {
        if (platform::readDirect(UNIT::CLEN, k, cur.r) != 0)
          break;
        if (cur.blockLength() == ref.blockLength() && cur.block() == ref.block()) {
          if (cur.size() != ref.size())
            lengthMessage(cur, ref);
        } else {
          ref = cur;
        }
      }
    }
  }
  platform::close(UNIT::CLEN, true);
}
