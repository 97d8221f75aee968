#include "content/catalogue.h"
#include "content/pieces.h"
#include "content/pieces.h"
#include "content/tutorial.h"
#include "game/game.h"
#include "level/balls.h"
#include "level/controller.h"
#include "level/cue.h"
#include "level/result_panel.h"
#include "level/slider.h"
#include "screens/entrance.h"

namespace flagshot {

namespace {
// What a ball rebounds off. The black ball passes through glass.
template <class Ball, class... Solids>
void reboundsOff(KindRegistry& kinds) {
  (kinds.onTouch<Ball, Solids>(&Ball::touchSolid), ...);
}
}  // namespace

void registerKinds(KindRegistry& kinds) {
  kinds.add<LevelController>();
  kinds.add<Cue>().sprite("spr_istaka1");
  kinds.add<SliderBoard>().sprite("spr_hiztahtasi");
  kinds.add<PowerKnob>().sprite("spr_hizayar");
  kinds.add<FineUpButton>().sprite("spr_hassas");
  kinds.add<FineDownButton>().sprite("spr_hassas");
  kinds.add<PlayerBall>().sprite("spr_ball1").swept();
  kinds.add<BlackBall>().sprite("spr_balldiger").swept();
  kinds.add<SuccessPanel>().sprite("spr_tebriklerpanel");
  kinds.add<FailurePanel>().sprite("spr_failpanel");
  kinds.add<CoinBadge>().sprite("spr_coino");
  kinds.add<RetryButton>().sprite("spr_tekrar");
  kinds.add<MenuButton>().sprite("spr_anamenu");
  kinds.add<NextLevelButton>().sprite("spr_ilerle");

  kinds.add<Wall>().sprite("spr_wall").solid();
  kinds.add<Flag>().sprite("spr_bayrak");
  kinds.add<Bar>().sprite("spr_engel").solid();
  kinds.add<GappedBar>().sprite("spr_aralikliengel").solid();
  kinds.add<SmallestBar>().sprite("spr_engelenkucuk").solid();
  kinds.add<SmallBar>().sprite("spr_engelkucuk").solid();
  kinds.add<UprightBar>().sprite("spr_engeldikey").solid();
  kinds.add<Fork>().sprite("spr_catal").solid();
  kinds.add<GlassBar>().sprite("spr_camengel").solid();
  kinds.add<SmallGlass>().sprite("spr_camkucuk").solid();
  kinds.add<UprightGlass>().sprite("spr_camdikey").solid();
  kinds.add<GreenZone>().sprite("spr_yesilbolge1");
  kinds.add<LevelBadge>().sprite("spr_level1");
  kinds.add<TutorialBox>().sprite("spr_bilgikutusu");
  kinds.add<TitleScreen>().sprite("spr_logo");

  reboundsOff<PlayerBall, Wall, Bar, GappedBar, SmallestBar, SmallBar, UprightBar, Fork, GlassBar,
              SmallGlass, UprightGlass>(kinds);
  kinds.onTouch<PlayerBall, BlackBall>(&PlayerBall::touchBall);
  kinds.onTouch<PlayerBall, Flag>(&PlayerBall::touchFlag);
  reboundsOff<BlackBall, Wall, Bar, GappedBar, SmallestBar, SmallBar, UprightBar, Fork>(kinds);
  kinds.onTouch<BlackBall, PlayerBall>(&BlackBall::touchBall);
  kinds.onTouch<BlackBall, Flag>(&BlackBall::touchFlag);
}

}  // namespace flagshot
