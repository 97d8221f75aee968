// What the command-line tools share: a temporary save folder and their whole-number options.
#pragma once

#include <stdlib.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace flagshot {

// A fresh folder named after the tool, removed at exit; the path is empty when none could be made.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& tool) {
    std::string pattern = (std::filesystem::temp_directory_path() / (tool + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

// Digits only: strtoull would take "-5" as a huge number.
inline bool parseCount(std::string_view text, std::uint64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// A whole number from `lo` to `hi`: digits after an optional minus, nothing else.
inline bool parseWhole(std::string_view text, long long lo, long long hi, long long& out) {
  long long v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace flagshot
