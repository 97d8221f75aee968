// How a message shows text that came from outside (a room file, a save, a script): a short
// excerpt, quoted, that is valid UTF-8 and holds no control bytes, so the message stays short
// and readable in a terminal or a message box whatever the text held; and where in a text a
// byte stands, as an editor shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace flagshot {

// The most of a text a message quotes, in bytes.
inline constexpr std::size_t kExcerptBytes = 40;

// The text in single quotes: at most kExcerptBytes of it, cut between characters, and then
// "..." and its whole length; control bytes escaped as JSON escapes them, bytes that are not
// UTF-8 shown as U+FFFD.
std::string excerpt(std::string_view text);
// The line of the text that holds the byte at `offset`, up to and with that byte, without its
// indentation, as an excerpt: "'...'" and its last kExcerptBytes when it is longer. What a
// reader met there, for a fault found at that byte.
std::string excerptUpTo(std::string_view text, std::size_t offset);

// A place in a text, both counted from 1. A line ends at LF, CRLF or a lone CR; a column counts
// characters (UTF-8 sequences), not bytes.
struct TextPlace {
  std::size_t line = 1;
  std::size_t column = 1;
};
TextPlace placeIn(std::string_view text, std::size_t offset);
// "line 3, column 12"
std::string lineAndColumn(TextPlace place);

}  // namespace flagshot
