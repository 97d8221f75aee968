/*
 * Numbers the kinds, stores their descriptions for lookup by id or name, and filters values
 * written to their fields.
 */
#include "platform/runtime/kind.h"

#include "platform/math/numbers.h"

namespace flagshot {

namespace detail {
KindId nextKindId() {
  static KindId next = 0;
  // Ids start at 0, so the default of -1 never matches a registered kind.
  return next++;
}
}  // namespace detail

std::optional<double> FieldDef::accepted(double value) const {
  if (states.empty()) return value;
  for (double state : states)
    if (nearlyEqual(value, state)) return state;
  return std::nullopt;
}

bool FieldDef::set(Instance& i, double value) const {
  std::optional<double> kept = accepted(value);
  if (kept) put(i, *kept);
  return kept.has_value();
}

const FieldDef* KindInfo::findField(const std::string& fieldName) const {
  for (const FieldDef& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const PropertyDef* KindInfo::findProperty(const std::string& propertyName) const {
  for (const PropertyDef& p : properties)
    if (p.name == propertyName) return &p;
  return nullptr;
}

KindInfo& KindRegistry::insert(KindInfo info) {
  // The id map owns the description; the name map and the ordered list point to it, and its
  // address survives the move.
  auto owned = std::make_unique<KindInfo>(std::move(info));
  KindInfo* raw = owned.get();
  byName_[raw->name] = raw;
  byId_[raw->id] = std::move(owned);
  ordered_.push_back(raw);
  return *raw;
}

// Throws for an unknown id, so a kind must be added before its onTouch calls.
KindInfo& KindRegistry::at(KindId id) {
  return *byId_.at(id);
}

const KindInfo* KindRegistry::find(KindId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second.get();
}

const KindInfo* KindRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace flagshot
