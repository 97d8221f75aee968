// INI storage: sections of keys with numeric values. open() reads a file of a folder, reads
// and writes work on the copy in memory, close() makes the writes lasting by writing a
// temporary file in the same folder and renaming it over the old one, so that a crash at any
// moment leaves either the old file or the new one. Every number reads back exactly.
// A save file that is a symbolic link stays one: the file it leads to is replaced, in its own
// folder.
// A damaged file never stops the game: lines that do not parse are reported and skipped, and
// the damaged file is kept beside the new one as "<name>.damaged" (".damaged.2" and on for
// later ones, never over an earlier copy). Lines end in LF, CRLF or a lone CR.
// A file is read in one pass, in time linear in its size and in bounded memory (ini_reader.h):
// one larger than any save (64 KiB) is damaged, kept aside as it stands and read for the
// entries the caller knows, and others within a budget.
// Comments and blank lines are not kept when the file is written again.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/ini_reader.h"
#include "platform/storage/ini_table.h"

namespace flagshot {

class IniStorage {
 public:
  // An empty folder keeps the files in memory only, for worlds that must not touch the disk.
  explicit IniStorage(std::filesystem::path folder);

  // `fileName` is a plain file name inside the folder; anything with a path is refused and
  // changes nothing. A missing file opens empty. False also when the file exists but cannot be
  // read: then nothing is open, so a later close() cannot replace what it could not read.
  // Opening while a file is open closes that one first. The entries named in `known` are read
  // from a file of any size; every other one is kept within a budget (ini_reader.h), so that
  // entries the caller does not know of survive a save without a file growing without end.
  // A link that leads in a loop, or through more than 40 links, cannot be read.
  bool open(const std::string& fileName, std::span<const IniName> known = {});
  // The value as a double; the fallback when the entry is missing, is not a number, or is not
  // finite (so a NaN or infinity that was written reads back as the fallback).
  double readNumber(const std::string& section, const std::string& key, double fallback) const;
  // False and ignored when no file is open, and for names that could not read back (empty,
  // spaces at either end, control bytes, '=' in a key, ']' in a section, a key starting with
  // '[', ';' or '#', a line longer than a file's line may be); such a refusal also makes the
  // session's close() report false.
  bool writeNumber(const std::string& section, const std::string& key, double value);
  // Writes the file when anything was written since open(), keeping the old file's permission
  // bits; false when that failed (the old file is then left as it was) or a write was refused.
  // Ends the session either way.
  bool close();

  const std::filesystem::path& folder() const { return folder_; }
  // Saves are synced to the disk (file and folder) before close() returns, so a power cut
  // leaves the old file or the new one. A folder thrown away at exit (a tool's own temporary
  // one) needs no such care: unsynced, a save is still written beside the file and renamed
  // over it in one step, but without the two fsyncs that cost a scripted run most of its time.
  void setSynced(bool synced) { synced_ = synced; }
  // Runs after each close() that wrote a file: a host that keeps the folder somewhere else as
  // well (a browser's storage) copies it out then.
  void setOnWritten(std::function<void()> written) { onWritten_ = std::move(written); }
  // What the last open() found wrong with the file, one message a line (empty when sound).
  const std::vector<std::string>& problems() const { return problems_; }

  // The content of a file as sections of keys, for tools ("file" of the headless runner): all
  // of a file within 64 KiB, as much as fits 64 KiB of a larger one.
  using Content = IniContent;
  static std::optional<Content> readFile(const std::filesystem::path& path);
  static std::string formatNumber(double value);  // shortest text that reads back exactly

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;  // where the bytes are: a link's target rather than the link
  std::map<std::string, IniTable> memory_;  // the files of a storage without a folder
  bool open_ = false;
  bool dirty_ = false;
  bool damaged_ = false;
  bool oversized_ = false;  // damaged, and too large to hold: kept aside as it stands
  bool refused_ = false;    // a write of this session was refused
  bool synced_ = true;
  std::string damagedText_;  // the original bytes, kept as "<name>.damaged" on the next write
  IniTable table_;
  std::vector<std::string> problems_;
  std::function<void()> onWritten_;
};

}  // namespace flagshot
