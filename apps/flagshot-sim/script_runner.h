// The headless runner's script language: one command a line, state printed as JSON lines.
#pragma once

#include <iosfwd>
#include <string>

#include "apps/common/headless_session.h"

namespace flagshot {

class ScriptRunner {
 public:
  ScriptRunner(HeadlessSession& session, std::ostream& out) : session_(session), out_(out) {}
  // Runs the script; returns the exit status (0, or 2 after an error reported on `err`).
  int run(std::istream& script, std::ostream& err);

 private:
  struct ScriptError {
    std::string message;
  };
  // False when the game has ended and the script stops.
  bool execute(const std::vector<std::string>& words);
  bool runFrames(long long count);
  void print(const std::vector<std::string>& words);
  void set(const std::vector<std::string>& words);
  void dump();
  void printEnded();

  HeadlessSession& session_;
  std::ostream& out_;
};

}  // namespace flagshot
