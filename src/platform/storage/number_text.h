// Numbers as the save file writes them: the shortest text that reads back exactly, as
// std::to_chars gives it, and read back as std::from_chars does. The web build's C++ library
// has neither for double; there the C library's printf and strtod stand in (`portable`), and
// give the same text and the same numbers.
#pragma once

#include <string>
#include <string_view>

namespace flagshot {

// False unless the whole text is one number (no spaces, no '+', no hexadecimal).
bool readNumberText(std::string_view text, double& value);
std::string shortestNumberText(double value);

namespace portable {
bool readNumberText(std::string_view text, double& value);
std::string shortestNumberText(double value);
}  // namespace portable

}  // namespace flagshot
