// INI storage: sections of keys with numeric values. open() reads a file of a folder, reads
// and writes work on the copy in memory, close() makes the writes lasting by writing a
// temporary file in the same folder and renaming it over the old one, so that a crash at any
// moment leaves either the old file or the new one. Every number reads back exactly.
// A damaged file never stops the game: lines that do not parse are reported and skipped, and
// the damaged file is kept beside the new one as "<name>.damaged".
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace flagshot {

class IniStorage {
 public:
  explicit IniStorage(std::filesystem::path folder);

  // `fileName` is a plain file name inside the folder; anything with a path is refused.
  bool open(const std::string& fileName);
  double readNumber(const std::string& section, const std::string& key, double fallback) const;
  void writeNumber(const std::string& section, const std::string& key, double value);
  // Writes the file when anything was written since open(); false when that failed.
  bool close();

  const std::filesystem::path& folder() const { return folder_; }
  // What the last open() found wrong with the file, one message a line (empty when sound).
  const std::vector<std::string>& problems() const { return problems_; }

  // The content of a file as sections of keys, for tools ("file" of the headless runner).
  using Content =
      std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;
  static std::optional<Content> readFile(const std::filesystem::path& path);
  static std::string formatNumber(double value);  // shortest text that reads back exactly

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
  bool open_ = false;
  bool dirty_ = false;
  bool damaged_ = false;
  Content content_;
  std::vector<std::string> problems_;
};

}  // namespace flagshot
