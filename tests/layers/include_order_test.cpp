// The layers of the source tree: each folder of src/ is a library that may include only the
// folders below it (wherever an include's `..` leads), the platform's folders keep their own
// order, each library links exactly the layers it includes, nothing above the platform's SDL
// backend sees SDL, and nothing but the web backend sees emscripten.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top.
const std::vector<std::string> kLayers = {"platform", "art",     "state", "controls", "level",
                                          "content",  "screens", "shop",  "settings", "game"};
// The platform's folders, bottom to top: numbers, geometry and quoted text below everything,
// drawing below the runtime, the room files above it, the backends on top.
const std::vector<std::string> kPlatformFolders = {"math",  "text",     "storage", "audio",
                                                   "input", "draw",     "system",  "runtime",
                                                   "rooms", "headless", "sdl",     "web"};

int rankIn(const std::vector<std::string>& order, const std::string& folder) {
  auto it = std::find(order.begin(), order.end(), folder);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

struct Include {
  fs::path file;  // relative to src/
  int line;
  std::string target;
  bool quoted;
};

const fs::path kSource = fs::path(FLAGSHOT_SOURCE_DIR) / "src";

std::vector<Include> includesUnder(const fs::path& root) {
  std::vector<Include> out;
  std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    int n = 0;
    for (std::string text; std::getline(in, text);) {
      ++n;
      std::smatch m;
      if (std::regex_search(text, m, include))
        out.push_back({fs::relative(entry.path(), root), n, m[2], m[1] == "\""});
    }
  }
  return out;
}

// Where an include lands, relative to src/ (`..` resolved): beside the including file first
// for a quoted one, as the compiler looks, then from src/. Nothing for a header of the
// system or a library; a path starting with ".." for one that leaves src/.
std::optional<fs::path> resolved(const Include& inc) {
  if (inc.quoted) {
    fs::path beside = (inc.file.parent_path() / inc.target).lexically_normal();
    if (fs::exists(kSource / beside)) return beside;
  }
  fs::path fromSource = fs::path(inc.target).lexically_normal();
  std::string first = fromSource.begin()->string();
  if (first == ".." || rankIn(kLayers, first) >= 0) return fromSource;
  return std::nullopt;
}

std::string where(const Include& inc) {
  return inc.file.string() + ":" + std::to_string(inc.line) + " includes " + inc.target;
}

// Why an include breaks the order, or nothing when it keeps it.
std::optional<std::string> breaksOrder(const Include& inc) {
  std::optional<fs::path> to = resolved(inc);
  if (!to) return std::nullopt;
  auto part = [](const fs::path& p, int n) {
    auto it = p.begin();
    for (int k = 0; k < n && it != p.end(); ++k) ++it;
    return it == p.end() ? std::string() : it->string();
  };
  if (part(*to, 0) == "..") return where(inc) + ", which leaves src/";
  std::string own = part(inc.file, 0), target = part(*to, 0);
  if (rankIn(kLayers, target) > rankIn(kLayers, own))
    return where(inc) + " (" + to->string() + "), a layer above its own";
  if (own != "platform" || target != "platform") return std::nullopt;
  std::string ownFolder = part(inc.file, 1), targetFolder = part(*to, 1);
  if (rankIn(kPlatformFolders, targetFolder) > rankIn(kPlatformFolders, ownFolder))
    return where(inc) + " (" + to->string() + "), a platform folder above its own";
  return std::nullopt;
}

TEST(IncludeOrder, EveryFolderIsInTheOrder) {
  for (const auto& entry : fs::directory_iterator(kSource))
    EXPECT_GE(rankIn(kLayers, entry.path().filename().string()), 0)
        << "src/" << entry.path().filename().string()
        << " is a folder the layer order does not name";
  for (const auto& entry : fs::directory_iterator(kSource / "platform"))
    EXPECT_GE(rankIn(kPlatformFolders, entry.path().filename().string()), 0)
        << "src/platform/" << entry.path().filename().string()
        << " is a folder the platform's order does not name";
}

