// JSON text read into a document within bounds: no file makes the reader hold much more than
// its own size, nest without end or carry a text longer than any name. A refusal names the
// place by line and column and quotes at most a short excerpt, in the game's own words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace flagshot {

struct JsonBounds {
  std::size_t nesting;    // arrays and objects within one another
  std::size_t textBytes;  // of a string or a key, as read
  std::size_t values;     // every number, text, list and object in the file
};

struct JsonText {
  nlohmann::json value;
  std::string error;  // empty when read: what is wrong and where, without the file's name
  bool ok() const { return error.empty(); }
};

// Only JSON is read: anything after its end but white space (a NUL byte too) is refused.
JsonText readJsonText(std::string_view text, const JsonBounds& bounds);

}  // namespace flagshot
