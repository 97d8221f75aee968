// The kinds the controller creates when an attempt ends: the success and failure panels, the
// coin badge, and the retry, menu and next-level buttons.
#pragma once

#include "platform/runtime/kind.h"

namespace flagshot {

using SuccessPanel = PlainKind<"obj_tebriklerpanel">;
using FailurePanel = PlainKind<"obj_failpanel">;
using CoinBadge = PlainKind<"obj_panelcoin">;
using RetryButton = PlainKind<"obj_tekrar">;
using MenuButton = PlainKind<"obj_anamenu">;
using NextLevelButton = PlainKind<"obj_ilerle">;

}  // namespace flagshot
