#pragma once
#include <string>

namespace rivora {

/// A bike's entry in the bike list; `name` ("moto1".."moto15") names its model resources.
struct MotoInfo {
  std::string name;

  explicit MotoInfo(std::string tempName) : name(std::move(tempName)) {}
};

}  // namespace rivora
