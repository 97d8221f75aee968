#include "platform/headless/first_frame.h"

#include "platform/headless/headless_platform.h"

namespace flagshot {

ScreenPainter paintFirstFrame(const GameDefinition& game, std::unique_ptr<WorldState> state,
                              const DisplayMetrics& display, uint64_t seed) {
  HeadlessOptions options;
  options.display = display;  // the banner stands where the window's will
  options.seed = seed;        // the menu's ball rolls off as the window's does
  HeadlessPlatform platform(game.sounds, options);
  World world(game, platform.platform(), std::move(state));
  ScreenPainter painter(world.roomWidth(), world.roomHeight());
  if (game.rooms.empty()) return painter;
  world.startGame();
  world.runFrame();
  painter.prepare(platform.canvas.commands(), display);
  return painter;
}

}  // namespace flagshot
