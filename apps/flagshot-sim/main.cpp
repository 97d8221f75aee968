// flagshot-sim: plays a script of touches against the real game code, headless, and prints
// state as JSON lines. Usage: flagshot-sim [--save-dir DIR] [--locale CODE] [--seed N]
// [--answer yes|no] [--display WxH] [SCRIPT] (or --help, --version); without SCRIPT the script
// is read from standard input. A bad option, or a script that cannot be read, exits 2 before
// the game starts.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "apps/common/command_line.h"
#include "apps/common/headless_session.h"
#include "apps/common/tool_args.h"
#include "apps/flagshot-sim/script_runner.h"

namespace {

constexpr flagshot::ToolText kTool{
    "flagshot-sim",
    "usage: flagshot-sim [--save-dir DIR] [--locale CODE] [--seed N] [--answer yes|no]\n"
    "                    [--display WxH] [SCRIPT]",
    "Plays a script of touches against the real game code, headless, and prints state as JSON\n"
    "lines on standard output; without SCRIPT the script is read from standard input.\n"
    "\n"
    "  --save-dir DIR   the folder of save.ini (a fresh temporary one, removed at exit)\n"
    "  --locale CODE    the device's language as a locale name: tr, tr_TR, en-GB ... (en)\n"
    "  --seed N         the random source's seed (1)\n"
    "  --answer yes|no  the answer to purchase questions no 'answer' command queued (no)\n"
    "  --display WxH    the display the banner is placed on, in pixels (540x960)\n"
    "  --help, --version\n"
    "\n"
    "Exit status 0 at the script's end or the game's, 2 on a bad option or script line (named on\n"
    "standard error).\n",
    flagshot::ScriptRunner::describeCommands};

int usage(const std::string& problem) {
  std::cerr << "flagshot-sim: " << problem << "\n"
            << kTool.usage << "\n"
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

// "1170x2532": the display the banner is placed on, in pixels, each side 1 to 16384.
bool parseDisplay(const std::string& text, flagshot::DisplayMetrics& out) {
  size_t x = text.find('x');
  std::uint64_t w = 0, h = 0;
  if (x == std::string::npos || !flagshot::parseCount(text.substr(0, x), w) ||
      !flagshot::parseCount(text.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
    return false;
  out = {static_cast<int>(w), static_cast<int>(h), {}};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto answered = flagshot::answerHelpOrVersion(kTool, argc, argv)) return *answered;
  flagshot::HeadlessOptions options;
  std::string scriptPath;
  bool haveSaveDir = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--save-dir" || arg == "--locale" || arg == "--seed" || arg == "--answer" ||
        arg == "--display") {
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
      } else if (arg == "--display") {
        if (!parseDisplay(v, options.display))
          return usage("--display takes a size in pixels such as 1170x2532: '" + std::string(v) +
                       "'");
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
    // Removed at exit: its saves need not survive a power cut (still written in one step).
    options.syncSaves = false;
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
