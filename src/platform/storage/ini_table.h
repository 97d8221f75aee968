// The entries of an INI file as sections of keys with text values, in the order they came, and
// found by name in constant time, so that reading or writing a file of n entries costs O(n).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace flagshot {

using IniEntries = std::vector<std::pair<std::string, std::string>>;
using IniContent = std::vector<std::pair<std::string, IniEntries>>;

class IniTable {
 public:
  const IniContent& content() const { return content_; }
  bool empty() const { return content_.empty(); }
  void clear();

  bool hasSection(std::string_view section) const;
  // Null when there is no such entry.
  const std::string* find(std::string_view section, std::string_view key) const;
  // Adds the section, at the end, when it is missing.
  void addSection(std::string_view section);
  // Replaces the value, or adds the entry at the end of its section (and the section too).
  void set(std::string_view section, std::string_view key, std::string value);

 private:
  // Looked up by a string_view without making a string of it.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  template <class T>
  using ByName = std::unordered_map<std::string, T, Hash, std::equal_to<>>;
  struct Section {
    std::size_t position;  // in content_
    ByName<std::size_t> keys;
  };
  Section& section(std::string_view name);

  IniContent content_;
  ByName<Section> sections_;
};

}  // namespace flagshot
