/*
 * Manages a folder of numbered race files using nothing but their names. The parsed number decides
 * which files count and which is older, not the file time. The folder is listed afresh on each
 * call, so nothing is cached between calls.
 */
#include "core/ReplayStore.h"

#include <algorithm>
#include <system_error>

#include "core/ReplayFile.h"
#include "platform/prefs/PrefsFiles.h"

namespace rivora {

namespace {

constexpr std::string_view PREFIX = "race-";

// The number of a race replay's name, or -1 for any other file.
long raceNumber(const std::string& name) {
  const std::string_view ext = ReplayFile::extension;
  // The length test demands at least one character between prefix and extension, so the two cannot
  // overlap.
  if (name.size() <= PREFIX.size() + ext.size() || !name.starts_with(PREFIX) || !name.ends_with(ext)) return -1;
  const std::string digits = name.substr(PREFIX.size(), name.size() - PREFIX.size() - ext.size());
  // Nine digits fit a 32-bit long, so `stol` cannot throw for range; the digit test keeps out
  // signs and spaces, which it would accept.
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stol(digits);
}

}  // namespace

std::vector<std::string> ReplayStore::races() const {
  std::vector<std::pair<long, std::string>> found;
  std::error_code ec;
  // With the error code a missing folder gives an empty list instead of an exception.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (const long n = raceNumber(name); n >= 0 && it->is_regular_file(ec)) found.emplace_back(n, name);
  }
  // Pairs compare by number first: race 1000000 follows 999999, though as text it would sort
  // before it.
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

std::string ReplayStore::nextName() const {
  const std::vector<std::string> all = races();
  const long next = all.empty() ? 1 : raceNumber(all.back()) + 1;
  // After 41 comes "000042"; numbers past six digits simply grow longer.
  std::string digits = std::to_string(next);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return std::string(PREFIX) + digits + ReplayFile::extension;
}

std::vector<std::string> ReplayStore::rotate(const std::set<std::string>& keep) const {
  std::vector<std::string> deleted;
  std::error_code ec;
  const std::vector<std::string> all = races();
  // Adding on the left avoids an unsigned wrap when there are fewer files than `keepRaces`. With
  // 23 races, indexes 0 to 2 are up for deletion; one that is kept is not made up for by deleting
  // a newer one.
  for (std::size_t i = 0; i + keepRaces < all.size(); ++i) {
    if (keep.count(all[i])) continue;
    if (std::filesystem::remove(folder_ / all[i], ec)) deleted.push_back(all[i]);
  }
  // A write killed half way leaves its temporary file.
  std::vector<std::string> leftovers;
  // Names are gathered first because deleting during a listing leaves it unspecified what the
  // iterator sees. Any ".tmp" name goes, so this must not run while a file is being stored here.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (const std::string name = it->path().filename().string(); name.ends_with(".tmp")) leftovers.push_back(name);
  for (const std::string& name : leftovers)
    if (std::filesystem::remove(folder_ / name, ec)) deleted.push_back(name);
  return deleted;
}

std::filesystem::path ReplayStore::setAside(const std::string& name, std::string& error) const {
  return rv::PrefsFiles::moveAside(folder_ / name, error);
}

}  // namespace rivora
