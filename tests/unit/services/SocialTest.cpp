/*
 * Boots a scene with a SocialInitializer against a local social service and checks initialization,
 * activation and the pause when the game is hidden. The service is installed before the boot and
 * belongs to Social, not to the engine, so it keeps its state when a test boots twice.
 */
#include "services/SocialInitializer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "services/LocalSocialService.h"
#include "services/Social.h"
#include "ServicesFixture.h"

namespace {

class SocialTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Platform state is static, so visibility left by another test is cleared before the boot and
    // again afterwards.
    engine::Platform::Reset();
    auto service = std::make_unique<LocalSocialService>();
    // Stays usable until TearDown replaces the service that Social owns.
    social = service.get();
    Social::SetService(std::move(service));
  }
  void TearDown() override {
    Social::SetService(nullptr);
    engine::Platform::Reset();
    ServicesTest::TearDown();
  }
  void BootWithInitializer() {
    Boot([](engine::Scene& scene) { scene.CreateObject("SocialInitializer")->AddComponent<SocialInitializer>(); });
  }

  LocalSocialService* social = nullptr;
};

}  // namespace

TEST_F(SocialTest, HidingTheGamePausesItAndShowingItResumes) {
  BootWithInitializer();
  EXPECT_TRUE(social->IsInitialized());
  EXPECT_EQ(social->Activations(), 1);
  engine::Platform::SetVisible(false);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  engine::Platform::SetVisible(true);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(SocialTest, AnInitializedSdkOnlyHearsAnotherActivation) {
  BootWithInitializer();
  BootWithInitializer();  // the loading scene once more, in a new run of the engine
  EXPECT_EQ(social->Activations(), 2);
  engine::Platform::SetVisible(false);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the first initialization's callback still works";
}

TEST_F(SocialTest, AFailedInitializationIsLoggedAndNotActivated) {
  // Has to come before the boot, because the initializer makes its attempt while the scene starts.
  social->FailNextInit();
  BootWithInitializer();
  EXPECT_FALSE(social->IsInitialized());
  EXPECT_EQ(social->Activations(), 0);
  EXPECT_EQ(engine::Log::Count("Failed to initialize the social SDK"), 1u);
}
