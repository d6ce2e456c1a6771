/*
 * Builds the battlefield, a pit that can be open or closed, and the castle as low-poly meshes made
 * in code. The three public methods create a small tree of nodes and give them meshes fetched from
 * MeshLibrary by key, with the free functions above them as the builders that fill those meshes.
 * Parts that need another material, or that are moved or hidden by themselves, get their own node.
 * Ground, banks and water take the moat's rectangles from one shared function, so their edges line
 * up. Builders that turn jitter on set it back to 0 before they return.
 */
#include "art/models/StructureModels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "art/Palette.h"
#include "art/Rng.h"
#include "art/models/Materials.h"
#include "art/models/MeshLibrary.h"
#include "art/models/ModelKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace art {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace P = Palette;

constexpr float kFieldHalfWidth = 12.5f;
constexpr float kFenceX = 14.5f;
// Ground corners in x and z. Both spans are whole multiples of kCell (88 / 2 = 44 columns, 170 / 2
// = 85 rows); with any other span the last cells would stick out past kGroundMax.
const vec2 kGroundMin{-44, -34};
const vec2 kGroundMax{44, 136};
constexpr float kCell = 2;
// Has to stay deeper than kWaterLevel: with the bed at -0.7 and the surface at -0.3 the water is
// 0.4 deep.
constexpr float kBankDepth = 0.7f;

// A rectangle on the ground plane: its y is the world's z.
struct Rect {
  vec2 lo, hi;
  // Also true when hi lies below lo, which is how Subtract notices that two rectangles do not
  // overlap. Slivers thinner than 1e-4 count as empty too.
  bool Empty() const { return hi.x - lo.x < 1e-4f || hi.y - lo.y < 1e-4f; }
};

// The parts of `r` outside `hole`: up to four rectangles.
void Subtract(const Rect& r, const Rect& hole, std::vector<Rect>& out) {
  // The overlap of the two. Without one, lo passes hi on some axis, the cut is empty and `r` is
  // kept whole.
  const Rect cut{glm::max(r.lo, hole.lo), glm::min(r.hi, hole.hi)};
  if (cut.Empty()) {
    out.push_back(r);
    return;
  }
  // Left and right parts take the full depth of `r`; the other two fill just the width of the cut,
  // so no parts overlap. A 2 x 2 cell with a centred 1 x 1 hole gives 0.5 x 2 twice and 1 x 0.5
  // twice: area 3, which is 4 - 1.
  const Rect parts[4] = {{r.lo, {cut.lo.x, r.hi.y}},
                         {{cut.hi.x, r.lo.y}, r.hi},
                         {{cut.lo.x, r.lo.y}, {cut.hi.x, cut.lo.y}},
                         {{cut.lo.x, cut.hi.y}, {cut.hi.x, r.hi.y}}};
  // A hole that reaches an edge of `r` leaves a part without area on that side, which is dropped
  // here.
  for (const Rect& p : parts)
    if (!p.Empty()) out.push_back(p);
}

// The moat left and right of the causeway, x -44..-4.5 and 4.5..44. The left strip comes out with
// a negative lo.x, and MoatBanks tells the sides apart by that sign.
std::vector<Rect> MoatStrips() {
  return {{{kGroundMin.x, StructureModels::kMoatNear}, {-StructureModels::kCausewayHalfWidth, StructureModels::kMoatFar}},
          {{StructureModels::kCausewayHalfWidth, StructureModels::kMoatNear}, {kGroundMax.x, StructureModels::kMoatFar}}};
}

// Expects the centre of a cell, not its corner. Centres lie on odd x, so the blended border of the
// field is the column at |x| = 11, plain grass covers 13 and 15, and the darker mix starts at 17.
vec4 GroundColor(vec2 cell) {
  const float x = std::abs(cell.x);
  vec4 c = x < kFieldHalfWidth ? P::kGrassField : (x < kFenceX + 1.5f ? P::kGrass : P::Mix(P::kGrass, P::kGrassDark, 0.5f));
  if (x > kFieldHalfWidth - 2 && x < kFieldHalfWidth) c = P::Mix(P::kGrassField, P::kGrass, 0.5f);
  // The hash of the cell's indices varies the brightness without a random sequence, so a cell's
  // shade does not depend on the order of drawing. floor keeps the cells beside zero apart:
  // centres -1 and 1 give -1 and 0, where a bare cast would give 0 for both.
  const float n = Rng::Hash(static_cast<int>(std::floor(cell.x / kCell)), static_cast<int>(std::floor(cell.y / kCell)), 5);
  return P::Shade(c, 0.95f + 0.1f * n);
}

