// The run's start-up: scratch files of an earlier run, the control cards "QALDO.CCD", the
// source list, the names of the unit and of the listing, and the files the first unit needs.
#include <string>
#include <string_view>

#include "common/state.hpp"
#include "common/text.hpp"
#include "common/units.hpp"
#include "driver/driver-state-internal.hpp"
#include "driver/driver.hpp"
#include "driver/file-names-internal.hpp"
#include "platform/platform.hpp"
#include "postscript/postscript.hpp"

namespace {
constexpr std::string_view CCD = "QALDO.CCD";
constexpr std::string_view DIAG = "DIAG.LST";
constexpr int NAME_COLUMNS = 80; // a name record holds its name in columns 1-80
constexpr int FIRST_SOURCE_RECORD = 3;

// The run's own files of fixed names: the message file, the work files and the diagnostic file.
const Chars<8> *const WORK_FILES[] = {&FILES.CFMESS, &FILES.CFCLEN, &FILES.CFFUNT, &FILES.CFSUBP,
                                      &FILES.CFSNUM, &FILES.CFVNME, &FILES.CFIUNT, &FILES.CFSLIT,
                                      &FILES.CFCALL, &FILES.CFCOMM, &FILES.CFEQUI};

// A file (or a link) of that name from an earlier run is deleted.
void deleteStale(std::string_view name) { platform::removeFile(name); }

// Fatal before anything is deleted: a name that runs past column 80 of its record.
[[noreturn]] void nameTooLong(int record) {
  LineBuf line(" CONTROL CARD ERROR: THE NAME IN RECORD ");
  line.addInt(record).add(" RUNS PAST COLUMN 80");
  platform::console(line);
  platform::stop("QALDO CONTROL CARD ERROR");
}

// Fatal before anything is deleted: a source that is one of the run's own files, which the
// start-up would delete as a stale file of an earlier run.
[[noreturn]] void sourceIsWorkFile(std::string_view name) {
  LineBuf line(" INPUT AND WORK FILE NAMES ARE IDENTICAL: ");
  platform::console(line.add(name));
  platform::stopWithoutText();
}

// The name records of the control cards, before the run deletes or creates anything: the
// listing name and the source names must end by column 80, and no source may be one of the
// run's own files (compared as the listing is compared with the sources). The control cards
// are read again by the start-up proper, which gives every other verdict on them.
void checkNamesFirst() {
  if (!platform::isFile(CCD) || platform::openText(UNIT::CCD, CCD, platform::Status::Old) != 0)
    return;
  std::string_view rec;
  for (int r = 1; r < FIRST_SOURCE_RECORD + CAP::SOURCES && platform::readText(UNIT::CCD, rec) == 0;
       ++r) {
    const bool named = !rec.empty() && rec[0] != BLANK;
    if (r >= FIRST_SOURCE_RECORD && !named)
      break; // the source list ends here
    if (r == 1 || !named)
      continue;
    if (rec.size() > NAME_COLUMNS &&
        rec.substr(NAME_COLUMNS).find_first_not_of(BLANK) != std::string_view::npos)
      nameTooLong(r);
    if (r < FIRST_SOURCE_RECORD)
      continue;
    const std::string name(trimmed(rec));
    // The look at the source that the source list takes anyway: it reads a small one for the
    // run, and tells what the source is for the comparisons.
    platform::isFile(name);
    for (const Chars<8> *w : WORK_FILES)
      if (platform::sameFile(name, w->view()))
        sourceIsWorkFile(name);
    if (platform::sameFile(name, DIAG))
      sourceIsWorkFile(name);
  }
  platform::close(UNIT::CCD, false);
}

// Fatal: a name the control cards give that the run cannot accept.
[[noreturn]] void badOption(int column) {
  LineBuf line(" CONTROL CARD ERROR: ILLEGAL CHARACTER IN COLUMN ");
  line.addInt(column).add(" OF THE OPTION RECORD");
  platform::console(line);
  platform::stop("QALDO CONTROL CARD ERROR");
}

// A logical column: "T" true, "F" or a blank false (either case).
bool logicalColumn(std::string_view rec, int column) {
  char c =
      column <= static_cast<int>(rec.size()) ? rec[static_cast<std::size_t>(column - 1)] : BLANK;
  if (c == 'T' || c == 't')
    return true;
  if (c == 'F' || c == 'f' || c == BLANK)
    return false;
  badOption(column);
}

// An integer field read with blanks ignored: a blank field is 0.
int integerField(std::string_view rec, int first, int last) {
  int v = 0;
  for (int column = first; column <= last; ++column) {
    char c =
        column <= static_cast<int>(rec.size()) ? rec[static_cast<std::size_t>(column - 1)] : BLANK;
    if (c == BLANK)
      continue;
    if (!isDigit(c))
      badOption(column);
    v = v * 10 + (c - '0');
  }
  return v;
}

// The two column-4 messages, each of two lines.
void splitOption() {
  if (DRIVER.LPS && (WERK.ISPLIT < 1 || WERK.ISPLIT > 3)) {
    plainMessage(" CONTROL CARD ERROR: COLUMN 4 ERROR FOR POSTSCRIPIT OUTPUT.");
    plainMessage(" COLUMN 4 IS SET TO 1.");
    WERK.ISPLIT = 1;
  } else if (!DRIVER.LPS && WERK.ISPLIT > 1) {
    plainMessage(" CONTROL CARD ERROR: COLUMN 4 ERROR FOR TEXT OUTPUT.");
    plainMessage(" COLUMN 4 IS SET TO 1.");
    WERK.ISPLIT = 1;
  }
}

// Records 1 and 2 in one read: the options and the listing name. A file that ends before both
// are read ends the run at once, normally.
void readControlCards() {
  Chars<80> options;
  DRIVER.CLISTN.blank();
  if (platform::readText(UNIT::CCD, options.all()) != 0 ||
      platform::readText(UNIT::CCD, DRIVER.CLISTN.sub(1, 80)) != 0) {
    plainMessage(" INPUT FILE EMPTY");
    platform::stop(platform::NORMAL_STOP);
  }
  std::string_view rec = options.view();
  DRIVER.LPGNUM = logicalColumn(rec, 1);
  DRIVER.LPS = logicalColumn(rec, 2);
  LOGIC.LGLOBL = logicalColumn(rec, 3);
  WERK.ISPLIT = integerField(rec, 4, 4);
  KOUNT.NCOLS = integerField(rec, 5, 7);
}

bool listingGiven() { return DRIVER.CLISTN(1) != BLANK; }

// The listing would replace a file the run needs: the run stops before it deletes anything.
[[noreturn]] void identicalNames() {
  plainMessage(" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL");
  platform::console(" INPUT AND OUTPUT FILE NAMES ARE IDENTICAL");
  platform::stopWithoutText();
}

// Whether an output name is the name of a file the run reads, keeps or works in.
bool outputClashes(std::string_view output) {
  // An output that is not there yet can be no other file under another spelling.
  bool there = platform::exists(output);
  auto same = [&](std::string_view other) {
    return there ? platform::sameFile(output, other) : platform::sameName(output, other);
  };
  for (int i = 1; i <= DRIVER.INFILE; ++i)
    if (same(trimmed(INFILE.CFILEB.view(i))))
      return true;
  for (const Chars<8> *w : WORK_FILES)
    if (same(w->view()))
      return true;
  return same(CCD) || same(DIAG);
}

// The names the run writes: the listing and, with PostScript on, the PostScript files (when
// their names can be made; otherwise the conversion stops on them at the end of the run). Each
// is checked as the listing is and then reserved, so that no INCLUDE file is ever one of them.
void checkOutputs() {
  std::string_view listing = trimmed(DRIVER.CLISTN.view());
  if (outputClashes(listing))
    identicalNames();
  std::string names[3];
  const int count = DRIVER.LPS ? postscriptNames(listing, WERK.ISPLIT, names) : 0;
  for (int i = 0; i < count; ++i)
    if (outputClashes(names[i]))
      identicalNames();
  platform::reserveOutput(listing);
  for (int i = 0; i < count; ++i)
    platform::reserveOutput(names[i]);
}

// The source list: up to ten names, ending at a blank column 1 or at the end of the file. Each
// named file must exist; none may be the given listing.
void readSourceList() {
  for (int i = 1; i <= CAP::SOURCES; ++i) {
    Slice name = INFILE.CFILEB(i);
    name.blank();
    if (platform::readText(UNIT::CCD, name) != 0 || name(1) == BLANK) {
      name.blank();
      platform::close(UNIT::CCD, false);
      DRIVER.INFILE = i - 1;
      return;
    }
    std::string_view file = trimmed(name.view());
    if (!platform::isFile(file))
      sourceNotFound(file);
    if (listingGiven() && platform::sameFile(file, trimmed(DRIVER.CLISTN.view())))
      identicalNames();
  }
  DRIVER.INFILE = CAP::SOURCES;
}

// The unit name of the report heading and, when none was given, the listing name, from the
// first source name.
void deriveNames() {
  DRIVER.CFILEN.assign(INFILE.CFILEB.view(INFILE.JFILES));
  std::string_view name = trimmed(DRIVER.CFILEN.view());
  BaseName base = baseName(name, listingGiven());
  if (DRIVER.INFILE == 0 || base.dot == 1 || base.len() <= 0) {
    plainMessage(" NO FILE SPECIFIED");
    platform::stop("NO INPUT FILE NAME");
  }
  std::string_view text =
      name.substr(static_cast<std::size_t>(base.first - 1), static_cast<std::size_t>(base.len()));
  PDATA.CPGNME.assign(text);
  KOUNT.IPGNME = base.len() < 32 ? base.len() : 32;
  PDATA.CFMTH.sub(HEADING::UNIT_NAME).assign(text);
  if (!listingGiven())
    defaultListingName(name, base, DRIVER.CLISTN);
  checkOutputs();
}
} // namespace

