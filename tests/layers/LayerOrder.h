#pragma once
// The layer order of the source folders, as the README states it.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rivora::layers {

/// Each folder of `src/` on a numbered layer, 0 at the bottom; siblings share a number. Read from the Markdown
/// table between `BEGIN_MARKER` and `END_MARKER`, one row per layer, numbered from 0 without gaps:
///
///     | 7 | `camera`, `sound` | why they sit there |
///
/// Rows whose first cell is not a number (the header and its rule) are passed over.
class LayerOrder {
 public:
  static constexpr std::string_view BEGIN_MARKER = "<!-- layer order: begin -->";
  static constexpr std::string_view END_MARKER = "<!-- layer order: end -->";

  /// The order in `markdown`; nothing when it has none or a malformed one, with the reason in `error`.
  static std::optional<LayerOrder> fromMarkdown(std::string_view markdown, std::string& error);
  /// The same, read from `file`.
  static std::optional<LayerOrder> fromFile(const std::filesystem::path& file, std::string& error);

  /// The layer of `folder`, or nothing for a folder the order does not name.
  std::optional<int> layerOf(std::string_view folder) const;
  /// Every folder the order names, with its layer.
  const std::map<std::string, int, std::less<>>& folders() const { return layers_; }

 private:
  std::map<std::string, int, std::less<>> layers_;
};

}  // namespace rivora::layers
