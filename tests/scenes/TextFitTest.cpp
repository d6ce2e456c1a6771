// Every text of every screen, laid out in each of the game's languages with the fonts the window
// draws with: none overflows its rectangle or is set below a readable size, and no line breaks
// inside a word.
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/LoadingSceneManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/localization/TeskLocalization.h"
#include "presentation/localization/TeskLocalize.h"
#include "scenes/HudFactory.h"
#include "tests/scenes/GameHarness.h"

namespace {

using scenetest::Game;

const char* const kLanguages[] = {"ENGLISH", "FRENCH", "GERMAN", "ITALIAN", "SPANISH", "RUSSIAN", "POLISH", "CZECH"};

// Hidden screens localize their texts when they are first shown; here all of them at once.
void LocalizeEverything(Game& game) {
  for (TeskLocalize* localize : game.engine->FindComponents<TeskLocalize>(true)) localize->LoadKey();
}

// Lays the label out in its rectangle; a failure says which text does not fit and by how much.
void ExpectFits(engine::ui::Text& label, const std::string& language, int& laidOut) {
  if (label.text.empty()) return;
  const engine::ui::TextLayout& layout = label.Layout();
  if (layout.glyphs.empty()) return;
  ++laidOut;
  const glm::vec2 box = label.Rect().Size();
  const std::string where = language + ": " + label.GetSceneObject().Name() + " \"" + label.text + "\"";
  EXPECT_FALSE(layout.splitsWord) << where << " breaks inside a word";
  EXPECT_GE(label.FittedFontSize(), HudFactory::kReadableFontSize - 0.01f) << where << " is set below a readable size";
  EXPECT_TRUE(layout.FitsIn(box)) << where << " takes " << layout.size.x << " x " << layout.size.y << " of "
                                  << box.x << " x " << box.y << " at size " << label.FittedFontSize();
}

TEST(TextFit, EveryTextOfEveryScreenFitsInEveryLanguage) {
  for (const char* language : kLanguages) {
    engine::Prefs::DeleteAll();
    TeskLocalization::SetLanguage(language);
    Game game;
    game.Frames(2);
    LocalizeEverything(game);
    int laidOut = 0;
    for (engine::ui::Text* label : game.engine->FindComponents<engine::ui::Text>(true)) ExpectFits(*label, language, laidOut);
    ASSERT_GT(laidOut, 50) << language << ": the HUD's texts were not laid out (no font?)";
    // The names the new-enemy screen writes.
    engine::ui::Text* name = VellTemplate::UIManager::_uiManager->unlockedEnemyName.Get();
    ASSERT_NE(name, nullptr);
    for (const char* key : {"ZOMBIE", "SOLDIER", "ROBOT", "DARTH VADER"}) {
      name->text = TeskLocalization::Get(key);
      ExpectFits(*name, language, laidOut);
    }
    // The loading screen.
    LoadingSceneManager::languageOverride = language;
    ASSERT_TRUE(game.engine->Scenes().LoadSceneNow(kLoadingSceneIndex));
    game.Frames(2);
    LocalizeEverything(game);
    for (engine::ui::Text* label : game.engine->FindComponents<engine::ui::Text>(true)) ExpectFits(*label, language, laidOut);
    LoadingSceneManager::languageOverride.reset();
  }
}

}  // namespace
