// The layers of the source tree: each folder of src/ is a library that may include only the
// folders below it, nothing above the platform's SDL backend sees SDL, and nothing but the web
// backend sees emscripten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top.
const std::vector<std::string> kLayers = {"platform", "art",     "state", "controls", "level",
                                          "content",  "screens", "shop",  "settings", "game"};

int layerOf(const std::string& folder) {
  for (size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == folder) return static_cast<int>(i);
  return -1;
}

struct Include {
  fs::path file;
  int line;
  std::string target;
};

std::vector<Include> includesUnder(const fs::path& root) {
  std::vector<Include> out;
  std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    int n = 0;
    for (std::string text; std::getline(in, text);) {
      ++n;
      std::smatch m;
      if (std::regex_search(text, m, include)) out.push_back({entry.path(), n, m[1]});
    }
  }
  return out;
}

const fs::path kSource = fs::path(FLAGSHOT_SOURCE_DIR) / "src";

TEST(IncludeOrder, EveryFolderIncludesOnlyTheFoldersBelowIt) {
  for (const Include& inc : includesUnder(kSource)) {
    std::string own = fs::relative(inc.file, kSource).begin()->string();
    ASSERT_GE(layerOf(own), 0) << "src/" << own << " is a folder the layer order does not name";
    std::string target = fs::path(inc.target).begin()->string();
    int to = layerOf(target);
    if (to < 0) continue;  // a system or library header
    EXPECT_LE(to, layerOf(own)) << fs::relative(inc.file, kSource).string() << ":" << inc.line
                                << " includes " << inc.target << ", a layer above its own";
  }
}

TEST(IncludeOrder, OnlyThePlatformBackendsKnowTheirBackend) {
  for (const Include& inc : includesUnder(kSource)) {
    std::string rel = fs::relative(inc.file, kSource).string();
    bool sdl = rel.starts_with("platform/sdl/");
    bool headless = rel.starts_with("platform/headless/");
    bool web = rel.starts_with("platform/web/");
    if (!sdl) {
      EXPECT_FALSE(inc.target.starts_with("SDL") || inc.target.starts_with("platform/sdl/"))
          << rel << ":" << inc.line << " includes " << inc.target;
    }
    if (!headless) {
      EXPECT_FALSE(inc.target.starts_with("platform/headless/"))
          << rel << ":" << inc.line << " includes " << inc.target;
    }
    if (!web) {
      EXPECT_FALSE(inc.target.starts_with("emscripten") || inc.target.starts_with("platform/web/"))
          << rel << ":" << inc.line << " includes " << inc.target;
    }
  }
}

}  // namespace
