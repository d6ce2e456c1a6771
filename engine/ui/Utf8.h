#pragma once
// UTF-8 decoding for labels. Anything malformed (a stray continuation byte, a cut-off or
// overlong sequence, a surrogate, a value past U+10FFFF) becomes U+FFFD, one per bad byte,
// and decoding goes on.
#include <string>
#include <string_view>

namespace engine::ui {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::ui
