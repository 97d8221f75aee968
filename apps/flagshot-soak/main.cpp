// flagshot-soak: random play in every room, the invariants checked after every frame. Random
// touches on every touch point (down, move, up anywhere on the room and a little beyond it),
// random answers to the purchase questions, and every few hundred frames the next room in room
// order, so that every room is played. Prints a JSON line of progress and memory now and then.
// Usage: flagshot-soak [--frames N] [--seed N] [--room-frames N] [--room NAME]... [--keep-going].
// --room plays only the rooms named (to chase a break found in one). Exit 1 on the
// first broken invariant, naming it, or with --keep-going at the end, after one line for each
// kind of break (the first of its kind and how often); 2 on a bad option.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/common/command_line.h"
#include "apps/common/headless_session.h"
#include "apps/common/invariants.h"
#include "apps/common/tool_args.h"

namespace {

using flagshot::HeadlessSession;
using flagshot::parseCount;

constexpr flagshot::ToolText kTool{
    "flagshot-soak",
    "usage: flagshot-soak [--frames N] [--seed N] [--room-frames N] [--room NAME]... "
    "[--keep-going]",
    "Random play in every room of the game, its invariants checked after every frame.\n"
    "\n"
    "  --frames N       frames to play (100000)\n"
    "  --seed N         the random player's seed (1)\n"
    "  --room-frames N  frames in each room before the next in room order (600)\n"
    "  --room NAME      play only the rooms named (again for more)\n"
    "  --keep-going     play on past a broken invariant; report each kind at the end\n"
    "  --help, --version\n"
    "\n"
    "Prints a JSON line of progress now and then. Exit status 0 with every invariant kept,\n"
    "1 on a broken one (named on standard error), 2 on a bad option.\n"};

int usage(const std::string& problem) {
  return flagshot::refuseArguments(kTool, problem);
}

double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A player with ten fingers and no plan.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint64_t seed) : random_(seed) {}

  void play(HeadlessSession& s) {
    flagshot::TouchInput& touch = s.platform().touch;
    double w = s.world().roomWidth(), h = s.world().roomHeight();
    for (int p = 0; p < flagshot::TouchInput::kPoints; ++p) {
      // Point 0 (the mouse, the aiming finger) plays far more than the others.
      double activity = p == 0 ? 1 : 0.1;
      if (!down_[p]) {
        if (chance(0.03 * activity)) {
          touch.queueDown(p, coordinate(w), coordinate(h));
          down_[p] = true;
        }
      } else if (chance(0.02 * activity)) {
        touch.queueUp(p);
        down_[p] = false;
      } else if (chance(0.3 * activity)) {
        touch.queueMove(p, coordinate(w), coordinate(h));
      }
    }
    if (chance(0.01)) s.platform().dialogs.queueAnswer(chance(0.5));
  }
  // A new session starts with every finger up.
  void lift() {
    for (bool& d : down_) d = false;
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  // Anywhere on the room and a little beyond its edges.
  int coordinate(double size) {
    return static_cast<int>(std::uniform_real_distribution<double>(-40, size + 40)(random_));
  }

  std::mt19937_64 random_;
  bool down_[flagshot::TouchInput::kPoints] = {};
};

}  // namespace

int main(int argc, char** argv) {
  if (auto answered = flagshot::answerHelpOrVersion(kTool, argc, argv)) return *answered;
  std::uint64_t frames = 100'000, seed = 1, roomFrames = 600;
  bool keepGoing = false;
  std::vector<std::string> only;
  for (int i = 1; i < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--keep-going") {
      keepGoing = true;
      --i;
      continue;
    }
    if (arg == "--room") {
      if (i + 1 >= argc) return usage("--room takes a room's name");
      only.push_back(argv[i + 1]);
      continue;
    }
    std::uint64_t* target = arg == "--frames"        ? &frames
                            : arg == "--seed"        ? &seed
                            : arg == "--room-frames" ? &roomFrames
                                                     : nullptr;
    if (!target) return usage("unknown option " + arg);
    if (i + 1 >= argc || !parseCount(argv[i + 1], *target))
      return usage(arg + " takes a whole number");
  }
  if (roomFrames == 0) return usage("--room-frames takes a number above 0");
  flagshot::TempDir saves("flagshot-soak");
  if (saves.path.empty()) return usage("cannot make a temporary folder");

  flagshot::HeadlessOptions options;
  options.saveDir = saves.path;
  options.seed = seed;
  auto session = std::make_unique<HeadlessSession>(options);
  RandomPlayer player(seed);
  std::vector<std::string> rooms = only;
  if (rooms.empty()) {
    for (const flagshot::RoomDef& room : session->world().game().rooms) rooms.push_back(room.name);
  }
  for (const std::string& name : only) {
    if (!session->world().changeRoomNow(name)) return usage("no room named " + name);
  }
  std::size_t nextRoom = 0;
  double firstRss = 0, peakRss = 0;
  struct Break {
    std::string first;
    std::uint64_t count;
  };
  std::map<std::string, Break> breaks;
  const std::uint64_t reportEvery = 500'000;
  for (std::uint64_t frame = 1; frame <= frames; ++frame) {
    if ((frame - 1) % roomFrames == 0) {
      session->world().changeRoomNow(rooms[nextRoom]);
      nextRoom = (nextRoom + 1) % rooms.size();
    }
    player.play(*session);
    session->world().runFrame();
    std::string broken = brokenInvariant(session->world(), flagshot::PlayedBy::touches);
    if (!broken.empty() && keepGoing) {
      // The same break elsewhere differs only in its numbers.
      std::string kind;
      for (char c : broken)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-') kind += c;
      auto [it, first] = breaks.try_emplace(kind, Break{broken, 0});
      ++it->second.count;
      if (first)
        std::cerr << "flagshot-soak: seed " << seed << ", frame " << frame << ": " << broken
                  << '\n';
    } else if (!broken.empty()) {
      std::cout << "{\"frames\":" << frame << ",\"broken\":\"" << broken << "\"}" << std::endl;
      std::cerr << "flagshot-soak: seed " << seed << ", frame " << frame << ": " << broken << '\n';
      return 1;
    }
    if (session->world().ended()) {  // the player quit: a new run of the game
      session.reset();
      session = std::make_unique<HeadlessSession>(options);
      player.lift();
    }
    if (frame % reportEvery == 0 || frame == frames) {
      double rss = residentMiB();
      if (firstRss == 0) firstRss = rss;
      peakRss = std::max(peakRss, rss);
      std::printf("{\"frames\":%llu,\"room\":\"%s\",\"rss_mib\":%.1f}\n",
                  static_cast<unsigned long long>(frame), session->world().roomName().c_str(), rss);
      std::fflush(stdout);
    }
  }
  std::uint64_t broken = 0;
  for (const auto& [kind, b] : breaks) {
    broken += b.count;
    std::printf("{\"broken_kind\":\"%s\",\"frames\":%llu}\n", b.first.c_str(),
                static_cast<unsigned long long>(b.count));
  }
  std::printf("{\"frames\":%llu,\"broken\":%llu,\"rss_first_mib\":%.1f,\"rss_peak_mib\":%.1f}\n",
              static_cast<unsigned long long>(frames), static_cast<unsigned long long>(broken),
              firstRss, peakRss);
  return broken == 0 ? 0 : 1;
}
