// The end-to-end case runner: every folder tests/cases/<feature>/<case>/ that holds expected/ is
// copied into a fresh temporary folder and the real binary is run there. Console output, exit
// status, the files left in the folder and the content of every file named in expected/ are
// compared with the expectations; on a mismatch the runner shows a diff and writes the actual
// output beside the expected one as <name>.actual. Expectations are never written by the runner.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/visible.hpp"

namespace fs = std::filesystem;

namespace {

// Files of expected/ that describe the run rather than a file it leaves.
const char *const RUN_FILES[] = {"console", "status", "files", "stderr"};

bool isRunFile(const std::string &rel) {
  return std::any_of(std::begin(RUN_FILES), std::end(RUN_FILES),
                     [&](const char *n) { return rel == n; });
}

std::string readAll(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path &p, const std::string &s) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << s;
}

std::vector<std::string> lines(const std::string &s) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < s.size()) {
    std::size_t nl = s.find('\n', at);
    if (nl == std::string::npos) {
      out.push_back(s.substr(at) + "  [no newline at end]");
      break;
    }
    out.push_back(s.substr(at, nl - at));
    at = nl + 1;
  }
  return out;
}

// A line diff of two texts: common head and tail are skipped, the middle is aligned by longest
// common subsequence when it is small enough. At most 80 lines are shown.
std::string diff(const std::string &expected, const std::string &actual) {
  std::vector<std::string> a = lines(expected), b = lines(actual);
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head])
    ++head;
  std::size_t ta = a.size(), tb = b.size();
  while (ta > head && tb > head && a[ta - 1] == b[tb - 1])
    --ta, --tb;
  std::vector<std::string> out;
  std::size_t n = ta - head, m = tb - head;
  if (n * m <= 4000000) {
    std::vector<std::vector<unsigned short>> L(n + 1, std::vector<unsigned short>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
      for (std::size_t j = m; j-- > 0;)
        L[i][j] = a[head + i] == b[head + j] ? static_cast<unsigned short>(L[i + 1][j + 1] + 1)
                                             : std::max(L[i + 1][j], L[i][j + 1]);
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && a[head + i] == b[head + j]) {
        out.push_back("  " + testing_support::visible(a[head + i]));
        ++i, ++j;
      } else if (i < n && (j == m || L[i + 1][j] >= L[i][j + 1])) {
        out.push_back("- " + testing_support::visible(a[head + i++]));
      } else {
        out.push_back("+ " + testing_support::visible(b[head + j++]));
      }
    }
  } else {
    for (std::size_t i = head; i < ta; ++i)
      out.push_back("- " + testing_support::visible(a[i]));
    for (std::size_t j = head; j < tb; ++j)
      out.push_back("+ " + testing_support::visible(b[j]));
  }
  std::ostringstream s;
  s << "(- expected, + actual) from line " << head + 1 << ":\n";
  std::size_t shownLines = 0;
  for (auto &l : out) {
    if (++shownLines > 80) {
      s << "  ... " << out.size() - 80 << " more diff lines\n";
      break;
    }
    s << l << '\n';
  }
  return s.str();
}

// The first page header of a run carries the date and time: "DATE: " at columns 34-39 with
// the date in 40-49 and "TIME: " at 52-57 with the time in 58-65 of a line that shows "ISN"
// in 3-5. Fields in their form (month and hour blank-padded, the rest zero-padded) are masked;
// a field that is out of form is left as it stands and so shows in the comparison.
bool inForm(const std::string &f, const char *form) {
  for (std::size_t i = 0; form[i]; ++i) {
    char c = f[i];
    switch (form[i]) {
    case '9':
      if (c < '0' || c > '9')
        return false;
      break;
    case 'b':
      if (c != ' ' && (c < '0' || c > '9'))
        return false;
      break;
    default:
      if (c != form[i])
        return false;
    }
  }
  return true;
}

std::string maskClock(const std::string &text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t nl = text.find('\n', at);
    std::size_t end = nl == std::string::npos ? text.size() : nl;
    std::string line = text.substr(at, end - at);
    if (line.size() >= 65 && line.compare(2, 3, "ISN") == 0 && line.compare(33, 6, "DATE: ") == 0 &&
        line.compare(51, 6, "TIME: ") == 0) {
      if (inForm(line.substr(39, 10), "b9/99/9999"))
        line.replace(39, 10, "mm/dd/yyyy");
      if (inForm(line.substr(57, 8), "b9:99:99"))
        line.replace(57, 8, "hh:mm:ss");
    }
    out += line;
    if (nl != std::string::npos)
      out += '\n';
    at = end + 1;
  }
  return out;
}

// What one run of the binary left behind.
struct RunResult {
  std::string console, stderrText, files;
  int status = -1;
};

