#include "platform/storage/ini_reader.h"

#include <algorithm>

#include "platform/text/excerpt.h"

namespace flagshot {

using namespace ini_limits;

namespace {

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

}  // namespace

bool isIniSectionName(std::string_view name) {
  return !name.empty() && trim(name) == name && !hasControlBytes(name) &&
         name.find(']') == std::string_view::npos && isText(name);
}

bool isIniKeyName(std::string_view key) {
  return !key.empty() && trim(key) == key && !hasControlBytes(key) &&
         key.find('=') == std::string_view::npos && key[0] != '[' && key[0] != ';' &&
         key[0] != '#' && isText(key);
}

IniReader::IniReader(std::string fileName, std::span<const IniName> known, std::size_t otherBytes)
    : fileName_(std::move(fileName)), known_(known), otherBytesLeft_(otherBytes) {}

void IniReader::feed(std::string_view bytes) {
  size_ += bytes.size();
  if (!oversized_ && size_ > kMaxFileBytes) {
    oversized_ = true;
    std::string().swap(bytes_);
  }
  if (!oversized_) bytes_.append(bytes);
  // A line ends at "\n", "\r\n" or a lone "\r" (old Mac editors), across pieces too. A line
  // that lies whole in this piece is read where it is; only one that goes on is held.
  std::size_t i = 0, size = bytes.size();
  while (i < size) {
    if (afterCarriageReturn_) {
      afterCarriageReturn_ = false;
      if (bytes[i] == '\n' && ++i == size) break;
    }
    std::size_t end = i;
    while (end < size && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    std::string_view part = bytes.substr(i, end - i);
    if (end == size) {
      hold(part);
      break;
    }
    if (line_.empty() && !overlong_) {
      endLine(part);
    } else {
      hold(part);
      endLine(line_);
    }
    afterCarriageReturn_ = bytes[end] == '\r';
    i = end + 1;
  }
}

void IniReader::hold(std::string_view part) {
  if (line_.size() + part.size() > kMaxLine) {
    overlong_ = true;
  } else if (!overlong_) {
    line_.append(part);
  }
}

void IniReader::finish() {
  if (!line_.empty() || overlong_) endLine(line_);
  // The summaries stand beyond the bound of listed problems, so that they always show.
  auto summary = [&](const std::string& what) { problems_.push_back(fileName_ + ": " + what); };
  if (problemsLeftOut_ > 0) summary(std::to_string(problemsLeftOut_) + " more bad lines");
  if (linesLeftOut_ > 0) {
    summary(std::to_string(linesLeftOut_) + " lines left out past " +
            std::to_string(kMaxOtherEntryBytes) + " bytes of other entries");
  }
  if (oversized_) {
    summary(std::to_string(size_) + " bytes, more than a save file holds (" +
            std::to_string(kMaxFileBytes) + ")");
  }
}

void IniReader::endLine(std::string_view line) {
  ++lineNumber_;
  if (overlong_ || line.size() > kMaxLine) {
    problem("line " + std::to_string(lineNumber_) + ": longer than " + std::to_string(kMaxLine) +
            " bytes");
  } else {
    if (lineNumber_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    parseLine(line);
  }
  line_.clear();
  overlong_ = false;
}

void IniReader::problem(std::string_view what) {
  if (problems_.size() >= kMaxProblems) {
    ++problemsLeftOut_;
    return;
  }
  problems_.push_back(fileName_ + (what.starts_with("line ") ? " " : ": ") + std::string(what));
}

bool IniReader::known(std::string_view section, std::string_view key) const {
  return std::any_of(known_.begin(), known_.end(),
                     [&](const IniName& n) { return n.section == section && n.key == key; });
}

bool IniReader::knownSection(std::string_view section) const {
  return std::any_of(known_.begin(), known_.end(),
                     [&](const IniName& n) { return n.section == section; });
}

// Other entries are kept in the file's order up to the first that does not fit: the rest are
// left out, whatever their size.
bool IniReader::afford(std::size_t bytes) {
  if (bytes > otherBytesLeft_) {
    otherBytesLeft_ = 0;
    return false;
  }
  otherBytesLeft_ -= bytes;
  return true;
}

// What is kept costs the bytes of its line, once, unless it is known: a section that holds a
// known entry, or a known entry. So a file written from what was kept reads back whole.
bool IniReader::keepSection(std::string_view section) {
  if (table_.hasSection(section)) return true;
  if (!(section == section_ ? sectionKnown_ : knownSection(section)) && !afford(section.size() + 3))
    return false;
  table_.addSection(section);
  return true;
}

// A repeated section continues the first one; a repeated key keeps its last value. Once the
// budget of other entries is spent, their lines are left out unread: a file far larger than a
// save costs a look at the first byte of each line of theirs.
void IniReader::parseLine(std::string_view line) {
  auto bad = [&](std::string_view what) {
    problem("line " + std::to_string(lineNumber_) + ": " + std::string(what));
  };
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == ';' || line[first] == '#') return;
  if (line[first] != '[' && inSection_ && !sectionKnown_ && otherBytesLeft_ == 0) {
    ++linesLeftOut_;
    return;
  }
  if (!isText(line)) return bad("not text (control bytes or broken UTF-8)");
  line = trim(line);
  if (line[0] == '[') {
    if (line.back() != ']') return bad("section header without ']'");
    std::string_view name = trim(line.substr(1, line.size() - 2));
    if (!isIniSectionName(name)) return bad("bad section name");
    section_ = std::string(name);
    inSection_ = true;
    sectionKnown_ = knownSection(name);
    keepSection(name);  // an empty one only while there is room; entries try again
    return;
  }
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return bad("no '=' in the line");
  std::string_view key = trim(line.substr(0, equals));
  if (key.empty()) return bad("no key before '='");
  if (!inSection_) return bad("key " + excerpt(key) + " before any section");
  std::string_view value = trim(line.substr(equals + 1));
  const std::string* earlier = table_.find(section_, key);
  // A repeated key pays for the bytes its new value adds, so the total stays what is kept.
  std::size_t cost = earlier ? value.size() - std::min(value.size(), earlier->size())
                             : key.size() + value.size() + 2;
  if (!(sectionKnown_ && known(section_, key)) && !(keepSection(section_) && afford(cost))) {
    ++linesLeftOut_;
    return;
  }
  if (earlier)
    bad("key " + excerpt(key) + " repeated in section " + excerpt(section_) + ", this value kept");
  table_.set(section_, key, std::string(value));
}

}  // namespace flagshot
