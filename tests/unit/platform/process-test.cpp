// The run as the process: a stop ends it where it is, with the stop's status and console lines
// and the stop's files closed, and a fault ends it as a fault ends a run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/state.hpp"
#include "platform/in-memory.hpp"
#include "platform/platform.hpp"
#include "tests/support/scratch-folder.hpp"

namespace pf = platform;

namespace {
struct Folder : testing_support::ScratchFolder {
  Folder() : ScratchFolder("qaldo-process") {}
};

// A line written to standard output before the stop: with the output a file, it is held in
// the output's buffer until the process ends.
void opening() {
  pf::console("BEFORE");
  pf::createOutput(6, "L.PRT");
  pf::writeText(6, "listed");
}
} // namespace

TEST(Process, AStopEndsTheProcessWithItsStatusItsLinesAndItsFiles) {
  struct Case {
    const char *name;
    void (*program)();
    int status;
    std::string console;
    bool listed = true; // the output closed with keep, given its name
  } cases[] = {
      {"a normal end",
       [] {
         opening();
         pf::stop(pf::NORMAL_STOP);
       },
       0, "BEFORE\nQALDO ENDED NORMALLY\n"},
      {"another stop",
       [] {
         opening();
         pf::stop("STOPPED");
       },
       1, "BEFORE\nSTOPPED\n"},
      {"a stop without text",
       [] {
         opening();
         pf::stopWithoutText();
       },
       1, "BEFORE\n"},
      {"a return", [] { opening(); }, 0, "BEFORE\n", false},
      {"exhausted memory",
       [] {
         opening();
         throw std::bad_alloc();
       },
       1, "BEFORE\n NOT ENOUGH MEMORY\nQALDO INTERNAL ERROR\n"},
  };
  for (const Case &c : cases) {
    Folder folder;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const std::string console = (folder.path / "console").string();
      const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || ::chdir(folder.path.c_str()) != 0 || ::dup2(out, 1) < 0)
        ::_exit(125);
      qaldo::resetAllState();
      pf::forgetAll();
      pf::installDefaults();
      pf::runProcess(c.program);
    }
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid) << c.name;
    ASSERT_TRUE(WIFEXITED(st)) << c.name;
    EXPECT_EQ(WEXITSTATUS(st), c.status) << c.name;
    EXPECT_EQ(folder.read("console"), c.console) << c.name;
    if (c.listed) {
      EXPECT_EQ(folder.read("L.PRT"), "listed\n") << c.name;
    }
    const std::vector<std::string> left = c.listed ? std::vector<std::string>{"L.PRT", "console"}
                                                   : std::vector<std::string>{"console"};
    EXPECT_EQ(folder.entries(), left) << c.name;
  }
}
