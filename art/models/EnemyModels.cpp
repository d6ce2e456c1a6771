/*
 * Describes the enemy bodies as data and drawing callbacks. Plan picks one builder by kind, the
 * builder fills a HumanoidPlan with proportions, rest poses and a lambda for each body part, and
 * Plan adds the material at the end. Nothing is drawn here: the lambdas run later, when
 * Humanoid::Build asks for the part meshes, so they capture their colours by value and must not
 * refer to the builder's locals. Each lambda draws around its own joint in body units, with y up
 * and +z forward. Lengths of limbs therefore have to agree with the joint heights of the same
 * plan.
 */
#include "art/models/EnemyModels.h"

#include <algorithm>

#include "art/Palette.h"
#include "art/models/BodyKit.h"
#include "art/models/Materials.h"

namespace art {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace P = Palette;

// Each kind is told apart first by colour and outline: an ochre raider with a club, a green hunched
// zombie reaching forward, a crimson rifleman with a spiked helmet, a grey box robot with an
// antenna, a violet hooded sorcerer with bone horns and a green-orbed staff, and the giant ogre.

HumanoidPlan Basic() {
  // Keeps the default proportions. Humanoid::Build puts the leg joints 0.04 below the hips, so at
  // hip height 0.8 they are 0.76 above the ground, which is the leg length given below. Change one
  // without the other and the feet float or sink.
  HumanoidPlan p;
  p.kind = "BASIC";
  const vec4 pants = P::Rgb(0x5C4630), boots = P::Rgb(0x3A2A1E), vest = P::kLeather, shirt = P::Rgb(0xD39B2E);
  p.hips = [=](LowPolyMesh& m) {
    m.Frustum({0, 0, 0}, {0.4f, 0.22f, 0.26f}, {1, 1}, pants);
    m.Box({0, 0.1f, 0}, {0.44f, 0.07f, 0.29f}, P::kWoodDark);
    m.Box({0, 0.1f, 0.15f}, {0.09f, 0.07f, 0.02f}, P::kGold);
  };
  p.torso = [=](LowPolyMesh& m) {
    // Frustum's size is that of the bottom, and only the top is scaled: 0.46 at the waist becomes
    // 0.46 * 1.25 = 0.575 at the top. Half of that, 0.2875, stops just short of the shoulder
    // joints at 0.3.
    m.Frustum({0, 0.3f, 0}, {0.46f, 0.6f, 0.26f}, {1.25f, 1.15f}, shirt);
    for (float side : {-1.0f, 1.0f}) m.Box({side * 0.15f, 0.3f, 0.14f}, {0.17f, 0.5f, 0.04f}, vest);
    m.Box({0, 0.32f, -0.14f}, {0.5f, 0.52f, 0.04f}, vest);
    // Ball takes radii where Box takes full sizes, so this pad is 0.3 wide. It sits on the left
    // shoulder only.
    m.Ball({-0.33f, 0.56f, 0}, {0.15f, 0.1f, 0.15f}, vest, 6, 4);
    BodyKit::Spike(m, {-0.35f, 0.63f, 0}, {0, 0, 25}, 0.035f, 0.1f, P::kMetal);
    m.Prism({0, 0.64f, 0}, 0.07f, 0.1f, 6, P::kSkin);
  };
  p.head = [=](LowPolyMesh& m) {
    m.Ball({0, 0.2f, 0}, {0.19f, 0.21f, 0.19f}, P::kSkin, 8, 6);
    m.Prism({0, 0.3f, 0}, 0.2f, 0.08f, 8, P::kEnemyRed);
    m.Box({0, 0.29f, -0.21f}, {0.07f, 0.07f, 0.06f}, P::kEnemyRed);
    m.Bar({0, 0.28f, -0.22f}, {0.05f, 0.14f, -0.3f}, 0.04f, P::kEnemyRedDark);
    BodyKit::Eyes(m, 0.23f, 0.175f, 0.07f, {0.05f, 0.06f}, P::kBlack);
    m.Bar({-0.12f, 0.3f, 0.17f}, {-0.03f, 0.27f, 0.18f}, 0.025f, P::kWoodDark);
    m.Bar({0.12f, 0.3f, 0.17f}, {0.03f, 0.27f, 0.18f}, 0.025f, P::kWoodDark);
    m.Frustum({0, 0.07f, 0.1f}, {0.3f, 0.15f, 0.18f}, {1.1f, 1.05f}, P::kWoodDark);
    m.Box({0, 0.18f, 0.2f}, {0.05f, 0.06f, 0.05f}, P::Shade(P::kSkin, 0.9f));
  };
  p.arm = [=](LowPolyMesh& m, float side) {
    BodyKit::Arm(m, {.length = 0.62f, .width = 0.13f, .upper = shirt, .lower = P::kSkin, .end = P::kSkin});
    // The left hand stays empty; what follows is held in the right.
    if (side < 0) return;
    // The hand is 0.62 down the arm. The quarter turn about x takes this frame's +y to the arm's
    // +z, so the club is modelled standing up and still points forward when the arm hangs.
    m.Push({0, -0.62f, 0.02f}, {90, 0, 0});
    // Centred at half its height, so the narrow end starts at the hand. The club widens from 0.09
    // to 0.189; at y = 0.62 its half width is about 0.088, which is why the side spikes are set at
    // 0.09.
    m.Frustum({0, 0.36f, 0}, {0.09f, 0.72f, 0.09f}, {2.1f, 2.1f}, P::kWood);
    BodyKit::Spike(m, {0.09f, 0.62f, 0}, {0, 0, -90}, 0.03f, 0.09f, P::kMetal);
    BodyKit::Spike(m, {-0.09f, 0.62f, 0}, {0, 0, 90}, 0.03f, 0.09f, P::kMetal);
    BodyKit::Spike(m, {0, 0.55f, 0.09f}, {90, 0, 0}, 0.03f, 0.09f, P::kMetal);
    BodyKit::Spike(m, {0, 0.72f, 0}, {0, 0, 0}, 0.03f, 0.09f, P::kMetal);
    m.Pop();
  };
  p.leg = [=](LowPolyMesh& m, float) {
    BodyKit::Leg(m, {.length = 0.76f, .width = 0.16f, .upper = pants, .lower = pants, .end = boots});
  };
  return p;
}

// Rest poses add up along the node tree. The arms hang from the torso, so its forward lean of 18
// degrees takes away from their lift: the left arm, at -78, ends about 60 degrees up from hanging
// and the right, at -70, about 52. Hip height 0.78 less the 0.04 drop of the leg joints leaves the
// 0.74 used as leg length.
HumanoidPlan Zombie() {
  HumanoidPlan p;
  p.kind = "ZOMBIE";
  p.hipHeight = 0.78f;
  p.neckHeight = 0.58f;
  p.torsoRest = {18, 0, 0};
  p.headRest = {12, 0, 12};
  p.armLRest = {-78, 6, 0};
  p.armRRest = {-70, -6, 0};
  const vec4 skin = P::kZombieSkin, shirt = P::kZombieShirt, pants = P::kZombiePants;
  p.hips = [=](LowPolyMesh& m) {
    m.Frustum({0, 0, 0}, {0.38f, 0.22f, 0.25f}, {1, 1}, pants);
    m.Box({0, 0.09f, 0}, {0.4f, 0.04f, 0.27f}, P::kSand);
  };
  p.torso = [=](LowPolyMesh& m) {
    m.Frustum({0, 0.3f, 0}, {0.44f, 0.58f, 0.25f}, {1.2f, 1.1f}, shirt);
    m.Box({0.09f, 0.2f, 0.13f}, {0.15f, 0.17f, 0.02f}, skin);
    m.Box({-0.1f, 0.42f, 0.14f}, {0.08f, 0.08f, 0.02f}, P::Shade(shirt, 0.7f));
    // Five rags along the hem, from x = -0.2 to 0.2. Each frame is moved to the hanging point
    // before it is turned, so a rag tilts about its own upper end and not about the waist.
    for (int i = 0; i < 5; ++i) {
      const float x = -0.2f + 0.1f * static_cast<float>(i);
      m.Push({x, 0.02f, 0.12f}, {0, 0, i % 2 ? 20.0f : -15.0f});
      m.Box({0, -0.03f, 0}, {0.07f, 0.1f, 0.03f}, shirt);
      m.Pop();
    }
    m.Prism({0, 0.61f, 0}, 0.065f, 0.1f, 6, skin);
  };
  p.head = [=](LowPolyMesh& m) {
    m.Frustum({0, 0.2f, 0}, {0.33f, 0.36f, 0.31f}, {1.08f, 1.0f}, skin);
    BodyKit::Eyes(m, 0.24f, 0.16f, 0.08f, {0.1f, 0.09f}, P::kBlack);
    BodyKit::Eyes(m, 0.24f, 0.175f, 0.08f, {0.035f, 0.035f}, P::kGlowRed);
    m.Box({0.02f, 0.09f, 0.16f}, {0.17f, 0.06f, 0.02f}, P::kBlack);
    // The teeth reach z = 0.177 and the mouth behind them 0.17. That small step keeps them in
    // front; with both faces at one depth they would flicker.
    for (float x : {-0.05f, 0.01f, 0.07f}) m.Box({x, 0.115f, 0.172f}, {0.03f, 0.025f, 0.01f}, P::kWhite);
    m.Box({0.18f, 0.22f, 0}, {0.04f, 0.09f, 0.06f}, P::Shade(skin, 0.85f));
    // The tufts fan out with i: the turn about z runs from -20 to 22 degrees as x goes from -0.1
    // to 0.11, while i % 2 staggers them in depth.
    for (int i = 0; i < 4; ++i)
      BodyKit::Spike(m, {-0.1f + 0.07f * static_cast<float>(i), 0.37f, -0.04f + 0.03f * static_cast<float>(i % 2)},
                     {static_cast<float>(i * 9 - 12), 0, static_cast<float>(i * 14 - 20)}, 0.03f, 0.1f, P::kSoilDark);
  };
  p.arm = [=](LowPolyMesh& m, float side) {
    // Only the left arm keeps its sleeve. The legs make the same split: the right one is bare in
    // its lower part and foot.
    BodyKit::Arm(m, {.length = 0.66f, .width = 0.12f, .upper = side < 0 ? shirt : skin, .lower = skin, .end = skin});
    m.Box({0, -0.66f, 0.07f}, {0.1f, 0.04f, 0.06f}, P::Shade(skin, 0.8f));
  };
  p.leg = [=](LowPolyMesh& m, float side) {
    BodyKit::Leg(m, {.length = 0.74f, .width = 0.15f, .upper = pants, .lower = side < 0 ? pants : skin,
                     .end = side < 0 ? P::kSoilDark : skin});
    // The torn trouser edge, 0.17 wide against the leg's 0.15 so that it is not buried in it.
    if (side > 0) m.Box({0, -0.46f, 0}, {0.17f, 0.05f, 0.18f}, P::Shade(pants, 0.8f));
  };
  return p;
}

// Keeps the default heights, so the 0.76 legs reach the ground as BASIC's do; only the shoulders
// are set slightly wider.
HumanoidPlan Soldier() {
  HumanoidPlan p;
  p.kind = "SOLDIER";
  p.shoulderHalfWidth = 0.31f;
  const vec4 coat = P::kEnemyRed, trousers = P::Rgb(0x2C2C38);
  p.hips = [=](LowPolyMesh& m) {
    m.Frustum({0, -0.05f, 0}, {0.46f, 0.3f, 0.29f}, {0.94f, 0.94f}, coat);
    m.Box({0, 0.1f, 0}, {0.47f, 0.07f, 0.31f}, P::kBlack);
    m.Box({0, 0.1f, 0.16f}, {0.08f, 0.06f, 0.02f}, P::kGold);
  };
  p.torso = [=](LowPolyMesh& m) {
    m.Frustum({0, 0.3f, 0}, {0.46f, 0.6f, 0.27f}, {1.22f, 1.12f}, coat);
    m.Bar({-0.24f, 0.57f, 0.148f}, {0.2f, 0.06f, 0.148f}, 0.055f, P::kWhite);
    m.Bar({0.24f, 0.57f, 0.148f}, {-0.2f, 0.06f, 0.148f}, 0.055f, P::kWhite);
    // The belts above cross at about y = 0.29, so studs at 0.18 and 0.4 lie clear of them, one
    // below the crossing and one above.
    for (float y : {0.18f, 0.4f}) m.Box({0, y, 0.152f}, {0.04f, 0.04f, 0.02f}, P::kGold);
    m.Box({0, 0.6f, 0}, {0.3f, 0.07f, 0.23f}, P::kEnemyRedDark);
    for (float side : {-1.0f, 1.0f}) m.Box({side * 0.3f, 0.58f, 0}, {0.15f, 0.04f, 0.17f}, P::kGold);
    m.Prism({0, 0.64f, 0}, 0.065f, 0.08f, 6, P::kSkin);
  };
  p.head = [=](LowPolyMesh& m) {
    m.Ball({0, 0.17f, 0}, {0.17f, 0.19f, 0.17f}, P::kSkin, 8, 6);
    m.Prism({0, 0.29f, 0}, 0.205f, 0.13f, 10, P::kBlack, 0.15f);
    // Starts at y = 0.355 with radius 0.15, just where the piece before it ends, so the two read
    // as one domed helmet. Move or resize them together.
    m.Prism({0, 0.385f, 0}, 0.15f, 0.06f, 10, P::kBlack, 0.06f);
    m.Prism({0, 0.235f, 0.03f}, 0.235f, 0.025f, 10, P::kBlack);
    // A top radius of 0 closes the prism to a point. Its base, at 0.41, lies 0.005 under the top
    // of the dome so that no gap shows.
    m.Prism({0, 0.47f, 0}, 0.03f, 0.12f, 5, P::kGold, 0);
    BodyKit::Eyes(m, 0.19f, 0.16f, 0.065f, {0.045f, 0.05f}, P::kBlack);
    m.Box({0, 0.1f, 0.165f}, {0.16f, 0.035f, 0.03f}, P::kWoodDark);
  };
  p.arm = [=](LowPolyMesh& m, float side) {
    BodyKit::Arm(m, {.length = 0.62f, .width = 0.13f, .upper = coat, .lower = coat, .end = P::kSkin});
    m.Box({0, -0.52f, 0}, {0.13f, 0.06f, 0.13f}, P::kWhite);
    if (side < 0) return;
    // Turned like BASIC's club, so y in this frame is the length of the rifle. The pieces run from
    // -0.25 behind the hand to 0.01, from -0.03 to 0.47, from 0.3 to 0.8 and, for the bayonet,
    // from 0.78 to 1.02. Each overlaps the one before it, so a change of length has to keep that
    // overlap.
    m.Push({0, -0.62f, 0.03f}, {90, 0, 0});
    m.Box({0, -0.12f, -0.01f}, {0.07f, 0.26f, 0.11f}, P::kWood);
    m.Box({0, 0.22f, 0}, {0.06f, 0.5f, 0.08f}, P::kWood);
    m.Box({0, 0.55f, 0.03f}, {0.045f, 0.5f, 0.045f}, P::kMetalDark);
    m.Push({0, 0.9f, 0.03f}).Prism({}, 0.025f, 0.24f, 4, P::kMetal, 0.004f).Pop();
    m.Pop();
  };
  p.leg = [=](LowPolyMesh& m, float side) {
    BodyKit::Leg(m, {.length = 0.76f, .width = 0.155f, .upper = trousers, .lower = trousers, .end = P::kBlack});
    // The factor side keeps the stripe on the outer face of either leg. It spans 0.07 to 0.09 from
    // the middle, half sunk into a leg whose half width is 0.0775.
    m.Box({side * 0.08f, -0.35f, 0}, {0.02f, 0.5f, 0.06f}, P::kEnemyRed);
  };
  return p;
}

// The shoulder joints stand at 0.35, further out than on the other regular kinds, which leaves
// room beside a torso whose half width reaches 0.25 * 1.15 = 0.2875.
HumanoidPlan Robot() {
  HumanoidPlan p;
  p.kind = "ROBOT";
  p.hipHeight = 0.78f;
  p.neckHeight = 0.58f;
  p.shoulderHalfWidth = 0.35f;
  p.shoulderDrop = 0.1f;
  const vec4 steel = P::kRobot, dark = P::kRobotDark;
  p.hips = [=](LowPolyMesh& m) {
    m.Box({0, 0, 0}, {0.36f, 0.2f, 0.26f}, dark);
    m.Box({0, -0.02f, 0.135f}, {0.18f, 0.1f, 0.02f}, steel);
  };
  p.torso = [=](LowPolyMesh& m) {
    m.Box({0, 0.06f, 0}, {0.32f, 0.14f, 0.24f}, dark);
    m.Frustum({0, 0.34f, 0}, {0.5f, 0.46f, 0.34f}, {1.15f, 1.08f}, steel);
    // A prism stands along y, so the quarter turn about x makes it a disc facing forward. This
    // housing ends at z = 0.21 and the glowing disc after it at 0.215, which leaves the light just
    // visible in front.
    m.Push({0, 0.36f, 0.19f}, {90, 0, 0}).Prism({}, 0.1f, 0.04f, 8, P::Shade(steel, 0.7f)).Pop();
    m.Push({0, 0.36f, 0.205f}, {90, 0, 0}).Prism({}, 0.07f, 0.02f, 8, P::kGlowCyan).Pop();
    for (float y : {0.16f, 0.2f, 0.24f}) m.Box({0, y, 0.165f}, {0.3f, 0.015f, 0.02f}, dark);
    for (float side : {-1.0f, 1.0f}) m.Ball({side * 0.3f, 0.52f, 0}, glm::vec3(0.1f), dark, 6, 4);
    m.Prism({0, 0.6f, 0}, 0.07f, 0.08f, 6, dark);
  };
  p.head = [=](LowPolyMesh& m) {
    m.Box({0, 0.17f, 0}, {0.36f, 0.28f, 0.32f}, steel);
    m.Box({0, 0.2f, 0.165f}, {0.29f, 0.075f, 0.025f}, P::kGlowRed);
    for (float x : {-0.06f, 0.0f, 0.06f}) m.Box({x, 0.08f, 0.165f}, {0.025f, 0.06f, 0.02f}, dark);
    // The turn about z lays the prism's axis along x. Both its ends are alike, so the same turn
    // serves the left and the right side.
    for (float side : {-1.0f, 1.0f})
      m.Push({side * 0.19f, 0.18f, 0}, {0, 0, 90}).Prism({}, 0.07f, 0.04f, 8, dark).Pop();
    m.Prism({0.1f, 0.39f, 0}, 0.015f, 0.18f, 4, dark);
    m.Ball({0.1f, 0.49f, 0}, glm::vec3(0.045f), P::kGlowRed, 6, 4);
  };
  p.arm = [=](LowPolyMesh& m, float) {
    // Centred on the pivot, so the shoulder keeps its shape at any swing. The second ball covers
    // the gap between the upper arm, ending at -0.31, and the forearm, starting at -0.34; the arm
    // is one rigid mesh and does not bend there.
    m.Ball({0, 0, 0}, glm::vec3(0.085f), dark, 6, 4);
    m.Prism({0, -0.17f, 0}, 0.065f, 0.28f, 8, steel);
    m.Ball({0, -0.32f, 0}, glm::vec3(0.065f), dark, 6, 4);
    m.Prism({0, -0.46f, 0}, 0.07f, 0.24f, 8, steel, 0.085f);
    m.Box({0, -0.62f, 0.01f}, {0.14f, 0.12f, 0.12f}, dark);
    for (float x : {-0.04f, 0.04f}) m.Box({x, -0.7f, 0.04f}, {0.03f, 0.07f, 0.04f}, dark);
  };
  p.leg = [=](LowPolyMesh& m, float) {
    BodyKit::BlockLeg(m, {.length = 0.74f, .width = 0.15f, .upper = steel, .lower = steel, .end = dark}, dark);
  };
  return p;
}

// The dark lord: a tall sorcerer in a violet robe down to the boots, a deep hood with bone horns
// and green eyes in its shadow, bone pauldrons, a round amulet, and a crooked staff crowned by a
// green orb held upright.
HumanoidPlan DarkLord() {
  // Hip height 0.84 less 0.04 gives the leg length of 0.8. The shoulder joints come out at 0.84 +
  // 0.04 + 0.62 - 0.08 = 1.42 above the ground, the height from which arm and staff hang.
  HumanoidPlan p;
  p.kind = "DARTH VADER";
  p.hipHeight = 0.84f;
  p.neckHeight = 0.62f;
  p.shoulderHalfWidth = 0.32f;
  const vec4 robe = P::Rgb(0x4A2A66), trim = P::Rgb(0x7B4FA0), bone = P::Rgb(0xE6DCC4), glow = P::Rgb(0x7CFF5A);
  const vec4 hands = P::Rgb(0xB9B3C8);
  p.hips = [=](LowPolyMesh& m) {
    // The robe's skirt flares down over the legs.
    m.Frustum({0, -0.3f, 0}, {0.58f, 0.72f, 0.4f}, {0.72f, 0.7f}, robe);
    // The hem trim. The skirt ends at y = -0.66, about 0.18 above the ground, and is part of the
    // hips mesh, so it stays still while the legs swing inside it.
    m.Box({0, -0.64f, 0}, {0.6f, 0.05f, 0.42f}, trim);
    m.Box({0, 0.06f, 0}, {0.46f, 0.08f, 0.31f}, bone);
    m.Box({0, -0.2f, 0.2f}, {0.1f, 0.5f, 0.02f}, trim);
  };
  p.torso = [=](LowPolyMesh& m) {
    m.Frustum({0, 0.31f, 0}, {0.44f, 0.62f, 0.27f}, {1.25f, 1.12f}, robe);
    for (float side : {-1.0f, 1.0f}) m.Bar({side * 0.2f, 0.6f, 0.14f}, {side * 0.04f, 0.08f, 0.15f}, 0.05f, trim);
    // A round amulet on a chain.
    m.Push({0, 0.36f, 0.165f}, {90, 0, 0}).Prism({}, 0.075f, 0.03f, 10, P::kGold).Pop();
    m.Ball({0, 0.36f, 0.185f}, glm::vec3(0.04f), glow, 6, 4);
    // Bone pauldrons with two horns each.
    for (float side : {-1.0f, 1.0f}) {
      m.Ball({side * 0.31f, 0.56f, 0}, {0.15f, 0.09f, 0.15f}, bone, 7, 4);
      // Both x and the turn about z carry side, which mirrors the pair; with side on only one of
      // them, both spikes would lean the same way.
      BodyKit::Spike(m, {side * 0.34f, 0.62f, -0.03f}, {0, 0, side * -30}, 0.035f, 0.14f, bone);
      BodyKit::Spike(m, {side * 0.25f, 0.64f, 0.04f}, {0, 0, side * -15}, 0.03f, 0.1f, bone);
    }
    m.Prism({0, 0.64f, 0}, 0.1f, 0.08f, 8, robe);
  };
  p.head = [=](LowPolyMesh& m) {
    // A deep hood, open at the front over a shadowed face.
    m.Ball({0, 0.2f, -0.03f}, {0.23f, 0.25f, 0.24f}, robe, 10, 6);
    m.Frustum({0, 0.04f, -0.02f}, {0.4f, 0.14f, 0.4f}, {0.8f, 0.8f}, trim);
    // The hood is a closed ball, so its opening is only suggested: the front of this black ball,
    // at z = 0.22, comes just through the hood's, at 0.21, and reads as shadow.
    m.Ball({0, 0.17f, 0.07f}, {0.16f, 0.17f, 0.15f}, P::kBlack, 8, 5);
    BodyKit::Eyes(m, 0.2f, 0.215f, 0.065f, {0.05f, 0.03f}, glow);
    // Horns curl out and up from the hood.
    for (float side : {-1.0f, 1.0f}) {
      BodyKit::Spike(m, {side * 0.17f, 0.3f, -0.02f}, {0, 0, side * -60}, 0.05f, 0.18f, bone);
      BodyKit::Spike(m, {side * 0.31f, 0.38f, -0.02f}, {0, 0, side * -15}, 0.035f, 0.2f, bone);
    }
    BodyKit::Spike(m, {0, 0.43f, -0.1f}, {-35, 0, 0}, 0.05f, 0.12f, robe);
  };
  p.arm = [=](LowPolyMesh& m, float side) {
    BodyKit::Arm(m, {.length = 0.62f, .width = 0.12f, .upper = robe, .lower = robe, .end = hands});
    // Wide sleeves.
    m.Frustum({0, -0.44f, 0}, {0.17f, 0.2f, 0.17f}, {0.7f, 0.7f}, trim);
    if (side < 0) return;
    // The staff stands upright in the hand: a crooked shaft, a bone claw and the orb.
    m.Push({0, -0.64f, 0.06f});
    // The shaft reaches 0.5 below the hand and 1.0 above it. The hand hangs at 1.42 - 0.64 = 0.78,
    // so the foot of the staff is at 0.28 and the orb, 1.2 above the hand, at 1.98. This frame is
    // not turned, so the staff is upright only while the arm hangs straight.
    m.Prism({0, 0.25f, 0}, 0.03f, 1.5f, 6, P::kWoodDark);
    m.Bar({0, 0.95f, 0}, {0.06f, 1.08f, 0}, 0.05f, P::kWoodDark);
    // The frame carries the turn and the spike its offset of 0.06, so the three claws land on a
    // ring around the bent tip at x = 0.06.
    for (float a : {0.0f, 120.0f, 240.0f}) {
      m.Push({0.06f, 1.1f, 0}, {0, a, 0});
      BodyKit::Spike(m, {0.06f, 0, 0}, {0, 0, -25}, 0.02f, 0.12f, bone);
      m.Pop();
    }
    m.Ball({0.06f, 1.2f, 0}, glm::vec3(0.08f), glow, 8, 5);
    m.Pop();
  };
  p.leg = [=](LowPolyMesh& m, float) {
    BodyKit::Leg(m, {.length = 0.8f, .width = 0.15f, .upper = robe, .lower = robe, .end = P::kBlack});
  };
  return p;
}

// The proportions are in the same body units as the others', and scale alone makes the size: the
// neck is at 0.62 + 0.04 + 0.52 = 1.18, which times 3.3 is about 3.9. Small details grow as well,
// so 0.03 here comes out near 0.1.
HumanoidPlan Giant() {
  HumanoidPlan p;
  p.kind = EnemyModels::kBoss;
  p.scale = 3.3f;
  p.hipHeight = 0.62f;
  p.hipHalfWidth = 0.2f;
  p.neckHeight = 0.52f;
  p.shoulderHalfWidth = 0.42f;
  p.shoulderDrop = 0.1f;
  p.headRest = {8, 0, 0};
  const vec4 skin = P::kOgreSkin, cloth = P::kOgreCloth, leather = P::kLeather;
  p.hips = [=](LowPolyMesh& m) {
    m.Frustum({0, -0.06f, 0}, {0.56f, 0.3f, 0.42f}, {0.9f, 0.9f}, cloth);
    m.Box({0, 0.08f, 0}, {0.6f, 0.08f, 0.45f}, leather);
    m.Box({0, -0.2f, 0.21f}, {0.24f, 0.3f, 0.03f}, P::Shade(cloth, 0.8f));
    m.Box({0, 0.08f, 0.23f}, {0.1f, 0.09f, 0.02f}, P::kMetal);
  };
  p.torso = [=](LowPolyMesh& m) {
    m.Ball({0, 0.2f, 0.05f}, {0.34f, 0.3f, 0.31f}, skin, 10, 6);
    m.Frustum({0, 0.38f, 0}, {0.62f, 0.3f, 0.36f}, {1.15f, 1}, skin);
    // The last argument seeds the lumps, so the same number gives the same rock and another one
    // reshapes it.
    m.Rock({-0.37f, 0.5f, 0}, {0.18f, 0.11f, 0.2f}, P::kWoodDark, 11);
    m.Bar({-0.36f, 0.5f, 0.17f}, {0.25f, 0.02f, 0.33f}, 0.07f, leather);
    m.Prism({0, 0.54f, 0}, 0.12f, 0.08f, 6, skin);
  };
  p.head = [=](LowPolyMesh& m) {
    m.Ball({0, 0.15f, 0.03f}, glm::vec3(0.17f), skin, 8, 6);
    m.Frustum({0, 0.06f, 0.08f}, {0.28f, 0.12f, 0.22f}, {1.1f, 1}, skin);
    for (float side : {-1.0f, 1.0f}) BodyKit::Spike(m, {side * 0.08f, 0.08f, 0.18f}, {0, 0, 0}, 0.025f, 0.1f, P::kWhite);
    BodyKit::Eyes(m, 0.18f, 0.18f, 0.06f, {0.04f, 0.035f}, P::kBlack);
    m.Box({0, 0.215f, 0.18f}, {0.2f, 0.03f, 0.04f}, P::Shade(skin, 0.75f));
    m.Prism({0, 0.25f, 0.01f}, 0.185f, 0.1f, 8, P::kMetalDark, 0.13f);
    for (float side : {-1.0f, 1.0f}) BodyKit::Spike(m, {side * 0.16f, 0.27f, 0}, {0, 0, side * -55}, 0.045f, 0.2f, P::kSand);
  };
  p.arm = [=](LowPolyMesh& m, float side) {
    BodyKit::Arm(m, {.length = 0.78f, .width = 0.19f, .upper = skin, .lower = skin, .end = skin});
    m.Box({0, -0.55f, 0}, {0.19f, 0.1f, 0.19f}, leather);
    if (side < 0) return;
    m.Push({0, -0.78f, 0.04f}, {90, 0, 0});
    m.Frustum({0, 0.42f, 0}, {0.12f, 0.84f, 0.12f}, {2.3f, 2.3f}, P::kWood);
    // Six spikes 60 degrees apart, alternately 0.62 and 0.72 along the club. Its half width there
    // is about 0.118 and 0.127, so the offset of 0.12 roots them at the surface.
    for (int i = 0; i < 6; ++i) {
      const float a = 60.0f * static_cast<float>(i);
      m.Push({0, 0.62f + 0.1f * static_cast<float>(i % 2), 0}, {0, a, 0});
      BodyKit::Spike(m, {0.12f, 0, 0}, {0, 0, -90}, 0.035f, 0.11f, P::kMetal);
      m.Pop();
    }
    m.Pop();
  };
  p.leg = [=](LowPolyMesh& m, float) {
    BodyKit::Leg(m, {.length = 0.58f, .width = 0.23f, .upper = skin, .lower = skin, .end = skin});
    m.Box({0, -0.36f, 0}, {0.25f, 0.06f, 0.26f}, cloth);
  };
  return p;
}

}  // namespace

