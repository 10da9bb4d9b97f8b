#include "platform/resources/Resources.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/core/Log.h"

namespace rv {
namespace fs = std::filesystem;

namespace {

// One read of the whole file where its size is known: a race loads megabytes of textures and meshes, and reading
// them a character at a time through a stream iterator was about a quarter of the work of loading one.
bool readFile(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  in.seekg(0);
  if (size < 0 || !in) {
    in.clear();
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
  }
  out.resize(static_cast<std::size_t>(size));
  in.read(out.data(), size);
  out.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

Resources::Resources(fs::path cookedRoot, fs::path contentRoot)
    : cookedRoot_(std::move(cookedRoot)), contentRoot_(std::move(contentRoot)) {}

std::size_t Resources::KeyHash::operator()(const Key& k) const {
  return k.type.hash_code() * 31u ^ std::hash<std::string>{}(k.path);
}

void Resources::registerLoader(std::type_index type, std::string extension, Loader loader) {
  assert(!extension.empty() && extension.front() == '.' && "extensions are given with their dot");
  auto& list = loaders_[type];
  for (auto& entry : list)
    if (entry.first == extension) {
      entry.second = std::move(loader);  // a later registration replaces the loader of that extension
      return;
    }
  list.emplace_back(std::move(extension), std::move(loader));
}

std::optional<std::string> Resources::normalizePath(std::string_view path, bool report) {
  if (!path.empty() && (path.front() == '/' || path.front() == '\\' || fs::path(path).has_root_name())) {
    if (report) Log::error("resource path \"", path, "\" is refused: it is absolute");
    return std::nullopt;
  }
  std::string out;
  out.reserve(path.size());
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (report) Log::error("resource path \"", out, "/..\" is refused: \"..\" would leave the content folders");
      return std::nullopt;
    }
    if (!out.empty()) out += '/';
    out += part;
  }
  return out;
}

fs::path Resources::locateNormalized(std::type_index type, const std::string& path, const Loader** loader) const {
  if (path.empty()) return {};
  auto it = loaders_.find(type);
  if (it == loaders_.end()) return {};
  for (const fs::path* root : {&cookedRoot_, &contentRoot_}) {
    if (root->empty()) continue;
    for (const auto& [extension, l] : it->second) {
      fs::path candidate = *root / (path + extension);
      if (isRegularFile(candidate)) {
        if (loader) *loader = &l;
        return candidate;
      }
    }
  }
  return {};
}

fs::path Resources::locate(std::type_index type, std::string_view path) const {
  if (path == "null") return {};
  std::optional<std::string> normal = normalizePath(path, true);
  return normal ? locateNormalized(type, *normal) : fs::path{};
}

std::vector<std::string> Resources::list(std::string_view folder, std::string_view extension) const {
  std::set<std::string> found;
  std::optional<std::string> normal = normalizePath(folder, true);
  if (!normal) return {};
  for (const fs::path* root : {&cookedRoot_, &contentRoot_}) {
    if (root->empty()) continue;
    const fs::path dir = normal->empty() ? *root : *root / *normal;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto e = fs::recursive_directory_iterator(dir, ec); !ec && e != fs::recursive_directory_iterator();
         e.increment(ec)) {
      if (!e->is_regular_file(ec)) continue;
      std::string rel = e->path().lexically_relative(*root).generic_string();
      if (!endsWith(rel, extension)) continue;
      rel.resize(rel.size() - extension.size());
      found.insert(std::move(rel));
    }
  }
  return {found.begin(), found.end()};
}

bool Resources::isCached(std::type_index type, std::string_view path) const {
  std::optional<std::string> normal = normalizePath(path, false);
  return normal && cache_.count(Key{type, *normal}) != 0;
}

std::shared_ptr<Asset> Resources::loadTyped(std::type_index type, std::string_view path) {
  if (path == "null") return nullptr;
  std::optional<std::string> normal = normalizePath(path, true);
  if (!normal) return nullptr;
  Key key{type, *normal};
  if (auto hit = cache_.find(key); hit != cache_.end()) return hit->second;

  auto loaders = loaders_.find(type);
  if (loaders == loaders_.end()) {
    // A programmer slip (registerDefaultLoaders not called, or a type nobody loads), not bad content.
    Log::error("resource \"", *normal, "\": no loader is registered for its type (", type.name(), ")");
    return nullptr;
  }
  const Loader* loader = nullptr;
  const fs::path file = locateNormalized(type, *normal, &loader);
  if (file.empty()) {
    Log::debug("resource \"", *normal, "\" not found (", type.name(), ")");
    return nullptr;
  }

  std::string bytes;
  if (!readFile(file, bytes)) {
    Log::error(file.string(), ": cannot be read");
    return nullptr;
  }
  std::shared_ptr<Asset> asset;
  try {
    asset = (*loader)(bytes, file, *this);
  } catch (const std::exception& e) {
    Log::error(file.string(), ": ", e.what());
    return nullptr;
  }
  if (!asset) return nullptr;  // the loader reported what is wrong
  asset->path_ = *normal;
  asset->file_ = file.string();
  // A loader may have loaded this same key through a dependency cycle; the first one stays.
  auto [at, inserted] = cache_.emplace(std::move(key), asset);
  return inserted ? asset : at->second;
}

std::vector<std::shared_ptr<Asset>> Resources::loadEveryType(std::string_view path) {
  std::vector<std::shared_ptr<Asset>> out;
  if (path == "null") return out;
  std::optional<std::string> normal = normalizePath(path, true);
  if (!normal) return out;
  for (const auto& [type, list] : loaders_) {
    if (locateNormalized(type, *normal).empty()) continue;
    if (auto a = loadTyped(type, *normal)) out.push_back(std::move(a));
  }
  return out;
}

int Resources::unloadUnusedAssets() {
  // Dropping one asset can release the last hold on another (a material's texture): repeat until nothing goes.
  int dropped = 0;
  for (bool again = true; again;) {
    again = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
      if (it->second.use_count() == 1) {
        it = cache_.erase(it);
        ++dropped;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return dropped;
}

}  // namespace rv
