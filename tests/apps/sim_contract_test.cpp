// The contract of flagshot-sim that scripted tests rely on: every command, the JSON it
// prints, the options, the end of the game, errors and determinism. Runs the built binary.
#include <cmath>

#include "tests/apps/sim_run.h"

namespace {

using namespace flagshot::simrun;

// The two prints are compared as text, not as parsed JSON, so the key order, the spacing and the
// newlines are part of what is pinned. A number stays bare and a room name is quoted. `frame 3`
// prints nothing of its own, hence two lines for three commands.
TEST(SimPrint, RoomAndFrame) {
  SimRun run = sim("print room\nframe 3\nprint frame\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"frame\":0,\"room\":\"room1\",\"expr\":\"room\",\"value\":\"room1\"}\n"
            "{\"frame\":3,\"room\":\"room1\",\"expr\":\"frame\",\"value\":3}\n");
}

// Nine commands give eight lines, since `goto` prints nothing. The indexes below count printed
// lines, not script lines.
TEST(SimPrint, GlobalFieldBuiltinCountAndNullForAKindWithoutInstance) {
  SimRun run =
      sim("print global para\n"
          "goto level1\n"
          "print obj_control odanumarasi\n"
          "print obj_ball count\n"
          "print obj_wall count\n"
          "print obj_ball x\n"
          "print obj_ball sprite\n"
          "print obj_tebriklerpanel x\n"
          "print obj_tebriklerpanel count\n");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 8u) << run.out;
  EXPECT_EQ(run.lines[0], printed(0, "room1", "global para", 150));
  // The frame is still 0 here: `goto` enters the room without running a frame.
  EXPECT_EQ(run.lines[1], printed(0, "level1", "obj_control odanumarasi", 1));
  EXPECT_EQ(run.lines[2], printed(0, "level1", "obj_ball count", 1));
  // Only "more than one" is asked for, so the level's layout can change without breaking this
  // test.
  EXPECT_GT(run.lines[3]["value"].get<int>(), 1) << "level1 has several walls";
  EXPECT_TRUE(run.lines[4]["value"].is_number());
  EXPECT_EQ(run.lines[5]["value"], "spr_ball1");
  // A known kind with no instance gives null for a property but 0 for `count`, and neither is an
  // error. A kind the sim doesn't know is one, as the `kind` case of SimError shows.
  EXPECT_EQ(run.lines[6], printed(0, "level1", "obj_tebriklerpanel x", nullptr));
  EXPECT_EQ(run.lines[7], printed(0, "level1", "obj_tebriklerpanel count", 0));
}

// `set` on a kind writes to each of its instances, while `print` answers with one value, so the
// walls are checked through `dump`, which lists them one by one.
TEST(SimSet, GlobalAndKindWideBuiltinAndField) {
  SimRun run =
      sim("set global para 777\n"
          "print global para\n"
          "goto level1\n"
          "set obj_wall x -5000\n"
          "set obj_control dir 1.5\n"
          "print obj_control dir\n"
          "dump\n");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 3u) << run.out;
  EXPECT_EQ(run.lines[0]["value"], 777);
  EXPECT_EQ(run.lines[1]["value"], 1.5);
  // Counted so that the loop can't pass by finding no wall, and so that more than one wall is
  // known to have been moved.
  int walls = 0;
  for (const json& i : run.lines[2]["instances"]) {
    if (i["kind"] != "obj_wall") continue;
    ++walls;
    EXPECT_EQ(i["x"], -5000) << "every wall, not only the first";
  }
  EXPECT_GT(walls, 1);
  // The global was set in the first room and is read after `goto level1`: changing rooms doesn't
  // reset it.
  EXPECT_EQ(run.lines[2]["globals"]["para"], 777);
}