// Lays the ground cell by cell and cuts the moat and the holes out of every cell, so a hole may
// cross cell borders or overlap another cut.
void Ground(LowPolyMesh& m, std::span<const GroundHole> holes) {
  std::vector<Rect> cuts = MoatStrips();
  for (const GroundHole& h : holes) cuts.push_back({h.center - h.size * 0.5f, h.center + h.size * 0.5f});
  std::vector<Rect> pieces, next;
  // The small margin keeps rounding in the running sum from adding one more row past the edge.
  for (float z = kGroundMin.y; z < kGroundMax.y - 1e-3f; z += kCell)
    for (float x = kGroundMin.x; x < kGroundMax.x - 1e-3f; x += kCell) {
      pieces = {Rect{{x, z}, {x + kCell, z + kCell}}};
      // Each cut works on what the earlier cuts left over. `next` collects the remains and is
      // swapped in, which reuses both buffers; a cell wholly inside a cut ends with no pieces.
      for (const Rect& cut : cuts) {
        next.clear();
        for (const Rect& p : pieces) Subtract(p, cut, next);
        pieces.swap(next);
      }
      // Taken from the whole cell, not from the piece, so that the remains round a hole keep one
      // colour and the cuts do not show as patches.
      const vec4 color = GroundColor({x + kCell * 0.5f, z + kCell * 0.5f});
      for (const Rect& p : pieces) {
        const vec3 quad[4] = {{p.lo.x, 0, p.lo.y}, {p.hi.x, 0, p.lo.y}, {p.hi.x, 0, p.hi.y}, {p.lo.x, 0, p.hi.y}};
        m.Face(quad, color, {0, 1, 0});
      }
    }
}

// Lines both moat strips with two long banks, a bed and the end wall at the causeway. The
// directions given to Face point into the moat, since that is where the walls are seen from.
void MoatBanks(LowPolyMesh& m) {
  m.SetJitter(0.06f);
  const float y0 = 0, y1 = -kBankDepth;
  for (const Rect& strip : MoatStrips()) {
    const float zn = strip.lo.y, zf = strip.hi.y;
    // `inner` is the end at the causeway (-4.5 or 4.5), `outer` the end at the edge of the ground.
    const float inner = strip.lo.x < 0 ? strip.hi.x : strip.lo.x;
    const float outer = strip.lo.x < 0 ? strip.lo.x : strip.hi.x;
    for (float x = std::min(inner, outer); x < std::max(inner, outer) - 1e-3f; x += 4) {
      // Shortens the last panel to the strip's end: 39.5 units make nine panels of 4 and one of
      // 3.5.
      const float x1 = std::min(x + 4, std::max(inner, outer));
      const vec3 near[4] = {{x, y0, zn}, {x1, y0, zn}, {x1, y1, zn}, {x, y1, zn}};
      m.Face(near, P::kSoil, {0, 0, 1});
      const vec3 far[4] = {{x, y0, zf}, {x1, y0, zf}, {x1, y1, zf}, {x, y1, zf}};
      m.Face(far, P::kSoil, {0, 0, -1});
      const vec3 bed[4] = {{x, y1, zn}, {x1, y1, zn}, {x1, y1, zf}, {x, y1, zf}};
      m.Face(bed, P::kSoilDark, {0, 1, 0});
    }
    // Points from the strip towards the causeway. The stones below are moved that way by half
    // their width, so they stand on the causeway, from |x| = 4.5 in to 3.9. The moat's 2.6 units
    // take four stones, 0.65 apart.
    const float side = strip.lo.x < 0 ? 1.0f : -1.0f;
    const vec3 end[4] = {{inner, y0, zn}, {inner, y0, zf}, {inner, y1, zf}, {inner, y1, zn}};
    m.Face(end, P::kSoil, {-side, 0, 0});
    // The causeway's stone edge.
    for (float z = zn; z < zf - 1e-3f; z += 0.65f)
      m.Box({inner + side * 0.3f, 0.18f, z + 0.32f}, {0.6f, 0.36f, 0.6f}, P::kStoneMid);
  }
  // Jitter is a setting of the mesh and would otherwise carry over to whatever is added to it
  // next.
  m.SetJitter(0);
}

