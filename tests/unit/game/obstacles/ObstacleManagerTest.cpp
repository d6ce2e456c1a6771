/*
 * Checks how obstacle buttons, presses on the field and the energy balance meet in
 * ObstacleManager. A button sets obstacleType; a press on the field then digs only if the ditch is
 * selected, the spot is free and the balance covers the price. A freeze needs no press on the
 * field: its button pays and starts it, or shows a warning when energy is short. Buttons and
 * frames are indexed alike, with 0 the ditch, 2 the razor wire and 3 the freeze.
 */
#include "game/obstacles/SandBag.h"
#include "tests/unit/game/obstacles/DiggingWorld.h"

namespace diggingtest {
namespace {

using Type = ObstacleManager::ObstacleType;

// A press here lands on ditches[0] of a world built with the default ditches.
const glm::vec3 kSpot{0, 0, 10};

TEST(ObstacleManager, ADigPaysItsPriceOnlyWhenTheBalanceCoversIt) {
  struct Case {
    int level;
    bool tutorial;
    float energy;
    bool dug;
    float left;
  };
  // A dig costs 3 and a balance of exactly 3 is enough, while 2.9 is refused and left untouched.
  // On level 1 with the tutorial the dig is free, so it works even at 0 and the balance does not
  // move.
  for (const Case& c : {Case{2, false, 3, true, 0}, Case{2, false, 2.9f, false, 2.9f}, Case{1, true, 2.9f, true, 2.9f},
                        Case{1, true, 0, true, 0}, Case{7, false, 50, true, 47}}) {
    DiggingWorld world({.level = c.level, .energy = c.energy, .tutorial = c.tutorial});
    world.obstacles->OnClick_ActivateDitch();
    world.PressAt(kSpot);
    const std::string what = "level " + std::to_string(c.level) + ", energy " + std::to_string(c.energy);
    EXPECT_EQ(!world.ditches[0]->CanBeDigged(), c.dug) << what;
    EXPECT_FLOAT_EQ(world.energy->energy, c.left) << what;
    EXPECT_EQ(world.EventCount("Ditch"), c.dug ? 1 : 0) << what;
  }
}

TEST(ObstacleManager, AHeldPressDigsEachSpotItSlidesOverOnce) {
  DiggingWorld world({.energy = 20, .ditches = {{-3, 0, 10}, {3, 0, 10}}});
  world.obstacles->OnClick_ActivateDitch();
  world.PressAt({-3, 0, 10});
  world.Frames(5);  // still held over the dug spot: it is "Untagged" now
  EXPECT_FLOAT_EQ(world.energy->energy, 17);
  world.MoveTo({0, 0, 10});  // bare ground between the spots
  world.MoveTo({3, 0, 10});
  world.Frames(3);
  EXPECT_FALSE(world.ditches[1]->CanBeDigged());
  EXPECT_FLOAT_EQ(world.energy->energy, 14);
  EXPECT_EQ(world.EventCount("Ditch"), 2);
  world.Release();
  world.PressAt({3, 0, 10});  // a new press on an open ditch
  // Two spots at 3 each took 20 to 14; pressing an open ditch again neither charges nor reports a
  // dig.
  EXPECT_FLOAT_EQ(world.energy->energy, 14);
  EXPECT_EQ(world.EventCount("Ditch"), 2);
}

TEST(ObstacleManager, NoDigWithoutTheDitchSelectedOrWithoutAPress) {
  DiggingWorld world({.energy = 20});
  world.PressAt(kSpot);
  world.Release();
  world.obstacles->OnClick_ActivateSandBag();
  world.PressAt(kSpot);
  world.Release();
  EXPECT_TRUE(world.ditches[0]->CanBeDigged());
  world.obstacles->OnClick_ActivateDitch();
  world.Frames(3);  // selected but not pressed
  EXPECT_TRUE(world.ditches[0]->CanBeDigged());
  EXPECT_FLOAT_EQ(world.energy->energy, 20);
}

TEST(ObstacleManager, ASpotUnderAStandingSandbagIsRefusedAndCostsNothing) {
  DiggingWorld world({.energy = 20});
  engine::SceneObject* bag = world.engine->Scenes().ActiveScene()->CreateObject("sandBag");
  auto* sandBag = bag->AddComponent<SandBag>();
  sandBag->isActive = true;
  world.ditches[0]->sandBag = sandBag;
  world.obstacles->OnClick_ActivateDitch();
  world.PressAt(kSpot);
  // The press is still held, so the refusal has to stand on every one of these frames. The tag
  // staying "Ditch" shows that the spot was not used up and can be dug later.
  world.Frames(10);
  EXPECT_TRUE(world.ditches[0]->CanBeDigged());
  EXPECT_EQ(world.ditches[0]->GetSceneObject().Tag(), "Ditch");
  EXPECT_FLOAT_EQ(world.energy->energy, 20);
  EXPECT_EQ(world.EventCount("Ditch"), 0);
}

TEST(ObstacleManager, CoversShowWhatTheBalanceCannotBuy) {
  struct Case {
    float energy;
    bool obstacleCovers, freezeCover;
  };
  // A cover goes away as soon as the balance equals the price: 3 uncovers the three obstacles
  // while the freeze stays covered up to 24.9 and opens at 25.
  for (const Case& c : {Case{2.99f, true, true}, Case{3, false, true}, Case{24.9f, false, true}, Case{25, false, false}}) {
    DiggingWorld world({.energy = c.energy});
    world.Frames(1);
    const ObstacleManager& m = *world.obstacles;
    EXPECT_EQ(m.ditchCover->ActiveSelf(), c.obstacleCovers) << c.energy;
    EXPECT_EQ(m.sandbagCover->ActiveSelf(), c.obstacleCovers) << c.energy;
    EXPECT_EQ(m.razorWireCover->ActiveSelf(), c.obstacleCovers) << c.energy;
    EXPECT_EQ(m.freezeCover->ActiveSelf(), c.freezeCover) << c.energy;
  }
}

TEST(ObstacleManager, SelectionGrowsTheChosenButtonAndShowsOnlyItsFrame) {
  DiggingWorld world;
  EXPECT_EQ(world.obstacles->obstacleType, Type::Nothing);
  world.obstacles->OnClick_ActivateDitch();
  world.Seconds(0.35);
  EXPECT_EQ(world.obstacles->obstacleType, Type::Ditch);
  EXPECT_TRUE(world.Frame(0).ActiveSelf());
  EXPECT_FLOAT_EQ(world.Button(0).transform.LocalScale().x, 1.2f);

  world.obstacles->OnClick_ActivateRazorWire();
  world.Seconds(0.35);
  EXPECT_EQ(world.obstacles->obstacleType, Type::RazorWire);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(world.Frame(i).ActiveSelf(), i == 2) << i;
  EXPECT_FLOAT_EQ(world.Button(0).transform.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(world.Button(2).transform.LocalScale().x, 1.2f);
}

TEST(ObstacleManager, AFreezeWithoutEnoughEnergyWarnsAndSelectsWithoutMovingTheFrames) {
  DiggingWorld world({.energy = 24});
  world.obstacles->OnClick_ActivateDitch();
  world.Seconds(0.35);
  world.ui->isVibrationOn = true;
  // Drops anything recorded while the ditch was being selected, so the counts below belong to the
  // freeze presses alone.
  engine::Haptics::Clear();

  world.obstacles->OnClick_ActivateFreeze();
  // One short of the price of 25, the type still changes to Freeze, but the frame stays on the
  // ditch. The selected type and the highlighted button therefore disagree after a refused freeze.
  EXPECT_EQ(world.obstacles->obstacleType, Type::Freeze);
  EXPECT_FLOAT_EQ(world.energy->energy, 24);
  EXPECT_TRUE(world.Frame(0).ActiveSelf());
  EXPECT_FALSE(world.Frame(3).ActiveSelf());
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::MediumImpact), 1u);
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::HeavyImpact), 1u);
  engine::SceneObject& warning = world.ui->energyWarning->GetSceneObject();
  engine::Transform& ads = world.ui->fullEnergyAdsButton->GetTransform();
  EXPECT_TRUE(warning.ActiveSelf());
  world.Seconds(0.1);
  EXPECT_GT(ads.LocalScale().x, 1);

  // Again while both still run: only the haptics play; neither animation restarts.
  const std::size_t running = engine::Tweens::ActiveCount();
  const float pulse = ads.LocalScale().x;
  world.obstacles->OnClick_ActivateFreeze();
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::MediumImpact), 2u);
  EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::HeavyImpact), 2u);
  EXPECT_EQ(engine::Tweens::ActiveCount(), running);
  world.Frames(1);
  EXPECT_GT(ads.LocalScale().x, pulse);  // still on its way out, not back at the start

  // In 0.6 s, held 1 s and out in 0.6 s; the button's six pulses end at rest.
  world.Seconds(2.3);
  // More than 2.4 s have passed since the first press, beyond the 0.6 + 1 + 0.6 = 2.2 s that the
  // warning takes.
  EXPECT_FALSE(warning.ActiveSelf());
  EXPECT_FLOAT_EQ(warning.transform.LocalScale().x, 0);
}

