// flagshot-sim's script runner on any text, with the game behind it: errors are fine (exit
// status 2), a crash, a hang, a sanitizer report, a NaN left in the game, an output line that
// is not JSON or a message in a library's words is a fault. A run is bounded in frames, and
// screenshots are rendered but not written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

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
  // The library's words in a message come from the script's own text, if anywhere.
  constexpr std::string_view kLibrary = "json.exception";
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (err.str().find(kLibrary) != std::string::npos && input.find(kLibrary) == input.npos) {
    std::fprintf(stderr, "script meets a library's words: %.300s\n", err.str().c_str());
    std::abort();
  }
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    if (nlohmann::json::accept(line)) continue;
    std::fprintf(stderr, "script output that is not JSON: %.300s\n", line.c_str());
    std::abort();
  }
  return 0;
}
