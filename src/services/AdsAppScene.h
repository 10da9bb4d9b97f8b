#pragma once
#include <string>

#include "platform/core/Component.h"

namespace rivora {

/// A button that opens one package's store page (`comApk`, from the panel).
class AdsAppScene : public rv::Behaviour<AdsAppScene> {
 public:
  AdsAppScene() = default;
  AdsAppScene(const AdsAppScene&) = default;

  std::string comApk;

  void OnClick(const std::string& apk);
  std::string_view typeName() const override { return "AdsAppScene"; }
  void awake() override;
};

}  // namespace rivora
