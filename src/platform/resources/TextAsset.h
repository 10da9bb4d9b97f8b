#pragma once
#include <string>

#include "platform/resources/Asset.h"

namespace rv {

/// A text resource (`.txt`): the file's bytes as they are.
class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace rv