TEST(IncludeOrder, EveryFolderIncludesOnlyTheFoldersBelowIt) {
  for (const Include& inc : includesUnder(kSource))
    if (auto broken = breaksOrder(inc)) ADD_FAILURE() << *broken;
}

// A few includes as they might be written, and whether the order lets them through.
TEST(IncludeOrder, ResolvesDotDotAndHoldsThePlatformsFolders) {
  struct Case {
    const char* file;
    const char* target;
    bool quoted;
    bool kept;
  };
  const Case cases[] = {
      {"level/cue.cpp", "state/globals.h", true, true},
      {"level/cue.cpp", "shop/shop.h", true, false},
      {"level/cue.cpp", "../shop/shop.h", true, false},
      {"level/cue.cpp", "level/../shop/shop.h", true, false},
      {"level/cue.cpp", "level/../state/globals.h", true, true},
      {"level/cue.cpp", "../../apps/common/tool_args.h", true, false},
      {"level/cue.cpp", "vector", false, true},
      {"platform/runtime/world.h", "platform/draw/canvas.h", true, true},
      {"platform/draw/canvas.h", "platform/runtime/world.h", true, false},
      {"platform/draw/canvas.h", "../runtime/world.h", true, false},
      {"platform/math/numbers.h", "platform/storage/number_text.h", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!breaksOrder({c.file, 1, c.target, c.quoted}), c.kept) << c.file << " " << c.target;
}

// The layers a folder includes, as CMakeLists.txt links them: flagshot_layer(name links...).
std::map<std::string, std::set<std::string>> linkedLayers() {
  std::ifstream in(fs::path(FLAGSHOT_SOURCE_DIR) / "CMakeLists.txt");
  std::regex line(R"(^flagshot_layer\(([a-z]+)((?: [a-z]+)*)\)$)");
  std::map<std::string, std::set<std::string>> out;
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    std::istringstream links(m[2]);
    for (std::string layer; links >> layer;) out[m[1]].insert(layer);
  }
  return out;
}

TEST(IncludeOrder, EachLayerLinksExactlyTheLayersItIncludes) {
  std::map<std::string, std::set<std::string>> included;
  for (const Include& inc : includesUnder(kSource)) {
    std::optional<fs::path> to = resolved(inc);
    std::string own = inc.file.begin()->string();
    if (!to || own == "platform") continue;
    std::string target = to->begin()->string();
    included[own];
    if (target != own && rankIn(kLayers, target) >= 0) included[own].insert(target);
  }
  std::map<std::string, std::set<std::string>> linked = linkedLayers();
  ASSERT_FALSE(linked.empty()) << "no flagshot_layer lines in CMakeLists.txt";
  for (const auto& [layer, layers] : included) {
    auto join = [](const std::set<std::string>& s) {
      std::string out;
      for (const std::string& l : s) out += " " + l;
      return out;
    };
    EXPECT_EQ(join(linked[layer]), join(layers))
        << "flagshot_layer(" << layer
        << " ...) links what it does not include, or not what it does";
  }
}

TEST(IncludeOrder, OnlyThePlatformBackendsKnowTheirBackend) {
  for (const Include& inc : includesUnder(kSource)) {
    std::string rel = inc.file.string();
    bool sdl = rel.starts_with("platform/sdl/");
    bool headless = rel.starts_with("platform/headless/");
    bool web = rel.starts_with("platform/web/");
    std::string target = resolved(inc).value_or(inc.target).string();
    if (!sdl) {
      EXPECT_FALSE(target.starts_with("SDL") || target.starts_with("platform/sdl/"))
          << rel << ":" << inc.line << " includes " << inc.target;
    }
    if (!headless) {
      EXPECT_FALSE(target.starts_with("platform/headless/"))
          << rel << ":" << inc.line << " includes " << inc.target;
    }
    if (!web) {
      EXPECT_FALSE(target.starts_with("emscripten") || target.starts_with("platform/web/"))
          << rel << ":" << inc.line << " includes " << inc.target;
    }
  }
}

}  // namespace
