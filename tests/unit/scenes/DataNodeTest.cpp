/*
 * Checks how JSON text is parsed into DataNode trees and what typed reads return when a value is
 * missing, of the wrong kind or outside its range. The tests parse small literals, read values
 * with a fallback and, where a report matters, look at the lines left in the engine log. That log
 * is shared static state, so it is cleared before anything in it is counted.
 */
#include "scenes/DataNode.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// The text must parse: the result is dereferenced even when the expectation above it fails.
// Clearing the log first means later counts cover this document alone, and its messages start with
// the name test.json.
DataNode Parse(const std::string& text) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  auto node = DataNode::Parse(text, "test.json");
  EXPECT_TRUE(node.has_value());
  return *node;
}

}  // namespace

TEST(DataNode, BrokenJsonNamesTheFileAndWhere) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  EXPECT_FALSE(DataNode::Parse("{ \"a\": [1, 2, }", "broken.json").has_value());
  // Stops the test here if nothing was logged, since the next lines index the first entry.
  ASSERT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_NE(engine::Log::Lines()[0].text.find("broken.json: not valid JSON"), std::string::npos);
  EXPECT_NE(engine::Log::Lines()[0].text.find("line 1"), std::string::npos);
}

// Numbers no double can hold made the library throw a kind of error the reader did not catch,
// and the game aborted; now they are one line like any other unreadable file.
TEST(DataNode, NumbersTooLargeForADoubleAreOneLineNotAnAbort) {
  // The largest double is about 1.8e308, so all three overflow: inside an object, inside an array
  // and as the whole document.
  for (const char* text : {R"({"health": 1e400})", R"({"a": [-1e999]})", "1e400"}) {
    SCOPED_TRACE(text);
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    EXPECT_FALSE(DataNode::Parse(text, "game.json").has_value());
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].text.find("game.json: cannot be read (") , std::string::npos)
        << engine::Log::Lines()[0].text;
    EXPECT_NE(engine::Log::Lines()[0].text.find("the defaults are used"), std::string::npos);
  }
}

TEST(DataNode, WrongKindsFallBackAndReportTheirPath) {
  DataNode root = Parse(R"({"spawners": [{"interval": "fast", "count": 2.5}, {"interval": 1.5}]})");
  EXPECT_EQ(root["spawners"][0]["interval"].Float(1.0f), 1.0f);
  EXPECT_EQ(engine::Log::Count("test.json: /spawners/0/interval: expected a number"), 1u);
  // 2.5 is not rounded or cut to 2; the read gives the fallback 3.
  EXPECT_EQ(root["spawners"][0]["count"].Int(3), 3);
  EXPECT_EQ(engine::Log::Count("/spawners/0/count: expected a whole number"), 1u);
  EXPECT_EQ(root["spawners"][1]["interval"].Float(1.0f), 1.5f);
  // Index 7 is past the two spawners, yet the chain still ends in a node that can be read. FloatOr
  // stays silent about it, whereas Int on a missing key logs a line.
  EXPECT_EQ(root["spawners"][7]["interval"].FloatOr(2.0f), 2.0f) << "an optional value may be absent quietly";
  EXPECT_EQ(root["missing"].Int(4), 4);
  EXPECT_EQ(engine::Log::Count("/missing: missing"), 1u);
  EXPECT_TRUE(root["spawners"][0]["interval"].Items().empty());
}

TEST(DataNode, NumbersOutOfRangeAreRefused) {
  DataNode root = Parse(R"({"big": 1e300, "huge": 3000000000})");
  // 1e300 fits a double but not a float, and 3000000000 is above the largest 32-bit int,
  // 2147483647. Both are refused instead of being narrowed.
  EXPECT_EQ(root["big"].Float(1), 1.0f);
  EXPECT_EQ(root["huge"].Int(5), 5);
  EXPECT_EQ(engine::Log::Count("out of range"), 2u);
}

TEST(DataNode, BoundedNumbersReportTheirRangeAndUseTheFallback) {
  DataNode root = Parse(R"({"zero": 0, "low": -1, "high": 1e9, "edge": 500, "text": "x", "null": null, "ok": 15})");
  struct Case {
    const char* key;
    int expected;
    const char* report;  // nullptr: no report
  };
  // The bounds are inclusive, so 500 passes without a report. An absent key gives the fallback
  // quietly, but an explicit null counts as a wrong kind and is reported.
  const Case cases[] = {
      {"zero", 15, "/zero: 0 is outside 1 to 500; using 15"},
      {"low", 15, "/low: -1 is outside 1 to 500"},
      {"high", 15, "/high: 1000000000.0 is outside 1 to 500"},
      {"edge", 500, nullptr},
      {"text", 15, "/text: expected a number"},
      {"null", 15, "/null: expected a number"},
      {"ok", 15, nullptr},
      {"absent", 15, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::Log::Clear();
    EXPECT_EQ(root[c.key].IntIn(1, 500, 15), c.expected);
    EXPECT_FLOAT_EQ(root[c.key].FloatIn(1, 500, 15), static_cast<float>(c.expected));
    EXPECT_EQ(engine::Log::Lines().size(), c.report ? 1u : 0u) << "a value read twice is reported once";
    if (c.report) {
      EXPECT_EQ(engine::Log::Count(c.report), 1u);
    }
  }
}

TEST(DataNode, PointsFarOffTheFieldAreRefused) {
  DataNode root = Parse(R"({"far": [0, 0, 1e9], "near": [0, 0, 99999], "size": [1e30, 2]})");
  // One component beyond the limit discards the whole point; the zeros beside it are not kept.
  EXPECT_EQ(root["far"].Vec3Or(glm::vec3(7)), glm::vec3(7));
  EXPECT_EQ(root["near"].Vec3Or(glm::vec3(7)), glm::vec3(0, 0, 99999));
  EXPECT_EQ(root["size"].Vec2Or(glm::vec2(4)), glm::vec2(4));
  EXPECT_EQ(engine::Log::Count("each within +-100000"), 2u);
}

TEST(DataNode, PointsAndColours) {
  DataNode root = Parse(R"({"p": [1, 2, 3], "bad": [1, "x", 3], "hex": "#FF8000", "rgba": [0, 1, 0, 0.5]})");
  EXPECT_EQ(root["p"].Vec3({}), glm::vec3(1, 2, 3));
  // The string in the middle rejects all three components, giving 9, 9, 9 and not 1, 9, 3.
  EXPECT_EQ(root["bad"].Vec3Or(glm::vec3(9)), glm::vec3(9));
  glm::vec4 orange = root["hex"].ColorOr({});
  // Hex 80 is 128 of 255, about 0.502. Six digits carry no alpha, so it becomes 1.
  EXPECT_FLOAT_EQ(orange.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(orange.a, 1.0f);
  EXPECT_EQ(root["rgba"].ColorOr({}), glm::vec4(0, 1, 0, 0.5f));
  EXPECT_EQ(root["p"].IntsOr({}), (std::vector<int>{1, 2, 3}));
}