std::string leftFiles(const fs::path &work) {
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(work); it != fs::recursive_directory_iterator();
       ++it) {
    // Lexically: a link is listed under its own name, not its target's.
    std::string rel = it->path().lexically_relative(work).generic_string();
    names.push_back(it->is_directory() && !it->is_symlink() ? rel + "/" : rel);
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (auto &n : names)
    out += n + "\n";
  return out;
}

RunResult runBinary(const fs::path &work, const fs::path &scratch) {
  fs::path out = scratch / "stdout", err = scratch / "stderr";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(work.c_str()) != 0)
      _exit(125);
    int in = open("/dev/null", O_RDONLY);
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0)
      _exit(125);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    alarm(120); // a run that hangs is killed
    execl(QALDO_BINARY, QALDO_BINARY, static_cast<char *>(nullptr));
    _exit(126);
  }
  RunResult r;
  int st = 0;
  if (pid > 0 && waitpid(pid, &st, 0) == pid)
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  r.console = readAll(out);
  r.stderrText = readAll(err);
  r.files = leftFiles(work);
  return r;
}

class Case : public ::testing::Test {
public:
  explicit Case(fs::path dir) : dir_(std::move(dir)) {}

  void TestBody() override {
    fs::path expected = dir_ / "expected";
    char tmpl[] = "/tmp/qaldo-case-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    fs::path scratch(tmpl), work = scratch / "run";
    fs::create_directory(work);
    for (auto &e : fs::directory_iterator(dir_))
      if (e.path().filename() != "expected")
        fs::copy(e.path(), work / e.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);

    RunResult r = runBinary(work, scratch);

    compare(expected / "console", r.console, "console output");
    compare(expected / "status", std::to_string(r.status) + "\n", "exit status");
    compare(expected / "files", r.files, "files left in the folder");
    fs::path errExpected = expected / "stderr";
    if (fs::exists(errExpected))
      compare(errExpected, r.stderrText, "standard error");
    else
      EXPECT_EQ(r.stderrText, "") << "standard error of the run (sanitizer report?)";

    for (auto it = fs::recursive_directory_iterator(expected);
         it != fs::recursive_directory_iterator(); ++it) {
      if (!it->is_regular_file())
        continue;
      std::string rel = fs::relative(it->path(), expected).generic_string();
      if (isRunFile(rel) || it->path().extension() == ".actual")
        continue;
      fs::path left = work / rel;
      if (!fs::is_regular_file(left)) {
        ADD_FAILURE() << rel << ": expected to be left by the run, but it is not there";
        continue;
      }
      compare(it->path(), readAll(left), rel, true);
    }
    fs::remove_all(scratch);
  }

private:
  // Compares one output with its expectation; a mismatch writes <expectation>.actual.
  void compare(const fs::path &expectedFile, const std::string &actual, const std::string &what,
               bool maskTheClock = false) {
    fs::path actualFile = expectedFile;
    actualFile += ".actual";
    if (!fs::exists(expectedFile)) {
      writeAll(actualFile, actual);
      ADD_FAILURE() << what << ": no expectation " << expectedFile << " (actual output written to "
                    << actualFile << ")";
      return;
    }
    std::string want = readAll(expectedFile), got = actual;
    if (maskTheClock) {
      want = maskClock(want);
      got = maskClock(got);
    }
    if (want == got) {
      fs::remove(actualFile);
      return;
    }
    writeAll(actualFile, actual);
    ADD_FAILURE() << what << " differs from " << expectedFile << "\n"
                  << diff(want, got) << "actual output written to " << actualFile;
  }

  fs::path dir_;
};

std::string testName(const std::string &s) {
  std::string out;
  for (char c : s)
    out.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return out;
}

} // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fs::path root(QALDO_CASES);
  std::vector<fs::path> cases;
  if (fs::is_directory(root))
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it)
      if (it->is_directory() && it->path().filename() == "expected") {
        cases.push_back(it->path().parent_path());
        it.disable_recursion_pending();
      }
  std::sort(cases.begin(), cases.end());
  if (cases.empty()) {
    std::fprintf(stderr, "no end-to-end case found under %s\n", QALDO_CASES);
    return 1;
  }
  for (const fs::path &dir : cases) {
    fs::path rel = fs::relative(dir, root);
    std::string feature = rel.has_parent_path() ? rel.parent_path().generic_string() : "cases";
    ::testing::RegisterTest(testName(feature).c_str(), testName(rel.filename().string()).c_str(),
                            nullptr, nullptr, __FILE__, __LINE__,
                            [dir]() -> ::testing::Test * { return new Case(dir); });
  }
  return RUN_ALL_TESTS();
}
