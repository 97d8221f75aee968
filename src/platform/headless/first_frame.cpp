#include "platform/headless/first_frame.h"

#include "platform/draw/paint_ahead.h"
#include "platform/headless/headless_platform.h"

namespace flagshot {

void paintFirstFrame(const GameDefinition& game, std::unique_ptr<WorldState> state) {
  if (game.rooms.empty()) return;
  HeadlessPlatform platform(game.sounds, {});
  World world(game, platform.platform(), std::move(state));
  world.startGame();
  world.runFrame();
  paintAhead(platform.canvas.commands());
}

}  // namespace flagshot
