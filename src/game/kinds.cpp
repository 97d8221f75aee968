#include "content/catalogue.h"
#include "content/green_zone.h"
#include "content/pieces.h"
#include "content/tutorial.h"
#include "game/game.h"
#include "level/balls.h"
#include "level/controller.h"
#include "level/cue.h"
#include "level/result_kinds.h"
#include "level/slider.h"
#include "ui/entrance.h"

namespace flagshot {

namespace {
// What a ball rebounds off. The black ball passes through glass.
template <class Ball, class... Solids>
void reboundsOff(KindRegistry& kinds) {
  (kinds.onTouch<Ball, Solids>(&Ball::touchSolid), ...);
}
}  // namespace

void registerKinds(KindRegistry& kinds) {
  kinds.add<ObjControl>();
  kinds.add<ObjAtici>().sprite("spr_istaka1");
  kinds.add<ObjHiztahtasi>().sprite("spr_hiztahtasi");
  kinds.add<ObjHizayar>().sprite("spr_hizayar");
  kinds.add<ObjHassasy>().sprite("spr_hassas");
  kinds.add<ObjHassasa>().sprite("spr_hassas");
  kinds.add<ObjBall>().sprite("spr_ball1").swept();
  kinds.add<ObjBalldiger>().sprite("spr_balldiger").swept();
  kinds.add<ObjTebriklerpanel>().sprite("spr_tebriklerpanel");
  kinds.add<ObjFailpanel>().sprite("spr_failpanel");
  kinds.add<ObjPanelcoin>().sprite("spr_coino");
  kinds.add<ObjTekrar>().sprite("spr_tekrar");
  kinds.add<ObjAnamenu>().sprite("spr_anamenu");
  kinds.add<ObjIlerle>().sprite("spr_ilerle");

  kinds.add<ObjWall>().sprite("spr_wall").solid();
  kinds.add<ObjBayrak>().sprite("spr_bayrak");
  kinds.add<ObjEngel>().sprite("spr_engel").solid();
  kinds.add<ObjAralikliengel>().sprite("spr_aralikliengel").solid();
  kinds.add<ObjEngelenkucuk>().sprite("spr_engelenkucuk").solid();
  kinds.add<ObjEngelkucuk>().sprite("spr_engelkucuk").solid();
  kinds.add<ObjEngeldikey>().sprite("spr_engeldikey").solid();
  kinds.add<ObjCatal>().sprite("spr_catal").solid();
  kinds.add<ObjCamengel>().sprite("spr_camengel").solid();
  kinds.add<ObjCamkucuk>().sprite("spr_camkucuk").solid();
  kinds.add<ObjCamdikey>().sprite("spr_camdikey").solid();
  kinds.add<ObjYesilbolge>().sprite("spr_yesilbolge1");
  kinds.add<ObjLeveller>().sprite("spr_level1");
  kinds.add<ObjBilgikutusu>().sprite("spr_bilgikutusu");
  kinds.add<ObjGiris>().sprite("spr_logo");

  reboundsOff<ObjBall, ObjWall, ObjEngel, ObjAralikliengel, ObjEngelenkucuk, ObjEngelkucuk,
              ObjEngeldikey, ObjCatal, ObjCamengel, ObjCamkucuk, ObjCamdikey>(kinds);
  kinds.onTouch<ObjBall, ObjBalldiger>(&ObjBall::touchBall);
  kinds.onTouch<ObjBall, ObjBayrak>(&ObjBall::touchFlag);
  reboundsOff<ObjBalldiger, ObjWall, ObjEngel, ObjAralikliengel, ObjEngelenkucuk, ObjEngelkucuk,
              ObjEngeldikey, ObjCatal>(kinds);
  kinds.onTouch<ObjBalldiger, ObjBall>(&ObjBalldiger::touchBall);
  kinds.onTouch<ObjBalldiger, ObjBayrak>(&ObjBalldiger::touchFlag);
}

}  // namespace flagshot
