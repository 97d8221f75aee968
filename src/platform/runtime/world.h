// The world: the rooms, the instances of the current room and the frame loop.
// A frame runs, in order: timers, steps, motion (friction, then the move or the path),
// collisions, drawing. Each phase takes instances in creation order; instances created during
// a phase join its end, removed ones take no further part and are freed at the frame's end.
// A change of room or the end of the game requested during a frame happens at its end.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/sound_bank.h"
#include "platform/draw/canvas.h"
#include "platform/draw/sprite.h"
#include "platform/input/touch.h"
#include "platform/math/numbers.h"
#include "platform/runtime/kind.h"
#include "platform/runtime/kind_boxes.h"
#include "platform/runtime/path.h"
#include "platform/storage/ini_storage.h"
#include "platform/system/services.h"

namespace flagshot {

class World;

struct RoomDef {
  std::string name;
  std::function<void(World&)> populate;   // creates the room's instances, in order
  std::function<void(World&)> startCode;  // runs after the creates, before room start
  Colour background = kBlack;
  std::string backgroundSprite;  // drawn at (0, 0) under everything when set
};

// Everything a game is made of, built once and shared by any number of worlds.
struct GameDefinition {
  KindRegistry kinds;
  SpriteRegistry sprites;
  PathRegistry paths;
  FontRegistry fonts;
  SoundBank sounds;
  std::vector<RoomDef> rooms;  // in room order; the first is where the game starts
  double roomWidth = 960, roomHeight = 1704;
  std::string defaultFont;  // in force until a text sets its own
  // What the back key (Escape, a phone's back) does, at the start of the frame it comes in.
  std::function<void(World&)> onBack;
  int roomIndex(const std::string& name) const;
};

// The facilities a world runs on; the backends decide what stands behind them.
struct Platform {
  TouchInput& touch;
  Canvas& canvas;
  Audio& audio;
  Random& random;
  IniStorage& storage;
  Dialogs& dialogs;
  const DeviceLocale& locale;
  Ads& ads;
  Haptics& haptics;
  HostAbilities abilities{};
};

// A named value of the game's global state, for tools that reach values by name.
struct StateField {
  std::string name;
  double* number = nullptr;
  std::string* text = nullptr;
  // The numbers a number can hold; any number without one.
  std::optional<WholeRange> range = std::nullopt;
  // The number as the state holds it (a value within the tolerance of a whole number in the
  // range as that number), nothing for one it could never hold.
  std::optional<double> accepted(double value) const { return range ? range->of(value) : value; }
};
// The game's global state, owned by the world; the game derives its own.
class WorldState {
 public:
  virtual ~WorldState() = default;
  virtual std::vector<StateField> fields() = 0;
};

template <class T>
class KindRange {
 public:
  KindRange(const std::vector<Instance*>* list) : list_(list) {}
  struct Sentinel {};
  class iterator {
   public:
    iterator(const std::vector<Instance*>* l, size_t i) : list_(l), i_(i) { skip(); }
    T& operator*() const { return static_cast<T&>(*(*list_)[i_]); }
    iterator& operator++() {
      ++i_;
      skip();
      return *this;
    }
    // Re-reads the size, so instances created while iterating are visited too.
    bool operator!=(Sentinel) const { return i_ < size(); }

   private:
    size_t size() const { return list_ ? list_->size() : 0; }
    void skip() {
      while (i_ < size() && (*list_)[i_]->removed()) ++i_;
    }
    const std::vector<Instance*>* list_;
    size_t i_;
  };
  iterator begin() const { return {list_, 0}; }
  Sentinel end() const { return {}; }

 private:
  const std::vector<Instance*>* list_;
};

class World {
 public:
  World(const GameDefinition& game, Platform platform, std::unique_ptr<WorldState> state);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Creates the first room, then game start, then its start code and room start.
  void startGame();
  void runFrame();
  bool ended() const { return ended_; }
  long long frameCount() const { return frames_; }
  // How many times a room was entered since the start, a restart of the same room included.
  long long roomEntries() const { return roomEntries_; }
  // Skipping the draw phase changes no game state; the solver runs without it.
  void setDrawing(bool on) { drawing_ = on; }
  // Off, every pair loop looks at every instance of the kinds it names: the reference the
  // broad phase's pruned search is held against. It changes nothing else.
  void setPruning(bool on) { pruning_ = on; }

  // Rooms. These requests take effect at the end of the current frame.
  const std::string& roomName() const;
  bool gotoRoom(const std::string& name);
  void gotoRoom(int index);
  void nextRoom();
  void previousRoom();
  void restartRoom();
  void endGame();
  // Between frames, for tools: room end now, then the new room's start.
  bool changeRoomNow(const std::string& name);
  // Between frames, for tools: the game end handlers now.
  void endGameNow();
  // Between frames: the game end handlers now, and the game goes on. For a host that may be
  // stopped without another word (a browser page that is hidden or left).
  void announceGameEnd();
  // The back key found nothing to do in the game (the main menu of a game that may not end
  // itself): the host may use it, as a page goes back in the browser's history.
  void passBackToHost() { backPassed_ = true; }
  bool takeBackPassed() { return std::exchange(backPassed_, false); }
  double roomWidth() const { return game_.roomWidth; }
  double roomHeight() const { return game_.roomHeight; }

