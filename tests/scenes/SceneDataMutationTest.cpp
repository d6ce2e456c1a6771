// The shipped scene data with one number spoiled at a time: 0, -1, 1e9, 1e400, a text or null in
// place of each number field. The game scene must build and start from every one of them within
// a few seconds, and say at most once what is wrong with the value (always once when it is no
// number at all). Lists of like entries (spawners, price tables) are spoiled at their first and
// last entry: their entries are read by the same code.
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Resources.h"
#include "scenes/DataNode.h"
#include "tests/scenes/GameHarness.h"

namespace {

using nlohmann::json;

constexpr const char* kFile = "mutated.json";
// A start of the game scene takes a fraction of a second; the sanitizers slow it down many times.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kMostStartSeconds = 60;
#else
constexpr double kMostStartSeconds = 10;
#endif
constexpr std::size_t kWholeListUpTo = 3;

void CollectNumbers(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  if (value.is_number()) {
    out.push_back(at);
  } else if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) CollectNumbers(it.value(), at / it.key(), out);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i)
      if (value.size() <= kWholeListUpTo || i == 0 || i + 1 == value.size()) CollectNumbers(value[i], at / i, out);
  }
}

// Log lines that report the spoiled value: they name the file and its path or a path above it
// (a point is reported as a whole).
std::size_t Reports(const json::json_pointer& at) {
  std::size_t n = 0;
  for (const engine::LogLine& line : engine::Log::Lines()) {
    if (line.level == engine::LogLevel::Info) continue;
    for (json::json_pointer p = at; !p.empty(); p = p.parent_pointer())
      if (line.text.find(std::string(kFile) + ": " + p.to_string() + ": ") != std::string::npos) {
        ++n;
        break;
      }
  }
  return n;
}

// Builds the game scene from the data and runs its first frames; the seconds it took.
double StartGame(const DataNode& data) {
  VellTemplate::GameManager::sceneLevel.reset();
  const auto start = std::chrono::steady_clock::now();
  {
    engine::Engine engine;
    engine::Input::Install(engine);
    engine.Scenes().Register(kGameSceneIndex, "Game", [&data](engine::Scene& scene) { BuildGameScene(scene, data); });
    EXPECT_TRUE(engine.Scenes().LoadSceneNow(kGameSceneIndex));
    testsupport::StepFrames(engine, 10);
  }
  engine::Input::Reset();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Spoil {
  const char* testName;
  const char* name;
  json value;
  bool alwaysBad;  // no number at all: it must be reported
};

void PrintTo(const Spoil& spoil, std::ostream* out) { *out << spoil.name; }

std::vector<json::json_pointer> ShippedNumbers(json& original) {
  const std::optional<std::string> text = engine::Resources::LoadText("scenes/game.json");
  if (!text) return {};
  original = json::parse(*text);
  std::vector<json::json_pointer> numbers;
  CollectNumbers(original, json::json_pointer(), numbers);
  return numbers;
}

// One test per kind of spoiled value, so that they run side by side.
class SceneDataMutation : public ::testing::TestWithParam<Spoil> {};

TEST_P(SceneDataMutation, EverySpoiledNumberStartsTheGameWithAtMostOneReport) {
  engine::Log::SetEcho(false);
  engine::Prefs::DeleteAll();
  json original;
  const std::vector<json::json_pointer> numbers = ShippedNumbers(original);
  ASSERT_GT(numbers.size(), 50u);
  const Spoil& spoil = GetParam();
  StartGame(*DataNode::Parse(original.dump(), kFile));  // the art is made once, before any timing
  double slowest = 0;
  for (const json::json_pointer& at : numbers) {
    SCOPED_TRACE(at.to_string() + " = " + spoil.name);
    json mutated = original;
    mutated[at] = spoil.value;
    engine::Log::Clear();
    std::optional<DataNode> data = DataNode::Parse(mutated.dump(), kFile);
    ASSERT_TRUE(data);
    const double seconds = StartGame(*data);
    slowest = std::max(slowest, seconds);
    EXPECT_LT(seconds, kMostStartSeconds);
    const std::size_t reports = Reports(at);
    EXPECT_LE(reports, 1u);
    if (spoil.alwaysBad) {
      EXPECT_EQ(reports, 1u) << "a value that is no number must be reported";
    }
    if (HasFailure()) return;  // the first spoiled value that fails is the one to read
  }
  std::printf("[ info     ] %zu numbers set to %s; the slowest start took %.2f s\n", numbers.size(), spoil.name, slowest);
}

INSTANTIATE_TEST_SUITE_P(Spoils, SceneDataMutation,
                         ::testing::Values(Spoil{"Zero", "0", 0, false}, Spoil{"MinusOne", "-1", -1, false},
                                           Spoil{"Billion", "1e9", 1e9, false}, Spoil{"Text", "a text", "many", true},
                                           Spoil{"Null", "null", nullptr, true}),
                         [](const ::testing::TestParamInfo<Spoil>& info) { return std::string(info.param.testName); });

// 1e400 is no double: the whole file is refused with one line, and the game starts from the
// defaults, which is then the same for every field.
TEST(SceneDataBeyondDouble, ANumberBeyondADoubleAnywhereRefusesTheFileInOneLine) {
  engine::Log::SetEcho(false);
  json original;
  const std::vector<json::json_pointer> numbers = ShippedNumbers(original);
  ASSERT_GT(numbers.size(), 50u);
  for (const json::json_pointer& at : numbers) {
    SCOPED_TRACE(at.to_string());
    json mutated = original;
    mutated[at] = "@huge@";
    std::string spoiled = mutated.dump();
    spoiled.replace(spoiled.find("\"@huge@\""), 8, "1e400");
    engine::Log::Clear();
    EXPECT_FALSE(DataNode::Parse(spoiled, kFile));
    EXPECT_EQ(engine::Log::Count(std::string(kFile) + ": cannot be read"), 1u);
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
  }
  StartGame(*DataNode::Parse(original.dump(), kFile));  // the art is made once, before any timing
  engine::Log::Clear();
  EXPECT_LT(StartGame(*DataNode::Parse("{}", kFile)), kMostStartSeconds);
  EXPECT_EQ(engine::Log::Count("Navigation mesh built"), 1u) << "the defaults make a playable field";
}

}  // namespace
