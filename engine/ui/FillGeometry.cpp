/*
 * Cuts a rectangle down to the part a fill amount leaves visible. Straight fills give one smaller
 * box, while a radial fill gives a fan of triangles around the centre. Both use the same
 * four-corner piece, so the caller can treat them alike.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Corners run top left, top right, bottom right, bottom left with y up, the order
// DrawContext::AddQuad expects.
FillPiece Box(glm::vec2 lo, glm::vec2 hi) { return {glm::vec2{lo.x, hi.y}, hi, glm::vec2{hi.x, lo.y}, lo}; }

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -kTwoPi / 4;
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return kTwoPi / 4;
    case FillOrigin::Left: return kTwoPi / 2;
  }
  return 0;
}

// Where a ray from the centre at `angle` leaves the rectangle.
glm::vec2 EdgePoint(glm::vec2 centre, glm::vec2 half, float angle) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  // The nearer side wins. With half sizes 100 and 50 at 45 degrees, the distances are about 141
  // and 71, so the ray leaves through the top at (50, 50). A direction almost parallel to a side
  // skips that side's division.
  float t = INFINITY;
  if (std::abs(d.x) > 1e-7f) t = std::min(t, half.x / std::abs(d.x));
  if (std::abs(d.y) > 1e-7f) t = std::min(t, half.y / std::abs(d.y));
  return centre + d * t;
}

// A fan from the centre: the sweep's start, each corner it passes, its end.
std::vector<FillPiece> Radial(glm::vec2 lo, glm::vec2 hi, FillOrigin origin, bool clockwise, float amount) {
  const glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  const float start = StartAngle(origin), sweep = amount * kTwoPi, dir = clockwise ? -1.0f : 1.0f;
  std::vector<std::pair<float, glm::vec2>> rim{{0.0f, EdgePoint(centre, half, start)}};
  for (glm::vec2 corner : {hi, glm::vec2{lo.x, hi.y}, lo, glm::vec2{hi.x, lo.y}}) {
    const glm::vec2 d = corner - centre;
    // Angle travelled from the start to this corner in the sweep's direction. Two full turns are
    // added first because fmod keeps the sign of a negative input.
    const float s = std::fmod(dir * (std::atan2(d.y, d.x) - start) + 2 * kTwoPi, kTwoPi);
    if (s > 0 && s < sweep) rim.emplace_back(s, corner);
  }
  // The start point stays first; only the corners are sorted. Half a square clockwise from Top
  // passes corners at 45 and 135 degrees, so four rim points make three triangles.
  std::sort(rim.begin() + 1, rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  rim.emplace_back(sweep, EdgePoint(centre, half, start + dir * sweep));
  std::vector<FillPiece> pieces;
  for (std::size_t i = 0; i + 1 < rim.size(); ++i)
    pieces.push_back({centre, rim[i].second, rim[i + 1].second, rim[i + 1].second});
  return pieces;
}

}  // namespace

std::vector<FillPiece> FillPieces(glm::vec2 lo, glm::vec2 hi, FillMethod method, FillOrigin origin,
                                  bool clockwise, float amount) {
  if (!(amount > 0)) return {};  // also NaN
  amount = std::min(amount, 1.0f);
  // A full fill is a plain box for every method, so Radial never has to close a whole turn.
  if (amount >= 1) return {Box(lo, hi)};
  const glm::vec2 size = hi - lo;
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == FillOrigin::Right) return {Box({hi.x - size.x * amount, lo.y}, hi)};
      return {Box(lo, {lo.x + size.x * amount, hi.y})};
    case FillMethod::Vertical:
      if (origin == FillOrigin::Top) return {Box({lo.x, hi.y - size.y * amount}, hi)};
      return {Box(lo, {hi.x, lo.y + size.y * amount})};
    case FillMethod::Radial360:
      return Radial(lo, hi, origin, clockwise, amount);
  }
  return {};
}

}  // namespace engine::ui
