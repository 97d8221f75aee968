// flagshot in a browser page: the desktop game's set-up over SDL, driven by the page's frame
// callback rather than a loop of its own. The picture goes straight into the page's canvas at
// the device's pixels; the browser's back is the back key; the phone vibrates where it can. The
// save folder lives in the browser's storage and is read back before main() runs; leaving or
// hiding the page saves as the game's end does.
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/web/browser.h"
#include "platform/web/page_display.h"
#include "platform/web/page_history.h"
#include "platform/web/painted_bands.h"

namespace {

using flagshot::World;

// Lives as long as the page: main() returns to the browser while the frames go on.
struct WebGame {
  std::unique_ptr<flagshot::SdlPlatform> platform;
  flagshot::GameBuild build;
  std::unique_ptr<flagshot::SdlAudio> audio;
  std::unique_ptr<World> world;
  std::unique_ptr<flagshot::SdlApp> app;
  bool levelsRead = false;
  long long entries = 0;      // rooms entered by the last frame
  long long roomEntered = 0;  // the frame count when the room was entered
};

WebGame* gGame = nullptr;

void runFrame(WebGame& game) {
  game.world->runFrame();
  // The frame that took a back says whether the game used it.
  bool passed = game.world->takeBackPassed();
  if (game.platform->touch().backPressed()) flagshot::web::backAnswered(passed);
  if (game.world->roomEntries() != game.entries) {
    game.entries = game.world->roomEntries();
    game.roomEntered = game.world->frameCount();
  }
}

// The browser keeps no save: the player hears of it once, in the chosen language.
void savesNotKept(World& world) {
  constexpr std::string_view kEnglish =
      "Your progress cannot be kept in this browser: it stays only while this page is open.";
  std::string_view text = flagshot::inLanguage(
      world, "İlerlemen bu tarayıcıda saklanamıyor: yalnızca bu sayfa açık kaldıkça duruyor.",
      kEnglish);
  flagshot::web::alertBox(std::string(text.empty() ? kEnglish : text));
}

void cannotStart(const std::vector<std::string>& problems) {
  flagshot::web::endBands();
  std::string text = "Flagshot cannot start:\n";
  for (const std::string& problem : problems) text += problem + "\n";
  flagshot::web::alertBox(text);
}

// The level files after room1 is shown, a few a frame: a refused one stops the game as it would
// have before the first frame (the progress read back stays as it was).
bool readSomeLevels(WebGame& game) {
  constexpr int kLevelsAFrame = 10;
  if (!flagshot::readLevels(game.build, kLevelsAFrame)) return true;
  game.levelsRead = true;
  if (game.build.problems.empty()) return true;
  game.audio->setDevicePaused(true);
  cannotStart(game.build.problems);
  return false;
}

void tick(void*) {
  if (!gGame->app->tick()) {
    emscripten_cancel_main_loop();
    return;
  }
  gGame->audio->start();  // once the page shows something: it takes a moment
  if (!gGame->levelsRead && !readSomeLevels(*gGame)) emscripten_cancel_main_loop();
}

void showFirstFrame(WebGame& game) {
  flagshot::web::endBands();
  game.platform->present();
  flagshot::web::markFirstFrame();
  if (!game.world->ended()) emscripten_set_main_loop_arg(tick, nullptr, 0, 0);
}

// The frame's sprites but its background, painted while the workers paint that.
void paintSpritesOf(const std::vector<flagshot::DrawCommand>& commands) {
  for (const flagshot::DrawCommand& c : commands) {
    const auto* s = std::get_if<flagshot::DrawSpriteCmd>(&c);
    if (s && s->sprite && !s->sprite->paintsInParts()) s->sprite->frame(s->frame);
  }
}

// The first frame now rather than at the browser's next one: the page shows it sooner. Its
// background comes in bands from the page's workers where there are any, then the rest of the
// frame is painted over it (the same bytes as painted at once); the frames after it are the
// app's ticks at the browser's frames, the first of them the game's second frame.
void firstFrame(WebGame& game) {
  flagshot::SdlPlatform& platform = *game.platform;
  if (!platform.pumpEvents()) {
    game.world->endGameNow();
    return;
  }
  runFrame(game);
  if (game.world->ended()) return;
  const std::vector<flagshot::DrawCommand> commands = platform.canvas().commands();
  const flagshot::DisplayMetrics display = platform.canvas().display();
  const double roomW = game.world->roomWidth(), roomH = game.world->roomHeight();
  flagshot::web::BandJob job;
  auto bandsIn = [&game, commands, display, roomW, roomH] {
    flagshot::Image still(display.width, display.height);
    const std::vector<std::pair<int, int>> rows = flagshot::web::takeBands(still);
    flagshot::ScreenPainter painter(roomW, roomH);
    painter.prepareOver(commands, display, std::move(still), rows);
    game.platform->usePainter(std::move(painter));
    showFirstFrame(game);
  };
  if (commands.empty() ||
      !flagshot::web::BandJob::describe(commands.front(), display, roomW, roomH, job) ||
      !flagshot::web::askForBands(job, bandsIn)) {
    showFirstFrame(game);
    return;
  }
  paintSpritesOf(commands);
}

}  // namespace

