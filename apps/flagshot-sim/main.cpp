// flagshot-sim: plays a script of touches against the real game code, headless, and prints
// state as JSON lines. Usage: flagshot-sim [--save-dir DIR] [--locale CODE] [--seed N]
// [--answer yes|no] [SCRIPT]; without SCRIPT the script is read from standard input. A bad
// option, or a script that cannot be read, exits 2 before the game starts.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "apps/common/headless_session.h"
#include "apps/common/tool_args.h"
#include "apps/flagshot-sim/script_runner.h"

namespace {

int usage(const std::string& problem) {
  std::cerr << "flagshot-sim: " << problem << "\n"
            << "usage: flagshot-sim [--save-dir DIR] [--locale CODE] [--seed N] "
               "[--answer yes|no] [SCRIPT]\n"
            << "  N is a whole number from 0 to 18446744073709551615; 'frame N' runs at most "
            << flagshot::kMaxFramesPerCommand << " frames\n";
  flagshot::ScriptRunner::describeCommands(std::cerr);
  return 2;
}

// Letters, digits and the separators of locale names ("tr", "pt_BR", "en-GB.UTF-8").
bool isLocaleCode(const std::string& code) {
  return !code.empty() && code.size() <= 64 && std::all_of(code.begin(), code.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
           c == '@';
  });
}

}  // namespace

int main(int argc, char** argv) {
  flagshot::HeadlessOptions options;
  std::string scriptPath;
  bool haveSaveDir = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--save-dir" || arg == "--locale" || arg == "--seed" || arg == "--answer") {
      const char* v = value();
      if (!v) return usage(arg + " needs a value");
      if (arg == "--save-dir") {
        options.saveDir = v;
        haveSaveDir = true;
      } else if (arg == "--locale") {
        options.locale = v;
        if (!isLocaleCode(options.locale))
          return usage("--locale takes a language code such as en or tr_TR: '" + options.locale +
                       "'");
      } else if (arg == "--seed") {
        if (!flagshot::parseCount(v, options.seed))
          return usage("--seed takes a whole number from 0 to 18446744073709551615: '" +
                       std::string(v) + "'");
      } else {
        std::string a = v;
        if (a != "yes" && a != "no") return usage("--answer takes yes or no");
        options.defaultAnswer = a == "yes";
      }
    } else if (arg.rfind("--", 0) == 0) {
      return usage("unknown option " + arg);
    } else if (scriptPath.empty()) {
      scriptPath = arg;
    } else {
      return usage("one script at most");
    }
  }
  flagshot::TempDir temp("flagshot-sim");
  if (!haveSaveDir) {
    if (temp.path.empty()) return usage("cannot make a temporary folder");
    options.saveDir = temp.path;
  } else {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.saveDir, ec))
      return usage("--save-dir " + options.saveDir.string() + " is not a folder");
  }
  std::ifstream file;
  if (!scriptPath.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(scriptPath, ec))
      return usage("the script " + scriptPath + " is a folder");
    file.open(scriptPath);
    if (!file) return usage("cannot read " + scriptPath);
  }
  flagshot::HeadlessSession session(options);
  flagshot::ScriptRunner runner(session, std::cout);
  return runner.run(scriptPath.empty() ? std::cin : file, std::cerr);
}