// The surface is a mesh of its own because it is drawn with the water material. It spans the
// strips exactly, so it meets the banks.
void Water(LowPolyMesh& m) {
  for (const Rect& strip : MoatStrips()) {
    for (float x = strip.lo.x; x < strip.hi.x - 1e-3f; x += 4) {
      const float x1 = std::min(x + 4, strip.hi.x);
      // The panels start 4 apart, so their x stays distinct after the cast to int and each panel
      // gets its own hash input.
      const float k = Rng::Hash(static_cast<int>(x), 3, 9);
      const vec3 quad[4] = {{x, StructureModels::kWaterLevel, strip.lo.y}, {x1, StructureModels::kWaterLevel, strip.lo.y},
                            {x1, StructureModels::kWaterLevel, strip.hi.y}, {x, StructureModels::kWaterLevel, strip.hi.y}};
      m.Face(quad, P::Mix(P::kWater, P::kWaterLight, 0.15f + 0.2f * k), {0, 1, 0});
    }
  }
}

// `at` is the foot of the trunk and `size` scales every measure. The seed picks just the leaf
// colour here.
void PineTree(LowPolyMesh& m, vec3 at, float size, std::uint32_t seed) {
  m.Prism(at + vec3(0, 0.5f * size, 0), 0.16f * size, 1.0f * size, 6, P::kWoodDark);
  const vec4 leaf = P::Mix(P::kLeaf, P::kLeafLight, Rng::Hash(static_cast<int>(seed), 1, 3) * 0.6f);
  // Three tiers, narrower and a little darker going up. At size 1 they span heights 0.75..2.25,
  // 1.6..3.1 and 2.45..3.95, so each one overlaps the next, and the trunk, 1 high, ends inside the
  // lowest.
  for (int i = 0; i < 3; ++i) {
    const float k = static_cast<float>(i);
    m.Prism(at + vec3(0, (1.5f + 0.85f * k) * size, 0), (1.15f - 0.28f * k) * size, 1.5f * size, 7, P::Shade(leaf, 1 - 0.06f * k), 0);
  }
}

// The trunk is 1.6 high and the main crown reaches down to about 1.2, so the trunk's end is hidden
// in the leaves.
void RoundTree(LowPolyMesh& m, vec3 at, float size, std::uint32_t seed) {
  m.Prism(at + vec3(0, 0.8f * size, 0), 0.18f * size, 1.6f * size, 6, P::kWood);
  const vec4 leaf = P::Mix(P::kLeafLight, P::kGrass, Rng::Hash(static_cast<int>(seed), 2, 3) * 0.5f);
  m.Rock(at + vec3(0, 2.3f * size, 0), vec3(1.25f * size, 1.1f * size, 1.25f * size), leaf, seed, 0.18f);
  // The smaller lump sits off centre and takes seed + 1 so that it does not repeat the shape of
  // the first.
  m.Rock(at + vec3(0.5f * size, 2.9f * size, 0.2f * size), vec3(0.7f * size), P::Shade(leaf, 1.08f), seed + 1, 0.2f);
}

void Scenery(LowPolyMesh& m) {
  m.SetJitter(0.05f);
  // Fence along both edges of the field.
  for (float side : {-1.0f, 1.0f}) {
    // Posts start beyond the moat's far bank at 5.6 and run from 7 to 119.5.
    for (float z = 7; z <= 120; z += 2.5f) {
      m.Box({side * kFenceX, 0.45f, z}, {0.16f, 0.9f, 0.16f}, P::kWoodDark);
      // Rails are added when there is a next post to reach, so nothing hangs past the last one.
      if (z + 2.5f <= 120)
        for (float y : {0.35f, 0.7f}) m.Box({side * kFenceX, y, z + 1.25f}, {0.08f, 0.1f, 2.5f}, P::kWood);
    }
  }
  // Woods beyond the fences, thinning out near them.
  Rng rng(77);
  // Trees, rocks and hills all draw from this one generator. One draw more or fewer, even for a
  // single tree, changes everything placed after it.
  for (float z = -30; z < 132; z += 4)
    for (float x = 17; x < 42; x += 4)
      for (float side : {-1.0f, 1.0f}) {
        // The chance to keep a tree grows with the distance from the fence: 0.175 at x = 17, 0.525
        // at 21, and 0.7 from 25 on.
        const float keep = std::min(1.0f, (x - 15) / 8.0f) * 0.7f;
        if (rng.Value() > keep) continue;
        // The shift goes outwards in x: trees stay between 17 and 44, outside the fence and within
        // the ground's edge (41 + 3 = 44).
        const vec3 at(side * (x + rng.Range(0, 3)), 0, z + rng.Range(0, 3));
        const float size = rng.Range(0.8f, 1.35f);
        if (rng.Value() < 0.55f)
          PineTree(m, at, size, rng.Next());
        else
          RoundTree(m, at, size, rng.Next());
      }
  // Rocks and bushes along the fences; the field itself stays clear, so that enemies stand out.
  for (int i = 0; i < 40; ++i) {
    // Odd and even turns alternate between the two sides. Every third item is a rock with its own
    // radius per axis; the rest are bushes with one radius for all axes.
    const float side = i % 2 ? 1.0f : -1.0f;
    const vec3 at(side * rng.Range(15.2f, 17.5f), 0.1f, rng.Range(-10, 120));
    if (i % 3 == 0)
      m.Rock(at, vec3(rng.Range(0.4f, 0.9f), rng.Range(0.3f, 0.6f), rng.Range(0.4f, 0.9f)), P::kRock, rng.Next());
    else
      m.Rock(at + vec3(0, 0.2f, 0), vec3(rng.Range(0.5f, 0.9f)), P::kLeaf, rng.Next(), 0.25f);
  }
  // Low hills closing the far end.
  for (int i = 0; i < 9; ++i) {
    // Nine hills from x = -48 to 48. Their half-widths of 9 to 13 exceed half the spacing of 12,
    // so neighbours overlap and close the gap. The centres lie 2 below the ground, which buries
    // the undersides.
    const float x = -48 + 12 * static_cast<float>(i);
    m.Rock({x, -2, 148 + rng.Range(-4, 4)}, {rng.Range(9, 13), rng.Range(5, 9), rng.Range(6, 9)},
           P::Mix(P::kGrassDark, P::kLeaf, rng.Value() * 0.5f), rng.Next(), 0.12f);
  }
  m.SetJitter(0);
}

