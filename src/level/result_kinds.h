// The kinds the controller creates when an attempt ends: the success and failure panels, the
// coin badge, and the retry, menu and next-level buttons.
#pragma once

#include "platform/runtime/kind.h"

namespace flagshot {

using ObjTebriklerpanel = PlainKind<"obj_tebriklerpanel">;
using ObjFailpanel = PlainKind<"obj_failpanel">;
using ObjPanelcoin = PlainKind<"obj_panelcoin">;
using ObjTekrar = PlainKind<"obj_tekrar">;
using ObjAnamenu = PlainKind<"obj_anamenu">;
using ObjIlerle = PlainKind<"obj_ilerle">;

}  // namespace flagshot
