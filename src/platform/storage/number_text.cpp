#include "platform/storage/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace flagshot {

namespace portable {

bool readNumberText(std::string_view text, double& value) {
  if (text.empty() || text.size() > 64) return false;
  // What strtod takes beyond from_chars: leading spaces, a plus sign, hexadecimal.
  char first = text[0];
  if (first == '+' || first == ' ' || (first >= '\t' && first <= '\r')) return false;
  for (char c : text)
    if (c == 'x' || c == 'X' || c == 'p' || c == 'P') return false;
  char buffer[65];
  text.copy(buffer, text.size());
  buffer[text.size()] = '\0';
  char* end = nullptr;
  double v = std::strtod(buffer, &end);
  if (end != buffer + text.size()) return false;
  value = v;
  return true;
}

std::string shortestNumberText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The fewest significant digits that read back exactly.
  char buffer[48];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::string text(buffer);
  std::string sign;
  if (text[0] == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits.push_back(text[i]);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Scientific as printf writes it (two exponent digits at least), or fixed: the shorter
  // wins, fixed on a tie, as std::to_chars chooses.
  std::string scientific = digits.substr(0, 1);
  // Appended piece by piece: gcc 12 at -O3 warns falsely (-Wrestrict) on "." + a temporary.
  if (digits.size() > 1) scientific.append(".").append(digits, 1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += exp;
  std::string fixed;
  int whole = exponent + 1;  // digits before the point
  if (whole <= 0) {
    fixed = "0." + std::string(static_cast<size_t>(-whole), '0') + digits;
  } else if (static_cast<size_t>(whole) >= digits.size()) {
    // A whole number: of the texts this long, to_chars writes the one nearest the value, its
    // exact digits rather than zeros.
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.0f", std::fabs(value));
    fixed = exact;
  } else {
    fixed = digits.substr(0, static_cast<size_t>(whole)) + "." +
            digits.substr(static_cast<size_t>(whole));
  }
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

bool readNumberText(std::string_view text, double& value) {
  double v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = v;
  return true;
}

std::string shortestNumberText(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

#else

bool readNumberText(std::string_view text, double& value) {
  return portable::readNumberText(text, value);
}

std::string shortestNumberText(double value) {
  return portable::shortestNumberText(value);
}

#endif

}  // namespace flagshot
