// flagshot-sim's script runner on any text, with the game behind it: errors are fine (exit
// status 2), a crash, a hang, a sanitizer report or a NaN left in the game is a fault. A run
// is bounded in frames, and screenshots are rendered but not written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "apps/common/headless_session.h"
#include "apps/common/invariants.h"
#include "apps/flagshot-sim/script_runner.h"
#include "fuzz/scratch.h"

namespace {

using namespace flagshot;
namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path path = fuzz::scratchFolder("script");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = folder();
  for (const auto& item : fs::directory_iterator(dir)) fs::remove_all(item.path());
  HeadlessOptions options;
  options.saveDir = dir;
  HeadlessSession session(options);
  std::ostringstream out, err;
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  ScriptRunner runner(session, out, ScriptLimits{300, false});
  runner.run(script, err);
  if (std::string broken = brokenInvariant(session.world(), PlayedBy::script); !broken.empty()) {
    std::fprintf(stderr, "script leaves the game broken: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
