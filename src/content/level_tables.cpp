/*
 * Answers what is special about a level by searching constant tables for a kind name and a level
 * number. Each lookup scans its table from the top and returns the first matching row, or nothing
 * when the level has no rule for that kind. Paths, sprites and turns are looked up independently,
 * so one kind may have a path and a sprite in the same level. Two lists at the end name the kinds
 * and the paths that the tables use.
 */
#include "content/level_tables.h"

#include <array>
#include <vector>

namespace flagshot {

namespace {

struct KindLevelPath {
  std::string_view kind;
  int level;
  PathRule rule;
};

constexpr std::string_view kFlag = "obj_bayrak";

// One row for each kind and level. No kind here has both a path and a turn in one level; keep it
// so when adding rows, since both would move the same piece.
const KindLevelPath kPaths[] = {
    {kFlag, 3, {"p_yduz", 6}},
    {kFlag, 7, {"p_yduz", 10}},
    {kFlag, 20, {"p_20", 18}},
    {kFlag, 24, {"p_yduz", 16}},
    {kFlag, 25, {"p_25", 16}},
    {kFlag, 26, {"p_26", 9}},
    {kFlag, 28, {"p_28", 11}},
    {kFlag, 31, {"p_31", 18}},
    {kFlag, 32, {"p_32", 9}},
    {kFlag, 33, {"p_yduz", 16}},
    {kFlag, 34, {"p_yduz", 9}},
    {kFlag, 35, {"p_35", 11}},
    {kFlag, 36, {"p_yduz", 13}},
    {kFlag, 37, {"p_yduz", 13}},
    {kFlag, 39, {"p_yduz", 7}},
    {kFlag, 40, {"p_40", 8}},
    {kFlag, 42, {"p_42", 8}},
    {kFlag, 78, {"p_yduz", 6}},
    {kFlag, 82, {"p_20", 9}},
    {kFlag, 86, {"p_32", 9}},
    {kFlag, 89, {"p_yduz", 16}},
    {"obj_engel", 10, {"p_yengel", 6}},
    {"obj_engel", 23, {"p_yengel", 12}},
    {"obj_engel", 26, {"p_yengel", 13}},
    {"obj_engel", 53, {"p_yengel", 8}},
    {"obj_engel", 79, {"p_yengel", 4.5}},
    {"obj_aralikliengel", 14, {"p_aralikli", 8}},
    {"obj_aralikliengel", 63, {"p_aralikli", 7}},
    {"obj_aralikliengel", 83, {"p_aralikli", 6}},
    {"obj_engelenkucuk", 45, {"p_50", 9}},
    {"obj_engelkucuk", 42, {"p_yengel", 9}},
    {"obj_engelkucuk", 44, {"p_49", 8}},
    {"obj_engeldikey", 30, {"p_30", 8}},
    {"obj_catal", 66, {"p_cataly", 6.5}},
    {"obj_catal", 69, {"p_catal", 8}},
    {"obj_catal", 70, {"p_cataly", 8.5}},
};

struct KindLevelsSprite {
  std::string_view kind;
  std::vector<int> levels;
  std::string_view sprite;
};

// A kind may have several rows, as obj_engelkucuk does, provided that no level appears in two of
// them: the later row would never be reached.
const KindLevelsSprite kSprites[] = {
    {"obj_engel", {9, 15, 29, 39, 42, 52, 63, 65, 67, 70, 77, 90}, "spr_engeluzun"},
    {"obj_engelkucuk", {15}, "spr_engel"},
    {"obj_engelkucuk", {42}, "spr_engeluzun"},
};

struct KindLevelTurn {
  std::string_view kind;
  int level;
  double step;
};

const KindLevelTurn kTurns[] = {
    {"obj_engel", 29, -2.5},        {"obj_engel", 63, -2.5},        {"obj_engel", 67, -2.5},
    {"obj_engel", 70, +2.6},        {"obj_engel", 90, -2.5},        {"obj_engelenkucuk", 37, -2.5},
    {"obj_engelenkucuk", 43, -2.5}, {"obj_engelenkucuk", 87, -1.5},
};

struct LevelsSprite {
  std::vector<int> levels;
  std::string_view sprite;
};

// Levels 46 to 70, the green zone levels, each appear exactly once. A level added to that mode
// needs an entry here too, or zoneSprite returns nothing for it.
const LevelsSprite kZones[] = {
    {{46}, "spr_yesilbolge1"},
    {{47}, "spr_yesilbolge2"},
    {{48, 49}, "spr_yesilbolge3"},
    {{50, 51}, "spr_yesilbolge4"},
    {{52, 53, 54, 55}, "spr_yesilbolge5"},
    {{56}, "spr_yesilbolge8"},
    {{57, 58, 60, 65}, "spr_yesilbolge125x"},
    {{59, 62, 64, 66, 68, 69}, "spr_yesilbolge6"},
    {{61, 63, 67, 70}, "spr_yesilbolge7"},
};

bool contains(const std::vector<int>& levels, int level) {
  for (int l : levels)
    if (l == level) return true;
  return false;
}

}  // namespace

// Numbers outside both ranges, including 0 and 91, count as flag levels.
LevelMode levelMode(int level) {
  if (level >= 46 && level <= 70) return LevelMode::greenZone;
  if (level >= 71 && level <= 90) return LevelMode::blackBall;
  return LevelMode::flag;
}

// The returned copy holds a view of a string literal, so its path name stays valid for the whole
// run.
std::optional<PathRule> pathRule(std::string_view kind, int level) {
  for (const auto& row : kPaths)
    if (row.kind == kind && row.level == level) return row.rule;
  return std::nullopt;
}

std::optional<std::string_view> spriteRule(std::string_view kind, int level) {
  for (const auto& row : kSprites)
    if (row.kind == kind && contains(row.levels, level)) return row.sprite;
  return std::nullopt;
}

std::optional<TurnRule> turnRule(std::string_view kind, int level) {
  for (const auto& row : kTurns) {
    if (row.kind != kind || row.level != level) continue;
    TurnRule rule{row.step, std::nullopt};
    // Only obj_engel changes its look while turning. For obj_engelenkucuk the sprite stays unset:
    // level 37 gives a step of -2.5 and no sprite.
    if (kind == "obj_engel") rule.sprite = "spr_engeluzun";
    return rule;
  }
  return std::nullopt;
}

std::optional<std::string_view> zoneSprite(int level) {
  for (const auto& row : kZones)
    if (contains(row.levels, level)) return row.sprite;
  return std::nullopt;
}

const std::vector<std::string_view>& levelPieceKinds() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<std::string_view> kinds = {
      "obj_bayrak",     "obj_engel",      "obj_aralikliengel", "obj_engelenkucuk",
      "obj_engelkucuk", "obj_engeldikey", "obj_catal"};
  return kinds;
}

const std::vector<std::string_view>& pathNames() {
  // Kept by hand beside kPaths: a path name new to that table must be added here as well.
  static const std::vector<std::string_view> names = {
      "p_yduz", "p_yengel", "p_aralikli", "p_catal", "p_cataly", "p_20", "p_25", "p_26", "p_28",
      "p_30",   "p_31",     "p_32",       "p_35",    "p_40",     "p_42", "p_49", "p_50"};
  return names;
}

}  // namespace flagshot
