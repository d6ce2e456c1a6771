// A scene builder is gone once its scene is built, but the handlers it subscribes are called
// later, on a tap: none of them may capture the builder (`this`) or anything by reference.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(BuilderHandlers, NoHandlerABuilderSubscribesCapturesTheBuilderOrAReference) {
  // The capture list of a lambda passed to Subscribe, across line breaks.
  const std::regex subscribed(R"(Subscribe\([^;\[]*\[([^\]]*)\])");
  int handlers = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GM_SOURCE_DIR "/scenes")) {
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), subscribed), end; it != end; ++it) {
      ++handlers;
      const std::string captures = (*it)[1].str();
      const std::string where = entry.path().filename().string() + ": [" + captures + "]";
      EXPECT_FALSE(std::regex_search(captures, std::regex(R"((^|[,\s])(this|\*this|&|=)\s*($|,))")))
          << where << " captures the builder or everything";
      EXPECT_FALSE(std::regex_search(captures, std::regex(R"((^|[,\s])&\w)"))) << where << " captures by reference";
    }
  }
  EXPECT_GE(handlers, 2) << "the pattern no longer finds the builders' handlers";
}

}  // namespace
