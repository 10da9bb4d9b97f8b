#pragma once
#include <string>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
}

namespace rivora {

/// The maker's list of games: a press on an entry opens that package's store page. The list itself is laid out
/// by its panel (`itemAds` entries under `content` in `scrollRect`); setting it up asks nothing of the game.
class MoreGameDialog : public rv::Behaviour<MoreGameDialog> {
 public:
  MoreGameDialog() = default;
  MoreGameDialog(const MoreGameDialog&) = default;

  rv::GameObject* itemAds = nullptr;
  rv::GameObject* content = nullptr;
  rv::GameObject* scrollRect = nullptr;
  bool isInit = false;

  void OnClick(const std::string& comApk);
  std::string_view typeName() const override { return "MoreGameDialog"; }
};

}  // namespace rivora
