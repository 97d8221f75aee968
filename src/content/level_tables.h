// What differs from level to level, keyed by kind name and level number: the mode, the paths
// that flags and obstacles follow, the sprites they take, how obstacles turn, and the
// green zone's sprite.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flagshot {

inline constexpr int kLevelCount = 90;

enum class LevelMode { flag, greenZone, blackBall };
LevelMode levelMode(int level);

struct PathRule {
  std::string_view path;
  double speed;  // px per frame
};
std::optional<PathRule> pathRule(std::string_view kind, int level);

// A sprite the kind takes in a level, without turning.
std::optional<std::string_view> spriteRule(std::string_view kind, int level);

struct TurnRule {
  double step;  // degrees per frame and per instance of the kind; negative turns clockwise
  std::optional<std::string_view> sprite;
};
std::optional<TurnRule> turnRule(std::string_view kind, int level);

std::optional<std::string_view> zoneSprite(int level);

// The kinds the tables move, turn or dress: the flag and the six obstacles.
const std::vector<std::string_view>& levelPieceKinds();

// Every path name the tables use.
const std::vector<std::string_view>& pathNames();

}  // namespace flagshot
