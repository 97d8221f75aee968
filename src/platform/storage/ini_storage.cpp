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

// A save file is a few KB; a longer line is damage, not data.
constexpr std::size_t kMaxLine = 4096;

using Entries = std::vector<std::pair<std::string, std::string>>;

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

std::string_view trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// Valid UTF-8 without control bytes (tab allowed): anything else is a damaged line.
bool isText(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size()) {
    auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && byte != '\t') || byte == 0x7f) return false;
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // allowed range of the second byte
    if (byte >= 0xc2 && byte <= 0xdf) {
      length = 2;
    } else if (byte >= 0xe0 && byte <= 0xef) {
      length = 3;
      if (byte == 0xe0) low = 0xa0;   // overlong
      if (byte == 0xed) high = 0x9f;  // surrogates
    } else if (byte >= 0xf0 && byte <= 0xf4) {
      length = 4;
      if (byte == 0xf0) low = 0x90;   // overlong
      if (byte == 0xf4) high = 0x8f;  // above U+10FFFF
    } else {
      return false;
    }
    if (i + length > line.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(line[i + k]);
      if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xbf)) return false;
    }
    i += length;
  }
  return true;
}

bool hasControlBytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

bool isSectionName(std::string_view name) {
  return !name.empty() && trim(name) == name && !hasControlBytes(name) &&
         name.find(']') == std::string_view::npos && isText(name);
}

bool isKeyName(std::string_view key) {
  return !key.empty() && trim(key) == key && !hasControlBytes(key) &&
         key.find('=') == std::string_view::npos && key[0] != '[' && key[0] != ';' &&
         key[0] != '#' && isText(key);
}

template <typename Named>
auto findNamed(Named& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(),
                      [&](const auto& item) { return item.first == name; });
}

std::string& entry(IniStorage::Content& content, std::string_view section, std::string_view key) {
  auto s = findNamed(content, section);
  if (s == content.end()) {
    content.emplace_back(std::string(section), Entries{});
    s = std::prev(content.end());
  }
  auto k = findNamed(s->second, key);
  if (k == s->second.end()) {
    s->second.emplace_back(std::string(key), std::string());
    k = std::prev(s->second.end());
  }
  return k->second;
}

// A repeated section continues the first one; a repeated key keeps its last value.
IniStorage::Content parse(std::string_view text, const std::string& fileName,
                          std::vector<std::string>& problems) {
  IniStorage::Content content;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::optional<std::string> section;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    // A line ends at "\n", "\r\n" or a lone "\r" (old Mac editors).
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
        text[next] == '\n')
      ++next;
    text.remove_prefix(next);

    auto problem = [&](std::string_view what) {
      problems.push_back(fileName + " line " + std::to_string(lineNumber) + ": " +
                         std::string(what));
    };
    if (line.size() > kMaxLine) {
      problem("longer than " + std::to_string(kMaxLine) + " bytes");
      continue;
    }
    if (!isText(line)) {
      problem("not text (control bytes or broken UTF-8)");
      continue;
    }
    line = trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      if (line.back() != ']') {
        problem("section header without ']'");
        continue;
      }
      std::string_view name = trim(line.substr(1, line.size() - 2));
      if (!isSectionName(name)) {
        problem("bad section name");
        continue;
      }
      section = std::string(name);
      if (findNamed(content, name) == content.end()) content.emplace_back(*section, Entries{});
      continue;
    }
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      problem("no '=' in the line");
      continue;
    }
    std::string_view key = trim(line.substr(0, equals));
    if (key.empty()) {
      problem("no key before '='");
      continue;
    }
    if (!section) {
      problem("key '" + std::string(key) + "' before any section");
      continue;
    }
    auto& entries = findNamed(content, *section)->second;
    if (findNamed(entries, key) != entries.end()) {
      problem("key '" + std::string(key) + "' repeated in [" + *section + "], this value kept");
    }
    entry(content, *section, key) = std::string(trim(line.substr(equals + 1)));
  }
  return content;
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

bool IniStorage::open(const std::string& fileName) {
  if (!isPlainName(fileName)) return false;
  if (open_) close();
  try {
    path_ = folder_ / fileName;  // only the name when the files are kept in memory
    content_.clear();
    problems_.clear();
    damagedText_.clear();
    dirty_ = damaged_ = refused_ = false;
    if (folder_.empty()) {
      content_ = memory_[fileName];
      open_ = true;
      return true;
    }
    removeLeftovers(folder_, fileName);
    std::string text;
    FileRead result = readRegularFile(path_, text);
    // A missing file opens empty; anything else that is not read is not replaced either.
    if (result != FileRead::kRead && result != FileRead::kMissing) {
      problems_.push_back(fileName + ": cannot be read");
      return false;
    }
    content_ = parse(text, fileName, problems_);
    if (!problems_.empty()) {
      damaged_ = true;
      damagedText_ = std::move(text);
    }
    open_ = true;
    return true;
  } catch (...) {
    content_.clear();
    return false;
  }
}

double IniStorage::readNumber(const std::string& section, const std::string& key,
                              double fallback) const {
  auto s = findNamed(content_, section);
  if (s == content_.end()) return fallback;
  auto k = findNamed(s->second, key);
  if (k == s->second.end()) return fallback;
  const std::string& text = k->second;
  double value = 0;
  if (!readNumberText(text, value) || !std::isfinite(value)) return fallback;
  return value;
}

bool IniStorage::writeNumber(const std::string& section, const std::string& key, double value) {
  if (!open_) return false;
  std::string text = formatNumber(value);
  // Names whose line would be too long to read back are refused like any other bad name.
  if (!isSectionName(section) || !isKeyName(key) || section.size() + 2 > kMaxLine ||
      key.size() + 1 + text.size() > kMaxLine) {
    refused_ = true;
    return false;
  }
  entry(content_, section, key) = std::move(text);
  dirty_ = true;
  return true;
}

bool IniStorage::close() {
  if (!open_) return true;
  open_ = false;
  bool ok = !refused_;
  refused_ = false;
  if (folder_.empty()) {
    memory_[path_.string()] = std::move(content_);
    content_.clear();
    return ok;
  }
  bool wrote = dirty_;
  try {
    if (dirty_) {
      std::optional<mode_t> mode = modeOf(path_);
      // The damaged original goes aside first: if that fails, it is not replaced.
      bool kept = !damaged_ || keepDamaged(folder_, path_, damagedText_, mode, synced_);
      ok = kept && replaceFile(folder_, path_, serialize(content_), mode, synced_) && ok;
    }
  } catch (...) {
    ok = false;
  }
  content_.clear();
  damagedText_.clear();
  dirty_ = damaged_ = false;
  if (wrote && ok && onWritten_) onWritten_();
  return ok;
}

std::optional<IniStorage::Content> IniStorage::readFile(const std::filesystem::path& path) {
  try {
    std::string text;
    if (readRegularFile(path, text) != FileRead::kRead) return std::nullopt;
    std::vector<std::string> ignored;
    return parse(text, path.filename().string(), ignored);
  } catch (...) {
    return std::nullopt;
  }
}

std::string IniStorage::formatNumber(double value) {
  return shortestNumberText(value);
}

}  // namespace flagshot
