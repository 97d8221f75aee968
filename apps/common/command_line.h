// What every tool answers before it reads its other options: --help prints how to use it and
// --version its version, both on standard output with exit status 0, as people expect of a
// command. Each tool keeps its own usage text and reads its own options.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace flagshot {

struct ToolText {
  std::string_view name;   // "flagshot-soak"
  std::string_view usage;  // "usage: flagshot-soak [--frames N] ...", one line or more
  std::string_view about;  // what it does and what its options mean, lines ending in '\n'
  void (*more)(std::ostream&) = nullptr;  // a table the tool keeps elsewhere (its commands)
};

// The exit status when the arguments ask for help or the version, otherwise nothing.
std::optional<int> answerHelpOrVersion(const ToolText& tool, int argc, char** argv);

// Says on standard error what is wrong with the arguments, then the tool's usage; returns the
// exit status for a bad option, 2.
int refuseArguments(const ToolText& tool, std::string_view problem);

}  // namespace flagshot
