#pragma once
// NeighbourGrid (internal to engine/navigation): the boxes of the crowd's agents on square cells
// of the ground, asked for the entries round an agent. A query hands out the entries of the
// cells it overlaps row by row (z, then x), within a cell the latest added first, each entry
// once, at most the number asked for: the order the agents' neighbours are picked in. The cells
// are laid out side by side over the boxes added, so a query reads them straight instead of
// following chains, and an entry already handed out is known by its stamp.
#include <cstdint>
#include <vector>

namespace engine {

class NeighbourGrid {
 public:
  // `room`: the most cell entries kept (an entry touches one cell; those past the room are lost).
  void Clear(float cellSize, int room);
  // A box on the ground (x and z), entered in every cell it touches.
  void Add(std::uint16_t id, float minX, float minZ, float maxX, float maxZ);
  // Lays the entries out by cell: between the adds and the queries.
  void Build();
  // Writes at most `most` ids into `ids`; returns how many.
  int Query(float minX, float minZ, float maxX, float maxZ, std::uint16_t* ids, int most);

 private:
  struct Entry {
    std::int16_t x, z;  // the cell
    std::uint16_t id;
  };
  int CellOf(float v) const;
  // The range of laid-out ids in the cell at column `x` of row `row`.
  void CellRange(int row, int x, int& begin, int& end) const;

  float _inverseCell = 1;
  int _room = 0;
  int _used = 0;  // room taken
  std::vector<Entry> _entries;  // as added
  int _minX = 0, _minZ = 0, _width = 0, _height = 0;  // the cells the entries span
  bool _dense = false;  // every cell of the span has its start (else rows are searched)
  std::vector<std::uint32_t> _cellStart;  // dense: the first laid-out entry of each cell, and the end
  std::vector<std::uint64_t> _keys;  // sparse: each laid-out entry's cell, ascending
  std::vector<std::uint16_t> _ids;   // the entries' ids, cell by cell
  std::vector<std::uint32_t> _stamps;  // by id: the query that last handed it out
  std::uint32_t _stamp = 0;
};

}  // namespace engine
