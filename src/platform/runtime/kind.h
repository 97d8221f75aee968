// Object kinds: a name, how to make an instance, named number fields declared once, the
// properties a room file may set on a placed instance, and the collision handlers with other
// kinds. Kind ids are unique per C++ type in the process.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/instance.h"

namespace flagshot {

namespace detail {
KindId nextKindId();
}
template <class T>
KindId kindId() {
  static const KindId id = detail::nextKindId();
  return id;
}

// A kind's name as a template argument, for kinds declared in one line.
template <size_t N>
struct KindName {
  char value[N];
  constexpr KindName(const char (&name)[N]) { std::copy_n(name, N, value); }
};

// A kind with no behaviour of its own: the runtime draws, moves and collides it.
template <KindName Name>
struct PlainKind : Instance {
  static constexpr const char* kName = Name.value;
};

// A kind's field by its game name ("basardi"), seen from outside the kind as the game's number.
// A field that holds a state (a bool, or an enum whose values are the game's numbers) becomes
// a number only here, and takes only the numbers of its states.
struct FieldDef {
  std::string name;
  std::function<double(const Instance&)> get;
  std::function<void(Instance&, double)> put;
  std::vector<double> states;  // the numbers a state field takes; empty for a plain number

  // The number as the field keeps it: a state field's state that the value names within the
  // tolerance of game numbers, nothing when it names none; any other field's the value itself.
  std::optional<double> accepted(double value) const;
  // Writes the accepted number; false, and nothing written, when there is none.
  bool set(Instance& i, double value) const;
};
template <class T>
FieldDef field(std::string name, double T::*member) {
  return {std::move(name),
          [member](const Instance& i) { return static_cast<const T&>(i).*member; },
          [member](Instance& i, double v) { static_cast<T&>(i).*member = v; },
          {}};
}
// 0 is false, 1 true.
template <class T>
FieldDef field(std::string name, bool T::*member) {
  return {std::move(name),
          [member](const Instance& i) { return static_cast<const T&>(i).*member ? 1.0 : 0.0; },
          [member](Instance& i, double v) { static_cast<T&>(i).*member = v != 0; },
          {0, 1}};
}
// Each of `states` is the game's number of its value.
template <class T, class State>
FieldDef field(std::string name, State T::*member, std::initializer_list<State> states) {
  static_assert(std::is_enum_v<State>, "a state field holds an enum");
  std::vector<double> numbers;
  for (State s : states) numbers.push_back(static_cast<double>(s));
  auto get = [member](const Instance& i) {
    return static_cast<double>(static_cast<const T&>(i).*member);
  };
  auto put = [member](Instance& i, double v) {
    static_cast<T&>(i).*member = static_cast<State>(static_cast<int>(v));
  };
  return {std::move(name), get, put, std::move(numbers)};
}

// A property that a room file may set on a placed object (a Tiled custom property), typed as
// Tiled types it, with the values it may take, and the member it sets. A kind-wide property
// holds one value for every object of the kind in a file (or is absent from all of them).
enum class PropertyType { integer, real, text };     // Tiled's int, float and string
enum class PropertyNames { nothing, path, sprite };  // what a text property must name
enum class PropertySharing { perObject, kindWide };
struct PropertyDef {
  std::string name;
  PropertyType type = PropertyType::real;
  double min = 0, max = 0;  // numbers, inclusive
  PropertyNames names = PropertyNames::nothing;
  PropertySharing sharing = PropertySharing::perObject;
  double Instance::*number = nullptr;
  std::string Instance::*text = nullptr;
};
template <class T>
PropertyDef numberProperty(std::string name, PropertyType type, double T::*member, double min,
                           double max, PropertySharing sharing) {
  return {.name = std::move(name),
          .type = type,
          .min = min,
          .max = max,
          .names = PropertyNames::nothing,
          .sharing = sharing,
          .number = static_cast<double Instance::*>(member),
          .text = nullptr};
}
template <class T>
PropertyDef textProperty(std::string name, PropertyNames names, std::string T::*member,
                         PropertySharing sharing) {
  return {.name = std::move(name),
          .type = PropertyType::text,
          .min = 0,
          .max = 0,
          .names = names,
          .sharing = sharing,
          .number = nullptr,
          .text = static_cast<std::string Instance::*>(member)};
}

// A property as a room file set it: the number for int and float, the text for string.
struct PropertyValue {
  std::string name;
  double number = 0;
  std::string text;
};
using PropertyValues = std::vector<PropertyValue>;
// What a kind asks of a placed object's properties together (one needing another, say): an
// empty text when they are fine, otherwise what is wrong.
using PropertyCheck = std::string (*)(const PropertyValues&);

struct CollisionRule {
  KindId other;
  std::function<void(World&, Instance& self, Instance& other)> handler;
};

struct KindInfo {
  KindId id = -1;
  std::string name;
  std::function<std::unique_ptr<Instance>()> make;
  std::string sprite;  // the kind's own sprite, given before the create handler runs
  bool solid = false;  // swept movers stop at it and rebound off it
  bool swept = false;  // its own motion is swept against the kinds it reacts to
  bool glass = false;  // a solid that the game lets some movers pass
  bool steps = true;   // has a step handler of its own: the step phase calls no empty one
  std::vector<FieldDef> fields;
  std::vector<PropertyDef> properties;
  PropertyCheck checkProperties = nullptr;
  std::vector<CollisionRule> collisions;  // in the order they are tested
  const FieldDef* findField(const std::string& name) const;
  const PropertyDef* findProperty(const std::string& name) const;
};

class KindRegistry {
 public:
  class Builder {
   public:
    explicit Builder(KindInfo& info) : info_(info) {}
    Builder& sprite(std::string name) {
      info_.sprite = std::move(name);
      return *this;
    }
    Builder& solid() {
      info_.solid = true;
      return *this;
    }
    // Solid to the movers that rebound off it; the game says which movers pass glass.
    Builder& glass() {
      info_.solid = true;
      info_.glass = true;
      return *this;
    }
    Builder& swept() {
      info_.swept = true;
      return *this;
    }