// ---- The castle ----

void Merlons(LowPolyMesh& m, vec3 from, vec3 to, float top, vec4 color) {
  // `from` and `to` should share the same y, since any difference would add to the length; the
  // height comes from `top`. The blocks are not rotated, so the edge has to run along x or z.
  const vec3 d = to - from;
  const float length = glm::length(d);
  // Splits the edge into equal slots of at least 0.9 where it is long enough. A length of 4.2
  // gives 4 slots of 1.05. The minimum of 1 avoids dividing by zero on a very short edge.
  const int n = std::max(1, static_cast<int>(length / 0.9f));
  const vec3 step = d / static_cast<float>(n);
  const bool alongX = std::abs(d.x) > std::abs(d.z);
  for (int i = 0; i < n; ++i) {
    // Even slots get a block and odd ones are the gaps, counted from `from`; with an even count
    // the edge ends in a gap.
    if (i % 2) continue;
    const vec3 c = from + step * (static_cast<float>(i) + 0.5f);
    m.Box({c.x, top + 0.3f, c.z}, alongX ? vec3(0.55f, 0.6f, 0.5f) : vec3(0.5f, 0.6f, 0.55f), color);
  }
}

// The darker stone floor on top of a wall or tower: seen from a camera above the castle, it
// tells the battlements from the light faces of the walls.
void Walkway(LowPolyMesh& m, vec3 top, vec2 size) { m.Box(top + vec3(0, 0.01f, 0), {size.x, 0.02f, size.y}, P::kStoneDark); }

// Merlons round all four edges of a square top.
void MerlonRing(LowPolyMesh& m, vec3 center, float half, float top) {
  // Drops center.y, because `top` is already an absolute height.
  const vec3 c(center.x, 0, center.z);
  // Corners in order round the square, so each edge starts where the last one ended. With half =
  // 1.25 an edge has two slots, a block and then a gap, and the pattern stays regular across the
  // corners.
  const vec3 corners[4] = {c + vec3(-half, 0, half), c + vec3(half, 0, half), c + vec3(half, 0, -half), c + vec3(-half, 0, -half)};
  for (int i = 0; i < 4; ++i) Merlons(m, corners[i], corners[(i + 1) % 4], top, P::kStone);
}

// `a` and `b` are x-z points on the wall's centre line, which has to run along one axis. A wall 4
// high gets darker courses at 1.2, 2.3 and 3.4, since they stop 0.4 below the top.
void WallSegment(LowPolyMesh& m, vec2 a, vec2 b, float thickness, float height) {
  const vec2 d = b - a;
  const float length = glm::length(d);
  const vec2 mid = (a + b) * 0.5f;
  const bool alongX = std::abs(d.x) > std::abs(d.y);
  const vec3 size = alongX ? vec3(length, height, thickness) : vec3(thickness, height, length);
  m.Box({mid.x, height * 0.5f, mid.y}, size, P::kStone);
  // Multiplying by 0 in y removes the wall's height and the sum puts 0.6 in its place. The factors
  // just above 1 make the plinth stand out from the wall's faces.
  m.Box({mid.x, 0.3f, mid.y}, size * vec3(1.02f, 0, 1.06f) + vec3(0, 0.6f, 0), P::kStoneMid);
  // Stone courses: darker bands to break up the large faces.
  for (float y = 1.2f; y < height - 0.4f; y += 1.1f) m.Box({mid.x, y, mid.y}, size * vec3(1.005f, 0, 1.01f) + vec3(0, 0.08f, 0), P::kStoneMid);
  // A little smaller than the wall's top, so that its edges do not show on the faces.
  Walkway(m, {mid.x, height, mid.y}, {size.x - 0.1f, size.z - 0.1f});
  Merlons(m, vec3(a.x, 0, a.y), vec3(b.x, 0, b.y), height, P::kStone);
}

