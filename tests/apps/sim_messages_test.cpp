// What the runner tells a script writer: the rooms there are when one is unknown, that a level
// is locked before a script waits for a panel that never comes, and the device language read
// from a locale's name as the window reads the desktop's.
#include <gtest/gtest.h>

#include "tests/apps/sim_run.h"

namespace flagshot {
namespace {

using simrun::json;
using simrun::sim;
using simrun::SimRun;

TEST(SimMessages, AnUnknownRoomIsAnsweredWithEveryRoomInOrder) {
  SimRun run = sim("frame\ngoto level99\nprint room\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.lines.size(), 0u) << "nothing after the fault runs";
  EXPECT_NE(run.err.find("line 2: unknown room 'level99'; the rooms are room1, bolum10, bolum20, "
                         "bolum30, bolum40, bolum50, bolum60, bolum70, bolum80, bolum90, level1 "
                         "to level90, ballbuy, istekabuy, ayarlar\n"),
            std::string::npos)
      << run.err;
}

TEST(SimMessages, AGotoToALockedLevelSaysSoAndStillPlaysIt) {
  struct Case {
    const char* script;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"goto level5\nframe\nprint room\n", true},
      {"set global level 5\ngoto level5\nframe\nprint room\n", false},
      {"set global level 4\ngoto level5\nframe\nprint room\n", true},
      {"goto level1\nframe\nprint room\n", false},
      {"goto ballbuy\nframe\nprint room\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    SimRun run = sim(c.script);
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u) << "the room is entered either way";
    if (c.warned) {
      EXPECT_NE(run.err.find("level 5 is locked"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("no result panel"), std::string::npos) << run.err;
      EXPECT_EQ(run.err.rfind("flagshot-sim: line ", 0), 0u) << "naming the script line";
    } else {
      EXPECT_EQ(run.err, "");
    }
  }
}

TEST(SimMessages, ALocaleNameGivesTheLanguageAsTheWindowReadsIt) {
  struct Case {
    const char* locale;
    int language;  // dil on the first run: 1 Turkish, 2 English
  };
  const std::vector<Case> cases = {
      {"tr", 1}, {"tr_TR", 1}, {"tr-TR", 1}, {"TR", 1},  {"tr_TR.UTF-8", 1},
      {"en", 2}, {"en_GB", 2}, {"de-DE", 2}, {"fil", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    SimRun run = sim("print global dil\n", std::string("--locale ") + c.locale);
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["value"], c.language);
  }
}

}  // namespace
}  // namespace flagshot
