// Reading an INI file in one pass over its bytes, in pieces, in time linear in its size and in
// memory that a hostile file cannot grow: a line longer than kMaxLine is a bad line and is not
// held whole; entries the caller names are kept wherever they stand; every other entry (and
// section) is kept only while the kept ones fit a budget of bytes; problems are listed up to a
// bound. The bytes themselves are held only while the file stays within kMaxFileBytes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/ini_table.h"

namespace flagshot {

namespace ini_limits {
// A save file is a few hundred bytes; a longer line is damage, not data.
inline constexpr std::size_t kMaxLine = 4096;
// No file the game writes comes near this: one that is larger is damaged.
inline constexpr std::size_t kMaxFileBytes = 64 * 1024;
// Room for entries the reader was not told of (a later version's), as their lines count.
inline constexpr std::size_t kMaxOtherEntryBytes = 16 * 1024;
inline constexpr std::size_t kMaxProblems = 20;
}  // namespace ini_limits

// An entry that is always kept.
struct IniName {
  std::string_view section, key;
};

// Names that read back as they were written: not empty, no spaces at either end, text without
// control bytes; no ']' in a section, no '=' in a key, nor a key starting with '[', ';' or '#'.
bool isIniSectionName(std::string_view name);
bool isIniKeyName(std::string_view key);

class IniReader {
 public:
  // `known` must outlive the reader; `otherBytes` is the budget of every other entry.
  IniReader(std::string fileName, std::span<const IniName> known, std::size_t otherBytes);

  void feed(std::string_view bytes);
  // Ends the last line; call once, after the last feed().
  void finish();

  IniTable& table() { return table_; }
  // "<file> line N: what", one a line; empty for a sound file.
  const std::vector<std::string>& problems() const { return problems_; }
  bool damaged() const { return !problems_.empty(); }
  // More than kMaxFileBytes: then bytes() is empty.
  bool oversized() const { return oversized_; }
  std::string& bytes() { return bytes_; }

 private:
  void hold(std::string_view part);
  void endLine(std::string_view line);
  void parseLine(std::string_view line);
  void problem(std::string_view what);
  bool known(std::string_view section, std::string_view key) const;
  bool knownSection(std::string_view section) const;
  bool afford(std::size_t bytes);
  bool keepSection(std::string_view section);

  std::string fileName_;
  std::span<const IniName> known_;
  std::size_t otherBytesLeft_;
  IniTable table_;
  std::vector<std::string> problems_;
  std::size_t problemsLeftOut_ = 0;
  std::size_t linesLeftOut_ = 0;
  std::string bytes_;
  std::size_t size_ = 0;
  bool oversized_ = false;
  std::string line_;  // the line so far, at most kMaxLine bytes
  bool overlong_ = false;
  bool afterCarriageReturn_ = false;
  std::size_t lineNumber_ = 0;
  std::string section_;
  bool inSection_ = false;
  bool sectionKnown_ = false;  // it holds an entry the caller named
};

}  // namespace flagshot