// Stacks shaft, rim, roof and ball from the ground up. At height 6.2 the rim ends at 6.7 and the
// roof at 9.5, inside the ball centred at 9.6. Castle places its flagpoles by these sums.
void RoundTower(LowPolyMesh& m, vec3 at, float radius, float height) {
  m.Prism(at + vec3(0, height * 0.5f, 0), radius, height, 10, P::kStone);
  m.Prism(at + vec3(0, 0.35f, 0), radius * 1.06f, 0.7f, 10, P::kStoneMid);
  m.Prism(at + vec3(0, height + 0.25f, 0), radius * 1.15f, 0.5f, 10, P::kStoneMid);
  m.Prism(at + vec3(0, height + 0.5f + 1.4f, 0), radius * 1.25f, 2.8f, 10, P::kAlly, 0);
  m.Ball(at + vec3(0, height + 3.4f, 0), vec3(0.2f), P::kGold, 6, 4);
  // The slits are on the +z side alone, the castle's front.
  for (float y : {height * 0.45f, height * 0.75f}) m.Box(at + vec3(0, y, radius * 0.98f), {0.22f, 0.7f, 0.1f}, P::kBlack);
}

// `top` is the middle of the upper edge and the cloth hangs down from it. The lower edge is
// notched: at length 2.3 its middle is at -1.89 and its corners at -2.3.
void Banner(LowPolyMesh& m, vec3 top, float width, float length) {
  const vec2 cloth[] = {{-width * 0.5f, 0}, {width * 0.5f, 0}, {width * 0.5f, -length}, {0, -length * 0.82f}, {-width * 0.5f, -length}};
  m.Push(top).Extrude(cloth, 0.05f, P::kAlly).Pop();
  // The stripe and the diamond below are moved forward in z so that they show in front of the
  // cloth. Each Push needs its Pop, or the parts after it would inherit the offset.
  m.Push(top + vec3(0, 0, 0.03f)).Extrude(std::vector<vec2>{{-width * 0.5f, -0.25f}, {width * 0.5f, -0.25f}, {width * 0.5f, -0.4f}, {-width * 0.5f, -0.4f}}, 0.03f, P::kGold).Pop();
  m.Push(top + vec3(0, -length * 0.45f, 0.035f), {0, 0, 45}).Box({}, {0.35f, 0.35f, 0.02f}, P::kGold).Pop();
  m.Box(top + vec3(0, 0.05f, 0), {width + 0.2f, 0.08f, 0.08f}, P::kWoodDark);
}