// Built on the first call and kept, so the reference stays valid. The giant is not in the list, so
// a caller that walks it gets the regular kinds only. A new kind needs an entry here and a branch
// in Plan; with the entry alone it passes IsKind but looks like BASIC.
const std::vector<std::string>& EnemyModels::Kinds() {
  static const std::vector<std::string> kinds = {"BASIC", "ZOMBIE", "SOLDIER", "ROBOT", "DARTH VADER"};
  return kinds;
}

// Matches the whole text, case included, so "zombie" is not a kind. Comparing through string_view
// compares characters, although kBoss is a plain pointer.
bool EnemyModels::IsKind(std::string_view kind) {
  return kind == kBoss || std::find(Kinds().begin(), Kinds().end(), kind) != Kinds().end();
}

// "BASIC" has no test of its own and shares the last branch with unknown names. The plan returned
// for an unknown name also says "BASIC" as its kind, so its parts use BASIC's mesh names.
HumanoidPlan EnemyModels::Plan(std::string_view kind) {
  HumanoidPlan plan = kind == "ZOMBIE"        ? Zombie()
                      : kind == "SOLDIER"     ? Soldier()
                      : kind == "ROBOT"       ? Robot()
                      : kind == "DARTH VADER" ? DarkLord()
                      : kind == kBoss         ? Giant()
                                              : Basic();
  // The builders leave the material null, so it is set here, once for whichever plan was chosen.
  plan.material = Materials::EnemyDefault();
  return plan;
}

}  // namespace art
