// flagshot-icon OUT.png [SIZE] [maskable]: the application's icon as a PNG, painted by the art's
// own painter: 256 x 256 for the package (spr_icon), other sizes and the maskable one for the
// page's manifest and its favicon.
#include <cstdint>
#include <iostream>
#include <string>

#include "apps/common/tool_args.h"
#include "art/art.h"
#include "platform/headless/png.h"

int main(int argc, char** argv) {
  std::uint64_t size = 256;
  bool maskable = argc == 4 && std::string(argv[3]) == "maskable";
  if (argc < 2 || argc > 4 || (argc >= 3 && !flagshot::parseCount(argv[2], size)) || size < 16 ||
      size > 2048 || (argc == 4 && !maskable)) {
    std::cerr << "usage: flagshot-icon OUT.png [SIZE] [maskable]  (SIZE 16 to 2048, 256 when "
                 "not given)\n";
    return 2;
  }
  if (!flagshot::writePng(flagshot::paintAppIcon(static_cast<int>(size), maskable), argv[1])) {
    std::cerr << "flagshot-icon: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