void Castle(LowPolyMesh& m) {
  m.SetJitter(0.04f);
  // Gate towers and the arch between them.
  for (float side : {-1.0f, 1.0f}) {
    // A tower 2.4 wide centred at 3.2 covers |x| 2..4.4: its inner face bounds the gate opening
    // and the curtain wall starts at its outer face.
    const float cx = side * 3.2f;
    m.Box({cx, 2.7f, -1.0f}, {2.4f, 5.4f, 2.4f}, P::kStone);
    m.Box({cx, 0.3f, -1.0f}, {2.5f, 0.6f, 2.5f}, P::kStoneMid);
    m.Box({cx, 5.55f, -1.0f}, {2.7f, 0.3f, 2.7f}, P::kStoneMid);
    Walkway(m, {cx, 5.7f, -1.0f}, {2.3f, 2.3f});
    MerlonRing(m, {cx, 0, -1.0f}, 1.25f, 5.7f);
    for (float y : {2.4f, 4.0f}) m.Box({cx, y, 0.21f}, {0.22f, 0.7f, 0.1f}, P::kBlack);
    Banner(m, {cx, 4.9f, 0.24f}, 1.1f, 2.3f);
  }
  // Spans the gap between the towers from height 3.2 to 5.0, which leaves an opening 3.2 high for
  // the gate wings of 3.16.
  m.Box({0, 4.1f, -1.0f}, {4.0f, 1.8f, 2.0f}, P::kStone);
  Walkway(m, {0, 5.0f, -1.0f}, {4.0f, 1.8f});
  m.Box({0, 3.25f, 0.01f}, {4.2f, 0.2f, 0.1f}, P::kStoneDark);
  Merlons(m, {-2, 0, -0.15f}, {2, 0, -0.15f}, 5.0f, P::kStone);
  // The dark passage behind the gate and its floor.
  m.Box({0, 1.6f, -1.85f}, {4.0f, 3.2f, 0.1f}, P::kBlack);
  for (float side : {-1.0f, 1.0f}) m.Box({side * 2.02f, 1.6f, -1.0f}, {0.04f, 3.2f, 1.8f}, P::kStoneDark);
  m.Box({0, 0.02f, -1.0f}, {4.0f, 0.04f, 1.8f}, P::kSoilDark);
  // Curtain walls, corner towers and the sides running back.
  for (float side : {-1.0f, 1.0f}) {
    // Both walls run outwards from the gate, so their merlons mirror each other. They end at 8.6,
    // just inside the corner tower, whose radius reaches in to 10.2 - 1.7 = 8.5.
    WallSegment(m, {side * 4.4f, -0.8f}, {side * 8.6f, -0.8f}, 1.2f, 4.0f);
    RoundTower(m, {side * 10.2f, 0, -0.9f}, 1.7f, 6.2f);
    // Both ends lie inside the towers: the front one reaches back to -2.6, the rear one forward to
    // -10.1.
    WallSegment(m, {side * 10.2f, -2.4f}, {side * 10.2f, -10.5f}, 1.2f, 4.0f);
    RoundTower(m, {side * 10.2f, 0, -11.5f}, 1.4f, 5.4f);
  }
  WallSegment(m, {-8.8f, -11.5f}, {8.8f, -11.5f}, 1.2f, 4.0f);
  // The keep, kept low so that it never hides the field from a camera behind the castle.
  m.Box({0, 3.0f, -7.4f}, {7, 6.0f, 4.6f}, P::kStone);
  m.Box({0, 0.4f, -7.4f}, {7.2f, 0.8f, 4.8f}, P::kStoneMid);
  // The roof is 2.4 high and centred at 7.2, so it starts at 6.0, the top of the keep.
  m.Frustum({0, 7.2f, -7.4f}, {7.6f, 2.4f, 5.2f}, {0.05f, 0.05f}, P::kAlly);
  for (float x : {-2.2f, 0.0f, 2.2f}) m.Box({x, 4.2f, -5.08f}, {0.5f, 1.0f, 0.1f}, P::kBlack);
  for (float side : {-1.0f, 1.0f}) {
    // Height 9.7 lies within the ball on the corner tower (6.2 + 3.4, radius 0.2), so the pole
    // seems to grow out of it. Changing that tower's height or place means moving this too.
    const vec3 pole(side * 10.2f, 9.7f, -0.9f);
    m.Prism(pole + vec3(0, 0.9f, 0), 0.05f, 1.8f, 5, P::kWoodDark);
    // `side` mirrors both offset and outline, so the flags fly outwards from the castle. Their
    // straight edge lies at 0.45 - 0.4 = 0.05 from the axis, the pole's radius.
    m.Push(pole + vec3(side * 0.45f, 1.45f, 0))
        .Extrude(std::vector<vec2>{{-0.4f * side, 0.3f}, {0.6f * side, 0.22f}, {0.4f * side, 0}, {0.6f * side, -0.22f}, {-0.4f * side, -0.3f}},
                 0.04f, P::kAlly)
        .Pop();
  }
  m.Box({0, 0.02f, -6}, {19, 0.04f, 10}, P::kSoil);
  m.SetJitter(0);
}

// `side` is the direction from the hinge to the free edge, not the side of the castle: AllyBase
// passes its own side negated.
void GateWing(LowPolyMesh& m, float side) {
  // Hinged at x = 0, reaching `side` * 2 towards the middle of the opening.
  for (int i = 0; i < 5; ++i) {
    // Board centres at 0.2, 0.6, 1.0, 1.4 and 1.8. At 0.38 wide they leave gaps of 0.02, and the
    // wing ends at 1.99, just short of the middle.
    const float x = side * (0.2f + 0.4f * static_cast<float>(i));
    const vec4 wood = P::Shade(P::kWood, 0.9f + 0.08f * static_cast<float>(i % 2));
    m.Box({x, 1.58f, 0}, {0.38f, 3.16f, 0.2f}, wood);
  }
  for (float y : {0.7f, 2.4f}) {
    m.Box({side * 1.0f, y, 0.11f}, {1.96f, 0.16f, 0.04f}, P::kMetalDark);
    for (int i = 0; i < 4; ++i) m.Box({side * (0.25f + 0.5f * static_cast<float>(i)), y, 0.14f}, {0.07f, 0.07f, 0.03f}, P::kMetal);
  }
  m.Box({side * 1.85f, 1.5f, 0.13f}, {0.12f, 0.3f, 0.06f}, P::kMetalDark);
}

