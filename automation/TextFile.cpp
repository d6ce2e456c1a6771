#include "automation/TextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace automation {

std::optional<std::string> TextFile::Read(const std::string& path, std::size_t maxSize, std::string_view what,
                                          std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = fmt::format("this is a folder, not a {}", what);
    return std::nullopt;
  }
  // A size that cannot be read is left to the open below, which then says why.
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > maxSize) {
    error = fmt::format("the {} is larger than {} MB", what, maxSize / (1024 * 1024));
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("cannot open the {} (missing or unreadable)", what);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace automation
