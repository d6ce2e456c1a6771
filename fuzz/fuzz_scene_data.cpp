// Fuzzes the scene-data reader: any bytes either parse or give one log line and no value, and
// every read of every value (as number, bounded number, point, colour, list, text) returns
// without a crash and within the bounds it was asked for.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "scenes/DataNode.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void ReadEverything(const DataNode& node, int depth) {
  if (depth > 64) return;
  (void)node.Float(1);
  (void)node.Int(1);
  const int bounded = node.IntIn(1, 500, 15);
  Check(bounded >= 1 && bounded <= 500);
  const float boundedFloat = node.FloatIn(0.5f, 2, 1);
  Check(boundedFloat >= 0.5f && boundedFloat <= 2);
  const glm::vec3 point = node.Vec3Or(glm::vec3(0));
  for (int i = 0; i < 3; ++i) Check(std::abs(point[i]) <= DataNode::kMaxCoordinate);
  (void)node.Vec2Or(glm::vec2(0));
  (void)node.ColorOr(glm::vec4(1));
  (void)node.FloatsOr({});
  (void)node.IntsOr({});
  (void)node.BoolOr(false);
  (void)node.StringOr("");
  for (const std::string& key : node.Keys()) ReadEverything(node[key], depth + 1);
  if (node.IsArray())
    for (const DataNode& item : node.Items()) ReadEverything(item, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<DataNode> root = DataNode::Parse(text, "fuzz.json");
  if (!root) {
    Check(engine::Log::Lines().size() == 1 && engine::Log::Count("fuzz.json: ") == 1);
    return 0;
  }
  ReadEverything(*root, 0);
  return 0;
}
