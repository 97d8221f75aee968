// The whole game played through flagshot-sim as scripts play it: buttons and pages, the shop's
// dialogs, the save file across rooms and runs, the music, a damaged or killed save.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/apps/sim_run.h"

namespace {

using namespace flagshot::simrun;

// Where a kind's first instance stands, as the sim prints it.
std::string at(const std::string& kind) {
  // Each `print` gives one JSON line, so x comes first and y second; callers that read them by
  // position rely on that order.
  return "print " + kind + " x\nprint " + kind + " y\n";
}

// Runs `prefix`, reads the kind's place, then runs `then(x, y)`; returns the second run.
SimRun touching(const std::string& prefix, const std::string& kind,
                const std::function<std::string(int, int)>& then, const std::string& options = "") {
  // The script runs twice in separate processes. The first run only finds the place; the second
  // replays `prefix` from the start and then acts, so `prefix` has to lead to the same state both
  // times.
  SimRun where = sim(prefix + at(kind), options);
  if (where.lines.size() < 2) {
    ADD_FAILURE() << "no " << kind << ": " << where.out << where.err;
    return where;
  }
  // The last two lines are taken, not the first two, because `prefix` may print lines of its own,
  // as the music test's `sounds` does. A fractional coordinate is cut to a whole number by the
  // conversion to int.
  int x = where.lines[where.lines.size() - 2]["value"];
  int y = where.lines.back()["value"];
  return sim(prefix + then(x, y), options);
}

TEST(SimGame, AnAnimatedButtonDrawsItsPressAndActsInFrame25) {
  SimRun run = touching("", "obj_ayarlar", [](int x, int y) {
    // The tap takes up frame 1 itself. The loop adds frames 2 to 7, and `frame 17` brings the
    // count to 24, so the last single `frame` is the 25th.
    std::string s = "tap 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    s += "print obj_ayarlar xscale\nprint obj_ayarlar gecis1\n";
    for (int f = 2; f <= 7; ++f) s += "frame\nprint obj_ayarlar xscale\n";
    s += "frame 17\nprint room\nframe\nprint room\n";
    return s;
  });
  ASSERT_EQ(run.status, 0) << run.err;
  // Two lines follow the tap, six come from the loop and two are the room prints.
  ASSERT_EQ(run.lines.size(), 10u) << run.out;
  const double scales[] = {0.9, 0.8, 0.7, 0.7, 0.8, 0.9, 1};
  EXPECT_NEAR(run.lines[0]["value"].get<double>(), scales[0], 1e-9);
  EXPECT_EQ(run.lines[1]["value"], 1) << "the trigger frame counts as 1";
  for (int i = 1; i < 7; ++i)
    EXPECT_NEAR(run.lines[static_cast<size_t>(i + 1)]["value"].get<double>(), scales[i], 1e-9);
  EXPECT_EQ(run.lines[8]["value"], "room1") << "frame 24";
  EXPECT_EQ(run.lines[9]["value"], "ayarlar") << "frame 25";
}

TEST(SimGame, PlayOpensTheFrontierPage) {
  // The levels sit on both sides of the page changes, which are not evenly spaced: 9 opens
  // bolum10, while 10 and 20 both open bolum20, and 21 opens bolum30. From 81 to 91 the page stays
  // bolum90.
  struct Case {
    int level;
    const char* page;
  } cases[] = {{1, "bolum10"},  {9, "bolum10"},  {10, "bolum20"}, {11, "bolum20"}, {20, "bolum20"},
               {21, "bolum30"}, {80, "bolum80"}, {81, "bolum90"}, {90, "bolum90"}, {91, "bolum90"}};
  // The button's place is read once and reused for each level, which saves a second process per
  // case.
  SimRun where = sim(at("obj_play"));
  ASSERT_EQ(where.lines.size(), 2u) << where.out << where.err;
  // The tap's own frame and 24 more make the 25 after which an animated button acts.
  std::string tap = "tap 0 " + where.lines[0]["value"].dump() + " " +
                    where.lines[1]["value"].dump() + "\nframe 24\nprint room\n";
  for (const Case& c : cases) {
    SimRun run = sim("set global level " + std::to_string(c.level) + "\n" + tap);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines.back()["value"], c.page) << "level " << c.level;
  }
  // No script can set a level past the pages now (LevelPages' test holds the button to it).
  EXPECT_EQ(sim("set global level 92\n" + tap).status, 2);
}