// A shot in level1: aim with the finger down and moved, let go, and the controller fires.
TEST(SimTouch, DownMoveUpAndTapAimAndShoot) {
  SimRun drag =
      sim("goto level1\n"
          "sounds\n"
          "down 0 300 700\n"
          "frame\n"
          "move 0 536 600\n"
          "frame\n"
          "print obj_control xx\n"
          "print obj_control basmahakki\n"
          "sounds\n"
          "up 0\n"
          "frame\n"
          "print obj_control basmahakki\n"
          "sounds\n");
  EXPECT_EQ(drag.status, 0) << drag.err;
  ASSERT_EQ(drag.lines.size(), 6u) << drag.out;
  EXPECT_EQ(drag.lines[0],
            (json{{"frame", 0}, {"sounds", {{{"name", "background"}, {"loop", true}}}}}))
      << "the main menu started its music";
  EXPECT_EQ(drag.lines[1]["value"], 536) << "the move applies from the next frame";
  EXPECT_EQ(drag.lines[2]["value"], 0) << "no shot while held";
  // `sounds` reports what started since the last `sounds`, not what is playing: the looping music
  // listed at frame 0 is not listed again here. This empty answer also means that the sound at
  // frame 3 belongs to the shot alone.
  EXPECT_EQ(drag.lines[3], (json{{"frame", 2}, {"sounds", json::array()}}));
  EXPECT_EQ(drag.lines[4], printed(3, "level1", "obj_control basmahakki", 1));
  EXPECT_EQ(drag.lines[5],
            (json{{"frame", 3}, {"sounds", {{{"name", "tiktik"}, {"loop", false}}}}}));

  // tap is down, one frame, up: the release is in the next frame.
  SimRun tap =
      sim("goto level1\n"
          "tap 0 536 600\n"
          "print obj_control basmahakki\n"
          "frame\n"
          "print obj_control basmahakki\n");
  EXPECT_EQ(tap.status, 0) << tap.err;
  ASSERT_EQ(tap.lines.size(), 2u) << tap.out;
  EXPECT_EQ(tap.lines[0], printed(1, "level1", "obj_control basmahakki", 0));
  EXPECT_EQ(tap.lines[1], printed(2, "level1", "obj_control basmahakki", 1));
}

// Reads the whole state in one line. The checks on each instance hold for every kind, so a new
// kind in level1 must meet them too.
TEST(SimDump, FrameRoomGlobalsAndEveryInstanceWithBuiltinsAndFields) {
  SimRun run = sim("goto level1\nframe 2\ndump\n");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 1u) << run.out;
  const json& d = run.lines[0];
  EXPECT_EQ(d["frame"], 2);
  EXPECT_EQ(d["room"], "level1");
  EXPECT_EQ(d["globals"]["para"], 150);
  EXPECT_EQ(d["globals"]["level"], 1);
  ASSERT_TRUE(d["instances"].is_array());
  // Ids must rise strictly from above 0, so a zero, a repeated id or a list out of creation order
  // fails.
  int lastId = 0;
  bool sawControl = false;
  for (const json& i : d["instances"]) {
    // An assertion that ends the test, because the conversion to int below throws on a value that
    // isn't a number.
    ASSERT_TRUE(i["id"].is_number_integer()) << i;
    EXPECT_GT(i["id"].get<int>(), lastId) << "in creation order";
    lastId = i["id"].get<int>();
    ASSERT_TRUE(i["kind"].is_string()) << i;
    for (const char* b : {"x", "y", "speed", "direction", "hspeed", "vspeed", "friction", "angle",
                          "xscale", "yscale", "tint"})
      EXPECT_TRUE(i.contains(b) && i[b].is_number()) << b << " of " << i["kind"];
    // Only the presence of the key is asked for, not its type, unlike the numeric builtins above.
    EXPECT_TRUE(i.contains("sprite")) << i["kind"];
    // A kind's own fields sit in a nested object, apart from the builtins, and the object is there
    // whatever the kind.
    ASSERT_TRUE(i["fields"].is_object()) << i["kind"];
    if (i["kind"] == "obj_control") {
      sawControl = true;
      EXPECT_EQ(i["fields"]["odanumarasi"], 1);
      EXPECT_EQ(i["fields"]["basmahakki"], 0);
    }
  }
  // Without this, a dump that lacked the controller would skip the two field checks above and
  // still pass.
  EXPECT_TRUE(sawControl);
}

// Runs the same script with no options and then with five at once, and expects the same output:
// this tests that the options are accepted, not what each one does.
TEST(SimOptions, AreAcceptedAndDialogsAndFileStartEmpty) {
  // The folder must hold no save from an earlier run, or `file` would print its contents instead
  // of an empty object.
  std::string dir = emptyFolder("save");
  for (const std::string& options :
       {std::string(),
        "--save-dir " + dir + " --locale tr --seed 7 --answer yes --display 1170x2532"}) {
    SimRun run = sim("answer yes\nanswer no\ndialogs\nfile\n", options);
    EXPECT_EQ(run.status, 0) << options << ": " << run.err;
    // Two lines for four commands: `answer` prints nothing and, with no dialog shown, leaves
    // nothing in the `dialogs` list.
    ASSERT_EQ(run.lines.size(), 2u) << run.out;
    EXPECT_EQ(run.lines[0], (json{{"frame", 0}, {"dialogs", json::array()}}));
    EXPECT_EQ(run.lines[1], (json{{"frame", 0}, {"file", json::object()}}));
  }
}

