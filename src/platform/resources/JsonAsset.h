#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/resources/Asset.h"

namespace rv {

/// A JSON resource (`.json`): the parsed document. Include <nlohmann/json.hpp> to read it.
class JsonAsset : public Asset {
 public:
  explicit JsonAsset(nlohmann::json document);
  ~JsonAsset() override;
  const nlohmann::json& json() const { return *json_; }

  /// Parses `bytes`; null with the parse error (line and column) reported against `file` when they are not JSON.
  static std::shared_ptr<JsonAsset> parse(const std::string& bytes, const std::string& file);

 private:
  std::unique_ptr<nlohmann::json> json_;
};

}  // namespace rv
