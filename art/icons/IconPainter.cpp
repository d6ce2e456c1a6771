/*
 * Paints icons, interface pieces and effect textures from code, each as a stack of Shape2D fills
 * on an IconCanvas. A static table maps a name to a size and a painter; Paint looks the name up,
 * makes a canvas of that size at one unit per pixel, runs the painter and converts the result to a
 * bitmap. Painters share no state, but the order of fills inside them matters: later shapes cover
 * earlier ones, so shadows and rims come first. Coordinates are written for the size given in the
 * table, while the app icon is drawn for 128 units and scaled to the size asked for.
 */
#include "art/icons/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <glm/gtc/constants.hpp>

#include "art/Palette.h"
#include "art/Rng.h"
#include "art/icons/IconCanvas.h"

namespace art {
namespace {

using glm::vec2;
using glm::vec4;
using S = Shape2D;

// Replaces the alpha instead of scaling it. The colour stays straight, because the canvas
// multiplies by alpha itself when it blends.
vec4 WithAlpha(vec4 c, float a) { return {c.r, c.g, c.b, a}; }
vec4 Lighter(vec4 c, float t) { return Palette::Mix(c, vec4(1), t); }

// Since y points down, positive degrees turn clockwise on screen: Turn({0, -46}, 90) takes a point
// above the middle to (46, 0), on its right.
vec2 Turn(vec2 v, float degrees) {
  const float a = glm::radians(degrees);
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// A rectangle of the given size centred on `c`, turned: teeth, fins, blades.
S TurnedBox(vec2 c, vec2 size, float degrees) {
  // The corners are taken in order around the box, so the polygon's edges do not cross.
  const vec2 h = size * 0.5f;
  const vec2 corners[4] = {c + Turn({-h.x, -h.y}, degrees), c + Turn({h.x, -h.y}, degrees),
                           c + Turn({h.x, h.y}, degrees), c + Turn({-h.x, h.y}, degrees)};
  return S::Polygon(corners);
}

// The shape with a dark rim around it: the cartoon outline that keeps icons legible when small.
void Outlined(IconCanvas& c, const S& shape, vec4 top, vec4 bottom, vec4 rim, float width) {
  // The rim is a full, larger copy of the shape painted underneath, so just its outer `width`
  // stays visible. If the face is translucent, the rim colour also shows through it.
  c.Fill(shape.Grow(width), rim);
  c.Fill(shape, top, bottom);
}

// A gradient with equal ends gives the flat face.
void Outlined(IconCanvas& c, const S& shape, vec4 fill, vec4 rim, float width) {
  Outlined(c, shape, fill, fill, rim, width);
}

// A rounded button tile: a darker lip below, a gradient face and a soft highlight on top.
void Tile(IconCanvas& c, vec4 color) {
  // The layers end at different heights to give the tile depth. On a 128 unit canvas the face
  // stops at 116, the darker lip at 122 and the shadow at 126, so 6 units of lip show below the
  // face.
  const vec2 size = c.Size();
  const float r = size.x * 0.2f;
  c.Fill(S::RoundRect({4, 8}, size - vec2(4, 2), r), Palette::kUiShadow);
  c.Fill(S::RoundRect({6, 6}, size - vec2(6, 6), r), Palette::Shade(color, 0.62f));
  c.Fill(S::RoundRect({6, 4}, size - vec2(6, 12), r), Lighter(color, 0.18f), color);
  c.Fill(S::RoundRect({16, 10}, {size.x - 16, size.y * 0.42f}, r * 0.6f), WithAlpha(Palette::kWhite, 0.18f));
}

// Lengths are fractions of `s`, and `c` is an anchor rather than the exact middle: the body runs
// from 0.15 s above it to 0.55 s below.
S Padlock(vec2 c, float s) {
  const S body = S::RoundRect(c + vec2(-0.5f, -0.15f) * s, c + vec2(0.5f, 0.55f) * s, 0.12f * s);
  // The clip keeps the upper part of the ring and ends at -0.1 s, a little below the body's top at
  // -0.15 s. That overlap joins the two without a gap.
  const S shackle = S::Circle(c + vec2(0, -0.2f) * s, 0.3f * s).Outline(0.13f * s).Intersect(
      S::RoundRect(c + vec2(-0.5f, -0.6f) * s, c + vec2(0.5f, -0.1f) * s, 0));
  return body.Union(shackle);
}

// Rim, shadow and keyhole scale with `s` too, so the badge keeps its proportions both on a locked
// face (46) and as the separate lock icon (about 50).
void LockBadge(IconCanvas& c, vec2 at, float s) {
  const S lock = Padlock(at, s);
  c.Fill(lock.Grow(s * 0.08f).Moved({0, s * 0.05f}), Palette::kUiShadow);
  Outlined(c, lock, Palette::kGold, Palette::Shade(Palette::kGold, 0.7f), Palette::kBlack, s * 0.06f);
  c.Fill(S::Circle(at + vec2(0, 0.16f) * s, 0.09f * s).Union(S::Capsule(at + vec2(0, 0.18f) * s, at + vec2(0, 0.36f) * s,
                                                                         0.08f * s)),
         Palette::kBlack);
}

// ---- Symbols drawn on tiles (128 x 128) ----

void DitchSymbol(IconCanvas& c) {
  c.Fill(S::Ellipse({62, 92}, {40, 16}), Palette::kSoilDark);
  c.Fill(S::Ellipse({62, 95}, {30, 10}), Palette::kWater, Palette::Shade(Palette::kWater, 0.7f));
  c.Fill(S::Ellipse({36, 84}, {10, 6}).Union(S::Ellipse({92, 86}, {9, 5})), Palette::kSoil);
  // The handle comes before the blade, which then covers its lower end; the grip goes on last,
  // over the upper end.
  const S handle = S::Capsule({86, 22}, {58, 70}, 9);
  Outlined(c, handle, Palette::kWood, Palette::kBlack, 3);
  const vec2 blade[] = {{44, 64}, {66, 76}, {60, 96}, {44, 100}, {34, 88}};
  Outlined(c, S::Polygon(blade), Palette::kMetal, Palette::kMetalDark, Palette::kBlack, 3);
  c.Fill(S::Capsule({80, 20}, {94, 28}, 10), Palette::kWoodDark);
}

void SandBagSymbol(IconCanvas& c) {
  auto bag = [&](vec2 at) {
    const S shape = S::RoundRect(at - vec2(24, 14), at + vec2(24, 14), 13);
    Outlined(c, shape, Lighter(Palette::kSand, 0.2f), Palette::Shade(Palette::kSand, 0.8f), Palette::kBlack, 3);
    c.Fill(S::Capsule(at + vec2(-13, -9), at + vec2(-13, 9), 2.5f).Union(S::Capsule(at + vec2(13, -9), at + vec2(13, 9), 2.5f)),
           Palette::Shade(Palette::kSand, 0.6f));
  };
  // The rows meet at y 76 (90 - 14 and 62 + 14), so the upper bag is drawn last and its rim lies
  // over the two below.
  bag({38, 90});
  bag({90, 90});
  bag({64, 62});
}

void RazorWireSymbol(IconCanvas& c) {
  const vec4 steel = Palette::Mix(Palette::kMetal, Palette::kWhite, 0.3f);
  c.Fill(S::Capsule({22, 104}, {22, 40}, 8).Union(S::Capsule({106, 104}, {106, 40}, 8)), Palette::kWoodDark);
  // Neighbouring loops are 17 apart but 28 wide, so they overlap. Each gets its dark rim and its
  // steel before the next is drawn, which makes the wire seem to pass in front of itself; one
  // union of the loops would lose those crossing lines.
  for (int i = 0; i < 5; ++i) {
    const vec2 at(30 + 17 * static_cast<float>(i), 68);
    const S loop = S::Ellipse(at, {14, 24}).Outline(4.5f);
    c.Fill(loop.Grow(2), Palette::kBlack);
    c.Fill(loop, steel);
  }
  // The barbs alternate between y 90 and y 46, just inside the bottom (92) and top (44) of the
  // loops.
  for (int i = 0; i < 6; ++i) {
    const vec2 at(24 + 16 * static_cast<float>(i), i % 2 ? 46.0f : 90.0f);
    const S barb = S::Capsule(at - vec2(6, 6), at + vec2(6, 6), 3).Union(S::Capsule(at + vec2(-6, 6), at + vec2(6, -6), 3));
    c.Fill(barb.Grow(1.5f), Palette::kBlack);
    c.Fill(barb, steel);
  }
}

// Builds six arms, 60 degrees apart, the first pointing up. Each has two side branches that leave
// it at 0.58 r and end at 0.8 r from the centre, measured along the arm: 25.5 and 35.2 for r = 44.
// As the result is one shape, a rim or gradient runs over the whole flake without seams.
S Snowflake(vec2 c, float r, float width) {
  S flake = S::Circle(c, width * 0.8f);
  for (int i = 0; i < 6; ++i) {
    const float a = 60.0f * static_cast<float>(i);
    const vec2 tip = c + Turn({0, -r}, a);
    flake = flake.Union(S::Capsule(c, tip, width));
    const vec2 mid = c + Turn({0, -r * 0.58f}, a);
    flake = flake.Union(S::Capsule(mid, mid + Turn({-r * 0.26f, -r * 0.22f}, a), width * 0.8f));
    flake = flake.Union(S::Capsule(mid, mid + Turn({r * 0.26f, -r * 0.22f}, a), width * 0.8f));
  }
  return flake;
}

void FreezeSymbol(IconCanvas& c) {
  const S flake = Snowflake({64, 62}, 44, 9);
  c.Fill(flake.Grow(4), Palette::kAllyDark);
  c.Fill(flake, Palette::kWhite, Palette::kIce);
}

// `base` is the middle of the flame's foot, `w` half its width and `h` the height of its tallest
// tip. The ellipse rounds the underside and reaches 0.7 w below `base`, so Flame({64, 70}, 36, 60)
// spans y 10 to 95.2.
S Flame(vec2 base, float w, float h) {
  const vec2 pts[] = {base + vec2(-w, 0),        base + vec2(-w * 0.9f, -h * 0.45f), base + vec2(-w * 0.35f, -h * 0.7f),
                      base + vec2(-w * 0.1f, -h), base + vec2(w * 0.3f, -h * 0.62f),  base + vec2(w * 0.75f, -h * 0.85f),
                      base + vec2(w, -h * 0.35f), base + vec2(w, 0)};
  return S::Polygon(pts).Union(S::Ellipse(base, {w, w * 0.7f}));
}

void LavaRockSymbol(IconCanvas& c) {
  // The flames reach well below the rock's top edge at y 54, so they are painted first and seem to
  // rise from behind it.
  const S flames = Flame({64, 70}, 36, 60);
  c.Fill(flames.Grow(3), Palette::kEnemyRedDark);
  c.Fill(flames, Palette::kFireHot, Palette::kFire);
  const vec2 rock[] = {{30, 88}, {40, 62}, {62, 54}, {88, 60}, {100, 84}, {90, 106}, {58, 112}, {36, 104}};
  const S body = S::Polygon(rock);
  Outlined(c, body, Palette::Shade(Palette::kRockDark, 0.8f), Palette::Shade(Palette::kRockDark, 0.45f), Palette::kBlack, 3);
  // The cracks share end points and are filled as one shape, so the glow fades once from top to
  // bottom across the whole network instead of restarting in each piece.
  const S cracks = S::Capsule({44, 74}, {60, 86}, 4)
                       .Union(S::Capsule({60, 86}, {56, 104}, 4))
                       .Union(S::Capsule({60, 86}, {84, 76}, 4))
                       .Union(S::Capsule({84, 76}, {92, 92}, 3.5f));
  c.Fill(cracks, Palette::kFireHot, Palette::kLava);
}

void Meteor(IconCanvas& c, vec2 head, float r) {
  // Unit vector from the head towards the tail, up and to the left, so the meteor falls to the
  // lower right. `side` is perpendicular to it and sets the tail's width at the head.
  const vec2 back = glm::normalize(vec2(-1, -1.1f));
  const vec2 side(-back.y, back.x);
  const vec2 tail[] = {head + side * r, head + back * r * 4.2f, head - side * r};
  // The tail tapers from a full radius either side of the head to a point 4.2 radii behind it,
  // 67.2 units for r = 16. The gradient is vertical and the head is at the lower end, so the hot
  // colour gathers around the head.
  c.Fill(S::Polygon(tail).Union(S::Circle(head, r * 1.05f)), WithAlpha(Palette::kFire, 0.85f), WithAlpha(Palette::kFireHot, 0.9f));
  Outlined(c, S::Circle(head, r * 0.75f), Palette::kRock, Palette::kRockDark, Palette::kBlack, 2.5f);
  c.Fill(S::Circle(head + vec2(-r * 0.2f, -r * 0.2f), r * 0.22f), Palette::Shade(Palette::kRockDark, 0.7f));
}

void MeteorRainSymbol(IconCanvas& c) {
  Meteor(c, {92, 96}, 16);
  Meteor(c, {48, 80}, 12);
  Meteor(c, {84, 44}, 9);
}

void AircraftSymbol(IconCanvas& c) {
  const S fuselage = S::Capsule({64, 26}, {64, 100}, 16);
  const vec2 wing[] = {{16, 64}, {64, 46}, {112, 64}, {112, 73}, {64, 66}, {16, 73}};
  const vec2 tail[] = {{44, 98}, {64, 90}, {84, 98}, {84, 105}, {64, 102}, {44, 105}};
  const S plane = fuselage.Union(S::Polygon(wing)).Union(S::Polygon(tail));
  // Grown by 5 and moved by (3, 4), the shadow reaches 9 units below the plane, past the 3 unit
  // rim, but just 1 above it, where the rim hides it.
  c.Fill(plane.Grow(5).Moved({3, 4}), Palette::kUiShadow);
  Outlined(c, plane, Palette::kWhite, Palette::kMetal, Palette::kBlack, 3);
  c.Fill(S::Capsule({64, 32}, {64, 44}, 8), Palette::kUiBlueDark);
  c.Fill(S::Capsule({28, 66}, {42, 62}, 5).Union(S::Capsule({100, 66}, {86, 62}, 5)), Palette::kEnemyRed);
}

void MissileSymbol(IconCanvas& c) {
  // Along the diagonal from the lower left to the upper right.
  const float turn = 45;
  const vec2 centre(64, 64);
  // The missile is laid out upright around the origin with its nose at -y, then turned and moved:
  // the nose at (0, -52) lands near (100.8, 27.2). Change the shape in local coordinates and the
  // tilt in `turn`. Gradients are not turned; they still run down the canvas.
  auto at = [&](vec2 local) { return centre + Turn(local, turn); };
  // Flame, fins and body are painted from back to front, so the body hides the inner parts of the
  // other two.
  const vec2 flame[] = {at({-10, 40}), at({0, 70}), at({10, 40})};
  c.Fill(S::Polygon(flame), Palette::kFireHot, Palette::kFire);
  const vec2 fins[] = {at({-24, 40}), at({-10, 14}), at({10, 14}), at({24, 40}), at({10, 34}), at({-10, 34})};
  Outlined(c, S::Polygon(fins), Palette::kEnemyRed, Palette::kBlack, 3);
  const vec2 body[] = {at({-11, 36}), at({-11, -24}), at({0, -52}), at({11, -24}), at({11, 36})};
  Outlined(c, S::Polygon(body), Palette::kWhite, Palette::kMetal, Palette::kBlack, 3);
  const vec2 band[] = {at({-11, -22}), at({11, -22}), at({11, -14}), at({-11, -14})};
  c.Fill(S::Polygon(band), Palette::kEnemyRed);
}

void BalloonSymbol(IconCanvas& c) {
  const S envelope = S::Ellipse({64, 44}, {30, 34});
  c.Fill(envelope.Grow(5).Moved({3, 4}), Palette::kUiShadow);
  Outlined(c, envelope, Palette::kEnemyRed, Palette::Shade(Palette::kEnemyRed, 0.7f), Palette::kBlack, 3);
  c.Fill(S::Capsule({64, 12}, {64, 76}, 9), Palette::kWhite);
  // The ropes end at y 92, inside the basket that starts at 90, so the basket is drawn after them
  // to cover their ends.
  c.Fill(S::Capsule({50, 80}, {56, 92}, 2).Union(S::Capsule({78, 80}, {72, 92}, 2)), Palette::kBlack);
  Outlined(c, S::RoundRect({54, 90}, {74, 98}, 2), Palette::kWood, Palette::kBlack, 2);
  Outlined(c, S::Circle({64, 110}, 11), Palette::kMetalDark, Palette::kBlack, Palette::kBlack, 2);
  c.Fill(S::Capsule({70, 100}, {76, 94}, 2), Palette::kFireHot);
}

// ---- Whole icons ----

using Painter = std::function<void(IconCanvas&)>;

// The size is in pixels, and also in the painter's units, because Paint uses a scale of 1. A
// painter with fixed coordinates therefore needs its own size here.
struct Recipe {
  int width;
  int height;
  Painter paint;
};

// The colour and symbol are captured by value, so the returned painter can outlive the arguments
// it was made from.
Painter OnTile(vec4 color, Painter symbol) {
  return [color, symbol](IconCanvas& c) {
    Tile(c, color);
    symbol(c);
  };
}

// Desaturate changes whatever is already on the canvas, so the lock must come after it to stay
// gold. A tenth of the original colour survives: opaque (1, 0, 0) has grey 0.3, mixes to (0.37,
// 0.27, 0.27) and darkens to about (0.23, 0.17, 0.17).
Painter Locked(Painter face) {
  return [face](IconCanvas& c) {
    face(c);
    c.Desaturate(0.9f, 0.62f);
    LockBadge(c, {64, 66}, 46);
  };
}

void Coin(IconCanvas& c) {
  c.Fill(S::Circle({66, 68}, 56), Palette::kUiShadow);
  // The dark disc ends at y 120 and the bright face at 114, and the 6 units left between them read
  // as the coin's thickness.
  c.Fill(S::Circle({64, 64}, 56), Palette::Shade(Palette::kGold, 0.62f));
  c.Fill(S::Circle({64, 60}, 54), Lighter(Palette::kGold, 0.25f), Palette::kGold);
  c.Fill(S::Circle({64, 61}, 40).Outline(5), Palette::Shade(Palette::kGold, 0.78f));
  // A darker, slightly larger star 2 units lower gives the light star on top of it a raised look.
  c.Fill(S::Star({64, 62}, 28, 12, 5), Palette::Shade(Palette::kGold, 0.8f));
  c.Fill(S::Star({64, 60}, 26, 11, 5), Lighter(Palette::kGold, 0.35f));
  c.Fill(S::Ellipse({42, 34}, {12, 7}), WithAlpha(Palette::kWhite, 0.55f));
}

void Energy(IconCanvas& c) {
  const vec2 bolt[] = {{76, 6}, {26, 72}, {58, 72}, {46, 122}, {102, 50}, {70, 50}, {88, 6}};
  const S shape = S::Polygon(bolt);
  c.Fill(shape.Grow(6).Moved({2, 4}), Palette::kUiShadow);
  // The bolt spans y 6 to 122, so a rim of 5 just fits the 128 unit canvas; a wider one would be
  // cut off.
  Outlined(c, shape, Lighter(Palette::kGold, 0.5f), Palette::kFire, Palette::Shade(Palette::kFire, 0.55f), 5);
}

// Both states use the same star and rim width, so they line up when one image replaces the other.
void StarIcon(IconCanvas& c, bool filled) {
  const S star = S::Star({64, 68}, 58, 26, 5);
  if (filled) {
    c.Fill(star.Grow(5).Moved({0, 4}), Palette::kUiShadow);
    Outlined(c, star, Lighter(Palette::kGold, 0.4f), Palette::kGold, Palette::Shade(Palette::kGold, 0.5f), 5);
    c.Fill(S::Ellipse({52, 48}, {10, 6}), WithAlpha(Palette::kWhite, 0.5f));
  } else {
    // The rim colour also lies under the translucent face and tints it: at the top, 0.55 of dark
    // grey lets 0.45 of the rim's grey through.
    Outlined(c, star, WithAlpha(Palette::kUiGreyDark, 0.55f), WithAlpha(Palette::kBlack, 0.5f), Palette::kUiGrey, 5);
  }
}

void Gear(IconCanvas& c) {
  S gear = S::Circle({64, 64}, 38);
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0f * static_cast<float>(i);
    // A tooth is 24 long and centred 46 from the middle, so it runs from 34 to 58 and is rooted 4
    // units inside the disc of radius 38.
    gear = gear.Union(TurnedBox(vec2(64, 64) + Turn({0, -46}, a), {22, 24}, a));
  }
  // The hole is part of the shape, so the rim follows its edge too and narrows it from 16 to 11.
  gear = gear.Cut(S::Circle({64, 64}, 16));
  c.Fill(gear.Grow(5).Moved({0, 4}), Palette::kUiShadow);
  Outlined(c, gear, Palette::kWhite, Palette::kUiGrey, Palette::kUiGreyDark, 5);
}

// The track alone; the knob is an image of its own, so it can be placed at either end. The
// gradient runs from dark to light, the reverse of a button's, which makes the track look sunken.
void Toggle(IconCanvas& c, bool on) {
  const vec4 face = on ? Palette::kUiGreen : Palette::kUiGrey;
  c.Fill(S::RoundRect({4, 8}, {156, 78}, 34), Palette::kUiShadow);
  c.Fill(S::RoundRect({4, 4}, {156, 74}, 34), Palette::Shade(face, 0.65f));
  c.Fill(S::RoundRect({8, 8}, {152, 70}, 30), Palette::Shade(face, 0.85f), Lighter(face, 0.15f));
}

void Knob(IconCanvas& c) {
  c.Fill(S::Circle({40, 44}, 32), Palette::kUiShadow);
  c.Fill(S::Circle({40, 40}, 32), Palette::kUiGrey);
  // The white face is smaller and sits 1 unit higher, leaving 2 units of grey above it and 4
  // below.
  c.Fill(S::Circle({40, 39}, 29), Palette::kWhite, Palette::Mix(Palette::kWhite, Palette::kUiGrey, 0.35f));
}

void Hand(IconCanvas& c) {
  const vec4 skin = Palette::kSkin;
  const S palm = S::RoundRect({36, 62}, {96, 118}, 20);
  const S finger = S::Capsule({52, 16}, {52, 72}, 20);
  const S knuckles = S::Capsule({68, 62}, {68, 78}, 18).Union(S::Capsule({84, 66}, {84, 80}, 16));
  const S thumb = S::Capsule({30, 92}, {42, 74}, 18);
  // The parts are joined before outlining, so no rim runs between the fingers; the two short
  // creases drawn at the end separate them instead. The pointing finger is at x 52, 12 units left
  // of the image's middle.
  const S hand = palm.Union(finger).Union(knuckles).Union(thumb);
  c.Fill(hand.Grow(6).Moved({3, 4}), Palette::kUiShadow);
  Outlined(c, hand, Lighter(skin, 0.15f), Palette::Shade(skin, 0.85f), Palette::kBlack, 5);
  c.Fill(S::Capsule({46, 22}, {46, 40}, 6), WithAlpha(Palette::kWhite, 0.45f));
  c.Fill(S::Capsule({62, 70}, {62, 82}, 3).Union(S::Capsule({78, 73}, {78, 84}, 3)), Palette::Shade(skin, 0.7f));
}

void Panel(IconCanvas& c) {
  const vec2 size = c.Size();
  // Corner radii shrink as the layers move inwards, from 36 on the frame to 22 on the face 16
  // units further in. With equal radii the frame would look thicker at the corners.
  c.Fill(S::RoundRect({4, 10}, size - vec2(4, 0), 36), Palette::kUiShadow);
  c.Fill(S::RoundRect({4, 4}, size - vec2(4, 8), 36), Palette::Shade(Palette::kUiFrame, 0.75f), Palette::kUiFrame);
  c.Fill(S::RoundRect({18, 18}, size - vec2(18, 22), 24), Palette::Shade(Palette::kUiPanel, 0.9f));
  c.Fill(S::RoundRect({20, 20}, size - vec2(20, 26), 22), Palette::kUiPanel, Palette::Shade(Palette::kUiPanel, 0.94f));
}

void Header(IconCanvas& c) {
  const vec2 size = c.Size();
  // The ribbon ends reach in to x 36 and the bar starts at 24, so the bar, drawn later, covers
  // their inner edges. The right end mirrors the left by taking x from the width; heights are
  // fixed for a 64 unit canvas.
  const vec2 ribbon[] = {{0, 16}, {36, 16}, {36, 56}, {0, 56}, {14, 36}};
  const vec2 ribbonRight[] = {{size.x, 16}, {size.x - 36, 16}, {size.x - 36, 56}, {size.x, 56}, {size.x - 14, 36}};
  c.Fill(S::Polygon(ribbon).Union(S::Polygon(ribbonRight)), Palette::kEnemyRedDark);
  c.Fill(S::RoundRect({24, 6}, {size.x - 24, 50}, 8), Palette::kUiShadow);
  c.Fill(S::RoundRect({24, 4}, {size.x - 24, 46}, 8), Lighter(Palette::kEnemyRed, 0.1f), Palette::kEnemyRed);
}

void Button(IconCanvas& c, vec4 color) {
  const vec2 size = c.Size();
  c.Fill(S::RoundRect({4, 10}, size - vec2(4, 0), 30), Palette::kUiShadow);
  // The lip ends 6 units above the canvas's bottom edge and the face 14, which leaves 8 units of
  // lip as the button's thickness.
  c.Fill(S::RoundRect({4, 4}, size - vec2(4, 6), 30), Palette::Shade(color, 0.62f));
  c.Fill(S::RoundRect({4, 2}, size - vec2(4, 14), 30), Lighter(color, 0.2f), color);
  c.Fill(S::RoundRect({22, 8}, {size.x - 22, size.y * 0.38f}, 14), WithAlpha(Palette::kWhite, 0.2f));
}

// On the 64 unit canvas the badge size is 49.9 and its anchor is at y 33.3. The body then ends at
// 60.7 and the 3 unit rim at 63.7, just inside the edge, so a larger share would cut the rim.
void Lock(IconCanvas& c) { LockBadge(c, c.Size() * vec2(0.5f, 0.52f), c.Size().x * 0.78f); }

void Music(IconCanvas& c) {
  // The beam's tilt follows the stems: their tops, (48, 28) and (96, 16), rise 12 over 48, about
  // 14 degrees, and the beam is centred halfway between them. Move a stem and the beam's centre
  // and angle must change with it.
  const S note = S::Ellipse({34, 96}, {16, 12}).Union(S::Ellipse({82, 84}, {16, 12}))
                     .Union(S::Capsule({48, 96}, {48, 28}, 8))
                     .Union(S::Capsule({96, 84}, {96, 16}, 8))
                     .Union(TurnedBox({72, 22}, {54, 14}, -14));
  Outlined(c, note, Palette::kWhite, Palette::kUiGreyDark, 5);
}

void Sound(IconCanvas& c) {
  const vec2 cone[] = {{16, 46}, {38, 46}, {66, 20}, {66, 108}, {38, 82}, {16, 82}};
  S speaker = S::Polygon(cone);
  for (int i = 0; i < 2; ++i) {
    const float r = 22.0f + 19.0f * static_cast<float>(i);
    // Rings of radius 22 and 41 around (68, 64) are clipped to x 80 and beyond, which leaves two
    // arcs clear of the cone's edge at 66.
    speaker = speaker.Union(S::Circle({68, 64}, r).Outline(8).Intersect(S::RoundRect({80, 4}, {124, 124}, 0)));
  }
  Outlined(c, speaker, Palette::kWhite, Palette::kUiGreyDark, 5);
}

void Vibration(IconCanvas& c) {
  const S phone = S::RoundRect({40, 14}, {88, 114}, 10).Cut(S::RoundRect({48, 26}, {80, 96}, 3));
  S waves = S::Capsule({22, 40}, {16, 52}, 6).Union(S::Capsule({16, 52}, {22, 64}, 6)).Union(S::Capsule({22, 64}, {16, 76}, 6));
  // From here `waves` holds both sides. The copy is shifted, not mirrored: x 16 to 22 becomes 106
  // to 112, which keeps the same 18 unit distance to the phone's edge on either side.
  waves = waves.Union(waves.Moved({90, 0}));
  const S all = phone.Union(waves).Union(S::Circle({64, 104}, 4));
  Outlined(c, all, Palette::kWhite, Palette::kUiGreyDark, 5);
}

void Close(IconCanvas& c) {
  // The shadow ends at y 120 and the white rim at 118, so a thin crescent shows below the button.
  c.Fill(S::Circle({64, 68}, 52), Palette::kUiShadow);
  Outlined(c, S::Circle({64, 64}, 48), Lighter(Palette::kEnemyRed, 0.15f), Palette::kEnemyRed, Palette::kWhite, 6);
  const S cross = S::Capsule({44, 44}, {84, 84}, 14).Union(S::Capsule({84, 44}, {44, 84}, 14));
  c.Fill(cross, Palette::kWhite);
}

// ---- The game's own icon: menus, launchers and the package ----

// The castle's two gate towers and the wall between them on a green hill under the sky, a gold
// and blue banner above, an open ditch in front. Bold shapes with a dark rim stay legible at 48 px.
void AppIcon(IconCanvas& c) {
  const S tile = S::RoundRect({6, 6}, {122, 122}, 24);
  c.Fill(tile.Grow(1).Moved({0, 3}), Palette::kUiShadow);
  c.Fill(tile, Palette::Mix(Palette::kUiBlue, Palette::kWhite, 0.35f), Palette::Mix(Palette::kWaterLight, Palette::kWhite, 0.65f));
  // The hill is the top of a large ellipse centred below the canvas, its crest at y 96. Clipping
  // it to the tile keeps the rounded corners.
  c.Fill(S::Ellipse({64, 168}, {110, 72}).Intersect(tile), Palette::kGrass, Palette::kGrassDark);

  // A row of `count` teeth from `top`, reaching down into the body below.
  auto merlons = [](float left, float right, float top, int count) {
    // `count` teeth and the `count` - 1 gaps between them share the width equally. From 38 to 90
    // with 4 teeth, a step is 52 / 7 = 7.43; the teeth start at 38, 52.9, 67.7 and 82.6, and the
    // last ends at 90. `count` must be at least 1.
    const float step = (right - left) / static_cast<float>(2 * count - 1);
    S teeth = S::RoundRect({left, top}, {left + step, top + 12}, 1);
    for (int i = 1; i < count; ++i) {
      const float x = left + step * static_cast<float>(2 * i);
      teeth = teeth.Union(S::RoundRect({x, top}, {x + step, top + 12}, 1));
    }
    return teeth;
  };
  // The teeth are 12 tall and start 8 above the body, so they overlap it by 4 and merge into one
  // outline.
  const S wall = S::RoundRect({38, 62}, {90, 100}, 1).Union(merlons(38, 90, 54, 4));
  const S towers = S::RoundRect({20, 42}, {46, 102}, 2).Union(merlons(20, 46, 34, 3))
                       .Union(S::RoundRect({82, 42}, {108, 102}, 2).Union(merlons(82, 108, 34, 3)));
  Outlined(c, wall, Palette::kStone, Palette::kStoneMid, Palette::kBlack, 3);
  // The towers overlap the wall by 8 units at each end and are painted after it, so they stand in
  // front.
  Outlined(c, towers, Lighter(Palette::kStone, 0.15f), Palette::kStoneMid, Palette::kBlack, 3);
  c.Fill(S::Capsule({33, 58}, {33, 70}, 3.5f).Union(S::Capsule({95, 58}, {95, 70}, 3.5f)), Palette::kDark);

  // The circle's upper half forms the arch; the box starts at its centre line with the same width
  // of 24, so the sides run on straight.
  const S gate = S::Circle({64, 84}, 12).Union(S::RoundRect({52, 84}, {76, 100}, 0));
  Outlined(c, gate, Palette::kWood, Palette::kWoodDark, Palette::kBlack, 3);
  c.Fill(S::Capsule({64, 74}, {64, 100}, 1.5f), Palette::kWoodDark);

  const vec2 flag[] = {{66, 20}, {92, 26}, {66, 34}};
  c.Fill(S::Capsule({64, 54}, {64, 16}, 2.5f), Palette::kBlack);
  Outlined(c, S::Polygon(flag), Palette::kAlly, Palette::kAllyDark, Palette::kBlack, 2.5f);
  c.Fill(S::Circle({74, 26.5f}, 3.5f), Palette::kGold);

  const S ditch = S::Ellipse({64, 112}, {30, 6});
  c.Fill(ditch.Grow(3), Palette::kSoilDark);
  c.Fill(ditch, Palette::kWaterLight, Palette::kWater);
}

// ---- Effect textures: white shapes the particle colours tint ----

void Smoke(IconCanvas& c) {
  // The fixed seed keeps the texture the same from run to run.
  Rng rng(31);
  const vec2 centre = c.Size() * 0.5f;
  for (int i = 0; i < 9; ++i) {
    const vec2 at = centre + vec2(rng.Signed(), rng.Signed()) * 10.0f;
    const float r = rng.Range(10, 16);
    // Five faint discs, shrinking from the full radius to 0.36 of it, build a soft puff: one layer
    // has alpha 0.09 at the edge, and all five together give 1 - 0.91^5, about 0.38, in the
    // middle.
    for (int k = 0; k < 5; ++k)
      c.Fill(S::Circle(at, r * (1 - 0.16f * static_cast<float>(k))), WithAlpha(Palette::kWhite, 0.09f));
  }
}

void Spark(IconCanvas& c) {
  const vec2 m = c.Size() * 0.5f;
  // The glow is stacked the same way, from radius 30 down to 7.5, and reaches an alpha of about
  // 0.47 before the star and core go on top.
  for (int k = 0; k < 6; ++k) c.Fill(S::Circle(m, 30 - 4.5f * static_cast<float>(k)), WithAlpha(Palette::kWhite, 0.1f));
  c.Fill(S::Star(m, 31, 5, 4), WithAlpha(Palette::kWhite, 0.9f));
  c.Fill(S::Circle(m, 7), Palette::kWhite);
}

void Shard(IconCanvas& c) {
  const vec2 pts[] = {{32, 2}, {50, 26}, {34, 62}, {16, 30}};
  c.Fill(S::Polygon(pts), WithAlpha(Palette::kWhite, 0.95f), WithAlpha(Palette::kWhite, 0.7f));
  const vec2 facet[] = {{32, 2}, {50, 26}, {34, 34}};
  // The paint is white throughout, so the facet shows just by its higher alpha: over 0.9 it gives
  // 0.6 + 0.4 * 0.9 = 0.96.
  c.Fill(S::Polygon(facet), WithAlpha(Palette::kWhite, 0.6f));
}

void Ring(IconCanvas& c) {
  const vec2 m = c.Size() * 0.5f;
  // Four bands of shrinking width on the same circle, 10 down to 3.4, leave soft edges and a dense
  // middle line of alpha 1 - 0.7^4, about 0.76.
  for (int k = 0; k < 4; ++k) c.Fill(S::Circle(m, 24).Outline(10.0f - 2.2f * static_cast<float>(k)), WithAlpha(Palette::kWhite, 0.3f));
}

void FlameTexture(IconCanvas& c) {
  const S flame = Flame({32, 54}, 16, 50);
  // A negative Grow shrinks the flame by 3 units a step, so alpha builds from 0.32 at the edge to
  // about 0.79 inside.
  for (int k = 0; k < 4; ++k) c.Fill(flame.Grow(-3.0f * static_cast<float>(k)), WithAlpha(Palette::kWhite, 0.32f));
}

void Drop(IconCanvas& c) {
  const vec2 tip[] = {{32, 4}, {46, 34}, {18, 34}};
  // The triangle's lower corners are 15.2 from the circle's centre, inside its radius of 16, so
  // they do not stick out of the drop.
  const S drop = S::Polygon(tip).Union(S::Circle({32, 40}, 16));
  c.Fill(drop, WithAlpha(Palette::kWhite, 0.9f));
  c.Fill(S::Ellipse({26, 38}, {4, 7}), Palette::kWhite);
}

void Soft(IconCanvas& c) {
  const vec2 m = c.Size() * 0.5f;
  // Ten discs from radius 31 down to 4 approximate a smooth falloff, with an alpha of about 0.72
  // in the middle.
  for (int k = 0; k < 10; ++k) c.Fill(S::Circle(m, 31 - 3.0f * static_cast<float>(k)), WithAlpha(Palette::kWhite, 0.12f));
}

// Built once, on first use, and not changed afterwards, so references into it stay valid. The
// transparent comparator std::less<> lets Paint search with a string_view without building a
// std::string.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
  static const std::map<std::string, Recipe, std::less<>> recipes = [] {
    std::map<std::string, Recipe, std::less<>> r;
    const vec4 obstacle = Palette::kUiBlue;
    const vec4 power = Palette::Rgb(0x6C4FC8);  // violet: fire and flight stand out on it
    const std::pair<const char*, Painter> faces[] = {
        {"ditch", OnTile(obstacle, DitchSymbol)},
        {"sandBag", OnTile(obstacle, SandBagSymbol)},
        {"razorWire", OnTile(obstacle, RazorWireSymbol)},
        {"freeze", OnTile(obstacle, FreezeSymbol)},
        {"lavaRock", OnTile(power, LavaRockSymbol)},
        {"meteorRain", OnTile(power, MeteorRainSymbol)},
        {"aircraft", OnTile(power, AircraftSymbol)},
        {"missileLauncher", OnTile(power, MissileSymbol)},
        {"balloonBomber", OnTile(Palette::Rgb(0xE0A21C), BalloonSymbol)},
    };
    // Each face gives two entries, so "ditch" also yields "ditch.locked"; a face added to the list
    // gets its locked form without further work.
    for (const auto& [name, paint] : faces) {
      r[name] = {128, 128, paint};
      r[std::string(name) + ".locked"] = {128, 128, Locked(paint)};
    }
    r["coin"] = {128, 128, Coin};
    r["energy"] = {128, 128, Energy};
    // Painters that take an extra argument are wrapped in a lambda to fit the Painter signature.
    r["star.filled"] = {128, 128, [](IconCanvas& c) { StarIcon(c, true); }};
    r["star.empty"] = {128, 128, [](IconCanvas& c) { StarIcon(c, false); }};
    r["settings"] = {128, 128, Gear};
    r["toggle.on"] = {160, 80, [](IconCanvas& c) { Toggle(c, true); }};
    r["toggle.off"] = {160, 80, [](IconCanvas& c) { Toggle(c, false); }};
    r["toggle.knob"] = {80, 80, Knob};
    r["hand"] = {128, 128, Hand};
    r["panel"] = {256, 256, Panel};
    r["panel.header"] = {256, 64, Header};
    r["button.green"] = {256, 96, [](IconCanvas& c) { Button(c, Palette::kUiGreen); }};
    r["button.blue"] = {256, 96, [](IconCanvas& c) { Button(c, Palette::kUiBlue); }};
    r["button.grey"] = {256, 96, [](IconCanvas& c) { Button(c, Palette::kUiGrey); }};
    r["lock"] = {64, 64, Lock};
    r["music"] = {128, 128, Music};
    r["sound"] = {128, 128, Sound};
    r["vibration"] = {128, 128, Vibration};
    r["close"] = {128, 128, Close};
    r["fx.smoke"] = {64, 64, Smoke};
    r["fx.spark"] = {64, 64, Spark};
    r["fx.shard"] = {64, 64, Shard};
    r["fx.ring"] = {64, 64, Ring};
    r["fx.flame"] = {64, 64, FlameTexture};
    r["fx.drop"] = {64, 64, Drop};
    r["fx.soft"] = {64, 64, Soft};
    return r;
  }();
  return recipes;
}

}  // namespace

// The names come from the table, sorted as the map orders them and with the locked forms included.
// The app icon has no entry there and is reached through PaintAppIcon.
const std::vector<std::string>& IconPainter::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, recipe] : Recipes()) n.push_back(name);
    return n;
  }();
  return names;
}

// Scales the 128 unit drawing to the requested size: 48 pixels gives a scale of 0.375. Requests
// below 16 are raised to 16, so the bitmap can be larger than asked for.
engine::Bitmap IconPainter::PaintAppIcon(int pixels) {
  pixels = std::max(pixels, 16);
  IconCanvas canvas(pixels, pixels, static_cast<float>(pixels) / 128.0f);
  AppIcon(canvas);
  return canvas.ToBitmap();
}

// An unknown name gives nullopt. Nothing is cached: each call paints the image again, so a caller
// that needs it often should keep the bitmap.
std::optional<engine::Bitmap> IconPainter::Paint(std::string_view name) {
  const auto found = Recipes().find(name);
  if (found == Recipes().end()) return std::nullopt;
  IconCanvas canvas(found->second.width, found->second.height);
  found->second.paint(canvas);
  return canvas.ToBitmap();
}

}  // namespace art