// ---- The ditch spot, in the unit square the spot's scale stretches over its size ----

constexpr float kSpotHalf = 0.5f;
// Below SpotWater's surface at -0.55, so the water covers the floor.
constexpr float kPitDepth = 1.2f;

// The lined hole under the lid: dark earth walls and floor, seen only while the lid is down.
void SpotPit(LowPolyMesh& m) {
  m.SetJitter(0.06f);
  const float h = kSpotHalf, d = -kPitDepth;
  // Row i goes with inwards[i], the direction from that wall to the middle of the pit; reorder
  // both together.
  const vec3 walls[4][4] = {{{-h, 0, -h}, {h, 0, -h}, {h, d, -h}, {-h, d, -h}},
                            {{-h, 0, h}, {h, 0, h}, {h, d, h}, {-h, d, h}},
                            {{-h, 0, -h}, {-h, 0, h}, {-h, d, h}, {-h, d, -h}},
                            {{h, 0, -h}, {h, 0, h}, {h, d, h}, {h, d, -h}}};
  const vec3 inwards[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
  for (int i = 0; i < 4; ++i) m.Face(walls[i], P::Shade(P::kSoilDark, 0.8f), inwards[i]);
  const vec3 floor[4] = {{-h, d, -h}, {h, d, -h}, {h, d, h}, {-h, d, h}};
  m.Face(floor, P::Shade(P::kSoilDark, 0.6f), {0, 1, 0});
  m.SetJitter(0);
}

// The closed spot: a patch of bare earth flush with the grass and a light dashed square painted
// on it, the mark of ground that may be dug. Plain on purpose, so that a field of them stays calm.
void SpotLid(LowPolyMesh& m) {
  // The top ends at 0.01, just above the grass, so the two surfaces do not coincide. The width of
  // 0.98 leaves 0.01 to the pit's walls on each side, room for the lid to move.
  m.Box({0, -0.14f, 0}, {0.98f, 0.3f, 0.98f}, P::Shade(P::kSoil, 0.92f));
  const vec4 paint = P::Mix(P::kWhite, P::kSand, 0.25f);
  // Paint 0.012 thick and centred at 0.016 starts at 0.01, right on top of the lid.
  constexpr float kEdge = 0.38f, kDash = 0.1f, kWidth = 0.05f, kTop = 0.016f;
  for (int k = -2; k <= 2; ++k) {
    // Dashes at -0.38, -0.19, 0, 0.19 and 0.38 along all four edges; at the corners two of them
    // cross.
    const float u = kEdge * 0.5f * static_cast<float>(k);
    for (float w : {-kEdge, kEdge}) {
      m.Box({u, kTop, w}, {kDash, 0.012f, kWidth}, paint);
      m.Box({w, kTop, u}, {kWidth, 0.012f, kDash}, paint);
    }
  }
}

// The water at the bottom of an open pit.
void SpotWater(LowPolyMesh& m) {
  // Slightly smaller than the pit, so that its edges do not lie in the walls.
  const float h = kSpotHalf - 0.01f, y = -0.55f;
  const vec3 quad[4] = {{-h, y, -h}, {h, y, -h}, {h, y, h}, {-h, y, h}};
  m.Face(quad, P::Shade(P::kWater, 0.85f), {0, 1, 0});
  // Raised by 0.005 to keep it from lying in the same plane as the water.
  const vec3 ripple[4] = {{-0.3f, y + 0.005f, -0.05f}, {0.1f, y + 0.005f, -0.05f}, {0.1f, y + 0.005f, 0.0f},
                          {-0.3f, y + 0.005f, 0.0f}};
  m.Face(ripple, P::kWaterLight, {0, 1, 0});
}

// The earth thrown out of an open pit, heaped round its rim: an open spot reads as a hole dug
// into the field, not as a marked square.
void SpotSpoil(LowPolyMesh& m) {
  Rng rng(23);
  constexpr int kPerSide = 4;
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < kPerSide; ++i) {
      // Gives -0.75, -0.25, 0.25 and 0.75, the middles of four equal parts of a side.
      const float u = (static_cast<float>(i) + 0.5f) / kPerSide * 2 - 1;
      const float out = kSpotHalf + 0.05f;
      // The sides follow each other round the rim: -z, +x, +z, -x.
      const vec2 p = side == 0 ? vec2(u * kSpotHalf, -out) : side == 1 ? vec2(out, u * kSpotHalf)
                   : side == 2 ? vec2(-u * kSpotHalf, out) : vec2(-out, -u * kSpotHalf);
      const bool alongX = side % 2 == 0;
      // The long radius lies along the rim and the short one across it. Heaps 0.25 apart with
      // half-lengths of 0.12 to 0.16 nearly touch or overlap, and they reach hardly at all over
      // the hole.
      const vec3 radii(alongX ? rng.Range(0.12f, 0.16f) : rng.Range(0.05f, 0.07f), rng.Range(0.1f, 0.16f),
                       alongX ? rng.Range(0.05f, 0.07f) : rng.Range(0.12f, 0.16f));
      m.Rock({p.x, 0, p.y}, radii, P::Mix(P::kSoil, P::kSoilDark, rng.Range(0, 0.4f)), rng.Next(), 0.3f);
    }
}

}  // namespace

