/*
 * Checks how a language is picked, URLs opened, haptics played and visibility changes reported,
 * both with no backend and with a fake one. Platform, Haptics and Log keep global state, so the
 * fixture clears it before a test and puts LANG back afterwards. Platform takes ownership of the
 * fake backend, so that backend reads from and writes to a separate device record, which the test
 * still owns and can change or inspect after the handover.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBackend.h"

using namespace engine;

namespace {

// The locales and openWorks are inputs a test sets, even after the backend is installed; opened
// and rumbles are what reached the device.
struct FakeDevice {
  std::vector<std::string> locales;
  std::vector<std::string> opened;
  std::vector<HapticKind> rumbles;
  bool openWorks = true;
};

class FakeBackend : public PlatformBackend {
 public:
  explicit FakeBackend(FakeDevice& device) : _device(device) {}
  std::vector<std::string> PreferredLocales() override { return _device.locales; }
  bool OpenURL(const std::string& url) override {
    _device.opened.push_back(url);
    return _device.openWorks;
  }
  void PlayHaptic(HapticKind kind) override { _device.rumbles.push_back(kind); }

 private:
  FakeDevice& _device;
};

class PlatformFixture : public ::testing::Test {
 protected:
  PlatformFixture() {
    Platform::SetBackend(nullptr);
    Platform::Reset();
    Haptics::Clear();
    Log::Clear();
    // Copied into a string at once, because a later setenv may invalidate the pointer from getenv.
    // An empty optional means LANG was not set at all.
    if (const char* lang = std::getenv("LANG")) _savedLang = lang;
  }
  ~PlatformFixture() override {
    // The backend has to go while device still exists: members are destroyed after this body, and
    // the backend holds a reference to one of them.
    Platform::SetBackend(nullptr);
    Platform::Reset();
    if (_savedLang)
      setenv("LANG", _savedLang->c_str(), 1);
    else
      unsetenv("LANG");
  }
  FakeDevice device;

 private:
  std::optional<std::string> _savedLang;
};

}  // namespace

TEST(PlatformLanguage, LocaleNamesToLanguageCodes) {
  // The code is the lower-cased part before the separator, so "CS_cz" gives "cs". "C", "POSIX" and
  // a name with nothing before the underscore give an empty code.
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"pl-PL", "pl"}, {"de", "de"},   {"CS_cz", "cs"},    {"fil_PH", "fil"},
      {"C", ""},             {"C.UTF-8", ""}, {"POSIX", ""},  {"", ""},           {"_RU", ""},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(Platform::LanguageFromLocale(locale), code) << locale;
  EXPECT_EQ(Platform::LanguageName("pl"), "Polish");
  EXPECT_EQ(Platform::LanguageName("xx"), "Unknown");
}

TEST_F(PlatformFixture, SystemLanguagePrefersTheUsersLocalesThenLang) {
  setenv("LANG", "ru_RU.UTF-8", 1);
  EXPECT_EQ(Platform::SystemLanguage(), "ru") << "headless: LANG";
  setenv("LANG", "C", 1);
  EXPECT_EQ(Platform::SystemLanguage(), "en") << "LANG names no language";
  unsetenv("LANG");
  EXPECT_EQ(Platform::SystemLanguage(), "en");

  setenv("LANG", "ru_RU.UTF-8", 1);
  // "C" yields no code and is passed over, "it_IT" yields "it", and "fr" no longer matters. LANG
  // stays set to show that the device's list wins over it.
  device.locales = {"C", "it_IT", "fr"};
  Platform::SetBackend(std::make_unique<FakeBackend>(device));
  EXPECT_EQ(Platform::SystemLanguage(), "it") << "the first locale that names a language";
  device.locales.clear();
  EXPECT_EQ(Platform::SystemLanguage(), "ru") << "no preferred locales: LANG";
}

TEST_F(PlatformFixture, HapticsAreRecordedInOrderAndReachTheDevice) {
  // Played before there is a backend, so it enters the history but not the device: four entries
  // there against three rumbles.
  Haptics::Play(HapticKind::LightImpact);
  Platform::SetBackend(std::make_unique<FakeBackend>(device));
  Haptics::Play(HapticKind::HeavyImpact);
  Haptics::Play(HapticKind::Success);
  Haptics::Play(HapticKind::HeavyImpact);
  EXPECT_EQ(Haptics::Played(), (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::HeavyImpact,
                                                         HapticKind::Success, HapticKind::HeavyImpact}));
  EXPECT_EQ(Haptics::Count(HapticKind::HeavyImpact), 2u);
  EXPECT_EQ(device.rumbles.size(), 3u) << "only those played while the device was there";
  Haptics::Clear();
  EXPECT_TRUE(Haptics::Played().empty());
}

TEST_F(PlatformFixture, OpenURLIsLoggedAndRecordedAndReportsAFailedOpen) {
  // Without a backend the call still returns true and the URL is recorded; only the log tells that
  // nothing was opened.
  EXPECT_TRUE(Platform::OpenURL("market://details?id=gravelmoor"));
  EXPECT_EQ(Log::Count("open URL market://details?id=gravelmoor (headless: not opened)"), 1u);
  Platform::SetBackend(std::make_unique<FakeBackend>(device));
  device.openWorks = false;
  EXPECT_FALSE(Platform::OpenURL("https://example.org"));
  EXPECT_EQ(Log::Count("could not open https://example.org"), 1u);
  EXPECT_EQ(Platform::OpenedURLs(), (std::vector<std::string>{"market://details?id=gravelmoor", "https://example.org"}));
  EXPECT_EQ(device.opened, (std::vector<std::string>{"https://example.org"}));
}

TEST_F(PlatformFixture, VisibilityEventsFireOnChangesOnly) {
  std::vector<bool> seen;
  Platform::OnVisibilityChanged().Subscribe([&](bool visible) { seen.push_back(visible); });
  // Visible is the starting state, so this call fires nothing; the repeated false is swallowed
  // too, leaving two events from four calls.
  Platform::SetVisible(true);
  Platform::SetVisible(false);
  Platform::SetVisible(false);
  EXPECT_FALSE(Platform::IsVisible());
  Platform::SetVisible(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}
