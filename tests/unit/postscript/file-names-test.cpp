// The names of the PostScript files, the stops on names that do not fit, and files that cannot
// be created.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/units.hpp"
#include "platform/in-memory.hpp"
#include "tests/unit/postscript/ps-support.hpp"

using namespace ps_test;

namespace {
class FileNames : public PsTest {};
const std::string D73(73, 'D');
} // namespace

TEST_F(FileNames, NamesFromTheListingName) {
  const char *eight = " MORE THAN 8 CHARACTERS IN FILE NAME\n";
  const char *eighty = " MORE THAN 80 CHARACTERS IN POSTSCRIPT FILE NAME\n";
  struct {
    std::string name;
    int split;
    std::set<std::string> left; // besides "MESS.LST"
    std::string console;
  } cases[] = {
      {"LIST.PRT", 1, {"LIST.PS"}, ""},
      {"LIST.PRT", 2, {"LISTE.PS", "LISTO.PS"}, ""},
      {"LIST.PRT", 3, {"LISTO.PS", "LISTR.PS"}, ""},
      {"LISTING1.PRT   ", 1, {"LISTING1.PS"}, ""},
      {"A.B.PRT", 1, {"A.B.PS"}, ""},
      {"NODOT", 2, {"NODOTE.PS", "NODOTO.PS"}, ""},
      {"C:\\QALDO\\LISTING1.PRT", 1, {"C:\\QALDO\\LISTING1.PS"}, ""},
      {"C:\\QALDO\\LISTING1.PRT", 3, {"C:\\QALDO\\LISTING1O.PS", "C:\\QALDO\\LISTING1R.PS"}, ""},
      {"out/LISTING1.PRT", 2, {"out/LISTING1E.PS", "out/LISTING1O.PS"}, ""},
      {"my.dir/LISTING", 1, {"my.dir/LISTING.PS"}, ""},
      {"a.b\\c.d/LST", 1, {"a.b\\c.d/LST.PS"}, ""},
      {D73 + "/ABC.PRT", 1, {D73 + "/ABC.PS"}, ""},
      {"LISTING12.PRT", 1, {"LIST.PRT"}, eight},
      {"dir\\ABCDEFGHI.PRT", 2, {"LIST.PRT"}, eight},
      {"sub/NINE_CHAR", 1, {"LIST.PRT"}, eight},
      {D73 + "/ABC.PRT", 2, {"LIST.PRT"}, eighty},
  };
  for (auto &c : cases) {
    freshRow();
    SCOPED_TRACE(c.name + " in mode " + std::to_string(c.split));
    listing({"1A", "1B"});
    int status = run(true, c.split, c.name);
    EXPECT_EQ(status, c.console.empty() ? RETURNED : 1);
    EXPECT_EQ(console.text(), c.console);
    std::set<std::string> left = c.left;
    left.insert("MESS.LST");
    EXPECT_EQ(files(), left);
  }
}

// A file that cannot be created stops the run with a console line; no half-made file stays.
TEST_F(FileNames, FileThatCannotBeCreated) {
  struct {
    int split;
    const char *blocked; // a folder of the file's name
    const char *console;
    std::set<std::string> left;
  } cases[] = {
      {1, "LIST.PS", " CANNOT CREATE FILE LIST.PS\n", {"LIST.PRT"}},
      {2, "LISTO.PS", " CANNOT CREATE FILE LISTO.PS\n", {"LIST.PRT"}},
      {2, "LISTE.PS", " CANNOT CREATE FILE LISTE.PS\n", {"LIST.PRT"}},
      // The reversal comes after the listing is replaced by the two complete files.
      {3, "LISTR.PS", " CANNOT CREATE FILE LISTR.PS\n", {"LISTE.PS", "LISTO.PS"}},
  };
  for (auto &c : cases) {
    freshRow();
    SCOPED_TRACE(c.blocked);
    store.makeDirectory(c.blocked);
    listing({"1A", "1B"});
    EXPECT_EQ(run(false, c.split), 1);
    EXPECT_EQ(console.text(), c.console);
    std::set<std::string> left = c.left;
    left.insert("MESS.LST");
    EXPECT_EQ(files(), left);
    EXPECT_TRUE(store.isDirectory(c.blocked));
  }
}

// A PostScript file that cannot be written whole (a full disk) stops the run with its name on
// the console and never gets that name: a file of the name from an earlier run stays as it was.
TEST_F(FileNames, FileThatCannotBeWritten) {
  store.put("LIST.PS", "OLD\n");
  listing(pagesOf(40));
  store.failWritesAfter(1000);
  EXPECT_EQ(run(false, 1), 1);
  EXPECT_EQ(console.text(), " CANNOT WRITE FILE LIST.PS\n");
  EXPECT_EQ(store.get("LIST.PS"), "OLD\n");
  EXPECT_EQ(files(), (std::set<std::string>{"LIST.PRT", "LIST.PS", "MESS.LST"}));
  store.remove("LIST.PS"); // not a file this case wrote
}

TEST_F(FileNames, MissingFolderOnDisk) {
  namespace fs = std::filesystem;
  char folder[] = "/tmp/qaldo-ps-disk-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string listingName = std::string(folder) + "/LIST.PRT";
  {
    std::ofstream out(listingName);
    out << "1A\n";
  }
  platform::installDefaults();
  platform::install(nullptr, &clock, &console);
  ASSERT_EQ(platform::openText(UNIT::LIST, listingName, platform::Status::Old), 0);
  EXPECT_EQ(run(true, 2, std::string(folder) + "/missing/LIST.PRT"), 1);
  EXPECT_EQ(console.text(), " CANNOT CREATE FILE " + std::string(folder) + "/missing/LISTO.PS\n");
  EXPECT_TRUE(fs::exists(listingName));
  std::size_t entries = 0;
  for ([[maybe_unused]] auto &e : fs::directory_iterator(folder))
    ++entries;
  EXPECT_EQ(entries, 1u);
  fs::remove_all(folder);
}
