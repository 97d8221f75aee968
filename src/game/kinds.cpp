/*
 * Fills the registry from which rooms create their objects: each kind with its sprite and its
 * solid or glass mark, then the handlers for what the balls touch. Five helpers add the kinds,
 * grouped by the part of the game they serve, and registerKinds calls them before it links any
 * touches, because the rebound links come from a walk over the kinds added so far. buildGame runs
 * this ahead of loading the layout files, whose objects name their kinds as strings.
 */
#include <string>

#include "content/catalogue.h"
#include "content/pieces.h"
#include "content/tutorial.h"
#include "game/game.h"
#include "level/balls.h"
#include "level/controller.h"
#include "level/cue.h"
#include "level/result_panel.h"
#include "level/slider.h"
#include "screens/captions.h"
#include "screens/level_pages.h"
#include "screens/main_menu.h"
#include "screens/navigation.h"
#include "settings/persistence.h"
#include "settings/settings_screen.h"
#include "shop/shop.h"

namespace flagshot {

namespace {
// A ball rebounds off every solid kind, in the order of their registration; the black ball
// passes through glass.
enum class Glass { rebounds, passes };
// Links one ball kind to the solid kinds already in the registry. A solid kind added after this
// call would get no rebound handler, and the ball would have no touchSolid call for it.
template <class Ball>
void reboundsOffSolids(KindRegistry& kinds, Glass glass) {
  // For a kind that is both solid and glass, Glass::passes makes the condition false and the kind
  // is skipped, while Glass::rebounds keeps it. A solid kind without the glass mark is linked in
  // both cases.
  for (const KindInfo* k : kinds.all())
    if (k->solid && !(k->glass && glass == Glass::passes))
      kinds.onTouch<Ball>(k->id, &Ball::touchSolid);
}

void registerLevelPlay(KindRegistry& kinds) {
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
}

// The solid marks set here decide what the balls rebound off, as reboundsOffSolids reads them
// later. A new obstacle therefore needs no touch line of its own in registerKinds.
void registerLevelContent(KindRegistry& kinds) {
  kinds.add<Wall>().sprite("spr_wall").solid();
  // Solid for the two level balls through the general walk; the menu ball is linked to this kind
  // by name instead.
  kinds.add<Flag>().sprite("spr_bayrak");
  // An obstacle kind is this line and its sprite's paint function; what it does in a level
  // stands on its objects in the level file. obj_engel shows the long bar while it turns.
  kinds.add<Piece<"obj_engel">>("spr_engeluzun").sprite("spr_engel").solid();
  kinds.add<Piece<"obj_aralikliengel">>().sprite("spr_aralikliengel").solid();
  kinds.add<Piece<"obj_engelenkucuk">>().sprite("spr_engelenkucuk").solid();
  kinds.add<Piece<"obj_engelkucuk">>().sprite("spr_engelkucuk").solid();
  kinds.add<Piece<"obj_engeldikey">>().sprite("spr_engeldikey").solid();
  kinds.add<Piece<"obj_catal">>().sprite("spr_catal").solid();
  // The glass mark is what reboundsOffSolids tests to leave these three kinds out for the black
  // ball.
  kinds.add<PlainKind<"obj_camengel">>().sprite("spr_camengel").glass();
  kinds.add<PlainKind<"obj_camkucuk">>().sprite("spr_camkucuk").glass();
  kinds.add<PlainKind<"obj_camdikey">>().sprite("spr_camdikey").glass();
  // Not marked solid and given no touch handler in registerKinds, so a ball crosses it without a
  // touch call.
  kinds.add<GreenZone>().sprite("spr_yesilbolge1");
  kinds.add<LevelBadge>().sprite("spr_level1");
  kinds.add<TutorialBox>().sprite("spr_bilgikutusu");
}

void registerScreens(KindRegistry& kinds) {
  kinds.add<PlayButton>().sprite("spr_play");
  kinds.add<HomeButton>().sprite("spr_home");
  kinds.add<SettingsButton>().sprite("spr_ayarlar");
  kinds.add<CueShopButton>().sprite("spr_buy");
  kinds.add<BallShopButton>().sprite("spr_ballbuy");
  kinds.add<CueShopLink>().sprite("spr_istakabuy");
  kinds.add<ExitButton>().sprite("spr_exit");
  kinds.add<BackButton>().sprite("spr_back");
  kinds.add<NextPageArrow>().sprite("spr_bolumilerle");
  kinds.add<PreviousPageArrow>().sprite("spr_bolumgeri");
  // One kind per level, obj_level1 upwards, with n handed to the LevelButton as its level. Level 1
  // is registered with its open picture, the others with the locked one.
  for (int n = 1; n <= kLevelCount; ++n)
    kinds.addNamed<LevelButton>("obj_level" + std::to_string(n), n)
        .sprite(n == 1 ? "spr_level1" : "spr_levellocked");
  kinds.add<NextLevelMark>().sprite("spr_siradaki");
  kinds.add<ComingSoonCaption>();
  // std::cref passes the text by reference, so the elements of captionTexts() must outlive the
  // kinds registered with them.
  for (const CaptionText& text : captionTexts())
    kinds.addNamed<Caption>(text.kind, std::cref(text));
  kinds.add<MenuBall>().sprite("spr_ball1").swept();
  kinds.add<Logo>().sprite("spr_logo");
}

void registerShop(KindRegistry& kinds) {
  // Both shops go through the same loop, so a new item in a shop's list gets its kind here without
  // a further line. Pointers are listed because an initializer list of Shop values would copy the
  // shops.
  for (const Shop* shop : {&cueShop(), &ballShop()}) {
    for (const ShopItem& item : shop->items) {
      // The item's number ends both names: item 3 becomes the slot prefix plus 3 and takes the
      // sprite named by the card prefix plus 3. A sprite of that name has to be registered for the
      // card to show.
      std::string n = std::to_string(item.number);
      kinds.addNamed<ShopSlot>(shop->slotPrefix + n, std::cref(*shop), item.number)
          .sprite(shop->cardPrefix + n);
    }
  }
  kinds.add<CueMarker>().sprite("spr_usetik");
  kinds.add<BallMarker>().sprite("spr_usetik");
  kinds.add<CoinCounter>().sprite("spr_coin");
}

void registerSettings(KindRegistry& kinds) {
  kinds.add<SaveController>();
  kinds.add<SoundToggle>().sprite("spr_sesacik");
  kinds.add<TurkishFlag>().sprite("spr_turkbayragi");
  kinds.add<EnglishFlag>().sprite("spr_ingilizbayragi");
  kinds.add<LanguageSquare>().sprite("spr_dilkaresi");
  kinds.add<ResetControl>().sprite("spr_sifirla");
}

}  // namespace

// The five helpers must stay ahead of the touch links: both calls of reboundsOffSolids see just
// the kinds added before them.
void registerKinds(KindRegistry& kinds) {
  registerLevelPlay(kinds);
  registerLevelContent(kinds);
  registerScreens(kinds);
  registerShop(kinds);
  registerSettings(kinds);

  reboundsOffSolids<PlayerBall>(kinds, Glass::rebounds);
  // A touch is registered for one side at a time. The meeting of the two balls therefore has a
  // second line below, with BlackBall first and its own handler.
  kinds.onTouch<PlayerBall, BlackBall>(&PlayerBall::touchBall);
  kinds.onTouch<PlayerBall, Flag>(&PlayerBall::touchFlag);
  reboundsOffSolids<BlackBall>(kinds, Glass::passes);
  kinds.onTouch<BlackBall, PlayerBall>(&BlackBall::touchBall);
  kinds.onTouch<BlackBall, Flag>(&BlackBall::touchFlag);
  // The menu ball is linked to walls alone, so other solid kinds call no handler on it.
  kinds.onTouch<MenuBall, Wall>(&MenuBall::touchWall);
}

}  // namespace flagshot