// Start-up, from the scratch files of an earlier run to the files of the first unit. The listing
// is written under a name of its own until the run ends or stops: an old file of its name stays
// as it is until then.
void startUp() {
  checkNamesFirst();
  deleteStale(DIAG);
  openedOrStop(platform::openText(UNIT::DIAG, DIAG, platform::Status::New), DIAG);
  for (const Chars<8> *w : WORK_FILES)
    deleteStale(w->view());
  if (!platform::isFile(CCD)) {
    platform::console(" NO CONTROL CARD FILE");
    platform::stop("FILE QALDO.CCD NOT FOUND");
  }
  newMessageFile();
  openedOrStop(platform::openText(UNIT::CCD, CCD, platform::Status::Old), CCD);

  INFILE.JFILES = 1;
  SETUP(false);
  KOUNT.IPAGE = 0;
  LOGIC.LEND = LOGIC.LZEND = false;
  DRIVER.L5 = false;

  readControlCards();
  splitOption();
  if (LOGIC.LGLOBL) {
    KOUNT.IREC3 = 0;
    openedOrStop(platform::openDirect(UNIT::SUNP, FILES.CFSUBP.view(), RECL::SUNP),
                 FILES.CFSUBP.view());
    KOUNT.IREC10 = 0;
    openedOrStop(platform::openDirect(UNIT::CALL, FILES.CFCALL.view(), RECL::CALL),
                 FILES.CFCALL.view());
  }
  // Only 72 and 132 columns are read: blank or 0 is 132, below 72 is 72, above 72 is 132.
  KOUNT.NCOLS = (KOUNT.NCOLS == 0 || KOUNT.NCOLS > 72) ? 132 : 72;
  KOUNT.ICONT = KOUNT.NCOLS == 72 ? 99 : 51;

  readSourceList();
  if (DRIVER.LPS && listingGiven())
    postscriptSafeName(DRIVER.CLISTN);
  SUBTBL(INFILE.CFILEB, DRIVER.INFILE);
  deriveNames();
  KOUNT.NLINES = DRIVER.LPGNUM ? 60 : 80;

  std::string_view listing = trimmed(DRIVER.CLISTN.view());
  std::string_view first = trimmed(DRIVER.CFILEN.view());
  if (platform::openText(UNIT::SOURCE, first, platform::Status::Old) != 0)
    sourceNotFound(first);
  openedOrStop(platform::createOutput(UNIT::LIST, listing), listing);
  WKOPEN();
}
