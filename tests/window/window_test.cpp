// The game in a real window under Xvfb: it presents frames and ends cleanly on SIGTERM; with no
// display it says so and exits 1 at once, and SDL's offscreen driver runs it only when asked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kBin = FLAGSHOT_BIN_DIR;

// posix_spawn, not fork: a forked child of a process with threads may hang in malloc before
// its exec (a lock another thread held at the fork is never released), so the environment is
// made here, in the parent. A child once stayed silent for 10 s on a loaded 2-core machine.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& output) {
  // "NAME=value" sets a variable, a bare "NAME" takes it away.
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) vars.emplace_back(*e);
  for (const std::string& change : env) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(
        vars, [&](const std::string& v) { return v.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) vars.push_back(change);
  }
  std::vector<char*> envp, argv;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, STDERR_FILENO, STDOUT_FILENO);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// Waits up to `seconds` for the child; -1 when it is still running.
int waitFor(pid_t pid, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// How many different colours a screen dump (xwd, 24 or 32 bits a pixel) holds.
size_t distinctColours(const std::string& xwd) {
  if (xwd.size() < 100) return 0;
  uint32_t headerSize = be32(xwd, 0), bpp = be32(xwd, 44), bytesPerLine = be32(xwd, 48);
  uint32_t width = be32(xwd, 16), height = be32(xwd, 20), ncolors = be32(xwd, 76);
  size_t pixels = headerSize + size_t(ncolors) * 12;
  size_t step = bpp / 8;
  if ((step != 3 && step != 4) || bytesPerLine < width * step ||
      pixels + size_t(bytesPerLine) * height > xwd.size())
    return 0;
  std::set<uint32_t> colours;
  for (uint32_t y = 0; y < height; y += 7) {
    for (uint32_t x = 0; x < width; x += 5) {
      size_t at = pixels + size_t(y) * bytesPerLine + x * step;
      colours.insert(uint32_t(uint8_t(xwd[at])) | uint32_t(uint8_t(xwd[at + 1])) << 8 |
                     uint32_t(uint8_t(xwd[at + 2])) << 16);
    }
  }
  return colours.size();
}

TEST(WindowTest, PresentsFramesUnderXvfbAndEndsCleanlyOnSigterm) {
  if (system("command -v Xvfb >/dev/null && command -v xwd >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb or xwd missing";
  std::string dir = testing::TempDir();
  // Xvfb picks a free display and writes its number to the pipe once it is ready.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t xvfb = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "720x1280x24",
                      "-nolisten", "tcp"},
                     {}, dir + "xvfb.log");
  close(ready[1]);
  std::string number;
  char c;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << readFile(dir + "xvfb.log");
  std::string display = ":" + number;
  std::string log = dir + "flagshot.log";
  pid_t game = spawn(
      {kBin + "/flagshot"},
      {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "HOME=" + dir, "ASAN_OPTIONS=detect_leaks=0"},
      log);
  // Wait for the first frames (painting the sprites takes a while in the sanitizer build).
  std::string dump = dir + "screen.xwd";
  int shot = -1;
  size_t colours = 0;
  for (int tries = 0; tries < 120 && colours <= 20 && waitFor(game, 0) == -1; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    shot = system(("xwd -root -silent -display " + display + " > " + dump).c_str());
    colours = shot == 0 ? distinctColours(readFile(dump)) : 0;
  }
  EXPECT_EQ(waitFor(game, 0), -1) << "the game stopped by itself: " << readFile(log);
  // What the window tells the desktop: the game's icon, and a size below which the controls
  // would grow too small to use. The icon is painted after the first frame is shown: it may
  // come a moment after the first frames.
  std::string hints = dir + "hints.txt";
  const std::string kIcon = "_NET_WM_ICON(CARDINAL) = \tIcon (128 x 128)";
  int asked = -1;
  std::string text;
  for (int tries = 0; tries < 40 && (tries == 0 || text.find(kIcon) == std::string::npos);
       ++tries) {
    if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    asked = system(("xprop -display " + display + " -name Flagshot WM_NORMAL_HINTS " +
                    "_NET_WM_ICON > " + hints + " 2>&1")
                       .c_str());
    text = readFile(hints);
  }
  EXPECT_EQ(asked, 0) << "xprop (x11-utils) reads the window's hints: " << text.substr(0, 300);
  EXPECT_NE(text.find("minimum size: 360 by 640"), std::string::npos) << text.substr(0, 300);
  EXPECT_NE(text.find(kIcon), std::string::npos) << text.substr(0, 300);
  kill(game, SIGTERM);
  int status = waitFor(game, 5);
  if (status == -1) kill(game, SIGKILL);
  kill(xvfb, SIGTERM);
  waitFor(xvfb, 3);
  EXPECT_EQ(status, 0) << readFile(log);
  ASSERT_EQ(shot, 0);
  EXPECT_GT(colours, 20u) << "the window shows the game's pixels";
}

TEST(WindowTest, WithoutADisplayItSaysSoInOneLineAndExitsNonZero) {
  std::string log = testing::TempDir() + "nodisplay.log";
  pid_t game = spawn({kBin + "/flagshot"},
                     {"DISPLAY=:1999", "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"}, log);
  // Long enough for a sanitizer build on a loaded machine; it takes tens of ms alone.
  int status = waitFor(game, 30);
  if (status == -1) kill(game, SIGKILL);
  std::string text = readFile(log);
  EXPECT_NE(status, 0);
  EXPECT_NE(status, -1);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("display"), std::string::npos) << text;
}

// With no display SDL would pick its offscreen driver by itself: a game nobody sees, running
// on for ever. It must say so and stop instead, and not wait for its files to finish loading.
TEST(WindowTest, WithNoDisplayAtAllItSaysSoAndExitsOne) {
  std::string log = testing::TempDir() + "nodisplay-at-all.log";
  pid_t game = spawn({kBin + "/flagshot"},
                     {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                      "ASAN_OPTIONS=detect_leaks=0"},
                     log);
  int status = waitFor(game, 30);
  if (status == -1) kill(game, SIGKILL);
  std::string text = readFile(log);
  EXPECT_EQ(status, 1) << text;
  EXPECT_NE(text.find("flagshot: no display"), std::string::npos) << text;
  EXPECT_NE(text.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << "how to run it anyway";
}

TEST(WindowTest, TheOffscreenDriverRunsTheGameWhenAskedFor) {
  std::string dir = testing::TempDir();
  std::string log = dir + "offscreen.log";
  pid_t game =
      spawn({kBin + "/flagshot"},
            {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
             "XDG_DATA_HOME=" + dir + "offscreen-data", "ASAN_OPTIONS=detect_leaks=0"},
            log);
  // Still running a while later, until told to stop; it saves as it ends, so the save file
  // shows that it played.
  EXPECT_EQ(waitFor(game, 2), -1) << "it stopped by itself: " << readFile(log);
  kill(game, SIGTERM);
  int status = waitFor(game, 10);
  if (status == -1) kill(game, SIGKILL);
  EXPECT_EQ(status, 0) << readFile(log);
  EXPECT_FALSE(readFile(dir + "offscreen-data/flagshot/flagshot/save.ini").empty())
      << "the game ran and saved at its end";
}

}  // namespace
