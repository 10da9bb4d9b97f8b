#include "platform/resources/JsonAsset.h"

#include <nlohmann/json.hpp>

#include "platform/resources/JsonFile.h"

namespace rv {

JsonAsset::JsonAsset(nlohmann::json document) : json_(std::make_unique<nlohmann::json>(std::move(document))) {}

JsonAsset::~JsonAsset() = default;

std::shared_ptr<JsonAsset> JsonAsset::parse(const std::string& bytes, const std::string& file) {
  nlohmann::json doc;
  if (!JsonFile::parse(bytes, file, doc)) return nullptr;
  return std::make_shared<JsonAsset>(std::move(doc));
}

}  // namespace rv
