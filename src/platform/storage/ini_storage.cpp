#include "platform/storage/ini_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/storage/number_text.h"
#include "platform/storage/regular_file.h"

namespace flagshot {

namespace {

using namespace ini_limits;

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The permission bits of an existing file, so that a save keeps what its owner chose.
std::optional<mode_t> modeOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info.st_mode & 07777;
}

// A temporary file beside `target`, written and (with `sync`) synced; with `mode` its
// permission bits are set exactly (a new file takes 0644 less the umask).
bool writeTemporary(const std::filesystem::path& temporary, std::string_view bytes,
                    std::optional<mode_t> mode, bool sync) {
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                  mode ? 0600 : 0644);
  if (fd < 0) return false;
  bool written =
      (!mode || ::fchmod(fd, *mode) == 0) && writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
  if (::close(fd) != 0) written = false;
  if (!written) ::unlink(temporary.c_str());
  return written;
}

bool syncFolder(const std::filesystem::path& folder) {
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  // Some file systems cannot sync a folder; the rename is as lasting as they can make it.
  bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(dir);
  return synced;
}

std::filesystem::path temporaryFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  // Appended piece by piece: gcc 12 at -O3 warns falsely (-Wrestrict) on "." + a temporary.
  temporary += ".tmp-";
  temporary += std::to_string(::getpid());
  return temporary;
}

// The temporary file sits in the target's folder so that rename() stays within one file system
// and replaces the target in one step; fsync before the rename so the new name never points at
// data still in flight, and fsync of the folder so the rename itself survives a power cut.
bool replaceFile(const std::filesystem::path& folder, const std::filesystem::path& target,
                 std::string_view bytes, std::optional<mode_t> mode, bool sync) {
  std::filesystem::path temporary = temporaryFor(target);
  if (!writeTemporary(temporary, bytes, mode, sync)) return false;
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return !sync || syncFolder(folder);
}

// Damaged originals are kept, never over one another: "<name>.damaged", then ".damaged.2" up
// to this many. Past that the first ones stay and later damage is not kept, so a file that is
// damaged again and again cannot fill the disk.
constexpr int kDamagedCopies = 10;

std::filesystem::path damagedCopy(const std::filesystem::path& file, int number) {
  std::filesystem::path copy = file;
  copy += ".damaged";
  if (number > 1) {
    copy += ".";
    copy += std::to_string(number);
  }
  return copy;
}

// Puts the bytes under the first free copy's name in one step: a hard link of a synced
// temporary, which fails rather than replace a name that exists. False when it could not be
// kept for any other reason than that every name is taken.
bool keepDamaged(const std::filesystem::path& folder, const std::filesystem::path& file,
                 std::string_view bytes, std::optional<mode_t> mode, bool sync) {
  std::filesystem::path temporary = temporaryFor(damagedCopy(file, 1));
  if (!writeTemporary(temporary, bytes, mode, sync)) return false;
  bool kept = true;
  for (int n = 1; n <= kDamagedCopies; ++n) {
    std::filesystem::path copy = damagedCopy(file, n);
    if (::link(temporary.c_str(), copy.c_str()) == 0) break;
    if (errno == EEXIST) continue;
    // A file system without hard links: create the copy exclusively and write it in place.
    int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(0644));
    if (fd < 0 && errno == EEXIST) continue;
    kept = fd >= 0 && writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
    if (fd >= 0 && ::close(fd) != 0) kept = false;
    break;
  }
  ::unlink(temporary.c_str());
  return kept && (!sync || syncFolder(folder));
}

// A file too large to hold is kept aside as it stands: a hard link under the first free copy's
// name, which takes no room on the disk. A file system without hard links gets a copy of its
// first kMaxFileBytes bytes. False when it could not be kept for any other reason than that
// every name is taken.
bool keepDamagedFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                     std::optional<mode_t> mode, bool sync) {
  for (int n = 1; n <= kDamagedCopies; ++n) {
    if (::link(file.c_str(), damagedCopy(file, n).c_str()) == 0) return !sync || syncFolder(folder);
    if (errno == EEXIST) continue;
    if (errno == ENOENT) return true;  // gone since it was read: nothing left to keep
    std::string head;
    FileRead read = readRegularFilePieces(file, [&](std::string_view bytes) {
      head.append(bytes.substr(0, kMaxFileBytes - head.size()));
      return head.size() < kMaxFileBytes;
    });
    return read == FileRead::kRead && keepDamaged(folder, file, head, mode, sync);
  }
  return true;
}

// Where the bytes of `path` are: when it is a symbolic link, the file it leads to (a relative
// link from the link's own folder), so that a save replaces that file and the link stays.
// Nothing for a loop or a chain of more than 40 links.
std::optional<std::filesystem::path> followLinks(std::filesystem::path path) {
  for (int links = 0; links <= 40; ++links) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    std::filesystem::path to = std::filesystem::read_symlink(path, error);
    if (error) return std::nullopt;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return std::nullopt;
}