// The page's test asks for the headless picture of the frame a phone shows, banner and all.
TEST(SimOptions, DisplayIsWhatTheBannerIsPlacedOn) {
  // The second and third displays have the same two sides swapped, yet the widths differ, so the
  // shape of the display counts and not just its number of pixels. The expected widths are rounded
  // to two decimals, which the tolerance of 0.01 allows for.
  for (auto [display, width] : {std::pair{"", 320.0}, std::pair{"--display 1170x2532", 693.33},
                                std::pair{"--display 2532x1170", 390.61}}) {
    SimRun run = sim("frame\nprint obj_iniler bw\n", display);
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u) << run.out;
    EXPECT_NEAR(run.lines[0]["value"].get<double>(), width, 0.01) << display;
  }
}

// The last line of the script is a command that would exit 2 if it were reached. Status 0 and an
// empty error output therefore show that nothing after `gameend` is read as a command, and the
// missing `print frame` line shows that nothing is run.
TEST(SimEnd, GameendPrintsEndedExitsZeroAndRunsNoMore) {
  SimRun run = sim("frame 2\ngameend\nprint frame\nbogus\n");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 1u) << run.out;
  EXPECT_EQ(run.lines[0], (json{{"frame", 2}, {"ended", true}}));
  EXPECT_EQ(run.err, "");
}

// A line ends at LF, CRLF or a lone CR, and a message counts lines so: a script of lone CRs
// was one line.
TEST(SimScript, EveryKindOfLineEndEndsALine) {
  SimRun run = sim("print room\rprint frame\r\nframe\n\rbogus\n");
  EXPECT_EQ(run.status, 2);
  // The script runs as it is read: the two prints before the faulty line have already been written
  // when it stops.
  EXPECT_EQ(run.lines.size(), 2u) << run.out;
  EXPECT_NE(run.err.find("line 5: unknown command 'bogus'"), std::string::npos) << run.err;
}

// A comment may fill the line, follow a command or touch its last word, as in `frame#x`. The
// commands inside comments must have no effect: the room is still room1 and the frame still 0.
// Blank lines and lines of spaces are skipped.
TEST(SimScript, HashStartsAComment) {
  SimRun run = sim("# goto level1\n\n   \nprint room # frame 5\nprint frame#x\n");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 2u) << run.out;
  EXPECT_EQ(run.lines[0]["value"], "room1");
  EXPECT_EQ(run.lines[1]["value"], 0);
}

// One faulty script and what its message must contain.
struct ErrorCase {
  // Also the suffix of the test's name, so it must be unique in the list and made of letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  const char* script;
  int line;
  const char* word;  // the offending word, named in the message
};
// GoogleTest finds this by its argument type and uses it to describe a failing case; without it
// the struct would be printed as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << "unknown or bad " << c.name;
}

class SimError : public ::testing::TestWithParam<ErrorCase> {};

