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
  // The commands, one a line with their arguments and what they do: `help` and the usage.
  // `help` writes them to the error stream, so that the output stays JSON lines.
  static void describeCommands(std::ostream& out);

 private:
  using Words = std::vector<std::string>;  // the command's name first
  // A command: its name, its arguments as the usage shows them, what it does, how many
  // arguments it takes, and its handler, which returns false when the game has ended.
  struct Command {
    const char* name;
    const char* arguments;
    const char* what;
    size_t fewest, most;
    bool (ScriptRunner::*run)(const Words&);
  };
  static const std::vector<Command>& commands();
  bool execute(const Words& words);

  bool frame(const Words& w);
  bool goTo(const Words& w);
  bool touchDown(const Words& w);
  bool touchMove(const Words& w);
  bool touchUp(const Words& w);
  bool tap(const Words& w);
  bool answer(const Words& w);
  bool set(const Words& w);
  bool print(const Words& w);
  bool dump(const Words& w);
  bool sounds(const Words& w);
  bool dialogs(const Words& w);
  bool file(const Words& w);
  bool screenshot(const Words& w);
  bool contactSheet(const Words& w);
  bool gameEnd(const Words& w);
  bool help(const Words& w);

  bool runFrames(long long count);
  // Counts frames against the script's bound, throwing past it.
  void charge(long long frames);
  // Where a picture goes: nowhere when the limits forbid writing files.
  std::string outputPath(const std::string& path) const;
  void printEnded();

  HeadlessSession& session_;
  std::ostream& out_;
  std::ostream* err_ = nullptr;  // while a script runs
  int lineNumber_ = 0;           // of the command running
  ScriptLimits limits_;
  long long framesRun_ = 0;
};

}  // namespace flagshot