   private:
    KindInfo& info_;
  };

  // T names itself (static kName) and may list its fields (static fields()), the properties a
  // room file may set (static properties()) and their check (static checkProperties()). Each
  // instance is made as T(args...).
  template <class T, class... Args>
  Builder add(Args... args) {
    return addKind<T>(kindId<T>(), T::kName, [args...] { return std::make_unique<T>(args...); });
  }

  // Self runs handler(world, other) in every frame in which it touches an instance of Other.
  // The handler takes Other or any base of it (a shared handler for several kinds).
  template <class Self, class Other, class Arg>
  void onTouch(void (Self::*handler)(World&, Arg&)) {
    static_assert(std::is_base_of_v<Arg, Other>);
    KindInfo& self = at(kindId<Self>());
    self.collisions.push_back({kindId<Other>(), [handler](World& w, Instance& a, Instance& b) {
                                 (static_cast<Self&>(a).*handler)(w, static_cast<Arg&>(b));
                               }});
  }
  // The same with the other kind known by its id; the handler takes it as an instance.
  template <class Self>
  void onTouch(KindId other, void (Self::*handler)(World&, Instance&)) {
    at(kindId<Self>()).collisions.push_back({other, [handler](World& w, Instance& a, Instance& b) {
                                               (static_cast<Self&>(a).*handler)(w, b);
                                             }});
  }

  // One behaviour registered under a name of its own with a parameter, as a member of a family
  // (obj_level1 to obj_level90): each name is a kind of its own, made as T(args...).
  template <class T, class... Args>
  Builder addNamed(std::string name, Args... args) {
    return addKind<T>(detail::nextKindId(), std::move(name),
                      [args...] { return std::make_unique<T>(args...); });
  }

  const KindInfo* find(KindId id) const;
  const KindInfo* find(const std::string& name) const;
  const std::vector<const KindInfo*>& all() const { return ordered_; }

 private:
  template <class T, class Make>
  Builder addKind(KindId id, std::string name, Make make) {
    KindInfo info;
    info.id = id;
    info.name = std::move(name);
    info.make = std::move(make);
    if constexpr (requires { T::fields(); }) info.fields = T::fields();
    if constexpr (requires { T::properties(); }) info.properties = T::properties();
    if constexpr (requires { T::checkProperties; }) info.checkProperties = &T::checkProperties;
    // Names Instance's own when neither T nor a base between declares one.
    info.steps = !std::is_same_v<decltype(&T::step), void (Instance::*)(World&)>;
    return Builder(insert(std::move(info)));
  }
  KindInfo& insert(KindInfo info);
  KindInfo& at(KindId id);
  std::map<KindId, std::unique_ptr<KindInfo>> byId_;
  std::map<std::string, KindInfo*> byName_;
  std::vector<const KindInfo*> ordered_;
};

}  // namespace flagshot
