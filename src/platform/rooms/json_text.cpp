#include "platform/rooms/json_text.h"

#include <istream>
#include <streambuf>

#include "platform/text/excerpt.h"

namespace flagshot {

namespace {

using nlohmann::json;

// The text as a stream buffer, read in place (never written): how far the parser has read is
// where it stopped.
class TextBuffer : public std::streambuf {
 public:
  explicit TextBuffer(std::string_view text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
  std::size_t read() const { return static_cast<std::size_t>(gptr() - eback()); }
  std::size_t size() const { return static_cast<std::size_t>(egptr() - eback()); }
};

// The library's own document builder (the one its parse() uses), held within the bounds; the
// first fault stops the parse.
class BoundedBuilder {
 public:
  BoundedBuilder(json& root, const JsonBounds& bounds, const TextBuffer& buffer)
      : dom_(root, false), bounds_(bounds), buffer_(buffer) {}

  bool null() { return counted() && dom_.null(); }
  bool boolean(bool v) { return counted() && dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return counted() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return counted() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return counted() && dom_.number_float(v, s);
  }
  bool string(json::string_t& s) { return fits(s) && counted() && dom_.string(s); }
  bool binary(json::binary_t& b) { return counted() && dom_.binary(b); }
  bool key(json::string_t& k) { return fits(k) && dom_.key(k); }
  bool start_object(std::size_t n) { return deeper() && counted() && dom_.start_object(n); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return deeper() && counted() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  // The library's own faults: the place it reached, and what kind of fault, in our words.
  bool parse_error(std::size_t read, const std::string&, const json::exception& e) {
    // Where it stopped, and the line up to there: the library's last token is not always the
    // one that stands there.
    offset_ = read == 0 ? 0 : read - 1;
    constexpr int kNumberOverflow = 406;
    if (e.id == kNumberOverflow) {
      what_ = "a number too large for the game";
    } else if (read > buffer_.size()) {
      what_ = "the JSON stops short";
    } else if (depth_ == 0 && values_ > 0) {
      what_ = "more after the end of the JSON";
    } else {
      what_ = "not valid JSON";
    }
    quoteLine_ = true;
    return false;
  }

  // "what at line L, column C: 'excerpt'"
  std::string error(std::string_view text) const {
    std::string out = what_ + " " + at_ + " " + lineAndColumn(placeIn(text, offset_));
    if (std::string line = excerptUpTo(text, offset_); quoteLine_ && line != "''")
      out += ": " + line;
    if (!excerpt_.empty()) out += ": " + excerpt(excerpt_);
    return out;
  }

 private:
  // Where the parser stands: on the last byte it read.
  void refuse(std::string what, const char* at, std::string excerpt = {}) {
    offset_ = buffer_.read() == 0 ? 0 : buffer_.read() - 1;
    what_ = std::move(what);
    at_ = at;
    excerpt_ = std::move(excerpt);
  }
  bool counted() {
    if (++values_ <= bounds_.values) return true;
    refuse("more than " + std::to_string(bounds_.values) + " values", "by");
    return false;
  }
  bool deeper() {
    if (++depth_ <= bounds_.nesting) return true;
    refuse("lists and objects nested more than " + std::to_string(bounds_.nesting) + " deep", "at");
    quoteLine_ = true;
    return false;
  }
  bool fits(const std::string& s) {
    if (s.size() <= bounds_.textBytes) return true;
    refuse("a text longer than " + std::to_string(bounds_.textBytes) + " bytes", "ending at", s);
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  const JsonBounds& bounds_;
  const TextBuffer& buffer_;
  std::size_t depth_ = 0, values_ = 0;
  std::size_t offset_ = 0;
  std::string what_, excerpt_;
  const char* at_ = "at";
  bool quoteLine_ = false;
};

}  // namespace

JsonText readJsonText(std::string_view text, const JsonBounds& bounds) {
  JsonText result;
  // The library's reader takes a NUL byte for the end of the text and would not see the rest.
  if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    result.error = "a NUL byte at " + lineAndColumn(placeIn(text, nul));
    return result;
  }
  TextBuffer buffer(text);
  std::istream in(&buffer);
  BoundedBuilder builder(result.value, bounds, buffer);
  if (!json::sax_parse(in, &builder)) {
    result.value = json();
    result.error = builder.error(text);
  }
  return result;
}

}  // namespace flagshot
