#include "apps/flagshot-sim/screenshot.h"

#include "platform/headless/png.h"
#include "platform/headless/raster_renderer.h"

namespace flagshot {

std::string writeScreenshot(World& world, const std::string& path) {
  RasterRenderer renderer(static_cast<int>(world.roomWidth()),
                          static_cast<int>(world.roomHeight()));
  renderer.render(world.canvas());
  if (!writePng(renderer.image(), path)) return "cannot write " + path;
  return {};
}

}  // namespace flagshot
