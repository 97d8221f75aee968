// flagshot-icon [--size N] [--maskable] OUT.png: the desktop icon, the game's own painted
// picture, as a PNG of N x N pixels (256 by default) for the package's icon theme, and for the
// page's manifest (a maskable one among them) and favicon.
#include <iostream>
#include <string>

#include "apps/common/command_line.h"
#include "apps/common/tool_args.h"
#include "art/art.h"
#include "platform/headless/png.h"

namespace {

constexpr flagshot::ToolText kTool{
    "flagshot-icon", "usage: flagshot-icon [--size N] [--maskable] OUT.png",
    "Paints the game's icon and writes it to OUT.png.\n"
    "\n"
    "  --size N    its width and height in pixels, 16 to 1024 (256)\n"
    "  --maskable  the felt to the edges and the picture inside the middle 80%, for a launcher\n"
    "              that cuts its own shape\n"
    "  --help, --version\n"
    "\n"
    "Exit status 0 when written, 1 when the file cannot be written, 2 on a bad option.\n"};

int usage(const std::string& problem) {
  return flagshot::refuseArguments(kTool, problem);
}

}  // namespace

int main(int argc, char** argv) {
  if (auto answered = flagshot::answerHelpOrVersion(kTool, argc, argv)) return *answered;
  std::uint64_t size = 256;
  bool maskable = false;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--size") {
      if (i + 1 >= argc || !flagshot::parseCount(argv[i + 1], size) || size < 16 || size > 1024)
        return usage("--size takes a whole number from 16 to 1024");
      ++i;
    } else if (arg == "--maskable") {
      maskable = true;
    } else if (arg.starts_with("-")) {
      return usage("unknown option " + arg);
    } else if (!out.empty()) {
      return usage("one file only, not " + arg);
    } else {
      out = arg;
    }
  }
  if (out.empty()) return usage("name the PNG file to write");
  if (!flagshot::writePng(flagshot::paintIcon(static_cast<int>(size), maskable), out)) {
    std::cerr << "flagshot-icon: cannot write " << out << '\n';
    return 1;
  }
  return 0;
}
