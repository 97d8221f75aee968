/*
 * Plays a script against a headless session one line at a time: run cuts the comment, splits the
 * words and passes them to execute, which finds the command's row in a table, checks the argument
 * count and calls its handler. A handler refuses by throwing, which run turns into a message with
 * the line's number and status 2; it returns false once the game has ended, which stops the script
 * with status 0. Frames, and the contact sheet's work, are charged against the run's limit before
 * they start. Replies go out as JSON lines.
 */
#include "apps/flagshot-sim/script_runner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/flagshot-sim/screenshot.h"
#include "platform/draw/sprite.h"
#include "platform/math/numbers.h"
#include "platform/rooms/room_limits.h"
#include "platform/runtime/builtins.h"
#include "platform/storage/ini_storage.h"
#include "platform/storage/number_text.h"
#include "platform/text/excerpt.h"

namespace flagshot {

namespace {

using Json = nlohmann::ordered_json;

// Whole numbers print without a fraction, the rest as the shortest exact text.
Json number(double v) {
  // Below 9e15 a double holds each whole number exactly and the cast to long long cannot overflow.
  // So 5.0 prints as 5, while 2.5 stays as it is.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15)
    return static_cast<long long>(v);
  return v;
}

// A finite number: NaN and the infinities are refused with the rest of the bad words.
double parseNumber(const std::string& word) {
  double v = 0;
  if (!readNumberText(word, v) || !std::isfinite(v))
    throw std::invalid_argument("not a finite number: " + excerpt(word));
  return v;
}

// Both ends are allowed. Callers rely on this check to make their later casts to int fit.
double parseWithin(const std::string& word, double lo, double hi, const char* what) {
  double v = parseNumber(word);
  if (v < lo || v > hi) {
    std::ostringstream msg;
    // The default six digits would show a bound such as 4294967295 as 4.29497e+09; twelve keep it
    // readable.
    msg << std::setprecision(12) << what << " must be within " << lo << " .. " << hi << ": "
        << excerpt(word);
    throw std::invalid_argument(msg.str());
  }
  return v;
}

// The range is checked first, so a word that is both too large and fractional is reported as out
// of range. The result stays a double for the caller to cast.
double parseWhole(const std::string& word, double lo, double hi, const char* what) {
  double v = parseWithin(word, lo, hi, what);
  if (v != std::floor(v))
    throw std::invalid_argument(std::string(what) + " must be whole: " + excerpt(word));
  return v;
}

int parsePoint(const std::string& word) {
  return static_cast<int>(parseWhole(word, 0, TouchInput::kPoints - 1, "a touch point"));
}

// Touches may fall outside the room (a finger on the letterbox), not beyond reach of it.
int parsePixel(const std::string& word, double roomSize) {
  double reach = limits::kRoomsReach * roomSize;
  // Rounds down on both sides of 0, where the cast alone would round toward it: -0.5 becomes -1,
  // not 0.
  return static_cast<int>(std::floor(parseWithin(word, -reach, reach, "a position")));
}

// A value for `set`: built-ins within what a placed instance may be (room_limits.h), angles
// reduced to one turn, and every other value within a range that any whole-number use holds.
constexpr double kMaxSetValue = 1e9;
// The name picks the range. Callers pass an empty name for globals and for a kind's own fields,
// which matches no built-in and falls through to the widest range at the end.
double parseSetValue(const std::string& name, const std::string& word, const World& world) {
  double room = std::max(world.roomWidth(), world.roomHeight());
  double reachX = limits::kRoomsReach * world.roomWidth();
  double reachY = limits::kRoomsReach * world.roomHeight();
  if (name == "x") return parseWithin(word, -reachX, reachX, "x");
  if (name == "y") return parseWithin(word, -reachY, reachY, "y");
  if (name == "speed" || name == "hspeed" || name == "vspeed" || name == "friction")
    return parseWithin(word, -room, room, "a speed (px per frame)");
  // The remainder keeps the sign of the number: 450 becomes 90 and -90 stays -90.
  if (name == "direction" || name == "angle") return std::fmod(parseNumber(word), 360.0);
  if (name == "xscale" || name == "yscale") {
    double v = parseWithin(word, -limits::kMaxScale, limits::kMaxScale, "a scale");
    if (std::fabs(v) < limits::kMinScale)
      throw std::invalid_argument("a scale must not be near 0: " + excerpt(word));
    return v;
  }
  if (name == "tint") return parseWhole(word, 0, 0xFFFFFFFF, "a tint (0xRRGGBB as a number)");
  return parseWithin(word, -kMaxSetValue, kMaxSetValue, "a value");
}

// "0 or 1", "0, 1 or 2".
std::string statesText(const std::vector<double>& states) {
  std::ostringstream out;
  for (size_t n = 0; n < states.size(); ++n)
    out << (n == 0 ? "" : n + 1 == states.size() ? " or " : ", ") << states[n];
  return out.str();
}

// A value as the field or global keeps it; one it could never hold is refused, saying what it
// takes, as the game could otherwise store what no start reads back.
double kept(std::optional<double> accepted, const std::string& what, const std::string& takes,
            const std::string& word) {
  if (!accepted) throw std::invalid_argument(what + " takes " + takes + ": " + excerpt(word));
  return *accepted;
}

// One line of output: JSON whatever bytes a text holds (a BANNER_ID set to broken UTF-8 shows
// its broken bytes as U+FFFD).
std::string jsonLine(const Json& value) {
  // An indent of -1 puts the whole value on one line, which a reader of one reply a line depends
  // on. Without the replace handler, dump would throw on broken UTF-8.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

Json fieldsOf(Instance& i, const KindInfo& kind) {
  Json fields = Json::object();
  for (const FieldDef& f : kind.fields) fields[f.name] = number(f.get(i));
  return fields;
}

// A global that has neither a number nor a text prints as null.
Json stateValue(const StateField& f) {
  if (f.number) return number(*f.number);
  return f.text ? Json(*f.text) : Json();
}

// Text that reads as a number prints as one, so a saved 12 comes out without quotes; anything else
// stays a string.
Json iniValue(const std::string& text) {
  double v = 0;
  if (readNumberText(text, v)) return number(v);
  return text;
}

// One line of the script into `line`, without its end (LF, CRLF or a lone CR); false at the end
// of the script, and with `tooLong` when it is longer than kMaxScriptLine (the rest of it is not
// read).
bool readLine(std::istream& script, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  // Works on the buffer directly, byte by byte, so that a line can be stopped at its limit instead
  // of being gathered whole first. The buffer does not set the stream's state, hence the eofbit
  // set by hand below.
  std::streambuf* in = script.rdbuf();
  for (;;) {
    int c = in->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      script.setstate(std::ios::eofbit);
      // A last line without a line end still counts; only an end with nothing before it stops the
      // script. A blank line elsewhere returns true with an empty text.
      return !line.empty();
    }
    if (c == '\n') return true;
    if (c == '\r') {
      // Peeks before taking, so a lone CR does not swallow the first byte of the next line.
      if (in->sgetc() == '\n') in->sbumpc();
      return true;
    }
    // Tested after the line ends, so a line of exactly kMaxScriptLine bytes is accepted and one
    // byte more is refused.
    if (line.size() == kMaxScriptLine) {
      tooLong = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

// Returns the tool's exit status. A refused line stops the script there, and what the earlier
// lines did to the world stays done.
int ScriptRunner::run(std::istream& script, std::ostream& err) {
  // Kept for the handlers that write notes rather than replies: goTo checks it for null, help does
  // not and so must be reached through here.
  err_ = &err;
  std::string line;
  // Refers to the member, so that goTo can name the current line in its warning.
  int& lineNumber = lineNumber_;
  lineNumber = 0;
  for (bool tooLong = false; readLine(script, line, tooLong);) {
    ++lineNumber;
    if (tooLong) {
      err << "flagshot-sim: line " << lineNumber << ": longer than " << kMaxScriptLine
          << " bytes\n";
      return 2;
    }
    // A '#' starts a comment anywhere, even inside a word, so no path or value in a script can
    // hold one. There is no quoting either: words end at white space.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    if (parts.empty()) continue;
    try {
      if (!execute(parts)) return 0;
    } catch (const std::exception& e) {
      err << "flagshot-sim: line " << lineNumber << ": " << e.what() << '\n';
      return 2;
    }
    // Lets a program that drives the tool through a pipe read each reply before it sends the next
    // command.
    out_.flush();
  }
  if (script.bad()) {
    err << "flagshot-sim: line " << lineNumber + 1 << ": the script cannot be read\n";
    return 2;
  }
  return 0;
}

// A row holds the name, the arguments as shown in the help, the description, the fewest and most
// arguments not counting the name, and the handler. Both execute and describeCommands read this
// table, so a new command needs a row here and its handler, nothing in either of them.
const std::vector<ScriptRunner::Command>& ScriptRunner::commands() {
  using R = ScriptRunner;
  static const std::vector<Command> table = {
      {"goto", "ROOM", "change to ROOM now, between frames", 1, 1, &R::goTo},
      {"frame", "[N]", "run N frames (1 without N)", 0, 1, &R::frame},
      {"down", "P X Y", "touch point P goes down at (X, Y)", 3, 3, &R::touchDown},
      {"move", "P X Y", "the held point P is at (X, Y) from the next frame", 3, 3, &R::touchMove},
      {"up", "P", "point P goes up", 1, 1, &R::touchUp},
      {"tap", "P X Y", "down P X Y, frame, up P", 3, 3, &R::tap},
      {"answer", "yes|no", "the answer to the next purchase question", 1, 1, &R::answer},
      {"set", "global NAME VALUE | KIND FIELD VALUE", "set a global, or a field of every KIND", 3,
       3, &R::set},
      {"print", "room | frame | global NAME | KIND FIELD | KIND count", "one value", 1, 2,
       &R::print},
      {"dump", "", "the whole state", 0, 0, &R::dump},
      {"sounds", "", "sounds started since the last 'sounds'", 0, 0, &R::sounds},
      {"dialogs", "", "dialogs shown since the last 'dialogs'", 0, 0, &R::dialogs},
      {"file", "", "the save file as it is on disk", 0, 0, &R::file},
      {"screenshot", "PATH [WIDTH]", "PNG of the last drawn frame (WIDTH divides 960)", 1, 2,
       &R::screenshot},
      {"contactsheet", "PATH", "every level room in one picture", 1, 1, &R::contactSheet},
      {"gameend", "", "game end handlers, then exit 0", 0, 0, &R::gameEnd},
      {"help", "", "these lines", 0, 0, &R::help},
  };
  return table;
}

// Needs no session, so the tool can print the table for --help before a game is built.
void ScriptRunner::describeCommands(std::ostream& out) {
  out << "commands, one a line ('#' starts a comment):\n";
  for (const Command& c : commands()) {
    constexpr size_t kColumn = 24;
    std::string call = std::string(c.name) + (*c.arguments ? " " : "") + c.arguments;
    out << "  " << call;
    // Short calls are padded so the descriptions line up: "frame [N]" has 9 characters and gets 15
    // spaces. A call of 24 or more puts its description on the next line, at the same column.
    if (call.size() >= kColumn) {
      out << "\n  " << std::string(kColumn, ' ');
    } else {
      out << std::string(kColumn - call.size(), ' ');
    }
    out << "  " << c.what << '\n';
  }
}

bool ScriptRunner::execute(const Words& w) {
  for (const Command& c : commands()) {
    if (w[0] != c.name) continue;
    // Handlers count on this check: they read their required words without testing the size, and
    // look at it only for optional ones. The words are never empty here, as run skips blank lines.
    if (w.size() - 1 < c.fewest || w.size() - 1 > c.most)
      throw std::invalid_argument("'" + w[0] + "' takes " +
                                  (*c.arguments ? c.arguments : "no arguments"));
    return (this->*c.run)(w);
  }
  throw std::invalid_argument("unknown command " + excerpt(w[0]));
}

bool ScriptRunner::frame(const Words& w) {
  // "frame 0" is accepted and runs nothing.
  double n = w.size() == 2 ? parseWhole(w[1], 0, kMaxFramesPerCommand, "a frame count") : 1;
  return runFrames(static_cast<long long>(n));
}

namespace {

// The number of a level room ("level7"), or 0 for any other room.
int levelNumber(const std::string& room) {
  constexpr std::string_view prefix = "level";
  // The prefix alone, with no digits after it, is not a level.
  if (room.size() <= prefix.size() || room.compare(0, prefix.size(), prefix) != 0) return 0;
  int n = 0;
  for (size_t i = prefix.size(); i < room.size(); ++i) {
    // Testing n before each step keeps it from overflowing: at most 100000 goes in, so at most
    // 1000009 comes out. One character that is not a digit, as in "level7x", makes the whole name
    // no level.
    if (!std::isdigit(static_cast<unsigned char>(room[i])) || n > 100000) return 0;
    n = n * 10 + (room[i] - '0');
  }
  return n;
}

// The rooms in room order, a run of levels as one: "room1, ..., level1 to level90, ...".
std::string roomList(const World& world) {
  std::string out;
  const std::vector<RoomDef>& rooms = world.game().rooms;
  for (size_t i = 0; i < rooms.size(); ++i) {
    // Stays at i unless a run of levels follows, so a single level is listed by its name alone.
    // Setting i to it at the end skips the rooms already covered by the run.
    size_t last = i;
    if (levelNumber(rooms[i].name) > 0)
      while (last + 1 < rooms.size() && levelNumber(rooms[last + 1].name) > 0) ++last;
    if (!out.empty()) out += ", ";
    out += rooms[i].name;
    if (last > i) out += " to " + rooms[last].name;
    i = last;
  }
  return out;
}

}  // namespace

bool ScriptRunner::goTo(const Words& w) {
  World& world = session_.world();
  if (!world.changeRoomNow(w[1]))
    throw std::invalid_argument("unknown room " + excerpt(w[1]) + "; the rooms are " +
                                roomList(world));
  // The pages never open a level past the newest one: it plays, but its attempt ends with no
  // result panel, so a script that waits for one would wait for ever.
  double newest = session_.globals().level;
  // Only a warning: the room has already changed by now and the script goes on.
  if (int n = levelNumber(w[1]); n > 0 && definitelyLess(newest, n) && err_)
    *err_ << "flagshot-sim: line " << lineNumber_ << ": level " << n
          << " is locked (the newest open level is " << numberText(newest)
          << "): it plays, but no result panel will show\n";
  return true;
}

// Queues the touch without running a frame, so a script needs a later frame command for the game
// to play on with it. X and Y are checked against the room's own width and height.
bool ScriptRunner::touchDown(const Words& w) {
  World& world = session_.world();
  int p = parsePoint(w[1]);
  int x = parsePixel(w[2], world.roomWidth()), y = parsePixel(w[3], world.roomHeight());
  session_.platform().touch.queueDown(p, x, y);
  return true;
}

bool ScriptRunner::touchMove(const Words& w) {
  World& world = session_.world();
  int p = parsePoint(w[1]);
  int x = parsePixel(w[2], world.roomWidth()), y = parsePixel(w[3], world.roomHeight());
  session_.platform().touch.queueMove(p, x, y);
  return true;
}

bool ScriptRunner::touchUp(const Words& w) {
  session_.platform().touch.queueUp(parsePoint(w[1]));
  return true;
}

// The release stays queued for a later frame, so the touch is held for the one frame run here.
// When the game ends in that frame no release is queued.
bool ScriptRunner::tap(const Words& w) {
  touchDown(w);
  if (!runFrames(1)) return false;
  session_.platform().touch.queueUp(parsePoint(w[1]));
  return true;
}

bool ScriptRunner::answer(const Words& w) {
  if (w[1] != "yes" && w[1] != "no") throw std::invalid_argument("answer is yes or no");
  session_.platform().dialogs.queueAnswer(w[1] == "yes");
  return true;
}

// Takes the sounds out of the platform's record, so asking twice in a row with no frame between
// gives an empty list the second time.
bool ScriptRunner::sounds(const Words&) {
  Json list = Json::array();
  for (const auto& s : session_.platform().audio.takePlayed())
    list.push_back({{"name", s.name}, {"loop", s.loop}});
  out_ << jsonLine({{"frame", session_.world().frameCount()}, {"sounds", list}});
  return true;
}

bool ScriptRunner::dialogs(const Words&) {
  Json list = Json::array();
  for (const auto& d : session_.platform().dialogs.takeShown())
    list.push_back({{"type", d.type}, {"text", d.text}, {"answer", d.answer}});
  out_ << jsonLine({{"frame", session_.world().frameCount()}, {"dialogs", list}});
  return true;
}

// Reads the disk, not the globals in memory, so a change the game has not saved yet does not show.
// When the file cannot be read the reply is an empty object, not an error.
bool ScriptRunner::file(const Words&) {
  Json file = Json::object();
  if (auto content = IniStorage::readFile(session_.platform().storage.folder() / "save.ini")) {
    for (const auto& [section, keys] : *content) {
      Json& s = file[section];
      // Looking up a new section creates it as null; this makes one without keys print as an empty
      // object.
      if (s.is_null()) s = Json::object();
      for (const auto& [key, value] : keys) s[key] = iniValue(value);
    }
  }
  out_ << jsonLine({{"frame", session_.world().frameCount()}, {"file", file}});
  return true;
}

bool ScriptRunner::screenshot(const Words& w) {
  World& world = session_.world();
  // An optional width makes a smaller picture for documents: the room divided evenly.
  int width = static_cast<int>(world.roomWidth());
  if (w.size() == 3) {
    // In a room 960 wide, 480 passes and halves the picture, while 500 leaves a remainder of 460
    // and is refused. The lower bound of 1 keeps the divisions here and in writeScreenshot from
    // dividing by 0.
    double v = parseWhole(w[2], 1, world.roomWidth(), "a screenshot's width");
    if (std::fmod(world.roomWidth(), v) != 0)
      throw std::invalid_argument("a screenshot's width divides the room's width evenly: " +
                                  excerpt(w[2]));
    width = static_cast<int>(v);
  }
  std::string error = writeScreenshot(world, outputPath(w[1]), width);
  if (!error.empty()) throw std::runtime_error(error);
  return true;
}

bool ScriptRunner::contactSheet(const Words& w) {
  // Ninety levels would be charged as 90 * 60 = 5400 frames. The charge comes before the drawing,
  // so a refusal leaves the world in its room.
  const std::vector<int>& levels = sharedGame().levels;
  // Each level is set up and drawn at full size: about a second of play's work.
  charge(static_cast<long long>(levels.size()) * 60);
  std::string error = writeContactSheet(session_.world(), levels, outputPath(w[1]));
  if (!error.empty()) throw std::runtime_error(error);
  return true;
}

// Returning false is what makes run stop with status 0; the lines after this one are not read.
bool ScriptRunner::gameEnd(const Words&) {
  session_.world().endGameNow();
  printEnded();
  return false;
}

// Goes to the error stream, so that the output keeps nothing but JSON lines.
bool ScriptRunner::help(const Words&) {
  describeCommands(*err_);
  return true;
}

// The full count is charged first, so a request over the limit runs no frame at all. The loop
// stops in the frame that ends the game and reports it, and the false result must be passed on by
// each caller to stop the script.
bool ScriptRunner::runFrames(long long count) {
  World& world = session_.world();
  charge(count);
  for (long long i = 0; i < count; ++i) {
    world.runFrame();
    if (world.ended()) {
      printEnded();
      return false;
    }
  }
  return true;
}

void ScriptRunner::charge(long long frames) {
  // A negative limit means none. With a limit of 100 and 90 frames run, asking for 20 is refused,
  // as 110 is over it, and the count stays at 90.
  if (limits_.maxFrames >= 0 && framesRun_ + frames > limits_.maxFrames)
    throw std::invalid_argument("more frames than this run allows");
  framesRun_ += frames;
}

// With file writing off the pictures are still drawn and encoded, and only the bytes are thrown
// away, so that code runs either way.
std::string ScriptRunner::outputPath(const std::string& path) const {
  return limits_.writeFiles ? path : "/dev/null";
}

void ScriptRunner::printEnded() {
  out_ << jsonLine({{"frame", session_.world().frameCount()}, {"ended", true}});
}

// An unknown name is refused, but a known kind with no live instance prints null, so a script can
// ask before one appears. For a field the value is that of the first instance only.
bool ScriptRunner::print(const Words& w) {
  World& world = session_.world();
  Json line{{"frame", world.frameCount()}, {"room", world.roomName()}};
  if (w.size() == 2 && (w[1] == "room" || w[1] == "frame")) {
    line["expr"] = w[1];
    line["value"] = w[1] == "room" ? Json(world.roomName()) : Json(world.frameCount());
  } else if (w.size() == 3 && w[1] == "global") {
    for (const StateField& f : world.stateBase().fields()) {
      if (f.name != w[2]) continue;
      line["expr"] = "global " + w[2];
      line["value"] = stateValue(f);
      out_ << jsonLine(line);
      return true;
    }
    throw std::invalid_argument("unknown global " + excerpt(w[2]));
  } else if (w.size() == 3) {
    const KindInfo* kind = world.kinds().find(w[1]);
    if (!kind) throw std::invalid_argument("unknown kind " + excerpt(w[1]));
    const FieldDef* field = kind->findField(w[2]);
    if (w[2] != "count" && !field && !isBuiltin(w[2]))
      throw std::invalid_argument("unknown field " + excerpt(w[2]) + " of " + w[1]);
    line["expr"] = w[1] + " " + w[2];
    Instance* first = world.first(kind->id);
    // Tested before the kind's own fields, so a field called count would be hidden by the number
    // of instances.
    if (w[2] == "count") {
      line["value"] = world.count(kind->id);
    } else if (!first) {
      line["value"] = nullptr;
    } else if (field) {
      line["value"] = number(field->get(*first));
    } else if (w[2] == "sprite") {
      // A sprite prints by its name, and as null when the instance has none.
      line["value"] = first->sprite ? Json(first->sprite->name()) : Json();
    } else {
      line["value"] = number(*readBuiltin(*first, w[2]));
    }
  } else {
    throw std::invalid_argument("print takes room, frame, global NAME, or KIND FIELD");
  }
  out_ << jsonLine(line);
  return true;
}

// Every check is made before the first write, so a refused command leaves all instances and
// globals as they were.
bool ScriptRunner::set(const Words& w) {
  World& world = session_.world();
  if (w[1] == "global") {
    for (const StateField& f : world.stateBase().fields()) {
      if (f.name != w[2]) continue;
      if (f.number) {
        *f.number = kept(f.accepted(parseSetValue("", w[3], world)), "global " + f.name,
                         f.range ? f.range->text() : "", w[3]);
      } else if (f.text) {
        *f.text = w[3];
      }
      return true;
    }
    throw std::invalid_argument("unknown global " + excerpt(w[2]));
  }
  const KindInfo* kind = world.kinds().find(w[1]);
  if (!kind) throw std::invalid_argument("unknown kind " + excerpt(w[1]));
  const FieldDef* field = kind->findField(w[2]);
  if (w[2] == "id") throw std::invalid_argument("id cannot be set");
  if (!field && !isBuiltin(w[2]))
    throw std::invalid_argument("unknown field " + excerpt(w[2]) + " of " + w[1]);
  // Stays null unless a sprite was named, which is how the loop below tells a sprite from a
  // number.
  const Sprite* sprite = nullptr;
  double value = 0;
  if (w[2] == "sprite") {
    sprite = world.sprite(w[3]);
    if (!sprite) throw std::invalid_argument("unknown sprite " + excerpt(w[3]));
  } else {
    // A kind's own field goes in without its name, so one called speed gets the wide range and not
    // the built-in's.
    value = parseSetValue(field ? std::string() : w[2], w[3], world);
  }
  if (field)
    value = kept(field->accepted(value), w[2] + " of " + w[1], statesText(field->states), w[3]);
  // With no live instance of the kind the command succeeds and changes nothing; instances made
  // later do not get the value.
  for (Instance* i : world.liveInstances()) {
    if (i->kind() != kind->id) continue;
    if (field) {
      field->set(*i, value);
    } else if (sprite) {
      i->sprite = sprite;
    } else {
      writeBuiltin(*i, w[2], value);
    }
  }
  return true;
}

// Reads the world without running a frame, so it can stand between any two commands without
// changing the game's course.
bool ScriptRunner::dump(const Words&) {
  World& world = session_.world();
  Json globals = Json::object();
  for (const StateField& f : world.stateBase().fields()) globals[f.name] = stateValue(f);
  Json instances = Json::array();
  for (Instance* i : world.liveInstances()) {
    const KindInfo& kind = *world.kinds().find(i->kind());
    // This JSON type keeps members in the order they are added, so id and kind lead each entry.
    // The id is left out of the loop below because it is already here.
    Json entry{{"id", i->id()}, {"kind", kind.name}};
    for (const std::string& name : builtinNames())
      if (name != "id") entry[name] = number(*readBuiltin(*i, name));
    entry["sprite"] = i->sprite ? Json(i->sprite->name()) : Json();
    entry["fields"] = fieldsOf(*i, kind);
    instances.push_back(entry);
  }
  out_ << jsonLine({{"frame", world.frameCount()},
                    {"room", world.roomName()},
                    {"globals", globals},
                    {"instances", instances}});
  return true;
}

}  // namespace flagshot