// The line number and the offending word are looked for separately, so the wording between them
// can change. Cases whose `word` is a whole phrase pin that phrase as well.
TEST_P(SimError, ExitsTwoNamingTheScriptLine) {
  const ErrorCase& c = GetParam();
  SimRun run = sim(c.script);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line " + std::to_string(c.line)), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(c.word), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SimError,
    ::testing::Values(
        ErrorCase{"command", "print room\njump 3\n", 2, "jump"},
        ErrorCase{"room", "goto level999\n", 1, "level999"},
        ErrorCase{"kind", "frame\n# note\nprint obj_nothing x\n", 3, "obj_nothing"},
        ErrorCase{"field", "goto level1\nprint obj_ball basardi\n", 2, "basardi"},
        ErrorCase{"set_field", "set obj_ball tophizi 3\n", 1, "tophizi"},
        ErrorCase{"number", "frame 1\nframe 2x\n", 2, "2x"},
        ErrorCase{"position", "down 0 12,5 40\n", 1, "12,5"},
        // Numbers that would reach a conversion to a whole number unchecked.
        ErrorCase{"nan_position", "down 0 nan 40\n", 1, "nan"},
        ErrorCase{"inf_move", "down 0 1 1\nmove 0 -inf 3\n", 2, "-inf"},
        ErrorCase{"far_tap", "tap 0 5 1e12\n", 1, "1e12"},
        ErrorCase{"point_fraction", "up 2.5\n", 1, "2.5"},
        ErrorCase{"point_beyond", "down 10 1 1\n", 1, "10"},
        ErrorCase{"frame_nan", "frame nan\n", 1, "nan"},
        ErrorCase{"frame_unbounded", "frame\nframe 1e12\n", 2, "1e12"},
        ErrorCase{"frame_over_limit", "frame 1000001\n", 1, "1000001"},
        ErrorCase{"set_nan", "set global para nan\n", 1, "nan"},
        ErrorCase{"set_huge", "set global level 1e300\n", 1, "1e300"},
        ErrorCase{"set_tint", "goto level1\nset obj_wall tint -1\n", 2, "-1"},
        ErrorCase{"set_scale", "goto level1\nset obj_ball xscale 1e-300\n", 2, "1e-300"},
        ErrorCase{"set_speed", "goto level1\nset obj_ball speed 1e300\n", 2, "1e300"},
        ErrorCase{"set_far", "goto level1\nset obj_ball x inf\n", 2, "inf"},
        // A field that holds a state takes only its states' numbers, instances
        // or not.
        ErrorCase{"set_outcome", "goto level1\nset obj_control basardi 3\n", 2,
                  "basardi of obj_control takes 0, 1 or 2: '3'"},
        ErrorCase{"set_latch_half", "goto level1\nset obj_ball sesbirkere 0.5\n", 2,
                  "sesbirkere of obj_ball takes 0 or 1: '0.5'"},
        ErrorCase{"set_mode_no_instance", "set obj_control siyahtopmode -1\n", 1, "siyahtopmode"},
        // A global takes what the game itself could hold; the save kept the rest, and the next
        // start read defaults in its place.
        ErrorCase{"set_level_far", "set global level 1e9\n", 1,
                  "global level takes a whole number from 1 to 91: '1e9'"},
        ErrorCase{"set_level_past_the_last", "frame\nset global level 92\n", 2,
                  "global level takes a whole number from 1 to 91: '92'"},
        ErrorCase{"set_coins_below_zero", "set global para -5\n", 1,
                  "global para takes a whole number, 0 or more: '-5'"},
        ErrorCase{"set_coins_fraction", "set global para 249.5\n", 1, "'249.5'"},
        ErrorCase{"set_cue_beyond", "set global istakause 7\n", 1,
                  "global istakause takes 1, 2 or 3: '7'"},
        ErrorCase{"set_ball_zero", "set global topuse 0\n", 1,
                  "global topuse takes a whole number from 1 to 6: '0'"},
        ErrorCase{"set_language", "set global dil 3\n", 1, "global dil takes 1 or 2: '3'"},
        ErrorCase{"set_flag_half", "set global top4 0.5\n", 1, "global top4 takes 0 or 1: '0.5'"},
        // A word is quoted short, however long the line.
        ErrorCase{"long_word", "goto obj_aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n", 1,
                  "unknown room 'obj_aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...' (56 bytes);"},
        // Each command takes the arguments the table gives it.
        ErrorCase{"goto_bare", "frame\ngoto\n", 2, "'goto' takes ROOM"},
        ErrorCase{"dump_word", "dump all\n", 1, "'dump' takes no arguments"},
        ErrorCase{"frame_two", "frame 1 2\n", 1, "'frame' takes [N]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A script line is at most 4096 bytes: a longer one is refused with its number, and an endless
// one (the zero device as the script) before it fills the memory.
TEST(SimScript, ALineLongerThanTheBoundExitsTwoNamingIt) {
  // `print room` is 10 bytes, so the padding brings the line to exactly 4096, the longest that is
  // accepted. The spaces count towards the length though they don't change the command.
  const std::string longest = "print room" + std::string(4096 - 10, ' ');
  // The last line has no line end, so a line at the bound is accepted both with and without one.
  // `frame` prints nothing, which leaves two lines.
  SimRun fits = sim("frame\n" + longest + "\n" + longest);
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_EQ(fits.lines.size(), 2u);

  // One more space makes 4097 bytes. The line is refused before its command runs and the script
  // stops there, so neither `print room` gives output.
  SimRun over = sim("frame\n" + longest + " \nprint room\n");
  EXPECT_EQ(over.status, 2);
  EXPECT_EQ(over.lines.size(), 0u);
  EXPECT_NE(over.err.find("line 2: longer than 4096 bytes"), std::string::npos) << over.err;

  for (const char* zeros : {"/dev/zero", "< /dev/zero"}) {
    SCOPED_TRACE(zeros);
    // Standard error is joined to standard output, because popen gives only the latter and the
    // message is on the former.
    std::string command = std::string(FLAGSHOT_BIN_DIR "/flagshot-sim ") + zeros + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[256];
    // Ends when the tool closes its output, that is, when it exits. A sim that went on reading the
    // device would hang the test here.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
    int status = pclose(pipe);
    // WEXITSTATUS has a meaning only when WIFEXITED is true, hence the order.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << said;
    EXPECT_NE(said.find("line 1: longer than 4096 bytes"), std::string::npos) << said;
  }
}

// A global set near a whole number it can hold is that number, in the state and in the save,
// which the next start reads back as it stands.
TEST(SimSet, AGlobalHoldsTheWholeNumberItIsNearAndTheSaveReadsItBack) {
  // Both runs share this folder: the first leaves its save there and the second starts from it.
  std::string dir = emptyFolder("save");
  // Each value is a millionth away from a whole number and is rounded to the nearest, not cut:
  // 12.000001 becomes 12, 599.999999 becomes 600 and 2.999999 becomes 3.
  SimRun first =
      sim("set global level 12.000001\nset global para 599.999999\n"
          "set global istakause 2.999999\nprint global level\ngameend\n",
          "--save-dir " + dir);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(first.lines.size(), 2u) << first.out;
  EXPECT_EQ(first.lines[0]["value"], 12);
  SimRun again = sim("file\nprint global level\nprint global para\nprint global istakause\n",
                     "--save-dir " + dir);
  ASSERT_EQ(again.status, 0) << again.err;
  ASSERT_EQ(again.lines.size(), 4u) << again.out;
  // The save has its own sections and keys: `para` is stored as `coin` under `market`, and
  // `istakause` as `use` under `istaka`. The prints after `file` show that these are read back
  // into the same globals.
  EXPECT_EQ(again.lines[0]["file"]["oyun"]["level"], 12);
  EXPECT_EQ(again.lines[0]["file"]["market"]["coin"], 600);
  EXPECT_EQ(again.lines[0]["file"]["istaka"]["use"], 3);
  EXPECT_EQ(again.lines[1]["value"], 12);
  EXPECT_EQ(again.lines[2]["value"], 600);
  EXPECT_EQ(again.lines[3]["value"], 3);
  std::filesystem::remove_all(dir);
}

// Every line is JSON whatever a text holds: a BANNER_ID of broken UTF-8 made `dump` exit 2 with
// the library's error.
TEST(SimOutput, ATextOfAnyBytesIsWrittenAsValidJson) {
  // The literal is split after `\x01` because a hex escape takes every hex digit that follows, and
  // `c` and `d` are hex digits. The expected texts below are split for the same reason.
  SimRun run =
      sim("set global BANNER_ID ab\xff\xfe\x01"
          "cd\ndump\nprint global BANNER_ID\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // The bytes ff and fe can't occur in UTF-8, and each becomes one U+FFFD. The control byte 01 is
  // valid and comes back unchanged after parsing. `dump` and `print` must agree on this.
  ASSERT_EQ(run.lines.size(), 2u) << run.out;
  EXPECT_EQ(run.lines[0]["globals"]["BANNER_ID"],
            "ab\ufffd\ufffd\x01"
            "cd");
  EXPECT_EQ(run.lines[1]["value"],
            "ab\ufffd\ufffd\x01"
            "cd");
}

// A state field set to its state's number (within the tolerance of game numbers) holds that
// state, and the game acts on it: a reported failure shows the failure panel.
TEST(SimSet, AStateFieldTakesItsStatesNumber) {
  // The two fields are printed before `frame`, so those lines show what `set` itself stored:
  // 2.000001 is held as 2. The panel is counted after the frame, which is when the game acts on
  // the state.
  SimRun run =
      sim("goto level1\nset obj_control basardi 2.000001\nset obj_ball panelcikti 1\n"
          "print obj_control basardi\nprint obj_ball panelcikti\nframe\n"
          "print obj_failpanel count\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 3u) << run.out;
  EXPECT_EQ(run.lines[0]["value"], 2);
  EXPECT_EQ(run.lines[1]["value"], 1);
  EXPECT_EQ(run.lines[2]["value"], 1);
}

// One table makes the commands, `help` and the usage: each command is listed with its
// arguments, in both, and `help` leaves the output to JSON lines.
TEST(SimHelp, ListsEveryCommandWithItsArgumentsAsTheUsageDoes) {
  // `help` writes to standard error, so the only line on standard output is the one from `print`.
  SimRun help = sim("help\nprint frame\n");
  ASSERT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.lines.size(), 1u) << help.out;
  SimRun usage = sim("", "--no-such-option");
  EXPECT_EQ(usage.status, 2);
  for (const char* command :
       {"goto ROOM", "frame [N]", "down P X Y", "move P X Y", "up P", "tap P X Y", "answer yes|no",
        "set global NAME VALUE", "print room", "dump", "sounds", "dialogs", "file",
        "screenshot PATH [WIDTH]", "contactsheet PATH", "gameend", "help"}) {
    // The line break and two spaces before the command require it to start a line of its own, so a
    // mention inside another command's description doesn't count.
    EXPECT_NE(help.err.find("\n  " + std::string(command)), std::string::npos) << command;
  }
  // The usage must hold the help text word for word. That is why the loop above searches only the
  // help.
  EXPECT_NE(usage.err.find(help.err), std::string::npos) << usage.err;
}

// -725 plus three turns of 360 is 355, so a negative direction comes out positive. For 1e308 only
// the size is checked, and the sign is left open by `fabs`.
TEST(SimSet, AnAngleOfAnySizeIsReducedToOneTurn) {
  SimRun run =
      sim("goto level1\nset obj_wall angle 1e308\nset obj_ball direction -725\nframe\n"
          "print obj_wall angle\nprint obj_ball direction\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 2u) << run.out;
  double angle = run.lines[0]["value"];
  EXPECT_LT(std::fabs(angle), 360);
  EXPECT_EQ(run.lines[1]["value"], 355);
}

struct OptionCase {
  const char* name;
  // A std::string, unlike the other two, because one case builds its options from a call at run
  // time.
  std::string options;
  const char* named;  // in the message
};
void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << c.options;
}

class SimOptionError : public ::testing::TestWithParam<OptionCase> {};

// The script is valid and would print a line, so an empty output shows that the options are
// checked before the script runs.
TEST_P(SimOptionError, ExitsTwoNamingTheOption) {
  const OptionCase& c = GetParam();
  SimRun run = sim("print room\n", c.options);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "") << "no game ran";
  EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
}

// 18446744073709551616 is 2 to the 64th, one more than an unsigned 64-bit integer holds, so it
// must be refused and not wrapped to 0. The last case gives a folder where the script's path
// belongs, so its message names the fault and not an option.
INSTANTIATE_TEST_SUITE_P(
    Faults, SimOptionError,
    ::testing::Values(OptionCase{"seed_negative", "--seed -5", "--seed"},
                      OptionCase{"seed_word", "--seed 1x", "--seed"},
                      OptionCase{"seed_too_large", "--seed 18446744073709551616", "--seed"},
                      OptionCase{"seed_empty", "--seed ''", "--seed"},
                      OptionCase{"locale_empty", "--locale ''", "--locale"},
                      OptionCase{"answer", "--answer maybe", "--answer"},
                      OptionCase{"display_one_side", "--display 1170", "--display"},
                      OptionCase{"display_zero", "--display 0x2532", "--display"},
                      OptionCase{"display_huge", "--display 99999x2532", "--display"},
                      OptionCase{"unknown", "--speed 3", "--speed"},
                      OptionCase{"script_folder", ::testing::TempDir(), "is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shot is followed for 150 frames and then everything is dumped, so a difference in any frame
// that reaches an instance's state shows in the text. The script names no seed.
TEST(SimDeterminism, TheSameScriptTwiceGivesTheSameOutput) {
  const char* script =
      "goto level1\n"
      "down 0 700 500\n"
      "frame 3\n"
      "up 0\n"
      "frame 150\n"
      "sounds\n"
      "dump\n";
  SimRun first = sim(script, "", true);
  SimRun second = sim(script, "", true);
  EXPECT_EQ(first.status, 0) << first.err;
  // Makes sure there is output to compare: two runs that both printed nothing would be equal too.
  ASSERT_EQ(first.lines.size(), 2u) << first.out;
  EXPECT_EQ(first.out, second.out);
}

}  // namespace

namespace {

using namespace flagshot::simrun;

TEST(SimScreenshot, WritesAPngOfTheRoom) {
  std::string png = scratch("shot.png");
  SimRun run = sim("goto level1\nframe 2\nscreenshot " + png + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::string data = readAll(png);
  // The bytes read below: 8 of signature, 4 of chunk length, 4 of chunk type, then the width at 16
  // and the height at 20, 4 bytes each, which ends at 24.
  ASSERT_GE(data.size(), 24u);
  EXPECT_EQ(data.substr(1, 3), "PNG");
  // PNG stores its numbers with the highest byte first. Each char goes through uint8_t so that a
  // byte above 127 isn't widened as a negative number.
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(data[at])) << 24) | (uint32_t(uint8_t(data[at + 1])) << 16) |
           (uint32_t(uint8_t(data[at + 2])) << 8) | uint32_t(uint8_t(data[at + 3]));
  };
  // With no WIDTH argument the picture has the size of the room, 960 by 1704.
  EXPECT_EQ(be32(16), 960u);
  EXPECT_EQ(be32(20), 1704u);
  // A picture that can't be written is an error of the script, with the same status 2 as a bad
  // command.
  EXPECT_EQ(sim("screenshot /nonexistent-folder/x.png\n").status, 2);
}

TEST(SimFile, ShowsTheSaveFileAsItIsOnDisk) {
  std::string dir = emptyFolder("save");
  // The stream is a temporary, so it is closed and its text is on disk before the sim starts.
  std::ofstream(dir + "/save.ini") << "[oyun]\nlevel=7\n[ayar]\ny=1283.5\n";
  SimRun run = sim("file\n", "--save-dir " + dir);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 1u);
  // Values that read as numbers are printed as JSON numbers, and nothing is added to the two keys
  // in the file.
  EXPECT_EQ(run.lines[0]["file"], json({{"oyun", {{"level", 7}}}, {"ayar", {{"y", 1283.5}}}}));
}

}  // namespace

namespace {

using namespace flagshot::simrun;

// Level 1 with every wall and obstacle moved away, shot straight up at a given raw power.
SimRun openFieldShot(int rawPower, int framesAfter) {
  // The script prints five lines, which the tests below use by index: 0 is the ball's y at rest, 1
  // its speed in the release frame, 2 the number of failure panels, 3 and 4 its y and speed after
  // `framesAfter` more frames.
  std::string script = "goto level1\n";
  for (const char* kind : {"obj_wall", "obj_engel", "obj_engelkucuk", "obj_engelenkucuk",
                           "obj_aralikliengel", "obj_engeldikey", "obj_catal", "obj_camengel",
                           "obj_camkucuk", "obj_camdikey", "obj_bayrak"})
    script += std::string("set ") + kind + " x -5000\n";
  // The raw power is the distance of `obj_hizayar` above y 1558: power 30 puts it at 1528, and
  // power 275 at 1283.
  script += "set obj_hizayar y " + std::to_string(1558 - rawPower) + "\nframe\nprint obj_ball y\n";
  // The finger is held for one frame so that the aim is taken, then released for another. The
  // speed is read after the release frame, when friction has already been applied once.
  script += "down 0 480 100\nframe\nup 0\nframe\nprint obj_ball speed\nprint obj_failpanel count\n";
  script += "frame " + std::to_string(framesAfter) + "\nprint obj_ball y\nprint obj_ball speed\n";
  return sim(script);
}

TEST(SimOpenField, PowerThirtyLeavesAtSixAndRolls87PixelsIn30Frames) {
  // The release frame and 29 more make 30. The ball starts at 6 and loses 0.2 a frame before it
  // moves, so its steps are 5.8, 5.6 and so on down to 0: 0.2 times the sum of 1 to 29, which is
  // 435, gives 87 pixels. Applying friction after the move would give 93.
  SimRun run = openFieldShot(30, 29);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 5u);
  double start = run.lines[0]["value"];
  EXPECT_NEAR(run.lines[1]["value"].get<double>(), 6 - 0.2, 1e-9) << "6 less one frame's friction";
  // Start minus end is positive because y grows downwards and the ball rolls up.
  EXPECT_NEAR(start - run.lines[3]["value"].get<double>(), 87, 1e-6);
  EXPECT_EQ(run.lines[4]["value"], 0);
}

TEST(SimOpenField, Power275LeavesAt50AndNoPowerFailsAtOnce) {
  SimRun full = openFieldShot(275, 0);
  ASSERT_EQ(full.status, 0) << full.err;
  EXPECT_NEAR(full.lines[1]["value"].get<double>(), 50 - 0.2, 1e-9);
  // With no power the ball never moves, and the failure is decided in the release frame itself.
  // The script's `frame 0` is valid and runs nothing.
  SimRun none = openFieldShot(0, 0);
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.lines[1]["value"], 0);
  EXPECT_EQ(none.lines[2]["value"], 1) << "the failure panel in the release frame";
}

}  // namespace

