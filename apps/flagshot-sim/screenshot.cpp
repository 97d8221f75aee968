#include "apps/flagshot-sim/screenshot.h"

namespace flagshot {

std::string writeScreenshot(World&, const std::string&) {
  return "screenshots are not built yet";
}

}  // namespace flagshot
