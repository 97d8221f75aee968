/*
 * Keeps the entries in nested vectors in the order they came, beside hash maps that hold positions
 * in those vectors rather than pointers, so a vector may reallocate without upsetting the maps.
 * Entries are never removed singly, so a stored position holds until clear() empties both sides
 * together.
 */
#include "platform/storage/ini_table.h"

namespace flagshot {

void IniTable::clear() {
  content_.clear();
  sections_.clear();
}

bool IniTable::hasSection(std::string_view section) const {
  return sections_.find(section) != sections_.end();
}

const std::string* IniTable::find(std::string_view section, std::string_view key) const {
  auto s = sections_.find(section);
  if (s == sections_.end()) return nullptr;
  auto k = s->second.keys.find(key);
  if (k == s->second.keys.end()) return nullptr;
  return &content_[s->second.position].second[k->second].second;
}

IniTable::Section& IniTable::section(std::string_view name) {
  auto s = sections_.find(name);
  if (s != sections_.end()) return s->second;
  Section& added = sections_[std::string(name)];
  added.position = content_.size();
  content_.emplace_back(std::string(name), IniEntries{});
  return added;
}

void IniTable::addSection(std::string_view section) {
  this->section(section);
}

void IniTable::set(std::string_view section, std::string_view key, std::string value) {
  Section& s = this->section(section);
  IniEntries& entries = content_[s.position].second;
  if (auto k = s.keys.find(key); k != s.keys.end()) {
    entries[k->second].second = std::move(value);
    return;
  }
  // The size before the append is the index the new entry gets: with two entries there, the third
  // is recorded as 2.
  s.keys.emplace(std::string(key), entries.size());
  entries.emplace_back(std::string(key), std::move(value));
}

}  // namespace flagshot
