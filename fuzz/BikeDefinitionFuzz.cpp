// The bike definitions (content/bikes/bikes.json), as the bike cooker reads them.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "bikecook/BikeDefinition.h"
#include "platform/resources/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  rv::JsonFile::Failure failure;
  if (!rv::JsonFile::parse(rivora::fuzz::text(data, size), doc, failure)) return 0;
  std::vector<std::string> errors;
  (void)rivora::bikecook::BikeDefinitionReader::parse(doc, "bikes/bikes.json", errors);
  return 0;
}
