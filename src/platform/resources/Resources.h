#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/resources/Asset.h"

namespace rv {

/// The resource store: typed loads by path under the content roots, with a cache.
///
/// A path such as "gameData/levelData" names a file without its extension; each asset type has the extensions its
/// loaders registered (`.txt` for TextAsset, ...). The store looks in the cooked folder first, then in the source
/// content folder (replaced by `--content DIR`). A path that names no file answers null ("missing") without an
/// error: callers skip missing optional resources. The name "null" always answers null. Paths that leave the
/// roots (absolute, or with a ".." part) are refused with an error.
///
/// Loaded assets are cached and shared; `unloadUnusedAssets` drops those nothing outside the cache holds.
class Resources {
 public:
  /// Makes an asset from a file's bytes; null with the error reported (naming the file) when the bytes are bad.
  using Loader = std::function<std::shared_ptr<Asset>(const std::string& bytes, const std::filesystem::path& file,
                                                      Resources& store)>;

  Resources(std::filesystem::path cookedRoot, std::filesystem::path contentRoot);

  template <typename T>
  std::shared_ptr<T> load(std::string_view path) {
    return std::static_pointer_cast<T>(loadTyped(typeid(T), path));
  }
  /// The untyped load, for callers that hold the type as a value (the prefab reader).
  std::shared_ptr<Asset> load(std::type_index type, std::string_view path) { return loadTyped(type, path); }
  /// Loads `path` as every type that has a file for it (scene preloading, where a reference does not name its
  /// type). Missing paths give an empty list.
  std::vector<std::shared_ptr<Asset>> loadEveryType(std::string_view path);
  /// Registers the loader of an asset type for one file extension (with the dot: ".txt").
  template <typename T>
  void registerLoader(std::string extension, Loader loader) {
    registerLoader(typeid(T), std::move(extension), std::move(loader));
  }
  void registerLoader(std::type_index type, std::string extension, Loader loader);
  bool hasLoader(std::type_index type) const { return loaders_.count(type) != 0; }

  /// The file a path resolves to for a type, or empty when there is none.
  std::filesystem::path locate(std::type_index type, std::string_view path) const;
  bool exists(std::type_index type, std::string_view path) const { return !locate(type, path).empty(); }
  /// Every resource path under a folder with the given extension ("scenes", ".scene.json"), sorted.
  std::vector<std::string> list(std::string_view folder, std::string_view extension) const;

  /// Drops cached assets that nothing outside the cache references. Returns how many went.
  int unloadUnusedAssets();
  int cachedCount() const { return static_cast<int>(cache_.size()); }
  /// True when the cache holds the asset (tests and diagnostics; does not load).
  bool isCached(std::type_index type, std::string_view path) const;

  /// The path with "." and empty parts removed ("a//./b" -> "a/b"), or nothing when it is refused: absolute, or
  /// with a ".." part. Refusals are reported when `report` is set.
  static std::optional<std::string> normalizePath(std::string_view path, bool report);

  const std::filesystem::path& cookedRoot() const { return cookedRoot_; }
  const std::filesystem::path& contentRoot() const { return contentRoot_; }

 private:
  std::shared_ptr<Asset> loadTyped(std::type_index type, std::string_view path);
  std::filesystem::path locateNormalized(std::type_index type, const std::string& path,
                                         const Loader** loader = nullptr) const;

  std::filesystem::path cookedRoot_;
  std::filesystem::path contentRoot_;
  std::unordered_map<std::type_index, std::vector<std::pair<std::string, Loader>>> loaders_;
  struct Key {
    std::type_index type;
    std::string path;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, std::shared_ptr<Asset>, KeyHash> cache_;
};

}  // namespace rv
