#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

// Length of a sequence from its lead byte; 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The code point at `i` if it is well formed, and its length; 0 length otherwise.
char32_t DecodeAt(std::string_view s, std::size_t i, int& length) {
  const auto lead = static_cast<unsigned char>(s[i]);
  length = SequenceLength(lead);
  if (length == 0 || i + length > s.size()) return length = 0, 0;
  if (length == 1) return lead;
  char32_t cp = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(b)) return length = 0, 0;
    cp = cp << 6 | (b & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return length = 0, 0;
  return cp;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    int length = 0;
    const char32_t cp = DecodeAt(text, i, length);
    if (length == 0) {
      out.push_back(kReplacementCharacter);
      ++i;
    } else {
      out.push_back(cp);
      i += length;
    }
  }
  return out;
}

}  // namespace engine::ui
