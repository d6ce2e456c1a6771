#include "engine/navigation/NeighbourGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Spans with more cells than this (or four to an entry) search their rows instead of keeping a
// start for every cell.
constexpr std::uint64_t kDenseCells = 4096;

}  // namespace

void NeighbourGrid::Clear(float cellSize, int room) {
  _inverseCell = 1.0f / cellSize;
  _room = room;
  _used = 0;
  _entries.clear();
}

// A cell beyond what an int holds (or of no number) is taken as the lowest int, as a truncating
// conversion gives it.
int NeighbourGrid::CellOf(float v) const {
  const float cell = std::floor(v * _inverseCell);
  return cell >= -2147483648.0f && cell < 2147483648.0f ? static_cast<int>(cell) : std::numeric_limits<int>::min();
}

// A cell beyond 16 bits (some 60 km out) takes its room but is never found.
void NeighbourGrid::Add(std::uint16_t id, float minX, float minZ, float maxX, float maxZ) {
  constexpr int kLow = std::numeric_limits<std::int16_t>::min(), kHigh = std::numeric_limits<std::int16_t>::max();
  const int x0 = CellOf(minX), z0 = CellOf(minZ), x1 = CellOf(maxX), z1 = CellOf(maxZ);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      if (_used >= _room) return;
      ++_used;
      if (x >= kLow && x <= kHigh && z >= kLow && z <= kHigh)
        _entries.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(z), id});
    }
  }
}

void NeighbourGrid::Build() {
  _ids.resize(_entries.size());
  if (_entries.empty()) {
    _width = _height = 0;
    return;
  }
  int maxX = _entries[0].x, maxZ = _entries[0].z;
  _minX = maxX;
  _minZ = maxZ;
  std::uint16_t maxId = 0;
  for (const Entry& e : _entries) {
    _minX = std::min<int>(_minX, e.x);
    _minZ = std::min<int>(_minZ, e.z);
    maxX = std::max<int>(maxX, e.x);
    maxZ = std::max<int>(maxZ, e.z);
    maxId = std::max(maxId, e.id);
  }
  if (_stamps.size() <= maxId) _stamps.resize(static_cast<std::size_t>(maxId) + 1, 0);
  _width = maxX - _minX + 1;
  _height = maxZ - _minZ + 1;
  const auto cellOf = [&](const Entry& e) {
    return static_cast<std::uint64_t>(e.z - _minZ) * static_cast<std::uint64_t>(_width) +
           static_cast<std::uint64_t>(e.x - _minX);
  };
  const std::uint64_t cells = static_cast<std::uint64_t>(_width) * static_cast<std::uint64_t>(_height);
  _dense = cells <= std::max<std::uint64_t>(kDenseCells, 4 * _entries.size());
  if (_dense) {
    // Counted into each cell's end, then filled backwards from it: the latest added comes first.
    _cellStart.assign(cells + 1, 0);
    for (const Entry& e : _entries) ++_cellStart[cellOf(e)];
    for (std::uint64_t c = 1; c < cells; ++c) _cellStart[c] += _cellStart[c - 1];
    _cellStart[cells] = static_cast<std::uint32_t>(_entries.size());
    for (const Entry& e : _entries) _ids[--_cellStart[cellOf(e)]] = e.id;
    return;
  }
  std::vector<std::uint64_t> order(_entries.size());
  const std::uint32_t last = std::numeric_limits<std::uint32_t>::max();
  for (std::size_t i = 0; i < _entries.size(); ++i) order[i] = cellOf(_entries[i]) << 32 | (last - i);
  std::sort(order.begin(), order.end());
  _keys.resize(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    _keys[i] = order[i] >> 32;
    _ids[i] = _entries[last - static_cast<std::uint32_t>(order[i])].id;
  }
}

void NeighbourGrid::CellRange(int row, int x, int& begin, int& end) const {
  const std::uint64_t cell = static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(_width) +
                             static_cast<std::uint64_t>(x - _minX);
  if (_dense) {
    begin = static_cast<int>(_cellStart[cell]);
    end = static_cast<int>(_cellStart[cell + 1]);
    return;
  }
  const auto [first, past] = std::equal_range(_keys.begin(), _keys.end(), cell);
  begin = static_cast<int>(first - _keys.begin());
  end = static_cast<int>(past - _keys.begin());
}

int NeighbourGrid::Query(float minX, float minZ, float maxX, float maxZ, std::uint16_t* ids, int most) {
  if (++_stamp == 0) {
    std::fill(_stamps.begin(), _stamps.end(), 0);
    _stamp = 1;
  }
  // Only cells within the entries' span hold any.
  const int x0 = std::max(CellOf(minX), _minX), x1 = std::min(CellOf(maxX), _minX + _width - 1);
  const int z0 = std::max(CellOf(minZ), _minZ), z1 = std::min(CellOf(maxZ), _minZ + _height - 1);
  int count = 0;
  if (most <= 0) return 0;
  for (int z = z0; z <= z1 && x0 <= x1; ++z) {
    // A row's cells lie one after another: one run from the first cell's start to the last's end.
    int begin = 0, end = 0, lastBegin = 0;
    CellRange(z - _minZ, x0, begin, end);
    if (x1 > x0) CellRange(z - _minZ, x1, lastBegin, end);
    // Every id is written and counted only if not handed out before: no branch on the stamps.
    for (int k = begin; k < end; ++k) {
      const std::uint16_t id = _ids[static_cast<std::size_t>(k)];
      const bool fresh = _stamps[id] != _stamp;
      _stamps[id] = _stamp;
      ids[count] = id;
      count += fresh;
      if (count == most) return count;
    }
  }
  return count;
}

}  // namespace engine
