#pragma once
// A scratch folder, a quiet log that tests can count, and an engine with one scene whose
// builder the test gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Stepping.h"

namespace servicestest {

using testsupport::kFrame;

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::MakeScratchFolder("services");
    ASSERT_FALSE(dir.empty());
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  void TearDown() override {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void Boot(std::function<void(engine::Scene&)> builder) {
    engine.reset();  // one engine at a time
    engine = std::make_unique<engine::Engine>();
    engine->Scenes().Register(0, "Test", std::move(builder));
    engine->Scenes().LoadSceneNow(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace servicestest