TEST(SimGame, ASlidingFingerPressesNothingButTurnsPagesOnAnArrow) {
  // The finger lands 300 px above the button and only then slides onto it. The 30 frames that
  // follow are more than the 25 a real press would need, so staying on bolum20 shows that no press
  // began.
  SimRun home = touching("goto bolum20\n", "obj_home", [](int x, int y) {
    return "down 0 " + std::to_string(x) + " " + std::to_string(y - 300) + "\nframe\nmove 0 " +
           std::to_string(x) + " " + std::to_string(y) + "\nframe 30\nprint room\n";
  });
  ASSERT_EQ(home.status, 0) << home.err;
  EXPECT_EQ(home.lines.back()["value"], "bolum20");
  SimRun arrow =
      touching("set global level 90\ngoto bolum10\n", "obj_bolumilerle", [](int x, int y) {
        std::string s = "down 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
        // The finger stays down throughout. The room is printed after 9 and 10 frames, 19 and 20,
        // then 29 and 30, so each pair straddles one page turn.
        for (int k = 0; k < 3; ++k) s += "frame 9\nprint room\nframe\nprint room\n";
        return s;
      });
  ASSERT_EQ(arrow.status, 0) << arrow.err;
  std::vector<std::string> rooms;
  for (const json& line : arrow.lines) rooms.push_back(line["value"]);
  EXPECT_EQ(rooms, (std::vector<std::string>{"bolum10", "bolum20", "bolum20", "bolum30", "bolum30",
                                             "bolum40"}));
}

TEST(SimGame, BuyingBallTwoAndFallingShort) {
  // 250 is exactly the price: the purchase leaves 0, and the second half of the test starts with
  // 249, one short. The answer is scripted before the finger goes down, ahead of the question it
  // is for.
  SimRun buy = touching("goto ballbuy\nset global para 250\n", "obj_topluk2", [](int x, int y) {
    return "answer yes\ndown 0 " + std::to_string(x) + " " + std::to_string(y) +
           "\nframe 5\ndialogs\nprint global para\nprint global top2\nprint global topuse\n";
  });
  ASSERT_EQ(buy.status, 0) << buy.err;
  ASSERT_EQ(buy.lines.size(), 4u) << buy.out;
  EXPECT_EQ(buy.lines[0]["dialogs"],
            json::parse(R"([{"type":"question","text":"Do you want to buy?","answer":"yes"}])"))
      << "held for five frames, asked once: the finger went to the dialog";
  EXPECT_EQ(buy.lines[1]["value"], 0);
  EXPECT_EQ(buy.lines[2]["value"], 1);
  EXPECT_EQ(buy.lines[3]["value"], 2);

  SimRun poor = touching(
      "goto ballbuy\nset global para 249\nset global dil 1\n", "obj_topluk2", [](int x, int y) {
        return "tap 0 " + std::to_string(x) + " " + std::to_string(y) + "\ndialogs\n";
      });
  ASSERT_EQ(poor.status, 0) << poor.err;
  EXPECT_EQ(poor.lines.back()["dialogs"],
            json::parse(R"([{"type":"message","text":"Yeterli paran yok","answer":"ok"}])"));
}

TEST(SimGame, AFirstTurkishRunIsStoredAndTheKnobSurvivesLevelsAndRuns) {
  // Both runs share this folder. It is emptied only here, so the first run finds no save and the
  // second finds what the first left.
  std::string dir = emptyFolder("save");
  SimRun first =
      sim("print global dil\nframe\ngoto level1\nset obj_hizayar y 1283.5\ngoto level2\n"
          "print obj_hizayar y\ngoto ayarlar\nfile\n",
          "--locale tr --save-dir " + dir);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(first.lines.size(), 3u) << first.out;
  EXPECT_EQ(first.lines[0]["value"], 1);
  EXPECT_EQ(first.lines[1]["value"], 1283.5);
  const json& file = first.lines[2]["file"];
  EXPECT_EQ(file["osdil"]["sorgu"], 2);
  EXPECT_EQ(file["dil"]["nedir"], 1);
  EXPECT_EQ(file["ayar"]["y"], 1283.5) << "the settings screen has no knob: left as it was";

  // The locale is now English, yet dil is still 1: the stored language wins over the device's.
  SimRun next =
      sim("goto level1\nprint obj_hizayar y\nprint global dil\n", "--locale en --save-dir " + dir);
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.lines[0]["value"], 1283.5);
  EXPECT_EQ(next.lines[1]["value"], 1) << "asked once, on the first run";
}

