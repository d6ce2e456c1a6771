#pragma once
// DataNode: one value of a designer's data file, read with checks. A missing value or one of
// the wrong kind is reported with the file and its path in the file ("game.json: /spawners/3/
// interval: expected a number") and the reader gets the default, so broken data never crashes
// the game and always says where it is broken.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

class DataNode {
 public:
  // Parses a whole file's text; `file` names it in messages. nullopt (and one log line) when the
  // text is not JSON or holds a number no double can carry (1e400).
  static std::optional<DataNode> Parse(const std::string& text, const std::string& file);
  // Reads assets/scenes/<name>.json through the resources; nullopt, with one log line that says
  // the defaults are used, when the file is missing, unreadable or broken.
  static std::optional<DataNode> LoadScene(const std::string& name);

  bool Exists() const { return _value != nullptr; }
  bool IsArray() const;
  bool IsObject() const;
  std::size_t Size() const;
  bool Has(const std::string& key) const;
  DataNode operator[](const std::string& key) const;
  DataNode operator[](std::size_t index) const;
  std::vector<DataNode> Items() const;  // the elements of an array (none otherwise, with a log line)
  std::vector<std::string> Keys() const;

  // Required values log when missing; optional ones (the *Or forms) only when of the wrong kind.
  float Float(float fallback) const;
  float FloatOr(float fallback) const;
  int Int(int fallback) const;
  int IntOr(int fallback) const;
  // Optional numbers that must lie within [min, max]: outside it (or of the wrong kind) the
  // reader gets the fallback and the report gives the range. Counts and sizes read from data go
  // through these, so that no value can make the game allocate or loop without bound.
  float FloatIn(float min, float max, float fallback) const;
  int IntIn(int min, int max, int fallback) const;
  bool BoolOr(bool fallback) const;
  std::string String(const std::string& fallback) const;
  std::string StringOr(const std::string& fallback) const;
  glm::vec2 Vec2Or(glm::vec2 fallback) const;
  glm::vec3 Vec3(glm::vec3 fallback) const;
  glm::vec3 Vec3Or(glm::vec3 fallback) const;
  glm::vec4 ColorOr(glm::vec4 fallback) const;  // [r, g, b] or [r, g, b, a] in 0-1, or "#RRGGBB[AA]"
  // Every number of a point or size lies within +-kMaxCoordinate: the field is tens of units
  // wide, and a point a billion units away only breaks the physics and the navigation mesh.
  static constexpr float kMaxCoordinate = 100000;
  std::vector<float> FloatsOr(std::vector<float> fallback) const;
  std::vector<int> IntsOr(std::vector<int> fallback) const;

  const std::string& Path() const { return _path; }
  const std::string& File() const { return *_file; }
  // Logs "<file>: <path>: <problem>", each such line once per parse of the file.
  void Report(const std::string& problem) const;

 private:
  DataNode(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value, std::string path,
           std::shared_ptr<const std::string> file, std::shared_ptr<std::set<std::string>> reported);
  template <class T>
  T Number(T fallback, bool required) const;
  std::optional<glm::vec4> Floats(std::size_t min, std::size_t max) const;

  std::shared_ptr<const nlohmann::json> _root;  // keeps the parsed file alive
  const nlohmann::json* _value;
  std::string _path;
  std::shared_ptr<const std::string> _file;
  // Lines reported so far for this file: two builders reading one bad value report it once.
  std::shared_ptr<std::set<std::string>> _reported;
};
