// The kinds the controller creates when an attempt ends: the success and failure panels, the
// coin badge, and the retry, menu and next-level buttons.
#pragma once

#include "platform/runtime/instance.h"

namespace flagshot {

struct ObjTebriklerpanel : Instance {
  static constexpr const char* kName = "obj_tebriklerpanel";
};
struct ObjFailpanel : Instance {
  static constexpr const char* kName = "obj_failpanel";
};
struct ObjPanelcoin : Instance {
  static constexpr const char* kName = "obj_panelcoin";
};
struct ObjTekrar : Instance {
  static constexpr const char* kName = "obj_tekrar";
};
struct ObjAnamenu : Instance {
  static constexpr const char* kName = "obj_anamenu";
};
struct ObjIlerle : Instance {
  static constexpr const char* kName = "obj_ilerle";
};

}  // namespace flagshot
