// What the window's start does before its first present, each part on its own: the felt of the
// menu's background (half of it, on one thread: the whole is painted in bands), the logo with
// its outlined title, the round buttons, room1's first frame at the default window's size as the
// window paints it ahead, the game's build; and the icon, which waits until after the first
// present.
#include <benchmark/benchmark.h>

#include "apps/common/headless_session.h"
#include "art/art.h"
#include "art/groups.h"
#include "platform/headless/first_frame.h"

namespace flagshot {
namespace {

void BM_PaintFelt(benchmark::State& state) {
  SpriteRegistry sprites;
  FontRegistry fonts;
  registerSprites(sprites, fonts);
  const Sprite& felt = *sprites.find("bg_menu");
  for (auto _ : state) {
    Image part = felt.paintPart(0, 0, 0, felt.width(), felt.height() / 2);
    benchmark::DoNotOptimize(part.pixels.data());
  }
}
BENCHMARK(BM_PaintFelt)->Unit(benchmark::kMillisecond);

void BM_PaintLogo(benchmark::State& state) {
  const GameDefinition& game = *sharedGame().game;
  for (auto _ : state) {
    state.PauseTiming();
    SpriteRegistry sprites;
    registerSprites(sprites, game.fonts);
    const Sprite& logo = *sprites.find("spr_logo");
    state.ResumeTiming();
    benchmark::DoNotOptimize(logo.frame(0).pixels.data());
  }
}
BENCHMARK(BM_PaintLogo)->Unit(benchmark::kMillisecond);

// Every round button, painted afresh on one thread: the menu's and room1's buttons come from here.
void BM_PaintButtons(benchmark::State& state) {
  const char* names[] = {"spr_tekrar",    "spr_anamenu", "spr_ilerle", "spr_play",
                         "spr_home",      "spr_ayarlar", "spr_buy",    "spr_ballbuy",
                         "spr_istakabuy", "spr_exit",    "spr_back",   "spr_sifirla"};
  for (auto _ : state) {
    state.PauseTiming();
    SpriteRegistry sprites;
    art::addButtons(sprites);
    state.ResumeTiming();
    for (const char* name : names)
      benchmark::DoNotOptimize(sprites.find(name)->frame(0).pixels.data());
  }
}
BENCHMARK(BM_PaintButtons)->Unit(benchmark::kMillisecond);

// With every sprite the first frame draws painted afresh, as at start: the default window's
// size, and the page's on a phone at ratio 3.
void BM_PaintFirstFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    GameBuild build = buildGame(programDataDir());
    state.ResumeTiming();
    ScreenPainter painter =
        paintFirstFrame(*build.game, newGlobals(), {width, height, {}}, /*seed=*/1);
    benchmark::DoNotOptimize(&painter);
  }
}
BENCHMARK(BM_PaintFirstFrame)
    ->Args({540, 960})
    ->Args({1170, 2532})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The game's files read and its sprites and sounds registered, before anything is painted.
void BM_BuildGame(benchmark::State& state) {
  for (auto _ : state) {
    GameBuild build = buildGame(programDataDir());
    benchmark::DoNotOptimize(&build);
  }
}
BENCHMARK(BM_BuildGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's icon, painted once the first frame is shown.
void BM_PaintIcon(benchmark::State& state) {
  for (auto _ : state) {
    Image icon = paintIcon(128, false);
    benchmark::DoNotOptimize(icon.pixels.data());
  }
}
BENCHMARK(BM_PaintIcon)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace flagshot
