/*
 * Puts a listing on unit 6, runs the conversion on it with its stop caught, and reads the
 * resulting files back from the store as lines. At teardown each stored name ending in ".PS" goes
 * through Ghostscript twice: one run gives the exit status and messages, the other the number of
 * pages. That number and the trailer's count are compared with the "%%Page:" lines, except for
 * files listed in `unfinished`, which must have no trailer.
 */
#include "tests/unit/postscript/ps-support.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "common/units.hpp"
#include "postscript/postscript.hpp"

namespace ps_test {
namespace {

const std::string &scratchFolder() {
  // The static is set once, so all checks of the process share one folder. mkdtemp writes the
  // final name over the X's, so `name` must be a writable array. On failure the folder stays
  // empty, and ghostscript() then returns its default report of -1.
  static std::string folder = [] {
    char name[] = "/tmp/qaldo-ps-XXXXXX";
    const char *made = mkdtemp(name);
    return std::string(made ? made : "");
  }();
  return folder;
}

// Runs a command and returns its exit status; output collects standard output and error.
int runCommand(const std::string &command, std::string &output) {
  output.clear();
  std::FILE *p = popen((command + " 2>&1").c_str(), "r");
  if (!p)
    return -1;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
    output.append(buf, n);
  int st = pclose(p);
  // A command ended by a signal has no exit status and gives -1, as a failed popen does.
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

int countLinesStarting(const std::string &text, std::string_view head) {
  int n = 0;
  for (const std::string &line : linesOf(text))
    if (line.compare(0, head.size(), head) == 0)
      ++n;
  return n;
}
} // namespace

std::vector<std::string> linesOf(const std::string &content) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < content.size()) {
    std::size_t nl = content.find('\n', at);
    // A last line without a newline is kept, while a final newline adds no empty line: "a\n\nb"
    // gives "a", "" and "b".
    if (nl == std::string::npos)
      nl = content.size();
    out.push_back(content.substr(at, nl - at));
    at = nl + 1;
  }
  return out;
}

std::string times(std::string_view s, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += s;
  return out;
}

std::vector<std::string> pagesOf(int n) {
  std::vector<std::string> r;
  for (int i = 1; i <= n; ++i)
    r.push_back("1P" + std::to_string(i));
  return r;
}

std::vector<std::string> pageLines(const std::vector<std::string> &file) {
  std::vector<std::string> out;
  for (const std::string &l : file)
    if (l.rfind("%%Page:", 0) == 0)
      out.push_back(l);
  return out;
}

GsReport ghostscript(const std::string &content) {
  GsReport r;
  if (scratchFolder().empty())
    return r;
  // Each call uses the same path, so two calls must not overlap.
  std::string path = scratchFolder() + "/check.ps";
  {
    // The inner block closes the stream, so the content is on disk before Ghostscript opens it.
    std::ofstream out(path, std::ios::binary);
    out << content;
  }
  const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE ";
  r.status = runCommand(gs + "-sDEVICE=nullpage " + path, r.output);
  std::string bbox;
  // The bbox device reports one "%%BoundingBox:" line per page on standard error, which runCommand
  // collects too.
  if (runCommand(gs + "-sDEVICE=bbox " + path, bbox) == 0)
    r.bboxPages = countLinesStarting(bbox, "%%BoundingBox:");
  std::remove(path.c_str());
  return r;
}

void PsTest::TearDown() {
  checkFiles();
  QaldoTest::TearDown();
}

void PsTest::SetUp() {
  QaldoTest::SetUp();
  unfinished.clear();
}

void PsTest::checkFiles() {
  for (const std::string &name : files()) {
    if (name.size() < 3 || name.compare(name.size() - 3, 3, ".PS") != 0)
      continue;
    std::string content = store.get(name);
    GsReport gs = ghostscript(content);
    EXPECT_EQ(gs.status, 0) << name << ": " << gs.output;
    EXPECT_EQ(gs.output.find("Error:"), std::string::npos) << name << ": " << gs.output;
    int pageLines = countLinesStarting(content, "%%Page:");
    // The trailer's count: the last "%%Pages: " line, the prologue's "(atend)" excluded.
    int trailer = -1;
    // atoi skips the blanks before a padded count, so "%%Pages:    2" gives 2.
    for (const std::string &line : linesOf(content))
      if (line.rfind("%%Pages: ", 0) == 0 && line != "%%Pages: (atend)")
        trailer = std::atoi(line.c_str() + 9);
    if (unfinished.count(name)) {
      EXPECT_EQ(trailer, -1) << name;
      continue;
    }
    EXPECT_EQ(gs.bboxPages, pageLines) << name << " prints another number of pages";
    EXPECT_EQ(trailer, pageLines) << name << " has a trailer that counts other pages";
  }
}

void PsTest::listing(const std::vector<std::string> &records, const std::string &name) {
  std::string content;
  for (const std::string &r : records)
    content += r + "\n";
  store.put(name, content);
  // Status::Old expects the file, so it is put in the store first.
  ASSERT_EQ(platform::openText(UNIT::LIST, name, platform::Status::Old), 0);
  platform::rewind(UNIT::LIST);
}

int PsTest::run(bool landscape, int split, std::string_view name) {
  return stopStatus([&] { PSPRINT(landscape, split, name); });
}

std::vector<std::string> PsTest::file(const std::string &name) {
  EXPECT_TRUE(store.exists(name)) << name;
  return linesOf(store.get(name));
}

std::set<std::string> PsTest::files() {
  std::set<std::string> out;
  for (const std::string &line : linesOf(store.listing()))
    out.insert(line);
  return out;
}

} // namespace ps_test
