#include "platform/text/excerpt.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace flagshot {

namespace {

bool continuesACharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool endsALine(char c) {
  return c == '\n' || c == '\r';
}

// The library's escaping (control bytes as \uXXXX, broken UTF-8 replaced), without its
// quotes, and with the text's own double quotes left as they are.
std::string escaped(std::string_view text) {
  std::string json = nlohmann::json(std::string(text))
                         .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string out;
  for (std::size_t n = 1; n + 1 < json.size(); ++n) {
    if (json[n] == '\\' && json[n + 1] == '"') {
      ++n;
    } else if (json[n] == '\\') {
      out += json[n++];
    }
    out += json[n];
  }
  return out;
}

}  // namespace

std::string excerpt(std::string_view text) {
  if (text.size() <= kExcerptBytes) return "'" + escaped(text) + "'";
  // Back to the start of the character the cut would split.
  std::size_t end = kExcerptBytes;
  while (end > 0 && continuesACharacter(text[end])) --end;
  return "'" + escaped(text.substr(0, end)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

std::string excerptUpTo(std::string_view text, std::size_t offset) {
  std::size_t end = std::min(offset + 1, text.size());
  while (end > 0 && endsALine(text[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && !endsALine(text[start - 1])) --start;
  while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
  if (end - start <= kExcerptBytes) return "'" + escaped(text.substr(start, end - start)) + "'";
  // Forward to the start of a character.
  start = end - kExcerptBytes;
  while (start < end && continuesACharacter(text[start])) ++start;
  return "'..." + escaped(text.substr(start, end - start)) + "'";
}

TextPlace placeIn(std::string_view text, std::size_t offset) {
  TextPlace place;
  offset = std::min(offset, text.size());
  for (std::size_t n = 0; n < offset; ++n) {
    char c = text[n];
    if (c == '\r' || (c == '\n' && (n == 0 || text[n - 1] != '\r'))) {
      ++place.line;
      place.column = 1;
    } else if (c != '\n' && !continuesACharacter(c)) {
      ++place.column;
    }
  }
  return place;
}

std::string lineAndColumn(TextPlace place) {
  return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

}  // namespace flagshot