TEST(ObstacleManager, TheFullEnergyButtonPulsesSixTimesAndEndsAtRest) {
  DiggingWorld world({.energy = 0});
  world.obstacles->ActivateEnergyWarning();
  engine::Transform& ads = world.ui->fullEnergyAdsButton->GetTransform();
  world.Seconds(0.15);
  EXPECT_NEAR(ads.LocalScale().x, 1.2f, 0.01f);
  world.Seconds(1.7);
  // At 0.15 s the first pulse is at its peak. With the same time for the way back, six pulses take
  // 6 x 0.3 = 1.8 s, so at 1.85 s the button is at rest and its tween is gone.
  EXPECT_FLOAT_EQ(ads.LocalScale().x, 1);
  EXPECT_FALSE(engine::Tweens::IsTweening(ads));
}

TEST(ObstacleManager, AFreezePaysItsPriceAndSelectsTheFreezeButton) {
  DiggingWorld world({.energy = 30});
  world.obstacles->OnClick_ActivateFreeze();
  EXPECT_FLOAT_EQ(world.energy->energy, 5);
  EXPECT_TRUE(world.Frame(3).ActiveSelf());
  EXPECT_EQ(world.EventCount("Freeze"), 1);
  EXPECT_FALSE(world.ui->energyWarning->GetSceneObject().ActiveSelf());
}

