#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rv {
class UITexture;
}

namespace rivora {

/// Puts a fixed logo that ships in the package (`imageName` in the packaged files) into `img`: black and hidden
/// until the picture is there, then white and shown. A missing picture leaves it hidden.
class LogoLoader : public rv::Behaviour<LogoLoader> {
 public:
  LogoLoader() = default;
  LogoLoader(const LogoLoader&) = default;

  rv::UITexture* img = nullptr;  ///< from the scene; on an object of its own (hiding it hides only the picture)
  std::string imageName;         ///< file name in the packaged files, from the scene
  bool loaded = false;

  std::string_view typeName() const override { return "LogoLoader"; }
  void awake() override;
  void start() override;

 private:
  rv::Routine load();
  rv::RoutineHandle routine_;
};

}  // namespace rivora
