// The writers of the records that several analysers write.
#include "common/record-writers.hpp"

#include "common/state.hpp"
#include "common/units.hpp"
#include "platform/platform.hpp"

// IREC7 and IREC11 hold the number of the next record to write, so they go up after the write;
// IREC4, ILIT and IREC3 hold the last one written and go up before it.
void writeOccurrence(const char *rec52) {
  platform::writeDirect(UNIT::VNME, KOUNT.IREC7, rec52);
  KOUNT.IREC7 += 1;
}

void writeLabelReference(std::int32_t label) {
  if (LOGIC.LINCL)
    return;
  // Left unset: the two words tile all 8 bytes, so label 100 at ISN 5 is stored as 228 and 133.
  char rec[SNUMREC::LENGTH];
  putI32(rec, SNUMREC::IIB.first, biased(label));
  putI32(rec, SNUMREC::IISN.first, biased(KOUNT.ISN));
  KOUNT.IREC4 += 1;
  platform::writeDirect(UNIT::SNUM, KOUNT.IREC4, rec);
}

bool writeLiteral(const char *rec92) {
  if (LOGIC.LINCL)
    return false;
  KOUNT.ILIT += 1;
  platform::writeDirect(UNIT::SLIT, KOUNT.ILIT, rec92);
  return true;
}

void writeCommonRecord(std::string_view name32, std::int32_t length, std::string_view type8) {
  Chars<COMREC::LENGTH> rec;
  rec.blank();
  rec.sub(COMREC::NAME).assign(name32);
  // Stored without the +128 bias, because the sign tells a block header from a member.
  putI32(rec, COMREC::NAMELEN, length);
  rec.sub(COMREC::CTYLEN).assign(type8);
  platform::writeDirect(UNIT::COMM, KOUNT.IREC11, rec.data());
  KOUNT.IREC11 += 1;
}

void writeDefinition(const Chars<CDEFREC::LENGTH> &rec) {
  KOUNT.IREC3 += 1;
  platform::writeDirect(UNIT::SUNP, KOUNT.IREC3, rec.data());
}
