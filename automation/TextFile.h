#pragma once
// TextFile: the whole of a script or recording, read for the runners. A folder or a file over
// the size cap is refused before anything is read; a device or pipe, which has no size, is read
// up to the cap and refused past it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace automation {

class TextFile {
 public:
  // The file's bytes, or nullopt with `error` saying what is wrong; `what` ("script",
  // "recording") names the kind of file in that message.
  static std::optional<std::string> Read(const std::string& path, std::size_t maxSize, std::string_view what,
                                         std::string& error);
};

}  // namespace automation
