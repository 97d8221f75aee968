// The level-file loader: broken files refused with a message naming the file and the object,
// and Tiled's rotated rectangles placed where the editor shows them.
#include <array>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "game/rooms.h"
#include "scene.h"

namespace flagshot {
namespace {

// The macro has to expand to a string literal, as it is joined to the next literal at compile
// time. The closing slash matters because file names are appended directly.
const std::string kFixtures = FLAGSHOT_SOURCE_DIR "/tests/fixtures/levels/";

// The level number is part of the case because the kinds a file must contain depend on it: the
// missing zone is tested as level 46 and the missing black ball as level 71.
struct RefusedCase {
  const char* file;
  int level;
  std::vector<std::string> named;  // each appears in the message
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.file << " as level " << c.level;
}

class RefusedLevelFile : public ::testing::TestWithParam<RefusedCase> {};

// Reads a fixture from disk and checks the message in two steps: the full path as it was passed
// in, then each fragment of the case. Fragments may stand anywhere in the message, in whatever
// order.
TEST_P(RefusedLevelFile, NamesTheFileAndTheObject) {
  const RefusedCase& c = GetParam();
  TestGame game;
  // The definition supplies what the file is checked against, such as the known kinds and the room
  // size.
  RoomFile room = loadLevelFile(kFixtures + c.file, c.level, game.definition());
  ASSERT_FALSE(room.ok()) << c.file << " was accepted";
  EXPECT_NE(room.error.find(kFixtures + c.file), std::string::npos) << room.error;
  for (const std::string& part : c.named)
    EXPECT_NE(room.error.find(part), std::string::npos) << "'" << part << "' in: " << room.error;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefusedLevelFile,
    ::testing::Values(RefusedCase{"bad_json.tmj", 1, {"JSON"}},
                      RefusedCase{"unknown_kind.tmj", 1, {"object 4", "obj_nothing"}},
                      RefusedCase{"template_kind.tmj", 1, {"object 5", "obj_control"}},
                      RefusedCase{"no_ball.tmj", 1, {"obj_ball"}},
                      RefusedCase{"no_flag.tmj", 1, {"obj_bayrak"}},
                      RefusedCase{"no_zone.tmj", 46, {"obj_yesilbolge"}},
                      RefusedCase{"no_black_ball.tmj", 71, {"obj_balldiger"}},
                      RefusedCase{"wrong_size.tmj", 1, {"720 x 1704"}},
                      RefusedCase{"zero_rectangle.tmj", 1, {"object 3", "obj_wall"}}),
    [](const auto& info) {
      // gtest allows only letters, digits and underscores in a parameter name, so the name is cut
      // at the first dot: "no_ball.tmj" becomes "no_ball".
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

// The same fixture is refused above as level 71. Accepting it as level 45 shows that the refusal
// comes from the level's mode and not from some other fault in the file.
TEST(LevelFile, AFileLackingOnlyTheBlackBallServesAFlagLevel) {
  TestGame game;
  RoomFile room = loadLevelFile(kFixtures + "no_black_ball.tmj", 45, game.definition());
  EXPECT_TRUE(room.ok()) << room.error;
}

// A real file with some values replaced: each case is one hostile edit of a field.
struct Edit {
  const char* pointer;  // JSON pointer into the file
  // Parsed as JSON before it is stored, so a text value carries its own quotes: R"("one")" puts in
  // a string, while "5" puts in a number.
  const char* value;    // the JSON put there
};
// A case names its edits by pointer, so it depends on the order of layers and objects in the real
// file. Reordering those objects would aim the edits at other pieces.
struct EditCase {
  const char* name;
  const char* file;  // under levels/
  std::vector<Edit> edits;
  std::vector<std::string> named;  // each appears in the message; empty: the file is accepted
};
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

// Reads the whole file into memory. A file that cannot be opened yields an empty string, which the
// JSON parser in edited() then throws on.
std::string realFile(const std::string& name) {
  std::ifstream in(FLAGSHOT_SOURCE_DIR "/levels/" + name);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Applies the edits in order and writes the map back as text, so the reader under test gets its
// usual input. A pointer whose last member does not exist yet creates it, which lets a case add
// "properties" or "class" to an object. The result is well-formed JSON, so a refusal comes from
// the values and not from the syntax.
std::string edited(const EditCase& c) {
  nlohmann::json map = nlohmann::json::parse(realFile(c.file));
  for (const Edit& e : c.edits)
    map[nlohmann::json::json_pointer(e.pointer)] = nlohmann::json::parse(e.value);
  return map.dump(1);
}

class EditedFile : public ::testing::TestWithParam<EditCase> {};

// Runs one edited file through the reader that fits it, then takes one of two routes. With no
// fragments listed, the file must load and its positions and angles stay within bounds; otherwise
// the error must begin with the file and contain the fragments.
TEST_P(EditedFile, IsRefusedNamingFileObjectAndFaultOrPlacedInsideReach) {
  const EditCase& c = GetParam();
  TestGame game;
  // Path names in a piece's properties are checked against the definition, so p_yduz has to be
  // known there for property_accepted to load.
  game.addGamePaths();
  const GameDefinition& def = game.definition();
  // Serves as the label the message must begin with and picks the reader below. The text itself
  // comes from edited(), not from a file opened under this name.
  std::string name = std::string("levels/") + c.file;
  std::string error;
  std::vector<Vec2> placed;
  std::vector<double> angles;
  if (name == "levels/paths.tmj") {
    PathFile paths = readPathFile(edited(c), name, def.roomWidth, def.roomHeight);
    error = paths.error;
    // The points of a path are gathered into the same list as object positions, so one set of
    // bounds serves both. The angle list stays empty for paths.
    for (const Path& p : paths.paths)
      placed.insert(placed.end(), p.points().begin(), p.points().end());
  } else {
    RoomFile room = readLevelFile(edited(c), name, 1, def);
    error = room.error;
    for (const PlacedObject& o : room.objects) {
      placed.push_back({o.x, o.y});
      angles.push_back(o.angle);
    }
  }
  // This branch takes rotation_huge, rotation_turns and property_accepted. The bounds are loose,
  // ten room sizes either way: they catch a position thrown far off by a huge angle, not a small
  // misplacement.
  if (c.named.empty()) {
    EXPECT_EQ(error, "");
    for (Vec2 p : placed) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
      EXPECT_LT(std::fabs(p.x), 10 * def.roomWidth);
      EXPECT_LT(std::fabs(p.y), 10 * def.roomHeight);
    }
    // The angle -7280.5 is twenty full turns and 80.5 degrees more, so the stored value must have
    // shed those turns. The sign is left open by taking the magnitude.
    for (double angle : angles) EXPECT_LE(std::fabs(angle), 360) << "reduced to one turn";
    return;
  }
  // Stops here when the file was accepted, because the checks below would otherwise only add
  // failures about an empty message.
  ASSERT_NE(error, "") << "accepted";
  // rfind with position 0 can match only at the very start, which makes this a test that the
  // message begins with the file name, a colon and a space.
  EXPECT_EQ(error.rfind(name + ": ", 0), 0u) << error;
  for (const std::string& part : c.named)
    EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' in: " << error;
}

// In level1.tmj, /layers/0/objects/0 is object 1, a wall; /layers/0/objects/6 is object 7, the
// small bar; /layers/0/objects/7 is object 8, the flag; /layers/0/objects/8 is object 9, the
// ball, placed as a point.
INSTANTIATE_TEST_SUITE_P(
    Level1, EditedFile,
    ::testing::Values(
        // A field of the wrong type.
        EditCase{"id_text",
                 "level1.tmj",
                 {{"/layers/0/objects/0/id", R"("one")"}},
                 {"object number 1 (obj_wall)", "'id' is not a whole number"}},
        EditCase{"type_number",
                 "level1.tmj",
                 {{"/layers/0/objects/0/type", "5"}},
                 {"object 1", "'type' is not text"}},
        EditCase{"class_list",
                 "level1.tmj",
                 {{"/layers/0/objects/0/class", "[]"}},
                 {"object 1", "'class' is not text"}},
        EditCase{"name_number",
                 "level1.tmj",
                 {{"/layers/0/objects/0/name", "7"}},
                 {"object 1", "'name' is not text"}},
        EditCase{"point_text",
                 "level1.tmj",
                 {{"/layers/0/objects/8/point", R"("yes")"}},
                 {"object 9", "obj_ball", "'point'"}},
        EditCase{"x_text",
                 "level1.tmj",
                 {{"/layers/0/objects/0/x", R"("128")"}},
                 {"object 1", "'x' is not a number"}},
        EditCase{"orientation_number", "level1.tmj", {{"/orientation", "1"}}, {"'orientation'"}},
        EditCase{"width_text", "level1.tmj", {{"/width", R"("40")"}}, {"'width'"}},
        EditCase{"height_null", "level1.tmj", {{"/height", "null"}}, {"'height'"}},
        EditCase{"tilewidth_fraction", "level1.tmj", {{"/tilewidth", "24.5"}}, {"'tilewidth'"}},
        EditCase{"tileheight_negative", "level1.tmj", {{"/tileheight", "-24"}}, {"'tileheight'"}},
        EditCase{"layer_type_number",
                 "level1.tmj",
                 {{"/layers/0/type", "3"}},
                 {"layer 1", "'type' is not text"}},
        EditCase{"property_object",
                 "level1.tmj",
                 {{"/properties", R"([{"name":"idea","type":"class","value":{"a":1}}])"}},
                 {"'idea'"}},
        // A finite but absurd number.
        EditCase{"id_huge",
                 "level1.tmj",
                 {{"/layers/0/objects/0/id", "1e300"}},
                 {"object number 1", "'id'"}},
        EditCase{"id_fraction", "level1.tmj", {{"/layers/0/objects/0/id", "2.5"}}, {"'id'"}},
        EditCase{"wall_huge",
                 "level1.tmj",
                 {{"/layers/0/objects/0/width", "1e308"}},
                 {"object 1", "'width' is 1e+308"}},
        EditCase{"wall_far",
                 "level1.tmj",
                 {{"/layers/0/objects/0/x", "1e9"}},
                 {"object 1", "'x' is 1e+09"}},
        EditCase{"ball_tiny",
                 "level1.tmj",
                 {{"/layers/0/objects/8/point", "false"},
                  {"/layers/0/objects/8/width", "1e-300"},
                  {"/layers/0/objects/8/height", "1e-300"}},
                 {"object 9", "obj_ball", "scales"}},
        EditCase{"wall_sliver",
                 "level1.tmj",
                 {{"/layers/0/objects/0/height", "1e-9"}},
                 {"object 1", "scales"}},
        // Any finite angle is one turn or less.
        EditCase{"rotation_huge", "level1.tmj", {{"/layers/0/objects/0/rotation", "1e308"}}, {}},
        EditCase{"rotation_turns", "level1.tmj", {{"/layers/0/objects/4/rotation", "-7280.5"}}, {}},
        // The properties of a piece, on the small bar (object 7) and the flag (object 8).
        EditCase{"property_accepted",
                 "level1.tmj",
                 {{"/layers/0/objects/7/properties",
                   R"([{"name":"path","type":"string","value":"p_yduz"},
                       {"name":"speed","type":"float","value":6}])"}},
                 {}},
        EditCase{"property_unknown",
                 "level1.tmj",
                 {{"/layers/0/objects/6/properties",
                   R"([{"name":"colour","type":"string","value":"red"}])"}},
                 {"object 7 (obj_engelkucuk)", "property 'colour'", "path, speed, turn, sprite"}},
        EditCase{"property_on_a_wall",
                 "level1.tmj",
                 {{"/layers/0/objects/0/properties",
                   R"([{"name":"sprite","type":"string","value":"spr_engel"}])"}},
                 {"object 1 (obj_wall)", "property 'sprite'", "takes no properties"}},
        EditCase{"property_list_object",
                 "level1.tmj",
                 {{"/layers/0/objects/6/properties", R"({"sprite":"spr_engel"})"}},
                 {"object 7", "properties are not a list"}},
        EditCase{"property_twice",
                 "level1.tmj",
                 {{"/layers/0/objects/6/properties",
                   R"([{"name":"sprite","type":"string","value":"spr_engel"},
                       {"name":"sprite","type":"string","value":"spr_engel"}])"}},
                 {"object 7", "property 'sprite' is set twice"}},
        EditCase{"property_type",
                 "level1.tmj",
                 {{"/layers/0/objects/7/properties",
                   R"([{"name":"path","type":"string","value":"p_yduz"},
                       {"name":"speed","type":"int","value":6}])"}},
                 {"object 8 (obj_bayrak)", "property 'speed'", "type 'int', not float"}},
        EditCase{"property_text_for_number",
                 "level1.tmj",
                 {{"/layers/0/objects/6/properties",
                   R"([{"name":"turn","type":"float","value":"fast"}])"}},
                 {"object 7", "property 'turn' is not a number"}},
        EditCase{"property_speed_zero",
                 "level1.tmj",
                 {{"/layers/0/objects/7/properties",
                   R"([{"name":"path","type":"string","value":"p_yduz"},
                       {"name":"speed","type":"float","value":0}])"}},
                 {"object 8", "property 'speed' is 0, outside 0.01 .. 100"}},
        EditCase{"property_turn_huge",
                 "level1.tmj",
                 {{"/layers/0/objects/6/properties",
                   R"([{"name":"turn","type":"float","value":1e308}])"}},
                 {"object 7", "property 'turn' is 1e+308, outside -180 .. 180"}},
        EditCase{"property_no_such_path",
                 "level1.tmj",
                 {{"/layers/0/objects/7/properties",
                   R"([{"name":"path","type":"string","value":"p_nowhere"},
                       {"name":"speed","type":"float","value":6}])"}},
                 {"object 8", "property 'path' names no path: 'p_nowhere'"}},
        EditCase{"property_no_such_sprite",
                 "level1.tmj",
                 {{"/layers/0/objects/6/properties",
                   R"([{"name":"sprite","type":"string","value":"spr_nothing"}])"}},
                 {"object 7", "property 'sprite' names no sprite: 'spr_nothing'"}},
        EditCase{"property_path_without_speed",
                 "level1.tmj",
                 {{"/layers/0/objects/7/properties",
                   R"([{"name":"path","type":"string","value":"p_yduz"}])"}},
                 {"object 8", "'path' needs a 'speed'"}},
        EditCase{
            "property_speed_without_path",
            "level1.tmj",
            {{"/layers/0/objects/7/properties", R"([{"name":"speed","type":"float","value":6}])"}},
            {"object 8", "'speed' needs a 'path'"}},
        EditCase{"property_path_and_turn",
                 "level1.tmj",
                 {{"/layers/0/objects/6/properties",
                   R"([{"name":"path","type":"string","value":"p_yduz"},
                       {"name":"speed","type":"float","value":6},
                       {"name":"turn","type":"float","value":-2.5}])"}},
                 {"object 7", "follows a path or turns"}},
        EditCase{
            "property_turn_zero",
            "level1.tmj",
            {{"/layers/0/objects/6/properties", R"([{"name":"turn","type":"float","value":0}])"}},
            {"object 7", "property 'turn' is 0"}},
        // Two small bars (a wall's object made one) that do not do the same.
        EditCase{"property_kind_disagrees",
                 "level1.tmj",
                 {{"/layers/0/objects/5/type", R"("obj_engelkucuk")"},
                  {"/layers/0/objects/6/properties",
                   R"([{"name":"sprite","type":"string","value":"spr_engel"}])"}},
                 {"object 7 (obj_engelkucuk)", "property 'sprite' is 'spr_engel'",
                  "not set on object 6 (obj_engelkucuk)"}},
        // Paths.
        EditCase{"path_name_number",
                 "paths.tmj",
                 {{"/layers/0/objects/0/name", "5"}},
                 {"object 1", "'name' is not text"}},
        EditCase{"path_name_twice",
                 "paths.tmj",
                 {{"/layers/0/objects/1/name", R"("p_yduz")"}},
                 {"object 2 'p_yduz'", "second path"}},
        EditCase{"path_point_text",
                 "paths.tmj",
                 {{"/layers/0/objects/0/polyline/1/x", R"("a")"}},
                 {"object 1 'p_yduz'", "point 2", "'x' is not a number"}},
        EditCase{"path_point_far",
                 "paths.tmj",
                 {{"/layers/0/objects/0/polyline/1/y", "1e12"}},
                 {"object 1", "point 2", "'y'"}},
        EditCase{"path_without_length",
                 "paths.tmj",
                 {{"/layers/0/objects/0/polyline", R"([{"x":5,"y":5},{"x":5,"y":5.000001}])"}},
                 {"object 1", "too short"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Drops one colon from the real file and expects the whole message word for word, so a change in
// its wording, position or excerpt has to be made here as well.
TEST(LevelFile, AJsonSyntaxErrorNamesItsLineAndColumn) {
  TestGame game;
  std::string text = realFile("level1.tmj");
  // The third line loses its colon.
  std::size_t third = text.find('\n', text.find('\n') + 1) + 1;
  // `third` is the index just after the second line end, so the search begins on the third line
  // and hits the colon after its "version" key. The token that follows then stands where the
  // parser wants a colon.
  text.erase(text.find(':', third), 1);
  RoomFile room = readLevelFile(text, "levels/level1.tmj", 1, game.definition());
  // The value's closing quote: the last byte read of the token that stands where a colon was
  // wanted; the line quoted up to there.
  std::size_t quote = text.find('"', text.find('"', third + 10) + 1) - third + 1;
  // `quote` is a column counted from 1. The search from third + 10 passes the nine characters of
  // the quoted key, finds the value's opening quote and then its closing one. With one leading
  // space, the broken line has that closing quote at column 17. The expected excerpt leaves out
  // the leading space.
  EXPECT_EQ(room.error, "levels/level1.tmj: not valid JSON at line 3, column " +
                            std::to_string(quote) + ": '\"version\" \"1.10\"'");
}

// A fault that only the text shows (its bytes, line ends, sizes), in a real file: refused with
// the file, the place and at most a short excerpt, never in the library's words.
struct TextFaultCase {
  // Used as the test's name, so it is limited to letters, digits and underscores.
  const char* name;
  const char* file;  // under levels/
  // A plain function pointer: the lambdas in the table convert to it as long as they capture
  // nothing. Each works on raw text, since a parse and dump would normalise or reject the very
  // faults being tested, such as line ends or bytes after the JSON.
  std::string (*edit)(std::string text);
  // As in EditCase, an empty list means that the file must be accepted.
  std::vector<std::string> named;  // each appears in the message
};
void PrintTo(const TextFaultCase& c, std::ostream* os) {
  *os << c.name;
}

// The text with its first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // `from` must occur in the text. If it does not, find returns npos and replace throws
  // std::out_of_range, so a changed level file stops the case rather than letting it run unedited.
  return text.replace(text.find(from), from.size(), to);
}

// Every line end made `end`, and line 50 broken: its first colon dropped.
std::string brokenOnLine50(std::string text, const std::string& end) {
  std::string out;
  int line = 1;
  bool dropped = false;
  for (char c : text) {
    if (c == '\n') {
      out += end;
      ++line;
    } else if (line == 50 && c == ':' && !dropped) {
      // Later colons on the line are kept, so there is a single fault and the reported line cannot
      // come from a second one.
      dropped = true;
    } else {
      out += c;
    }
  }
  return out;
}

// The file's layer made to hold `count` objects (copies of its first, each with an id of its
// own).
std::string withObjects(std::string text, std::size_t count) {
  // Works on the parsed map, unlike the other text edits, because the result has to be
  // well-formed: the count of objects is then the one thing that can be refused.
  nlohmann::json map = nlohmann::json::parse(text);
  nlohmann::json& objects = map["layers"][0]["objects"];
  // A copy, not a reference: push_back below may move the list's elements, and the id and name are
  // changed on the model between additions.
  nlohmann::json model = objects[0];
  // Counts the objects already in the file, so the total is exactly `count`. A file that holds
  // that many or more is left as it is.
  while (objects.size() < count) {
    // The size is read before the addition, so the object that makes 1001 gets 10000 + 1000 =
    // 11000, the id that the expected messages name.
    model["id"] = 10000 + objects.size();
    // A second path of the same name is refused, so copies of a path need names of their own. The
    // last of 1001 is p_copy1000.
    if (model.contains("polyline")) model["name"] = "p_copy" + std::to_string(objects.size());
    objects.push_back(model);
  }
  return map.dump(1);
}

class TextFault : public ::testing::TestWithParam<TextFaultCase> {};

// Sends the faulty text to the reader for its file and looks at the error alone. Besides the
// listed fragments, it checks what the message must not be: the library's own exception text, or
// long.
TEST_P(TextFault, IsRefusedNamingFileAndPlaceInAShortMessage) {
  const TextFaultCase& c = GetParam();
  TestGame game;
  game.addGamePaths();
  const GameDefinition& def = game.definition();
  std::string name = std::string("levels/") + c.file, text = c.edit(realFile(c.file));
  std::string error = name == "levels/paths.tmj"
                          ? readPathFile(text, name, def.roomWidth, def.roomHeight).error
                          : readLevelFile(text, name, 1, def).error;
  // Taken by a_thousand_objects, which sits exactly at the limit. With the case of 1001 it pins
  // the edge: 1000 objects load and one more is refused.
  if (c.named.empty()) {
    EXPECT_EQ(error, "");
    return;
  }
  // The streamed text is cut to 300 bytes so that a failing case with a message of megabytes does
  // not flood the test log.
  EXPECT_EQ(error.rfind(name + ": ", 0), 0u) << error.substr(0, 300);
  for (const std::string& part : c.named)
    EXPECT_NE(error.find(part), std::string::npos)
        << "'" << part << "' in: " << error.substr(0, 300);
  // The exceptions of nlohmann::json begin their text with "[json.exception.", so finding this
  // means that the library's message was passed through.
  EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
  // The limit covers the whole message, file name included, even where the input holds a name of 8
  // MB.
  EXPECT_LE(error.size(), 200u) << error.substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextFault,
    ::testing::Values(
        // The library's out_of_range.406 named neither object nor line.
        TextFaultCase{
            "number_overflow",
            "level1.tmj",
            [](std::string t) { return replaced(t, "\"width\": 40", "\"width\": 1e400"); },
            {"a number too large for the game at line 7, column 15: '\"width\": 1e400'"}},
        // Lone CRs counted no line: line 50 was line 1, column 848.
        TextFaultCase{"lone_cr_line_ends",
                      "level1.tmj",
                      [](std::string t) { return brokenOnLine50(t, "\r"); },
                      {"not valid JSON at line 50, column "}},
        TextFaultCase{"crlf_line_ends",
                      "level1.tmj",
                      [](std::string t) { return brokenOnLine50(t, "\r\n"); },
                      {"not valid JSON at line 50, column "}},
        TextFaultCase{"lf_line_ends",
                      "level1.tmj",
                      [](std::string t) { return brokenOnLine50(t, "\n"); },
                      {"not valid JSON at line 50, column "}},
        // Everything after a NUL was ignored.
        TextFaultCase{"nul_and_more_after_the_json",
                      "level1.tmj",
                      [](std::string t) { return t + '\0' + "{\"more\": 1}"; },
                      {"a NUL byte at line 167, column 1"}},
        TextFaultCase{"more_after_the_json",
                      "level1.tmj",
                      [](std::string t) { return t + "]"; },
                      {"more after the end of the JSON at line 167, column 1: ']'"}},
        // A kind's name of 8 MB made a 16 MB message.
        TextFaultCase{"kind_name_8mb",
                      "level1.tmj",
                      [](std::string t) {
                        // 8 << 20 is 8388608, the byte count in the expected message. The name is
                        // over the limit of 4096 bytes for one text, so the refusal is about its
                        // length and not about an unknown kind.
                        return replaced(t, "\"obj_wall\"", "\"" + std::string(8 << 20, 'k') + "\"");
                      },
                      {"a text longer than 4096 bytes ending at line 27, column ",
                       "'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...' (8388608 bytes)"}},
        TextFaultCase{"kind_name_4000_bytes",
                      "level1.tmj",
                      [](std::string t) {
                        // At 4000 bytes the name is under the limit of 4096, so it reaches the
                        // check for known kinds. That message then has to shorten it, both where
                        // it labels the object and where it names the kind.
                        return replaced(t, "\"obj_wall\"", "\"" + std::string(4000, 'k') + "\"");
                      },
                      {"object 1 ('kkkk", "): unknown kind 'kkkk", "...' (4000 bytes)"}},
        TextFaultCase{"property_name_4000_bytes",
                      "level10.tmj",
                      [](std::string t) {
                        // The first "path" in the file is replaced, so the file needs a piece with
                        // that property. As above, 4000 bytes pass the length limit and the
                        // property check has to shorten the name.
                        return replaced(t, "\"path\"", "\"" + std::string(4000, 'p') + "\"");
                      },
                      {"property 'pppp", "...' (4000 bytes): obj_"}},
        // A 16 MB nested list took 637 MB.
        TextFaultCase{"nested_a_million_deep",
                      "level1.tmj",
                      [](std::string t) {
                        // The brackets balance, so depth is the only fault. The map's own brace is
                        // the first level, so 31 brackets reach depth 32 and the 32nd goes past
                        // it. The key, colon and spaces take 13 columns, which puts that bracket
                        // at column 13 + 32 = 45, and the excerpt ends with 32 brackets.
                        return replaced(t, "\"tilesets\": []",
                                        "\"tilesets\": " + std::string(1000000, '[') +
                                            std::string(1000000, ']'));
                      },
                      {"lists and objects nested more than 32 deep at line 14, column 45: "
                       "'...esets\": " +
                       std::string(32, '[') + "'"}},
        TextFaultCase{"two_million_values",
                      "level1.tmj",
                      [](std::string t) {
                        // Turning the odd positions into commas gives "0,0,0,...". The length is
                        // even, so the text ends in a comma and the "0]" appended below completes
                        // the list, with 2000001 zeros in it. The limit of 100000 values is passed
                        // long before its end.
                        std::string zeros(4000000, '0');
                        for (std::size_t n = 1; n < zeros.size(); n += 2) zeros[n] = ',';
                        return replaced(t, "\"tilesets\": []", "\"tilesets\": [" + zeros + "0]");
                      },
                      {"more than 100000 values by line 14, column "}},
        TextFaultCase{"a_thousand_objects",
                      "level1.tmj",
                      [](std::string t) { return withObjects(t, 1000); },
                      {}},
        // 5,000 moving bars made a frame 144 ms long.
        TextFaultCase{"a_thousand_and_one_objects",
                      "level1.tmj",
                      [](std::string t) { return withObjects(t, 1001); },
                      {"object 11000 (obj_wall): more objects than a file may hold (1001, at most "
                       "1000)"}},
        TextFaultCase{"a_thousand_and_one_paths",
                      "paths.tmj",
                      [](std::string t) { return withObjects(t, 1001); },
                      {"object 11000 'p_copy1000': more paths than a file may hold (1001, at most "
                       "1000)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the four corners of an instance's sprite image land, from its origin, scale and
// drawn angle (counterclockwise on screen, y down).
std::array<Vec2, 4> imageCorners(const PlacedObject& o, const Sprite& s) {
  // Corners come out in the order top left, top right, bottom right, bottom left of the unturned
  // image. tiledCorners uses the same order, which lets the test compare them index by index.
  double a = o.angle * std::numbers::pi / 180, c = std::cos(a), sn = std::sin(a);
  std::array<Vec2, 4> out;
  const double px[] = {0, double(s.width()), double(s.width()), 0};
  const double py[] = {0, 0, double(s.height()), double(s.height())};
  for (int k = 0; k < 4; ++k) {
    // The offset is taken from the sprite's origin and scaled before it is turned. Scaling after
    // the turn would skew a rectangle whose two scales differ.
    double dx = (px[k] - s.originX()) * o.xscale, dy = (py[k] - s.originY()) * o.yscale;
    // With y pointing down, an angle of 90 sends an offset of (1, 0) to (0, -1), which is up on
    // screen and so counterclockwise.
    out[k] = {o.x + dx * c + dy * sn, o.y - dx * sn + dy * c};
  }
  return out;
}

// Tiled's rectangle: top left, size, turned clockwise on screen about the top left.
std::array<Vec2, 4> tiledCorners(double x, double y, double w, double h, double rotation) {
  // The turn is the opposite of the one in imageCorners. At 90 degrees, a 320 by 40 rectangle at
  // (300, 600) has corners (300, 600), (300, 920), (260, 920) and (260, 600): its top edge now
  // runs down.
  double r = rotation * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  return {Vec2{x, y}, Vec2{x + w * c, y + w * s}, Vec2{x + w * c - h * s, y + w * s + h * c},
          Vec2{x - h * s, y + h * c}};
}

// Compares corners rather than the loader's position, scale and angle one by one. The corners
// agree only if these three work together, including the shift from Tiled's top left to the
// sprite's origin and the reversed sense of rotation.
TEST(LevelFile, RotatedRectanglesLandWhereTiledShowsThem) {
  TestGame game;
  const GameDefinition& def = game.definition();
  RoomFile room = loadLevelFile(kFixtures + "rotated.tmj", 1, def);
  ASSERT_TRUE(room.ok()) << room.error;
  ASSERT_EQ(room.objects.size(), 6u);
  struct Expected {
    int id;
    const char* kind;
    double x, y, w, h, rotation;
  };
  // Two kinds with different proportions and angles. 250 degrees lies beyond a half turn, so a
  // mistake in the signs of sine or cosine would show as well.
  for (const Expected& e : {Expected{2, "obj_engel", 300, 600, 320, 40, 30},
                            Expected{3, "obj_wall", 700, 300, 24, 400, 250}}) {
    // Objects keep the file's order and the ids used here count from 1, so id - 1 is the index.
    // The checks of kind and fileId below confirm that the right object was picked.
    const PlacedObject& o = room.objects[static_cast<size_t>(e.id - 1)];
    ASSERT_EQ(o.kind, e.kind);
    EXPECT_EQ(o.fileId, e.id);
    // The corners depend on the sprite's size and origin, so the sprite is looked up through the
    // kind. Both lookups are dereferenced unchecked: the kind and its sprite must be in the
    // definition.
    const Sprite& s = *def.sprites.find(def.kinds.find(e.kind)->sprite);
    auto got = imageCorners(o, s);
    auto want = tiledCorners(e.x, e.y, e.w, e.h, e.rotation);
    // The tolerance absorbs rounding in the sines and cosines, which the two sides combine in
    // different ways.
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(got[k].x, want[k].x, 1e-6) << e.kind << " corner " << k;
      EXPECT_NEAR(got[k].y, want[k].y, 1e-6) << e.kind << " corner " << k;
    }
  }
  // Points place the origin itself, unscaled, in file order.
  const PlacedObject& flag = room.objects[3];
  // A point has no size to scale to, so the position is taken over as it stands and the scale
  // stays 1. These comparisons are exact because nothing is computed from the coordinates.
  EXPECT_EQ(flag.kind, "obj_bayrak");
  EXPECT_EQ(flag.x, 480);
  EXPECT_EQ(flag.y, 400);
  EXPECT_EQ(flag.xscale, 1);
  EXPECT_EQ(flag.angle, 0);
}

// Carries the loaded objects on into a running room and asks the world's own hit test, so the
// drawn shape and the collision shape are both held to Tiled's rectangle.
TEST(LevelFile, AnInstancePlacedFromItIsHitWhereTiledDrewIt) {
  TestGame game;
  RoomFile room = loadLevelFile(kFixtures + "rotated.tmj", 1, game.definition());
  ASSERT_TRUE(room.ok()) << room.error;
  // The capture copies the objects into the lambda, so it owns what it needs to fill the room and
  // does not refer back to `room`.
  game.addLevel(1, [objects = room.objects](World& w) {
    for (const PlacedObject& o : objects) {
      Instance& i = place(w, o.kind, o.x, o.y);
      // Scale and angle are set on the instance after it is placed. Without them, the obstacle
      // would have its sprite's own size and lie unturned.
      i.xscale = o.xscale;
      i.yscale = o.yscale;
      i.angle = o.angle;
    }
  });
  Scene scene(game);
  scene.enter("level1");
  const Instance& obstacle = *scene.world().first(scene.world().kinds().find("obj_engel")->id);
  EXPECT_EQ(obstacle.direction(), 0) << "the loader sets the drawn angle only";
  // The middle of the Tiled rectangle, and points just outside its long sides.
  auto corners = tiledCorners(300, 600, 320, 40, 30);
  // Corners 0 and 2 are opposite, so their average is the centre: about (428.6, 697.3) for this
  // rectangle.
  Vec2 mid = (corners[0] + corners[2]) * 0.5;
  // The side from corner 0 to corner 3 is 40 long, so dividing by 40 gives a vector of length 1,
  // here about (-0.5, 0.87).
  Vec2 across = (corners[3] - corners[0]) * (1.0 / 40);  // one pixel towards the bottom side
  EXPECT_TRUE(scene.world().pointOn(obstacle, mid.x, mid.y));
  // Half the height is 20, so 15 from the middle is inside the bar, while 22 is just past its
  // edge. The two checks below try both long sides, so a bar shifted sideways by a few pixels
  // would be caught on one of them.
  EXPECT_TRUE(scene.world().pointOn(obstacle, mid.x + across.x * 15, mid.y + across.y * 15));
  EXPECT_FALSE(scene.world().pointOn(obstacle, mid.x + across.x * 22, mid.y + across.y * 22));
  EXPECT_FALSE(scene.world().pointOn(obstacle, mid.x - across.x * 22, mid.y - across.y * 22));
}

}  // namespace
}  // namespace flagshot
