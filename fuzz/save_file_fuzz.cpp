// The save file as the game reads it, on any bytes: a session starts on it (the persistence
// controller loads it), a level is entered (the knob's place) and left (a save). The state must
// come out in range, and the file the game wrote must read back clean with the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/common/headless_session.h"
#include "apps/common/invariants.h"
#include "fuzz/scratch.h"
#include "level/layout.h"
#include "level/slider.h"
#include "platform/storage/ini_storage.h"
#include "settings/persistence.h"
#include "state/globals.h"

namespace {

using namespace flagshot;
namespace fs = std::filesystem;

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "save file: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = fuzz::emptyScratchFolder("save");
  std::ofstream(dir / kSaveFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  HeadlessOptions options;
  options.saveDir = dir;
  {
    HeadlessSession s(options);
    if (std::string broken = brokenInvariant(s.world(), PlayedBy::touches); !broken.empty())
      fault("loaded state: " + broken);
    s.enter("level1");
    double knob = s.world().first<PowerKnob>()->y;
    if (!(knob >= layout::kDragTop && knob <= layout::kBoardY)) fault("knob outside its band");
    s.enter("room1");  // saves
    Globals& g = s.globals();
    if (g.saveFailed) fault("the save failed");

    IniStorage again(dir);
    if (!again.open(kSaveFile, savedNames())) fault("the saved file cannot be opened");
    if (!again.problems().empty()) fault("the saved file is damaged: " + again.problems()[0]);
    for (const SaveEntry& e : saveEntries()) {
      if (again.readNumber(e.section, e.key, -12345) != g.*e.value)
        fault(std::string("saved ") + e.section + " " + e.key + " reads back otherwise");
    }
    again.close();
  }
  return 0;
}
