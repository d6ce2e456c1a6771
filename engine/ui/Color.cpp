/*
 * Converts between colour texts and float vectors. Names and hex digits both become one packed
 * 32-bit RGBA value, red in the top byte, which FromRgba spreads to the range 0 to 1.
 */
#include "engine/ui/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace engine::ui {
namespace {

// Names must be lower case here, because ParseColor lowers only the text it is given. Every value
// carries its alpha in the last byte.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kNamed{{
    {"aqua", 0x00FFFFFF},   {"black", 0x000000FF},     {"blue", 0x0000FFFF},    {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},   {"darkblue", 0x0000A0FF},  {"fuchsia", 0xFF00FFFF}, {"green", 0x008000FF},
    {"grey", 0x808080FF},   {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},    {"magenta", 0xFF00FFFF},
    {"maroon", 0x800000FF}, {"navy", 0x000080FF},      {"olive", 0x808000FF},   {"orange", 0xFFA500FF},
    {"purple", 0x800080FF}, {"red", 0xFF0000FF},       {"silver", 0xC0C0C0FF},  {"teal", 0x008080FF},
    {"white", 0xFFFFFFFF},  {"yellow", 0xFFFF00FF},
}};

glm::vec4 FromRgba(std::uint32_t v) {
  return glm::vec4((v >> 24) & 0xFF, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF) / 255.0f;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<glm::vec4> ParseHex(std::string_view digits) {
  const std::size_t n = digits.size();
  // Checking the length first also keeps the digits within 32 bits and rejects a lone "#".
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  std::uint32_t v = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    v = v << 4 | static_cast<std::uint32_t>(d);
  }
  if (n <= 4) {  // one digit per channel: "F80" is "FF8800"
    std::uint32_t wide = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // Takes digits from the left and doubles each: for "F80", F, 8 and 0 become FF, 88 and 00.
      // The opaque alpha is appended afterwards, giving FF8800FF.
      const std::uint32_t d = (v >> (4 * (n - 1 - i))) & 0xF;
      wide = wide << 8 | (d << 4 | d);
    }
    v = wide;
  }
  if (n == 3 || n == 6) v = v << 8 | 0xFF;
  return FromRgba(v);
}

}  // namespace

std::optional<glm::vec4> ParseColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') return ParseHex(text.substr(1));
  // The whole text must match, ignoring ASCII case; empty text matches no name and yields nullopt.
  for (const auto& [name, value] : kNamed)
    if (std::equal(name.begin(), name.end(), text.begin(), text.end(),
                   [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); }))
      return FromRgba(value);
  return std::nullopt;
}

std::string ColorToHex(glm::vec4 color) {
  // Clamping keeps each channel to two digits; 0.5 gives 127.5, which rounds to 128, or "80".
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

}  // namespace engine::ui
