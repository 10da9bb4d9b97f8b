/*
 * Walks a source tree in two passes: the first collects the files of its top folders and reports
 * folders without a layer, the second reads each collected file line by line. An include that
 * quotedInclude finds goes to target, which turns it into a path relative to the root. The first
 * component of that path names the folder whose layer is compared with the including folder's: a
 * lower one passes, a higher or equal one becomes a violation.
 */
#include "LayerChecker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace rivora::layers {
namespace {

namespace fs = std::filesystem;

/// The quoted path of an `#include "..."` line, or nothing for any other line (a commented-out include too).
std::optional<std::string> quotedInclude(std::string_view line) {
  auto skipSpace = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  // Blanks may stand before the '#', after it and after the word, so an indented or spaced-out
  // directive is still read.
  skipSpace();
  if (line.empty() || line.front() != '#') return std::nullopt;
  line.remove_prefix(1);
  skipSpace();
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(7);
  skipSpace();
  // An angle-bracket include ends here, and so does #include_next, whose underscore is now at the
  // front.
  if (line.empty() || line.front() != '"') return std::nullopt;
  line.remove_prefix(1);
  const std::size_t close = line.find('"');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the closing quote is ignored, be it a comment or the carriage return a binary read
  // leaves.
  return std::string(line.substr(0, close));
}

/// Where an include leads, relative to the tree's root: "race/GameController.h", "GameModule.h". Nothing when it
/// leaves the tree or is found nowhere and names no folder of it.
std::optional<fs::path> target(const fs::path& root, const fs::path& includer, const std::string& include,
                               const std::set<std::string, std::less<>>& folders) {
  std::error_code ec;
  for (const fs::path& base : {includer.parent_path(), root}) {
    // From bike/Wheel.h, "../core/Table.h" becomes bike/../core/Table.h and folds to core/Table.h,
    // so the first component is the folder really reached.
    const fs::path candidate = (base / include).lexically_normal();
    if (!fs::exists(candidate, ec)) continue;
    const fs::path relative = candidate.lexically_relative(root);
    // A file found outside the tree ends the search; the root is not tried after it.
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative;
  }
  const fs::path written = fs::path(include).lexically_normal();
  // A bare file name has one component and so names no folder; an unresolved include needs at
  // least two, as in camera/Chase.h.
  if (std::distance(written.begin(), written.end()) < 2 || !folders.contains(written.begin()->string()))
    return std::nullopt;
  return written;
}

std::string layerName(int layer) { return "layer " + std::to_string(layer); }

}  // namespace

std::vector<LayerViolation> LayerChecker::check(const fs::path& srcRoot, const LayerOrder& order) {
  const fs::path root = srcRoot.lexically_normal();
  const std::string rootName = root.filename().string();
  std::vector<LayerViolation> out;

  // The tree's folders, and the ones the order misses (each reported once, as a folder).
  std::set<std::string, std::less<>> folders;
  // Folders the order names count even when the tree has no such directory, so an unresolved
  // include of one is still judged.
  for (const auto& [name, layer] : order.folders()) folders.insert(name);
  std::vector<fs::path> dirs, files;
  for (const fs::directory_entry& e : fs::directory_iterator(root))
    if (e.is_directory()) dirs.push_back(e.path());
  // Directory iteration has no specified order; sorting here, and the files below, keeps the
  // report stable between runs.
  std::sort(dirs.begin(), dirs.end());
  for (const fs::path& dir : dirs) {
    const std::string name = dir.filename().string();
    folders.insert(name);
    if (!order.layerOf(name)) out.push_back({rootName + "/" + name, 0, name + " has no layer in the layer order"});
    for (const fs::directory_entry& f : fs::recursive_directory_iterator(dir))
      if (f.is_regular_file()) files.push_back(f.path());
  }
  std::sort(files.begin(), files.end());

  for (const fs::path& file : files) {
    const fs::path relative = file.lexically_relative(root);
    const std::string folder = relative.begin()->string();
    const std::optional<int> layer = order.layerOf(folder);
    if (!layer) continue;  // reported above, once
    std::ifstream in(file, std::ios::binary);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
      ++lineNumber;
      const std::optional<std::string> include = quotedInclude(text);
      if (!include) continue;
      const std::optional<fs::path> to = target(root, file, *include, folders);
      if (!to) continue;
      const std::string where = rootName + "/" + relative.generic_string();
      // A single component is a file directly in the root, which has no layer to compare and is
      // reported at once.
      if (std::distance(to->begin(), to->end()) == 1) {
        out.push_back({where, lineNumber,
                       folder + " includes " + to->string() + " (a file of " + rootName +
                           "/ itself, above every layer)"});
        continue;
      }
      const std::string included = to->begin()->string();
      if (included == folder) continue;
      const std::optional<int> includedLayer = order.layerOf(included);
      if (!includedLayer) continue;  // a folder with no layer: reported as such
      // With bike on 2 and camera on 3, bike including camera is reported; camera including bike
      // matches neither branch and passes.
      if (*includedLayer > *layer)
        out.push_back({where, lineNumber,
                       folder + " includes " + included + " (" + layerName(*includedLayer) + " above " +
                           layerName(*layer) + ")"});
      else if (*includedLayer == *layer)
        out.push_back({where, lineNumber,
                       folder + " includes " + included + " (its sibling on " + layerName(*layer) + ")"});
    }
  }
  return out;
}

}  // namespace rivora::layers
