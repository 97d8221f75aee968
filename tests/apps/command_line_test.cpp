// --help and --version as people expect of a command: on standard output, exit status 0,
// before any other option is looked at; a wrong option still exits 2 with the usage.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/apps/sim_run.h"

namespace flagshot {
namespace {

struct Ran {
  int status = -1;
  std::string out, err;
};

Ran run(const std::string& tool, const std::string& args) {
  std::string err = simrun::scratch(tool + "-stderr.txt");
  std::string command = std::string(FLAGSHOT_BIN_DIR "/") + tool + " " + args + " 2> " + err;
  Ran ran;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.out.append(buffer, n);
  int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ran.err = simrun::readAll(err);
  return ran;
}

TEST(CommandLineTest, EveryToolAnswersHelpAndVersionAndRefusesAWrongOption) {
  // The other options around --help change nothing: it is answered first.
  const std::vector<std::string> tools = {"flagshot", "flagshot-sim", "flagshot-solve",
                                          "flagshot-soak", "flagshot-icon"};
  for (const std::string& tool : tools) {
    SCOPED_TRACE(tool);
    for (const char* help : {"--help", "-h", "--seed 5 --help"}) {
      Ran ran = run(tool, help);
      EXPECT_EQ(ran.status, 0) << help;
      EXPECT_EQ(ran.out.rfind("usage: " + tool + " ", 0), 0u) << ran.out;
      EXPECT_NE(ran.out.find("--version"), std::string::npos) << "the help names every option";
      EXPECT_EQ(ran.err, "");
    }
    Ran version = run(tool, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, tool + " " FLAGSHOT_VERSION "\n");
    Ran wrong = run(tool, "--colour blue < /dev/null");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_NE(wrong.err.find("usage: " + tool), std::string::npos) << wrong.err;
  }
}

// The sim's help holds its script commands too, on standard output where --help is read.
TEST(CommandLineTest, TheSimsHelpListsItsCommands) {
  Ran ran = run("flagshot-sim", "--help");
  for (const char* command : {"goto ROOM", "frame [N]", "screenshot PATH", "gameend"})
    EXPECT_NE(ran.out.find(command), std::string::npos) << command;
}

TEST(CommandLineTest, TheIconToolPaintsTheSizeAskedFor) {
  struct Case {
    const char* args;
    int status;
    int size;  // of the PNG written, 0 for none
  };
  const std::vector<Case> cases = {
      {"", 0, 256},          {"--size 48", 0, 48}, {"--size 512", 0, 512}, {"--size 15", 2, 0},
      {"--size 2000", 2, 0}, {"--size -5", 2, 0},  {"--size", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string png = simrun::scratch("icon.png");
    std::remove(png.c_str());
    Ran ran = run("flagshot-icon", std::string(c.args) + " " + png);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    std::string file = simrun::readAll(png);
    if (c.size == 0) {
      EXPECT_TRUE(file.empty());
      continue;
    }
    ASSERT_GE(file.size(), 24u);
    auto be32 = [&](size_t at) {
      return (unsigned(uint8_t(file[at])) << 24) | (unsigned(uint8_t(file[at + 1])) << 16) |
             (unsigned(uint8_t(file[at + 2])) << 8) | unsigned(uint8_t(file[at + 3]));
    };
    EXPECT_EQ(file.substr(1, 3), "PNG");
    EXPECT_EQ(be32(16), unsigned(c.size));
    EXPECT_EQ(be32(20), unsigned(c.size));
  }
}

}  // namespace
}  // namespace flagshot