  // Instances.
  template <class T>
  T& create(double x, double y) {
    return static_cast<T&>(create(kindId<T>(), x, y));
  }
  Instance& create(KindId kind, double x, double y);
  void destroy(Instance& instance);
  template <class T>
  KindRange<T> all() const {
    return KindRange<T>(listOf(kindId<T>()));
  }
  template <class T>
  T* first() const {
    return static_cast<T*>(first(kindId<T>()));
  }
  template <class T>
  int count() const {
    return count(kindId<T>());
  }
  template <class T>
  bool exists() const {
    return first(kindId<T>()) != nullptr;
  }
  // The instances of a kind known by its id (a kind registered under a name of its own).
  KindRange<Instance> allOf(KindId kind) const { return KindRange<Instance>(listOf(kind)); }
  // Inline: game code asks for the first of a kind many times a frame.
  Instance* first(KindId kind) const {
    if (const auto* list = listOf(kind))
      for (Instance* i : *list)
        if (!i->removed()) return i;
    return nullptr;
  }
  int count(KindId kind) const;
  // Every live instance in creation order.
  std::vector<Instance*> liveInstances() const;

  // Collisions.
  bool touching(const Instance& a, const Instance& b) const;
  // Whether the point lies on the instance's sprite as it stands (position, scale, angle).
  bool pointOn(const Instance& instance, double x, double y) const;
  template <class T>
  bool pointOnAny(double x, double y) const {
    for (const T& t : all<T>())
      if (pointOn(t, x, y)) return true;
    return false;
  }
  // Precise rebound: mirrors the mover's direction about the surface of `solid` nearest its
  // centre (face or corner) and moves it out along the normal until it no longer overlaps.
  void rebound(Instance& mover, const Instance& solid);

  // Facilities and assets.
  TouchInput& touch() { return platform_.touch; }
  Canvas& canvas() { return platform_.canvas; }
  Audio& audio() { return platform_.audio; }
  Random& random() { return platform_.random; }
  IniStorage& storage() { return platform_.storage; }
  Dialogs& dialogs() { return platform_.dialogs; }
  const DeviceLocale& locale() const { return platform_.locale; }
  Ads& ads() { return platform_.ads; }
  const Haptics& haptics() const { return platform_.haptics; }
  const HostAbilities& abilities() const { return platform_.abilities; }
  const Sprite* sprite(const std::string& name) const { return game_.sprites.find(name); }
  const Path* path(const std::string& name) const { return game_.paths.find(name); }
  const Font* font(const std::string& name) const { return game_.fonts.find(name); }
  const GameDefinition& game() const { return game_; }
  const KindRegistry& kinds() const { return game_.kinds; }
  template <class S>
  S& state() {
    return static_cast<S&>(*state_);
  }
  WorldState& stateBase() { return *state_; }

 private:
  const std::vector<Instance*>* listOf(KindId kind) const {
    if (kind < 0 || static_cast<size_t>(kind) >= byKind_.size()) return nullptr;
    return &byKind_[static_cast<size_t>(kind)];
  }
  void enterRoom(int index);
  void leaveRoom();
  void applyPendingChange();
  void sweepRemoved();
  void timersPhase();
  void stepPhase();
  void motionPhase();
  void collisionPhase();
  void settlePhase();
  void drawPhase();
  bool crossed(const Instance& a, const Instance& b) const;
  const KindInfo& info(const Instance& i) const {
    return *infoById_[static_cast<size_t>(i.kind())];
  }
  void moveInstance(Instance& i);
  void sweptMove(Instance& i, const KindInfo& kind);
  void settle(Instance& i, const KindInfo& kind);
  // The broad phase's boxes of a kind; what may have moved an instance forgets them.
  const std::vector<Box>& boxesOf(KindId kind) {
    const size_t k = static_cast<size_t>(kind);
    return boxes_[k].of(byKind_[k], placementStamp_);
  }
  void mayHaveMoved(const Instance& i) { boxes_[static_cast<size_t>(i.kind_)].forget(); }
  // Game code ran: it may have moved, made or removed any instance.
  void mayHaveMovedAny() { ++placementStamp_; }
  bool crossedAny(const Instance& i) const;
  template <class Overlap>
  void placeNearestFree(Instance& i, const KindInfo& kind, const Overlap& overlaps, double radius);

  const GameDefinition& game_;
  Platform platform_;
  std::unique_ptr<WorldState> state_;
  std::vector<std::unique_ptr<Instance>> instances_;
  std::vector<std::vector<Instance*>> byKind_;
  // In creation order, as in instances_: those whose kind has collision rules, and the swept.
  std::vector<Instance*> colliders_, sweptOnes_;
  std::vector<const KindInfo*> infoById_;
  std::vector<KindBoxes> boxes_;  // by kind id, beside byKind_
  long long placementStamp_ = 0;
  std::vector<std::pair<int, int>> crossings_;  // (mover id, crossed id) of this frame
  int nextId_ = 100000;
  int room_ = 0;
  int pendingRoom_ = -1;
  bool pendingEnd_ = false;
  bool ended_ = false;
  bool backPassed_ = false;
  bool drawing_ = true;
  bool pruning_ = true;
  bool anyRemoved_ = false;  // since the last sweep
  long long frames_ = 0;
  long long roomEntries_ = 0;
};

}  // namespace flagshot
