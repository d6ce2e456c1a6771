#include "automation/TextFile.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <vector>

#include <fmt/format.h>

namespace automation {

std::optional<std::string> TextFile::Read(const std::string& path, std::size_t maxSize, std::string_view what,
                                          std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = fmt::format("this is a folder, not a {}", what);
    return std::nullopt;
  }
  const std::string tooLarge = fmt::format("the {} is larger than {} MB", what, maxSize / (1024 * 1024));
  // A size that cannot be read is left to the open below, which then says why.
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > maxSize) {
    error = tooLarge;
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("cannot open the {} (missing or unreadable)", what);
    return std::nullopt;
  }
  // A device or a pipe has no size to check first: the cap holds by reading at most one byte past it.
  constexpr std::size_t kChunk = 64 * 1024;
  std::string text;
  std::vector<char> chunk(kChunk);
  while (in && text.size() <= maxSize) {
    in.read(chunk.data(), static_cast<std::streamsize>(std::min(kChunk, maxSize + 1 - text.size())));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (text.size() > maxSize) {
    error = tooLarge;
    return std::nullopt;
  }
  if (in.bad()) {
    error = fmt::format("cannot read the {}", what);
    return std::nullopt;
  }
  return text;
}

}  // namespace automation
