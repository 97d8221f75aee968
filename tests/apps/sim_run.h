// Runs the built flagshot-sim on a script and reads its JSON lines, for tests of the runner
// and of the game played through it.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace flagshot::simrun {

using nlohmann::json;

struct SimRun {
  int status = -1;
  std::string out, err;
  std::vector<json> lines;
};

// A file of this test's own, so tests running side by side, in this build or another checkout's,
// do not share one.
inline std::string scratch(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string tag = std::string(info->test_suite_name()) + "_" + info->name();
  std::replace(tag.begin(), tag.end(), '/', '_');
  return ::testing::TempDir() + "sim_" + std::to_string(getpid()) + "_" + tag + "_" + name;
}

// A scratch folder of this test's own, made empty.
inline std::string emptyFolder(const std::string& name) {
  std::string dir = scratch(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string readAll(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the sim on `script`, fed on standard input, or named as a file when `asFile`.
inline SimRun sim(const std::string& script, const std::string& options = "", bool asFile = false) {
  std::string scriptPath = scratch("script.txt"), errPath = scratch("stderr.txt");
  std::ofstream(scriptPath) << script;
  std::string command = std::string(FLAGSHOT_BIN_DIR "/flagshot-sim ") + options + " " +
                        (asFile ? "" : "< ") + scriptPath + " 2> " + errPath;
  SimRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return run;
  }
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = readAll(errPath);
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    json parsed = json::parse(line, nullptr, false);
    if (parsed.is_discarded()) {
      ADD_FAILURE() << "not a JSON line: " << line;
      continue;
    }
    run.lines.push_back(parsed);
  }
  return run;
}

inline json printed(int frame, const std::string& room, const std::string& expr, json value) {
  return {{"frame", frame}, {"room", room}, {"expr", expr}, {"value", value}};
}

}  // namespace flagshot::simrun