engine::SceneObject* StructureModels::Battlefield(engine::Scene& scene, std::span<const GroundHole> holes) {
  engine::SceneObject* root = ModelKit::Root(scene, "Battlefield");
  // The ground is cut for these holes; the same holes give the same shared mesh.
  std::string key = "battlefield.ground";
  // Rounded to two decimals, so sets of holes that differ by less can share one mesh. The order
  // counts: the same holes listed differently make another key.
  for (const GroundHole& h : holes)
    key += fmt::format("|{:.2f},{:.2f},{:.2f},{:.2f}", h.center.x, h.center.y, h.size.x, h.size.y);
  engine::SceneObject* ground = ModelKit::Node(*root, "ground");
  // The lambda copies the span, not the holes it refers to, so the caller's array has to be alive
  // when the builder runs.
  ModelKit::Draw(*ground, MeshLibrary::Get(key, [holes](LowPolyMesh& m) {
                   Ground(m, holes);
                   MoatBanks(m);
                 }),
                 Materials::Standard(), false);
  engine::SceneObject* water = ModelKit::Node(*root, "water");
  ModelKit::Draw(*water, MeshLibrary::Get("battlefield.water", Water), Materials::Water(), false);
  engine::SceneObject* scenery = ModelKit::Node(*root, "scenery");
  ModelKit::Draw(*scenery, MeshLibrary::Get("battlefield.scenery", Scenery), Materials::Standard());
  return root;
}

// The pit lies below y = 0, where Battlefield lays its grass. To be seen it needs a hole of the
// same place and size passed to Battlefield.
engine::SceneObject* StructureModels::DitchSpot(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "Ditch");
  engine::SceneObject* pit = ModelKit::Node(*root, "pit");
  ModelKit::Draw(*pit, MeshLibrary::Get("ditch.pit", SpotPit), Materials::Standard(), false);
  engine::SceneObject* lid = ModelKit::Node(*root, "ground");
  ModelKit::Draw(*lid, MeshLibrary::Get("ditch.ground", SpotLid), Materials::Standard(), false);
  engine::SceneObject* open = ModelKit::Node(*root, "obstacleControl");
  ModelKit::Draw(*open, MeshLibrary::Get("ditch.water", SpotWater), Materials::Water(), false);
  // A child of the water's node, so one SetActive call shows or hides both.
  engine::SceneObject* spoil = ModelKit::Node(*open, "spoil");
  ModelKit::Draw(*spoil, MeshLibrary::Get("ditch.spoil", SpotSpoil), Materials::Standard(), false);
  // Starts closed: the lid covers the pit, and water and spoil are hidden.
  open->SetActive(false);
  return root;
}

engine::SceneObject* StructureModels::AllyBase(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "AllyBase");
  engine::SceneObject* castle = ModelKit::Node(*root, "castle");
  ModelKit::Draw(*castle, MeshLibrary::Get("castle", Castle), Materials::Standard());
  for (float side : {-1.0f, 1.0f}) {
    // The node sits on the hinge line at x = -2 or 2, so turning it swings the wing about its
    // edge.
    engine::SceneObject* wing = ModelKit::Node(*root, side < 0 ? "leftGate" : "rightGate", {side * 2.0f, 0, -0.3f});
    // The wings are mirrored shapes, not one shape turned round, so they need two keys. With a
    // single key both nodes would ask for the same mesh.
    ModelKit::Draw(*wing, MeshLibrary::Get(side < 0 ? "castle.leftGate" : "castle.rightGate",
                                           [side](LowPolyMesh& m) { GateWing(m, -side); }),
                   Materials::Standard());
  }
  return root;
}

}  // namespace art