TEST(ObstacleManager, APressBeforeAnyChoicePulsesEveryObstacleButton) {
  DiggingWorld world;
  // Away from the ditch at kSpot, so the press can only act as a prompt to choose an obstacle.
  world.PressAt({0, 0, 20});
  world.Release();
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(engine::Tweens::IsTweening(world.Button(i).transform)) << i;
  world.Seconds(0.1);
  EXPECT_NE(world.Button(0).transform.LocalScale().x, 1);
  // This brings the wait to 1.3 s, just past the 1.2 s of the three punches.
  world.Seconds(1.2);  // three punches of 0.4 s, back where they began
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(world.Button(i).transform.LocalScale().x, 1) << i;

  world.obstacles->OnClick_ActivateDitch();
  world.Seconds(0.35);
  world.PressAt({0, 0, 20});
  // Button 1 is not the chosen one, so only the prompt could set it moving; its rest shows that a
  // selection turns the prompt off.
  EXPECT_FALSE(engine::Tweens::IsTweening(world.Button(1).transform));
}

TEST(ObstacleManager, ATapReleasedInTheSameFrameStillDigsWhereItWasPressed) {
  DiggingWorld world({.level = 2, .energy = 10});
  world.obstacles->OnClick_ActivateDitch();
  world.Frames(1);
  const glm::vec2 screen = world.ScreenOf(kSpot);
  // Down and up are both queued before a single frame runs, so the finger is already lifted when
  // that frame's input has been handled. Digging only while a finger is found held at the end of
  // the frame would lose such a tap. One dig is paid: 10 - 3 = 7.
  engine::Input::QueuePointer({engine::PointerPhase::Down, 1, screen});
  engine::Input::QueuePointer({engine::PointerPhase::Up, 1, screen});
  world.Frames(1);
  EXPECT_FALSE(world.ditches[0]->CanBeDigged());
  EXPECT_FLOAT_EQ(world.energy->energy, 7);
}

}  // namespace
}  // namespace diggingtest