namespace {

using namespace flagshot::simrun;
namespace fs = std::filesystem;

// The sim beside a copy of the game's data with one file broken: the game must not start, and
// the message names the file and what is wrong, never an uncaught exception.
struct BrokenData {
  const char* file;  // under the data folder
  // Must match the file's text exactly, line breaks and indentation included; only its first
  // occurrence is replaced.
  const char* from;
  const char* to;
  // What the message must contain besides the file's name.
  std::vector<std::string> named;
};
void PrintTo(const BrokenData& c, std::ostream* os) {
  *os << c.file << ": " << c.to;
}

class SimStartUp : public ::testing::TestWithParam<BrokenData> {};

TEST_P(SimStartUp, ARefusedGameFileStopsItWithStatusTwoAndTheMessage) {
  const BrokenData& c = GetParam();
  fs::path dir = emptyFolder("data");
  // The sim is copied in beside the data and run from there, so it reads the damaged copy and the
  // built data stays intact for the other tests.
  for (const char* item : {"fonts", "levels", "screens"})
    fs::copy(fs::path(FLAGSHOT_BIN_DIR) / item, dir / item, fs::copy_options::recursive);
  fs::copy_file(fs::path(FLAGSHOT_BIN_DIR) / "flagshot-sim", dir / "flagshot-sim");
  std::string text = readAll((dir / c.file).string());
  std::size_t at = text.find(c.from);
  // Stops here if the game file no longer holds the text to be replaced; otherwise `replace` would
  // throw on the missing position.
  ASSERT_NE(at, std::string::npos) << c.from << " in " << c.file;
  text.replace(at, std::string(c.from).size(), c.to);
  std::ofstream(dir / c.file) << text;

  std::string err = scratch("err.txt");
  // The script is empty, so a sim that accepted the broken file would end instead of waiting for
  // input, and the status would tell the two apart.
  int status =
      std::system(((dir / "flagshot-sim").string() + " < /dev/null > /dev/null 2> " + err).c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::string said = readAll(err);
  EXPECT_NE(said.find(c.file), std::string::npos) << said;
  for (const std::string& part : c.named) EXPECT_NE(said.find(part), std::string::npos) << said;
  fs::remove_all(dir);
}

// The first three cases stay valid JSON with a value of the wrong type: text for an id, a number
// for a name and for the orientation. The last breaks the syntax itself, which must be reported
// with its place in the file.
INSTANTIATE_TEST_SUITE_P(Faults, SimStartUp,
                         ::testing::Values(BrokenData{"levels/level1.tmj",
                                                      "\"name\": \"\",\n     \"id\": 1,",
                                                      "\"name\": \"\",\n     \"id\": \"one\",",
                                                      {"object number 1", "'id'"}},
                                           BrokenData{"levels/paths.tmj",
                                                      "\"name\": \"p_yduz\"",
                                                      "\"name\": 5",
                                                      {"'name' is not text"}},
                                           BrokenData{"screens/room1.tmj",
                                                      "\"orientation\": \"orthogonal\"",
                                                      "\"orientation\": 1",
                                                      {"'orientation'"}},
                                           BrokenData{"levels/level2.tmj",
                                                      "\"layers\": [",
                                                      "\"layers\": [}",
                                                      {"not valid JSON at line"}}));

}  // namespace
