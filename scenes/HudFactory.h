#pragma once
// HudFactory: the small vocabulary the HUD is built with — anchored rectangles, painted images,
// labels (localized by key or written by the game), buttons bound to a component's handler.
// Positions are canvas units, y up from the anchor. The canvas is the 1080 x 1920 reference grown
// to the window's shape (engine/ui/CanvasFit.h), so a piece anchored at an edge stays at that
// edge on every phone; pieces that must stay readable and pressable go in a SafeArea node.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/sound/SoundManager.h"
#include "scenes/HudLook.h"

namespace engine {
class Scene;
}

struct Anchor {
  static constexpr glm::vec2 Center{0.5f, 0.5f};
  static constexpr glm::vec2 Top{0.5f, 1};
  static constexpr glm::vec2 Bottom{0.5f, 0};
  static constexpr glm::vec2 TopLeft{0, 1};
  static constexpr glm::vec2 TopRight{1, 1};
  static constexpr glm::vec2 Left{0, 0.5f};
  static constexpr glm::vec2 Right{1, 0.5f};
};

class HudFactory {
 public:
  static constexpr glm::vec4 kTextColor{1, 1, 1, 1};
  static constexpr float kSmallestFontShare = 0.6f;  // a label shrinks to fit down to this share of its size
  // No label is set or shrunk below this (about 9 pixels on a 360-pixel-wide phone); a longer
  // text wraps between words instead.
  static constexpr float kReadableFontSize = 28;

  explicit HudFactory(engine::Scene& scene) : _scene(scene) {}

  // A rectangle anchored at one point of its parent.
  engine::SceneObject* Node(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, glm::vec2 pivot = Anchor::Center);
  // A rectangle filling its parent, less `inset` on each side (negative grows it).
  engine::SceneObject* Fill(const std::string& name, engine::SceneObject* parent, float inset = 0);
  // A rectangle filling `parent` (which covers the canvas) less the window's unsafe edges.
  engine::SceneObject* SafeArea(const std::string& name, engine::SceneObject* parent);
  // Where a builder puts its pieces of a panel ("mainPanel", "gamePanel", "endPanel"): the panel's
  // safe area, or the panel itself if it has none; nullptr if there is no such panel.
  static engine::SceneObject* Screen(engine::Scene& scene, const std::string& panel);
  // Dims the whole window behind `object`, fading in when it is shown.
  void Backdrop(engine::SceneObject* object);
  // An inactive copy of Node.
  engine::SceneObject* Hidden(engine::SceneObject* object);

  // Paints the object as `icon`; the symbol, if the look has one, goes on a child label.
  engine::ui::Image* Paint(engine::SceneObject* object, HudIcon icon);
  // A painted child: Node + Paint.
  engine::ui::Image* Picture(const std::string& name, engine::SceneObject* parent, HudIcon icon, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size);
  // A horizontal fill bar over a background; returns the fill image (its object is named `fillName`).
  engine::ui::Image* Bar(engine::SceneObject* parent, const std::string& fillName, HudIcon fill, glm::vec2 size,
                         HudIcon back = HudIcon::BarBack);

  // A label the game writes.
  engine::ui::Text* Label(engine::SceneObject* object, const std::string& text, float fontSize, bool bold = false,
                          glm::vec4 color = kTextColor,
                          engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
  // A label localized by key (TeskLocalize).
  engine::ui::Text* KeyLabel(engine::SceneObject* object, const std::string& key, float fontSize, bool bold = false,
                             glm::vec4 color = kTextColor,
                             engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
  // A child label filling `parent`.
  engine::ui::Text* Caption(engine::SceneObject* parent, const std::string& key, float fontSize, bool bold = true,
                            glm::vec4 color = kTextColor);

  // A painted button; `caption` is a localization key, empty for none.
  engine::ui::Button* Button(const std::string& name, engine::SceneObject* parent, HudIcon icon, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, const std::string& caption = {}, float fontSize = 56);

  // Calls `handler` of `target` on every click while the target lives.
  template <class T>
  static void Bind(engine::ui::Button* button, T* target, void (T::*handler)()) {
    if (!button || !target) return;
    engine::Ref<T> ref(target);
    Answer(button);  // every tap answers, before what it does
    button->onClick.Subscribe(target, [ref, handler] {
      if (T* t = ref.Get()) (t->*handler)();
    });
  }
  // The click and, where the player keeps vibration on, a light tap under the finger; for a
  // button whose handler is bound some other way.
  static void Answer(engine::ui::Button* button);

  engine::Scene& Scene() { return _scene; }

  // A button's press: down quickly to this scale, back as the finger lifts.
  static constexpr float kPressedScale = 0.92f;
  static constexpr float kPressFade = 0.06f;

 private:
  engine::Scene& _scene;
};
