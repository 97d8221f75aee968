/*
 * Checks the runtime's rooms in two ways. The tests on the fixture play a game of three small
 * rooms and compare its events, in exact order, at the start, at a change of room, at a restart
 * and at the end of the game. takeLog() empties the log first, so that a list holds just what the
 * step under test caused. The tests after them hand the file readers a pipe or JSON text and check
 * the error, or the properties read.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/rooms/room_file.h"
#include "runtime_fixture.h"

namespace flagshot::runtime_test {
namespace {

using Lines = std::vector<std::string>;

// A log entry starts with a letter for the type and a number that goes up with each instance
// created: room one makes a1 and b2, so the next instance is 3 whichever room makes it.
class RuntimeRooms : public RuntimeTest {
 protected:
  RuntimeRooms() {
    // The order of these calls is the room order: it gives the indices 0, 1 and 2, decides what
    // next and previous mean, and makes "one" the room the game starts in.
    addRoom("one", [](World& w) {
      w.create<Alpha>(0, 0);
      w.create<Beta>(0, 0);
    });
    addRoom("two", [](World& w) { w.create<Beta>(0, 0); });
    addRoom("three", [](World& w) { w.create<Alpha>(0, 0); });
  }
};

TEST_F(RuntimeRooms, StartOfTheGameRunsCreatesThenGameStartThenStartCodeThenRoomStart) {
  startWorld();
  EXPECT_EQ(takeLog(), (Lines{"a1 create", "b2 create", "a1 game start", "b2 game start",
                              "code one", "a1 room start", "b2 room start"}));
  EXPECT_EQ(world().roomName(), "one");
  EXPECT_EQ(game_.roomIndex("three"), 2);
  EXPECT_EQ(game_.roomIndex("four"), -1);
}

TEST_F(RuntimeRooms, RoomOrderRequests) {
  struct Case {
    const char* from;
    void (*request)(World&);
    const char* to;
  };
  // With indices 0 to 2, gotoRoom(3) names no room and changes nothing, just like an unknown name.
  const Case cases[] = {
      {"one", [](World& w) { w.nextRoom(); }, "two"},
      {"two", [](World& w) { w.nextRoom(); }, "three"},
      {"three", [](World& w) { w.nextRoom(); }, "three"},  // no room after the last
      {"three", [](World& w) { w.previousRoom(); }, "two"},
      {"one", [](World& w) { w.previousRoom(); }, "one"},  // none before the first
      {"one", [](World& w) { EXPECT_TRUE(w.gotoRoom("three")); }, "three"},
      {"two", [](World& w) { EXPECT_FALSE(w.gotoRoom("nowhere")); }, "two"},
      {"two", [](World& w) { w.gotoRoom(0); }, "one"},
      {"two", [](World& w) { w.gotoRoom(3); }, "two"},
  };
  startWorld();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    // Puts each case in its own starting room, wherever the last one ended. The first case ends in
    // "two", where the second starts, so asking for the current room must succeed too.
    ASSERT_TRUE(world().changeRoomNow(c.from));
    c.request(world());
    EXPECT_EQ(world().roomName(), c.from);  // nothing happens before the frame ends
    world().runFrame();
    EXPECT_EQ(world().roomName(), c.to);
  }
}

TEST_F(RuntimeRooms, ChangeRequestedInAFrameHappensAtItsEnd) {
  startWorld();
  // This reference is good only until runFrame() below, which frees the old room's instances.
  auto& a = *world().first<Alpha>();
  std::string roomWhileDrawing;
  a.onStep = [](World& w, Probe&) { w.gotoRoom("two"); };
  // Drawing comes after the steps, so the name seen here shows that a1's request has not yet taken
  // effect in the same frame.
  world().first<Beta>()->onDraw = [&](World& w, Probe&) { roomWhileDrawing = w.roomName(); };
  log().noteFrees = true;
  takeLog();
  world().runFrame();
  // The old room finishes the frame; its room end runs before any of the new room exists.
  EXPECT_EQ(takeLog(),
            (Lines{"a1 step", "b2 step", "a1 draw", "b2 draw", "a1 room end", "b2 room end",
                   "a1 freed", "b2 freed", "b3 create", "code two", "b3 room start"}));
  EXPECT_EQ(roomWhileDrawing, "one");
  EXPECT_EQ(world().roomName(), "two");
  EXPECT_FALSE(world().exists<Alpha>());
}

TEST_F(RuntimeRooms, RestartMakesTheRoomAnewWithNewInstances) {
  startWorld();
  int oldId = world().first<Alpha>()->id();
  world().restartRoom();
  // The request is already made here, yet the list below opens with the old instances' steps:
  // restartRoom() waits for the frame's end like the other requests.
  takeLog();
  world().runFrame();
  EXPECT_EQ(takeLog(),
            (Lines{"a1 step", "b2 step", "a1 draw", "b2 draw", "a1 room end", "b2 room end",
                   "a3 create", "b4 create", "code one", "a3 room start", "b4 room start"}));
  EXPECT_EQ(world().count<Alpha>(), 1);
  EXPECT_GT(world().first<Alpha>()->id(), oldId);
}

TEST_F(RuntimeRooms, ChangeRoomNowRunsAtOnceBetweenFrames) {
  startWorld();
  takeLog();
  // No step or draw is in the list: the change is over when the call returns. An unknown name
  // gives false and leaves the game in its room.
  ASSERT_TRUE(world().changeRoomNow("three"));
  EXPECT_EQ(takeLog(),
            (Lines{"a1 room end", "b2 room end", "a3 create", "code three", "a3 room start"}));
  EXPECT_EQ(world().roomName(), "three");
  EXPECT_FALSE(world().changeRoomNow("nowhere"));
  EXPECT_EQ(world().roomName(), "three");
}

TEST_F(RuntimeRooms, GameEndRunsAtTheEndOfTheFrameAndStopsTheGame) {
  startWorld();
  // After this b2 still steps and both still draw. The list then has game end but no room end.
  world().first<Alpha>()->onStep = [](World& w, Probe&) { w.endGame(); };
  takeLog();
  world().runFrame();
  EXPECT_EQ(takeLog(),
            (Lines{"a1 step", "b2 step", "a1 draw", "b2 draw", "a1 game end", "b2 game end"}));
  EXPECT_TRUE(world().ended());
  long long frames = world().frameCount();
  world().runFrame();
  EXPECT_EQ(world().frameCount(), frames);
  EXPECT_TRUE(takeLog().empty());
}

// A named pipe in a room or path file's place is refused at once; reading it would wait for a
// writer forever.
TEST(RoomFiles, APipeInTheFilesPlaceIsRefusedWithoutWaiting) {
  namespace fs = std::filesystem;
  // mkdtemp() writes the real name over the X's in place, so this must be a string that may be
  // changed; afterwards it holds the directory's path.
  std::string pattern = (fs::path(::testing::TempDir()) / "room_file_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  fs::path pipe = fs::path(pattern) / "room.tmj";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  GameDefinition game;
  EXPECT_EQ(loadRoomFile(pipe, game).error, pipe.string() + ": not a regular file");
  EXPECT_EQ(loadPathFile(pipe, 640, 480).error, pipe.string() + ": not a regular file");
  fs::remove_all(pattern);
}

// An object's properties as its kind declares them: a whole number of its own per object, and a
// text that every object of the kind shares.
struct Counter : Instance {
  static constexpr const char* kName = "counter";
  double count = 0;
  std::string label;
  static std::vector<PropertyDef> properties() {
    return {
        numberProperty("count", PropertyType::integer, &Counter::count, 1, 5,
                       PropertySharing::perObject),
        textProperty("label", PropertyNames::nothing, &Counter::label, PropertySharing::kindWide)};
  }
};

TEST(RoomFiles, PropertiesKeepTheirKindsTypesRangesAndSharing) {
  struct Case {
    const char* first;  // the properties of the first counter, and of the second
    const char* second;
    const char* error;  // "" for a file that is read
  };
  // 5 is still in range and 6 is not. The float 2 is refused though it is whole, since the
  // declared type must match as well. A shared label may be repeated, but a different one is an
  // error that names both objects.
  const Case cases[] = {
      {R"([{"name":"count","type":"int","value":3}])",
       R"([{"name":"count","type":"int","value":5}])", ""},
      {R"([{"name":"count","type":"int","value":2.5}])", "[]",
       "object 1 (counter): property 'count' is not a whole number"},
      {R"([{"name":"count","type":"float","value":2}])", "[]",
       "object 1 (counter): property 'count' is of type 'float', not int"},
      {R"([{"name":"count","type":"int","value":6}])", "[]",
       "object 1 (counter): property 'count' is 6, outside 1 .. 5"},
      {R"([{"name":"label","type":"string","value":"a"}])",
       R"([{"name":"label","type":"string","value":"a"}])", ""},
      {R"([{"name":"label","type":"string","value":"a"}])",
       R"([{"name":"label","type":"string","value":"b"}])",
       "object 2 (counter): property 'label' is 'b', but 'a' on object 1 (counter)"},
      {R"([{"name":"label","type":"string","value":""}])", "[]",
       "object 1 (counter): property 'label' is empty"},
  };
  GameDefinition game;
  game.kinds.add<Counter>();
  for (const Case& c : cases) {
    std::string text = R"({"orientation":"orthogonal","width":40,"height":71,"tilewidth":24,
        "tileheight":24,"layers":[{"type":"objectgroup","objects":[
        {"id":1,"type":"counter","x":10,"y":10,"properties":)" +
                       std::string(c.first) + R"(},
        {"id":2,"type":"counter","x":20,"y":20,"properties":)" +
                       c.second + "}]}]}";
    RoomFile room = readRoomFile(text, "room.tmj", game);
    if (!*c.error) {
      EXPECT_TRUE(room.ok()) << room.error;
      continue;
    }
    // rfind() from position 0 can match only at the start, so this compares the beginning of the
    // error and lets more text follow.
    EXPECT_EQ(room.error.rfind(std::string("room.tmj: ") + c.error, 0), 0u) << room.error;
  }
  RoomFile room = readRoomFile(
      R"({"orientation":"orthogonal","width":40,"height":71,"tilewidth":24,"tileheight":24,
          "layers":[{"type":"objectgroup","objects":[{"id":1,"type":"counter","x":1,"y":1,
          "properties":[{"name":"count","type":"int","value":4}]}]}]})",
      "room.tmj", game);
  ASSERT_TRUE(room.ok()) << room.error;
  // The file gives no label, which is no error, and the list holds only what the file gives.
  ASSERT_EQ(room.objects[0].properties.size(), 1u);
  EXPECT_EQ(room.objects[0].properties[0].name, "count");
  EXPECT_EQ(room.objects[0].properties[0].number, 4);
}

}  // namespace
}  // namespace flagshot::runtime_test
