// flagshot-sim's script runner on any text, with the game behind it: errors are fine (exit
// status 2), a crash, a hang, a sanitizer report or a NaN left in the game is a fault. A run
// is bounded in frames, and screenshots are rendered but not written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "apps/common/headless_session.h"
#include "apps/common/invariants.h"
#include "apps/flagshot-sim/script_runner.h"
#include "fuzz/scratch.h"

using namespace flagshot;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HeadlessOptions options;
  options.saveDir = fuzz::emptyScratchFolder("script");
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