TEST(SimGame, TheMusicStartsOnceAndPausesAndResumesWithTheToggle) {
  SimRun run = touching("sounds\ngoto ayarlar\n", "obj_ses", [](int x, int y) {
    std::string tap = "tap 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "goto room1\nsounds\ngoto ayarlar\n" + tap + "frame\nprint global ses\n" + tap +
           "frame\nprint global ses\nsounds\n";
  });
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 5u) << run.out;
  EXPECT_EQ(run.lines[0]["sounds"], json::parse(R"([{"name":"background","loop":true}])"));
  EXPECT_EQ(run.lines[1]["sounds"], json::array()) << "back on the menu, not started again";
  EXPECT_EQ(run.lines[2]["value"], 0);
  EXPECT_EQ(run.lines[3]["value"], 1);
  EXPECT_EQ(run.lines[4]["sounds"], json::parse(R"([{"name":"click","loop":false}])"))
      << "the click of turning it off; turning it on starts none";
}

TEST(SimGame, AGarbageSaveFileStartsANewGame) {
  std::string dir = emptyFolder("garbage");
  // The explicit length of 10 is needed because the text starts with a zero byte, where a plain C
  // string would end. The temporary stream closes at the end of this statement, so the bytes are
  // on disk before the sim starts.
  std::ofstream(dir + "/save.ini", std::ios::binary) << std::string("\0\xff[=]\n\x7fzz=", 10);
  SimRun run =
      sim("print global level\nprint global para\ngoto ayarlar\nfile\n", "--save-dir " + dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.lines[0]["value"], 1);
  EXPECT_EQ(run.lines[1]["value"], 150);
  EXPECT_EQ(run.lines[2]["file"]["market"]["coin"], 150);
}

// Killed at random moments while it plays through rooms, the game leaves a save file that
// reads whole: at worst the room in progress is lost.
TEST(SimGame, AKillDuringPlayLosesAtMostTheRoomInProgress) {
  std::string dir = scratch("killed");
  std::mt19937 random(7);
  std::string script;
  // The coin count k is set just before each room change, so a saved count tells how far the
  // script got. Alternating between two rooms makes each `goto` leave the current one.
  for (int k = 1; k <= 400; ++k)
    script +=
        "set global para " + std::to_string(k) + "\ngoto " + (k % 2 ? "ballbuy" : "room1") + "\n";
  std::string scriptPath = scratch("kill.txt");
  std::ofstream(scriptPath) << script;
  for (int round = 0; round < 20; ++round) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The sim() helper waits for its process to end and never shows its id, so the child is
    // started directly here to have something to kill.
    pid_t child = fork();
    if (child == 0) {
      freopen("/dev/null", "w", stdout);
      execl(FLAGSHOT_BIN_DIR "/flagshot-sim", "flagshot-sim", "--save-dir", dir.c_str(),
            scriptPath.c_str(), static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit ends the child at once, without running the rest of
      // the test or the parent's exit handlers in it.
      _exit(127);
    }
    // The kill falls among the saves, however slowly this build starts.
    const std::string saveFile = dir + "/save.ini";
    // Polls every millisecond, for about ten seconds at most.
    for (int waited = 0; waited < 10000 && !std::filesystem::exists(saveFile); ++waited)
      usleep(1000);
    ASSERT_TRUE(std::filesystem::exists(saveFile)) << "the game never saved";
    usleep(std::uniform_int_distribution<int>(0, 40000)(random));
    kill(child, SIGKILL);
    // Waiting makes sure the process is gone before its file is read. A child that finished early
    // keeps its id until this call, so the kill cannot hit another process.
    waitpid(child, nullptr, 0);
    // The raw text is read before the next run, which opens the same folder and may write there.
    std::ifstream in(saveFile);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("[market]\ncoin="), std::string::npos) << text;
    EXPECT_NE(text.find("[ses]\nacmakapama=1"), std::string::npos) << "read whole: " << text;
    SimRun after = sim("print global para\n", "--save-dir " + dir);
    ASSERT_EQ(after.status, 0) << after.err;
    double coins = after.lines.at(0)["value"];
    // 150 is the first run's own save, before the script's first room end.
    EXPECT_TRUE(coins == 150 || (coins >= 1 && coins <= 400)) << coins;
    EXPECT_FALSE(std::filesystem::exists(dir + "/save.ini.damaged")) << "never torn";
  }
}

}  // namespace
