/*
 * Converts engine values to script text and bare script words back to values. Quoted escapes the
 * same two characters that the script reader unescapes.
 */
#include "automation/text/ValueText.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace automation {
namespace {

std::string NumberText(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // The bound keeps the cast within long long: 3.0 prints as 3, while 1e15 falls through and
  // prints as 1e+15.
  if (v == std::floor(v) && std::abs(v) < 1e15) return fmt::format("{}", static_cast<long long>(v));
  return fmt::format("{:.7g}", v);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string ValueText(const engine::Value& value) {
  if (std::holds_alternative<bool>(value)) return std::get<bool>(value) ? "true" : "false";
  if (std::holds_alternative<double>(value)) return NumberText(std::get<double>(value));
  if (std::holds_alternative<std::string>(value)) return Quoted(std::get<std::string>(value));
  return "none";
}

engine::Value ArgumentValue(const std::string& word, bool quoted) {
  if (quoted) return word;
  if (word == "true") return true;
  if (word == "false") return false;
  double number = 0;
  // from_chars takes no leading plus, so +5 is read from the 5. A lone + is left alone and ends up
  // as text.
  const char* first = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
  const char* last = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(first, last, number);
  // The whole word must be a finite number: 3rd, inf and 1e999 all stay texts.
  if (ec == std::errc() && ptr == last && std::isfinite(number)) return number;
  return word;
}

}  // namespace automation