// What the page's scripts may read of the game (the browser test does): the room, the frame,
// the global state and where each instance stands, in room pixels, as one line of JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* flagshot_state() {
  static std::string text;
  nlohmann::ordered_json out;
  if (gGame && gGame->world) {
    World& w = *gGame->world;
    out["room"] = w.roomName();
    out["frame"] = w.frameCount();
    out["roomFrame"] = w.frameCount() - gGame->roomEntered;  // frames run in this room
    out["ended"] = w.ended();
    nlohmann::ordered_json globals = nlohmann::ordered_json::object();
    for (const flagshot::StateField& f : w.stateBase().fields()) {
      if (f.number) globals[f.name] = *f.number;
      if (f.text) globals[f.name] = *f.text;
    }
    out["globals"] = globals;
    nlohmann::ordered_json instances = nlohmann::ordered_json::array();
    for (const flagshot::Instance* i : w.liveInstances()) {
      const flagshot::KindInfo* kind = w.kinds().find(i->kind());
      const flagshot::Box& box = i->bounds();
      instances.push_back({{"kind", kind ? kind->name : ""},
                           {"x", i->x},
                           {"y", i->y},
                           {"box", {box.left, box.top, box.right, box.bottom}}});
    }
    out["instances"] = instances;
  }
  text = out.dump();
  return text.c_str();
}

int main() {
  flagshot::SdlOptions options;
  options.saveDir = flagshot::web::kSaveFolder;
  // A page cannot close itself.
  options.abilities.canEndItself = false;
  options.boxes = {flagshot::web::confirmBox, flagshot::web::alertBox};
  options.host = {flagshot::web::measureCanvas, flagshot::web::showPicture};
  options.seed = flagshot::web::pageSeed();
  // The canvas follows the phone's screen, however small: no smallest window.
  options.minWidth = options.minHeight = 0;
  flagshot::SdlPlatform::Opened opened = flagshot::SdlPlatform::open(options);
  if (!opened.platform) {
    flagshot::web::endBands();
    flagshot::web::alertBox("Flagshot cannot start: " + opened.error);
    return 1;
  }
  auto* game = new WebGame;
  game->platform = std::move(opened.platform);
  game->build = flagshot::buildGame(flagshot::web::kDataFolder, flagshot::LevelReading::later);
  if (!game->build.problems.empty()) {
    cannotStart(game->build.problems);
    return 2;
  }
  // Sound starts after the first frame is shown (no sound may play before a tap anyway).
  game->audio = std::make_unique<flagshot::SdlAudio>(game->build.game->sounds, false);
  flagshot::SdlPlatform& platform = *game->platform;
  platform.onVisibility = [game](bool shown) { game->audio->setDevicePaused(!shown); };
  platform.storage().setOnWritten(flagshot::web::syncSaveFolder);
  flagshot::web::onSavesNotKept([game] { savesNotKept(*game->world); });
  platform.haptics().setMotor(flagshot::web::vibrate);
  game->world = std::make_unique<World>(*game->build.game, platform.platform(*game->audio),
                                        flagshot::newGlobals());
  game->world->startGame();
  game->entries = game->world->roomEntries();
  game->app = std::make_unique<flagshot::SdlApp>(
      platform,
      flagshot::SdlApp::Game{[game] { runFrame(*game); }, [game] { game->world->endGameNow(); },
                             [game] { return game->world->ended(); }});
  // The page may be closed at any moment after it is hidden: save as the game's end does.
  flagshot::web::onPageVisibility(
      [game] {
        game->audio->setDevicePaused(true);
        game->world->announceGameEnd();
      },
      [game] { game->audio->setDevicePaused(false); });
  flagshot::web::listenToHistoryBack([game] { game->platform->touch().queueBack(); });
  gGame = game;
  firstFrame(*game);
  return 0;
}
