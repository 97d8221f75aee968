/*
 * Scans the whole argument list before a tool parses anything, so a help or version request wins
 * even after a bad option or in the place of an option's value. The tool's main returns the status
 * it gets.
 */
#include "apps/common/command_line.h"

#include <iostream>

namespace flagshot {

std::optional<int> answerHelpOrVersion(const ToolText& tool, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << tool.usage << "\n\n" << tool.about;
      if (tool.more) {
        std::cout << '\n';
        tool.more(std::cout);
      }
      return 0;
    }
    if (arg == "--version") {
      std::cout << tool.name << ' ' << FLAGSHOT_VERSION << '\n';
      return 0;
    }
  }
  return std::nullopt;
}

int refuseArguments(const ToolText& tool, std::string_view problem) {
  std::cerr << tool.name << ": " << problem << '\n' << tool.usage << '\n';
  return 2;
}

}  // namespace flagshot
