#pragma once
// EnemyAlmanac: the start screen's book of enemies. A tab for every kind, in the order the
// game brings them; a met kind (MetEnemies) shows its name and mark, an unmet one a locked
// silhouette. The selected kind turns on the showcase's model of it (the new-enemy screen's
// render-to-texture camera), drawn black while the kind is locked, with its health, damage,
// speed and the obstacles it is immune to.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyTemplate.h"

namespace VellTemplate {

class EnemyAlmanac : public engine::Component {
 public:
  struct Tab {
    engine::Ref<engine::SceneObject> self;
    engine::Ref<engine::ui::Text> name;
    engine::Ref<engine::ui::Text> symbol;
    engine::Ref<engine::SceneObject> lock;
    engine::Ref<engine::SceneObject> frame;  // round the selected tab
  };
  // The obstacles' order of `immunityIcons`: ditch, sandbag, razor wire, freeze.
  static constexpr int kObstacles = 4;

  std::vector<EnemyTemplateRef> kinds;  // every kind, the order they come in
  std::vector<Tab> tabs;                // one a kind
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::SceneObject> showcase;  // the camera object; its children are the kinds' models
  std::vector<std::string> showcaseKinds;    // the kind each showcase child holds
  engine::Ref<engine::ui::Image> view;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> healthText;
  engine::Ref<engine::ui::Text> damageText;
  engine::Ref<engine::ui::Text> speedText;
  engine::Ref<engine::SceneObject> details;   // the figures; hidden for a locked kind
  engine::Ref<engine::SceneObject> lockedText;
  std::vector<engine::Ref<engine::SceneObject>> immunityIcons;
  engine::Ref<engine::SceneObject> noImmunityText;

  void OnClick_OpenAlmanac();
  void OnClick_ExitAlmanac();
  void Select(int index);

  int Selected() const { return _selected; }
  bool IsMet(std::size_t index) const;

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void ShowTabs();
  void ShowModel(std::string_view kind, bool met);
  void ShowFigures(const EnemyTemplate& kind);
  std::string Entries() const;

  int _selected = 0;
};

}  // namespace VellTemplate
