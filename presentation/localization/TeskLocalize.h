#pragma once
// TeskLocalize: localizes the element on its own scene object by `Key` when it is created, and
// again whenever the language changes (through TeskLocalization's registration). A label gets
// the translation; an image gets the picture "<FilePath entry><translation>" (LocalizedPictures).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class TeskLocalize : public engine::Component {
 public:
  TeskLocalize() = default;
  // For elements made at run time: the key must be in place before creation localizes.
  explicit TeskLocalize(std::string key) : Key(std::move(key)) {}

  std::string Key;
  std::string filePath;

  void Awake() override { LoadKey(); }
  void LoadKey();

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};
