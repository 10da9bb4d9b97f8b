/*
 * Turns a picture path from outside into a decoded texture, but only for files under one folder.
 * GetTextureFromPath passes the text to resolve, then checks the size, reads the bytes and decodes
 * them; a step that fails ends in a null texture. Both rely on the static folder being set
 * beforehand.
 */
#include "services/AppFiles.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/resources/Texture.h"

namespace rivora {

namespace fs = std::filesystem;

fs::path AppFiles::folder;

std::optional<fs::path> AppFiles::resolve(std::string_view path) {
  // System calls end a name at the first NUL, so text with one inside could name a different file
  // from the one checked here.
  if (folder.empty() || path.empty() || path.size() > 4096 || path.find('\0') != std::string_view::npos)
    return std::nullopt;
  const fs::path given{std::string(path)};
  for (const fs::path& part : given)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (ec) return std::nullopt;
  const fs::path candidate = given.is_absolute() ? given : fs::absolute(folder, ec) / given;
  if (ec) return std::nullopt;
  // canonical follows every link on the way: what it names is where the bytes really are.
  const fs::path real = fs::canonical(candidate, ec);
  if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
  // Compared part by part, not as text: with root /a/files, the path /a/files2/x.png differs at
  // "files2" and is refused, though its text starts with the root's.
  auto r = root.begin();
  auto p = real.begin();
  for (; r != root.end(); ++r, ++p)
    if (p == real.end() || *p != *r) return std::nullopt;
  if (p == real.end()) return std::nullopt;  // the folder itself
  return real;
}

namespace AddOn {

std::shared_ptr<rv::Texture> Utils::GetTextureFromPath(std::string_view path) {
  const std::optional<fs::path> file = AppFiles::resolve(path);
  if (!file) {
    rv::Log::debug("Utils: no picture at \"", path, "\" inside the app's files folder");
    return nullptr;
  }
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(*file, ec);
  if (ec || size > AppFiles::maxImageBytes) {
    rv::Log::warning("Utils: a promoted app's picture is larger than ", AppFiles::maxImageBytes, " bytes; skipped");
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened has the fail bit without end-of-file, and stops here.
  if (!in.good() && !in.eof()) return nullptr;
  // Decoded now: a picture that fails to decode is skipped rather than shown white.
  std::shared_ptr<rv::Texture> t = rv::Texture::decodeOutside(bytes);
  if (!t) {
    rv::Log::warning("Utils: a promoted app's picture does not decode; skipped");
    return nullptr;
  }
  return t;
}

}  // namespace AddOn
}  // namespace rivora
