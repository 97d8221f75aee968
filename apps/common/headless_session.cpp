#include "apps/common/headless_session.h"

#include <cstdlib>
#include <iostream>

namespace flagshot {

const GameBuild& sharedGame() {
  static const GameBuild build = [] {
    GameBuild b = buildGame(programDataDir());
    // A refused level, path or screen file would break the room order: no game without it.
    if (!b.problems.empty()) {
      for (const std::string& problem : b.problems) std::cerr << problem << '\n';
      std::exit(2);
    }
    return b;
  }();
  return build;
}

HeadlessSession::HeadlessSession(const HeadlessOptions& options)
    : platform_(std::make_unique<HeadlessPlatform>(sharedGame().game->sounds, options)) {
  world_ = std::make_unique<World>(*sharedGame().game, platform_->platform(), newGlobals());
  world_->startGame();
}

HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::frames(int n) {
  for (int i = 0; i < n && !world_->ended(); ++i) world_->runFrame();
}

}  // namespace flagshot