std::string serialize(const IniStorage::Content& content) {
  std::string out;
  for (const auto& [section, entries] : content) {
    if (!out.empty()) out += '\n';
    out += '[' + section + "]\n";
    for (const auto& [key, value] : entries) out += key + '=' + value + '\n';
  }
  return out;
}

bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

// Temporaries of saves that were killed before their rename; removing one that another
// process is still writing only makes that save fail, never tears the file.
void removeLeftovers(const std::filesystem::path& folder, const std::string& fileName) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
  auto isLeftover = [&](const std::string& name, const std::string& prefix) {
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  for (; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (isLeftover(name, fileName + ".tmp-") || isLeftover(name, fileName + ".damaged.tmp-")) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

}  // namespace

IniStorage::IniStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool IniStorage::open(const std::string& fileName, std::span<const IniName> known) {
  if (!isPlainName(fileName)) return false;
  if (open_) close();
  try {
    table_.clear();
    problems_.clear();
    damagedText_.clear();
    dirty_ = damaged_ = oversized_ = refused_ = false;
    if (folder_.empty()) {
      path_ = fileName;
      table_ = memory_[fileName];
      open_ = true;
      return true;
    }
    removeLeftovers(folder_, fileName);
    std::optional<std::filesystem::path> target = followLinks(folder_ / fileName);
    if (!target) {
      problems_.push_back(fileName + ": cannot be read (a link that leads round in a loop)");
      return false;
    }
    path_ = *target;
    if (path_ != folder_ / fileName)
      removeLeftovers(path_.parent_path(), path_.filename().string());
    IniReader reader(fileName, known, kMaxOtherEntryBytes);
    FileRead result = readRegularFilePieces(path_, [&](std::string_view bytes) {
      reader.feed(bytes);
      return true;
    });
    // A missing file opens empty; anything else that is not read is not replaced either.
    if (result != FileRead::kRead && result != FileRead::kMissing) {
      problems_.push_back(fileName + ": cannot be read");
      return false;
    }
    reader.finish();
    table_ = std::move(reader.table());
    problems_ = reader.problems();
    if (reader.damaged()) {
      damaged_ = true;
      oversized_ = reader.oversized();
      damagedText_ = std::move(reader.bytes());
    }
    open_ = true;
    return true;
  } catch (...) {
    table_.clear();
    return false;
  }
}

double IniStorage::readNumber(const std::string& section, const std::string& key,
                              double fallback) const {
  const std::string* text = table_.find(section, key);
  double value = 0;
  if (!text || !readNumberText(*text, value) || !std::isfinite(value)) return fallback;
  return value;
}

bool IniStorage::writeNumber(const std::string& section, const std::string& key, double value) {
  if (!open_) return false;
  std::string text = formatNumber(value);
  // Names whose line would be too long to read back are refused like any other bad name.
  if (!isIniSectionName(section) || !isIniKeyName(key) || section.size() + 2 > kMaxLine ||
      key.size() + 1 + text.size() > kMaxLine) {
    refused_ = true;
    return false;
  }
  table_.set(section, key, std::move(text));
  dirty_ = true;
  return true;
}

bool IniStorage::close() {
  if (!open_) return true;
  open_ = false;
  bool ok = !refused_;
  refused_ = false;
  if (folder_.empty()) {
    memory_[path_.string()] = std::move(table_);
    table_.clear();
    return ok;
  }
  bool wrote = dirty_;
  try {
    if (dirty_) {
      std::filesystem::path folder = path_.parent_path();
      std::optional<mode_t> mode = modeOf(path_);
      // The damaged original goes aside first: if that fails, it is not replaced.
      bool kept =
          !damaged_ || (oversized_ ? keepDamagedFile(folder, path_, mode, synced_)
                                   : keepDamaged(folder, path_, damagedText_, mode, synced_));
      ok = kept && replaceFile(folder, path_, serialize(table_.content()), mode, synced_) && ok;
    }
  } catch (...) {
    ok = false;
  }
  table_.clear();
  damagedText_.clear();
  dirty_ = damaged_ = oversized_ = false;
  if (wrote && ok && onWritten_) onWritten_();
  return ok;
}

std::optional<IniStorage::Content> IniStorage::readFile(const std::filesystem::path& path) {
  try {
    IniReader reader(path.filename().string(), {}, kMaxFileBytes);
    FileRead result = readRegularFilePieces(path, [&](std::string_view bytes) {
      reader.feed(bytes);
      return true;
    });
    if (result != FileRead::kRead) return std::nullopt;
    reader.finish();
    return reader.table().content();
  } catch (...) {
    return std::nullopt;
  }
}

std::string IniStorage::formatNumber(double value) {
  return shortestNumberText(value);
}

}  // namespace flagshot
