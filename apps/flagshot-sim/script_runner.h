// The headless runner's script language: one command a line, state printed as JSON lines.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "apps/common/headless_session.h"

namespace flagshot {

// The most frames one `frame` command runs: about four and a half hours of play.
inline constexpr long long kMaxFramesPerCommand = 1'000'000;

// The longest script line: longer than any command with a path, and an endless one (the zero
// device given as the script) is refused before it fills the memory.
inline constexpr std::size_t kMaxScriptLine = 4096;

// Bounds for tools that run scripts they did not write (the fuzz target): frames for the whole
// script, and screenshots rendered but not written.
struct ScriptLimits {
  long long maxFrames = -1;  // for the whole script; -1 for no bound
  bool writeFiles = true;
};

class ScriptRunner {
 public:
  ScriptRunner(HeadlessSession& session, std::ostream& out, ScriptLimits limits = {})
      : session_(session), out_(out), limits_(limits) {}
  // Runs the script; returns the exit status (0, or 2 after an error reported on `err`).
  int run(std::istream& script, std::ostream& err);

 private:
  struct ScriptError {
    std::string message;
  };
  // False when the game has ended and the script stops.
  bool execute(const std::vector<std::string>& words);
  bool runFrames(long long count);
  // Counts frames against the script's bound, throwing past it.
  void charge(long long frames);
  // Where a picture goes: nowhere when the limits forbid writing files.
  std::string outputPath(const std::string& path) const;
  void print(const std::vector<std::string>& words);
  void set(const std::vector<std::string>& words);
  void dump();
  void printEnded();

  HeadlessSession& session_;
  std::ostream& out_;
  ScriptLimits limits_;
  long long framesRun_ = 0;
};

}  // namespace flagshot
