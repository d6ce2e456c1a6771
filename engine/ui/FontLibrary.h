#pragma once
// FontLibrary: the process's UI faces and their glyph atlas. Faces load on first use; a face
// that cannot load is reported once and its text draws nothing (a missing bold face falls
// back to the regular one). Shared by every engine of the process: glyphs do not depend on it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/FontAtlas.h"

namespace engine::ui {

class Font;

enum class FontStyle { Normal, Bold };

class FontLibrary {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  static FontLibrary& Instance();

  // Replaces the faces (and forgets every glyph); the next use loads, and reports, afresh.
  void SetFontFiles(std::string regular, std::string bold);
  const Font* Face(FontStyle style);
  FontAtlas& Atlas() { return _atlas; }
  // Changes whenever the faces do, so that cached layouts are redone.
  std::uint64_t Generation() const { return _generation; }

 private:
  FontLibrary();
  ~FontLibrary();

  struct Slot {
    std::string path;
    std::unique_ptr<Font> font;
    bool tried = false;
  };
  const Font* Load(Slot& slot);

  Slot _regular;
  Slot _bold;
  FontAtlas _atlas;
  std::uint64_t _generation = 1;
};

}  // namespace engine::ui
