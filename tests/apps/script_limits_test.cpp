// The bounds of a script run by a tool that did not write it (the fuzz target): no picture
// reaches the disk, and every command that runs frames counts them.
#include <filesystem>
#include <sstream>

#include "apps/common/headless_session.h"
#include "apps/flagshot-sim/script_runner.h"
#include "tests/apps/sim_run.h"

namespace {

using namespace flagshot;
namespace fs = std::filesystem;

struct Limited {
  explicit Limited(ScriptLimits limits) : session(options()), runner(session, out, limits) {}
  static HeadlessOptions options() {
    HeadlessOptions o;
    o.saveDir = simrun::scratch("save");
    fs::create_directories(o.saveDir);
    return o;
  }
  int run(const std::string& text) {
    std::istringstream script(text);
    return runner.run(script, err);
  }
  HeadlessSession session;
  std::ostringstream out, err;
  ScriptRunner runner;
};

TEST(ScriptLimits, AScreenshotIsRenderedButNotWritten) {
  std::string png = simrun::scratch("shot.png");
  Limited s(ScriptLimits{-1, false});
  EXPECT_EQ(s.run("goto level1\nframe 2\nscreenshot " + png + "\n"), 0) << s.err.str();
  EXPECT_FALSE(fs::exists(png));
}

TEST(ScriptLimits, AContactSheetCountsAFrameALevelAndWritesNothingWhenRefused) {
  std::string png = simrun::scratch("sheet.png");
  Limited s(ScriptLimits{10, false});
  EXPECT_EQ(s.run("contactsheet " + png + "\n"), 2);
  EXPECT_NE(s.err.str().find("more frames than this run allows"), std::string::npos) << s.err.str();
  EXPECT_FALSE(fs::exists(png));
}

}  // namespace
