/*
 * Makes a uniquely named temporary folder and deletes it with its contents when the object goes.
 */
#include "sim/ScratchSaveFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace rivora {

ScratchSaveFolder::ScratchSaveFolder() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "rivora-watch-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then holds the real name.
  if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchSaveFolder::~ScratchSaveFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace rivora
