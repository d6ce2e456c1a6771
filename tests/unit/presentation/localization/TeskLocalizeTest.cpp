/*
 * Checks the component that puts a translated text or picture on a scene object. Adding
 * TeskLocalize looks its key up at once and enters it in the static list localizeObjects, through
 * which SetLanguage refreshes it later. On an object with an Image, the text found is joined to
 * the table's FilePath value to name a picture, which comes from those registered in
 * LocalizedPictures or from a PNG file under the assets root. The tests therefore write their
 * tables before SetLanguage, and add the Text or Image before the localizing component.
 */
#include "presentation/localization/TeskLocalize.h"

#include <memory>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Textures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "LocalizationFixture.h"

namespace {

class TeskLocalizeTest : public localizationtest::LocalizationTest {
 protected:
  void SetUp() override {
    // The base comes first: it sets the scratch root and clears the static localization state
    // before the engine has a scene whose objects could register there.
    LocalizationTest::SetUp();
    engine.Scenes().Register(0, "Test", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
  }

  engine::SceneObject& Object(const char* name) { return *engine.Scenes().ActiveScene()->CreateObject(name); }
  engine::ui::Text& Label(const char* key) {
    engine::SceneObject& object = Object(key);
    auto* text = object.AddComponent<engine::ui::Text>();
    // This goes last because the component fills the label while it is being added; tests read the
    // text right after this call, with no frame in between.
    object.AddComponent<TeskLocalize>(key);
    return *text;
  }

  // The member has the same name as the namespace. That works because a name in front of :: is
  // looked up only among namespaces and types, so engine:: still means the namespace inside this
  // class.
  engine::Engine engine;
};

}  // namespace

TEST_F(TeskLocalizeTest, ALabelIsLocalizedOnCreationAndAgainAtEveryLanguageChange) {
  WriteTable("FRENCH", "SEND = ENVOYER\n");
  WriteTable("GERMAN", "SEND = SENDEN\n");
  TeskLocalization::SetLanguage("FRENCH");
  engine::ui::Text& label = Label("SEND");
  EXPECT_EQ(label.text, "ENVOYER");
  TeskLocalization::SetLanguage("GERMAN");
  EXPECT_EQ(label.text, "SENDEN");

  // The same language again reads its table again.
  WriteTable("GERMAN", "SEND = ABSCHICKEN\n");
  TeskLocalization::SetLanguage("GERMAN");
  EXPECT_EQ(label.text, "ABSCHICKEN");
  EXPECT_EQ(TeskLocalization::localizeObjects.size(), 1u) << "registered once";
}

TEST_F(TeskLocalizeTest, AnElementMadeBeforeTheTableShowsItsKeyUntilTheLanguageIsSet) {
  // With no table loaded the lookup returns the key and warns, so the label shows "LOADING". The
  // component is registered all the same, which is how the later SetLanguage reaches it.
  engine::ui::Text& label = Label("LOADING");
  EXPECT_EQ(label.text, "LOADING");
  EXPECT_EQ(engine::Log::Count("[Localization] Localization hasn't been loaded yet."), 1u);
  WriteTable("SPANISH", "LOADING = CARGANDO...\n");
  TeskLocalization::SetLanguage("SPANISH");
  EXPECT_EQ(label.text, "CARGANDO...");
}

TEST_F(TeskLocalizeTest, ADestroyedElementIsSkippedAtTheNextLanguageChange) {
  WriteTable("ITALIAN", "ON = SÌ\nOFF = NO\n");
  TeskLocalization::SetLanguage("ITALIAN");
  engine::ui::Text& kept = Label("ON");
  engine::SceneObject& gone = Label("OFF").GetSceneObject();
  engine::Destroy(&gone);
  // A frame has to run for the destruction to take effect before the language is set again.
  engine.Frame(1.0f / 60);
  // The label already reads as it should, so it is emptied to make its return proof that the
  // refresh got to this object.
  kept.text.clear();
  TeskLocalization::SetLanguage("ITALIAN");
  EXPECT_EQ(kept.text, "SÌ");
  // Since the destroyed element keeps its place in the list, each refresh has to recognise such
  // entries and pass over them.
  EXPECT_EQ(TeskLocalization::localizeObjects.size(), 2u) << "the list is never pruned";
}

TEST_F(TeskLocalizeTest, AnImageShowsThePictureNamedByFilePathAndItsTranslation) {
  WriteTable("FRENCH", "FilePath = Localized/FRENCH/\nTITLE = title\nMISSING = nowhere\n");
  TeskLocalization::SetLanguage("FRENCH");
  // Registering under the full name makes a file unnecessary, and 42 is just a texture number that
  // is easy to recognise. It has to happen before the component is added, because the picture is
  // looked up at that moment.
  LocalizedPictures::Register("Localized/FRENCH/title", engine::ui::Sprite{42});

  engine::SceneObject& object = Object("TitlePicture");
  auto* image = object.AddComponent<engine::ui::Image>();
  // The key TITLE gives "title", FilePath gives "Localized/FRENCH/", and together they name the
  // picture registered above.
  auto* localize = object.AddComponent<TeskLocalize>("TITLE");
  EXPECT_EQ(image->sprite.texture, 42u);
  EXPECT_EQ(localize->filePath, "Localized/FRENCH/");

  engine::SceneObject& other = Object("MissingPicture");
  auto* untouched = other.AddComponent<engine::ui::Image>();
  other.AddComponent<TeskLocalize>("MISSING");
  // Zero is the texture an Image starts with, so a picture that is not found leaves the sprite as
  // it was.
  EXPECT_EQ(untouched->sprite.texture, 0u);
  EXPECT_EQ(engine::Log::Count("TeskLocalize on \"MissingPicture\": no picture \"Localized/FRENCH/nowhere\""), 1u);
}

TEST_F(TeskLocalizeTest, APictureFileIsLoadedFromTheAssetsOnce) {
  std::filesystem::create_directories(root / "Localized" / "POLISH");
  // Two pixels of four bytes each, opaque red and then opaque blue, in a single row of 8 bytes.
  // Index 6 is thus the third byte of the second pixel.
  const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  ASSERT_NE(stbi_write_png((root / "Localized" / "POLISH" / "banner.png").c_str(), 2, 1, 4, pixels, 8), 0);
  WriteTable("POLISH", "FilePath = Localized/POLISH/\nBANNER = banner\n");
  TeskLocalization::SetLanguage("POLISH");

  engine::SceneObject& object = Object("Banner");
  auto* image = object.AddComponent<engine::ui::Image>();
  object.AddComponent<TeskLocalize>("BANNER");
  const engine::Bitmap* loaded = engine::Textures::Get(image->sprite.texture);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width, 2);
  EXPECT_EQ(loaded->rgba[6], 255) << "blue of the second pixel";
  const engine::TextureId first = image->sprite.texture;
  // The refresh looks the picture up again; an unchanged texture number shows that the one already
  // loaded is reused.
  TeskLocalization::SetLanguage("POLISH");
  EXPECT_EQ(image->sprite.texture, first);
}

TEST_F(TeskLocalizeTest, APictureFileThatIsNotAPngIsReportedAndLeavesTheImageAlone) {
  std::filesystem::create_directories(root / "Localized" / "CZECH");
  std::ofstream(root / "Localized" / "CZECH" / "banner.png", std::ios::binary) << "not a picture";
  WriteTable("CZECH", "FilePath = Localized/CZECH/\nBANNER = banner\n");
  TeskLocalization::SetLanguage("CZECH");

  engine::SceneObject& object = Object("Banner");
  auto* image = object.AddComponent<engine::ui::Image>();
  object.AddComponent<TeskLocalize>("BANNER");
  EXPECT_EQ(image->sprite.texture, 0u);
  // One failure gives two messages from two places: the loader names the file it could not read,
  // and the component names the object and the picture it asked for.
  EXPECT_EQ(engine::Log::Count("Localized picture: cannot read"), 1u);
  EXPECT_EQ(engine::Log::Count((root / "Localized" / "CZECH" / "banner.png").string()), 1u) << "the file is named";
  EXPECT_EQ(engine::Log::Count("TeskLocalize on \"Banner\": no picture \"Localized/CZECH/banner\""), 1u);
}
