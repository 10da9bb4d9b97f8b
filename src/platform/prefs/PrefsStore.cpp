#include "platform/prefs/PrefsStore.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsCodec.h"
#include "platform/prefs/PrefsFiles.h"
#include "platform/resources/JsonFile.h"

namespace rv {
namespace {

using Json = nlohmann::json;
using ValueMap = std::map<std::string, std::variant<int, std::string>>;

// Bumped when the layout of the JSON changes; a file of another format is treated like a damaged one.
constexpr int kFormat = 1;
constexpr int kBackups = 3;

// Numbers the temporary files of every store in this process, so that two stores of one file never share a name.
std::atomic<unsigned> saveCount{0};

// Exactly what the serialiser accepts, so a value that is let in can always be saved.
bool isUtf8(const std::string& s) {
  try {
    (void)Json(s).dump();
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}

std::string serialise(const ValueMap& values) {
  Json object = Json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      object[key] = *i;
    } else {
      object[key] = std::get<std::string>(value);
    }
  }
  Json doc = Json::object();
  doc["format"] = kFormat;
  doc["values"] = std::move(object);
  return doc.dump(2);
}

// Strict: anything but the layout serialise() writes (another type, an int out of range) fails the whole file, or
// with `dropBadValues` only that value (the layout around the values must still be serialise()'s). Returns the
// number of values dropped through `dropped`.
bool parse(const std::string& text, ValueMap& out, bool dropBadValues, int& dropped) {
  Json doc;
  JsonFile::Failure failure;  // not logged: the message could quote the saved text
  if (!JsonFile::parse(text, doc, failure) || !doc.is_object()) return false;
  auto format = doc.find("format");
  if (format == doc.end() || !format->is_number_integer() || format->get<long long>() != kFormat) return false;
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) return false;
  for (auto it = values->begin(); it != values->end(); ++it) {
    const Json& v = it.value();
    if (v.is_string()) {
      out.emplace(it.key(), v.get<std::string>());
      continue;
    }
    if (v.is_number_unsigned()) {
      std::uint64_t u = v.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT_MAX)) {
        out.emplace(it.key(), static_cast<int>(u));
        continue;
      }
    } else if (v.is_number_integer()) {
      std::int64_t s = v.get<std::int64_t>();
      if (s >= INT_MIN && s <= INT_MAX) {
        out.emplace(it.key(), static_cast<int>(s));
        continue;
      }
    }
    if (!dropBadValues) return false;
    ++dropped;
  }
  return true;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path dir, std::string fileName, std::unique_ptr<PrefsCodec> codec,
                       Access access)
    : dir_(std::move(dir)), file_(dir_ / fileName), codec_(std::move(codec)), access_(access) {
  assert(codec_ && !fileName.empty());
  open();
}

PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

std::filesystem::path PrefsStore::backup(int n) const {
  return PrefsFiles::withSuffix(file_, ".bak" + std::to_string(n));
}

std::filesystem::path PrefsStore::nextTempFile() const {
  return PrefsFiles::withSuffix(file_, ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(saveCount));
}

void PrefsStore::removeUnfinishedSaves() {
  // Left by a save that never reached its rename: the old file is still the good one. Only names of this process
  // or of one that is gone are removed, so a store opened beside a live writer never pulls its file away.
  const std::string plain = file_.filename().string() + ".tmp";
  std::error_code ec;
  std::vector<std::filesystem::path> unfinished;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == plain) {
      unfinished.push_back(it->path());  // the single name older versions used
      continue;
    }
    if (name.rfind(plain + "-", 0) != 0) continue;
    const std::string rest = name.substr(plain.size() + 1);
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    if (pid <= 0) continue;
    if (pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
      unfinished.push_back(it->path());
  }
  for (const std::filesystem::path& temp : unfinished) {
    std::error_code removeError;
    std::filesystem::remove(temp, removeError);
    if (removeError) {
      Log::warning("prefs: could not remove the unfinished save ", temp.string(), " (", removeError.message(), ")");
    } else {
      Log::info("prefs: removed the unfinished save ", temp.string());
    }
  }
}

void PrefsStore::open() {
  if (!readOnly()) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
      Log::error("prefs: could not create folder ", dir_.string(), " (", ec.message(), "); ", file_.string(),
                 " is neither read nor saved");
      usable_ = false;
      return;
    }
    removeUnfinishedSaves();
  }

  std::vector<std::filesystem::path> candidates;
  if (PrefsFiles::exists(file_)) candidates.push_back(file_);
  for (int n = 1; n <= kBackups; ++n) {
    if (PrefsFiles::exists(backup(n))) candidates.push_back(backup(n));
  }

  std::string why;
  switch (codec_->prepare(file_, !candidates.empty(), readOnly(), why)) {
    case PrefsCodec::Readiness::Unavailable:
      usable_ = false;
      return;
    case PrefsCodec::Readiness::PreviousLost:
      for (const std::filesystem::path& c : candidates) setAside(c, why);
      Log::warning("prefs: ", file_.string(), " starts from defaults");
      return;
    case PrefsCodec::Readiness::Ready:
      break;
  }

  for (const std::filesystem::path& c : candidates) {
    if (!tryLoad(c)) continue;
    fileIsGood_ = c == file_;
    if (!fileIsGood_) Log::warning("prefs: ", file_.string(), " restored from backup ", c.filename().string());
    return;
  }
  if (!candidates.empty()) Log::warning("prefs: no readable copy of ", file_.string(), "; starting from defaults");
}

bool PrefsStore::tryLoad(const std::filesystem::path& candidate) {
  std::string error;
  std::optional<std::string> bytes = PrefsFiles::read(candidate, error);
  if (!bytes) {
    setAside(candidate, "could not be read (" + error + ")");
    return false;
  }
  std::optional<std::string> text = codec_->decode(*bytes);
  if (!text) {
    setAside(candidate, "failed authentication");
    return false;
  }
  ValueMap loaded;
  int dropped = 0;
  if (!parse(*text, loaded, codec_->dropsBadValues(), dropped)) {
    setAside(candidate, "could not be parsed");
    return false;
  }
  if (dropped > 0) Log::warning("prefs: ", candidate.string(), ": ", dropped, " value(s) of a type it cannot hold ignored");
  values_ = std::move(loaded);
  return true;
}

void PrefsStore::setAside(const std::filesystem::path& candidate, const std::string& why) {
  if (readOnly()) {
    Log::error("prefs: ", candidate.string(), " ", why, "; skipped (left as it is)");
    return;
  }
  std::string error;
  std::filesystem::path aside = PrefsFiles::moveAside(candidate, error);
  if (aside.empty()) {
    Log::error("prefs: ", candidate.string(), " ", why, ", and could not be moved aside (", error, ")");
  } else {
    Log::error("prefs: ", candidate.string(), " ", why, "; moved aside to ", aside.filename().string());
  }
}

int PrefsStore::getInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* i = std::get_if<int>(&it->second);
  return i ? *i : defaultValue;
}

void PrefsStore::setInt(const std::string& key, int value) {
  if (!isUtf8(key)) {
    Log::error("prefs: a key for ", file_.string(), " is not valid UTF-8; the value is not stored");
    return;
  }
  values_[key] = value;
  dirty_ = true;
}

std::string PrefsStore::getString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : defaultValue;
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
  if (!isUtf8(key) || !isUtf8(value)) {
    Log::error("prefs: a key or text for ", file_.string(), " is not valid UTF-8; the value is not stored");
    return;
  }
  values_[key] = value;
  dirty_ = true;
}

bool PrefsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void PrefsStore::deleteKey(const std::string& key) {
  if (values_.erase(key) != 0) dirty_ = true;
}

void PrefsStore::deleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool PrefsStore::save() {
  if (!usable_) return fail("the store could not be set up when it opened");
  if (readOnly()) return fail("it was opened only to be read");
  if (!dirty_ && fileIsGood_) return true;

  std::string error;
  std::optional<std::string> bytes = codec_->encode(serialise(values_), error);
  if (!bytes) return fail(error);

  // A name of its own per save: O_EXCL never writes into (or through a link at) a file something else made. A name
  // that is taken fails this save; the next one tries the next number.
  const std::filesystem::path temp = nextTempFile();
  ++saveCount;
  bool existed = false;
  if (!PrefsFiles::write(temp, *bytes, true, error, &existed)) {
    // Drops a partial file of ours; a name that was taken is not ours to remove.
    if (!existed) ::unlink(temp.c_str());
    return fail("writing " + temp.filename().string() + ": " + error);
  }
  rotateBackups();
  if (faultBeforeRename_) return false;
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    error = std::strerror(errno);
    ::unlink(temp.c_str());
    return fail("rename: " + error);
  }
  fileIsGood_ = true;
  if (!PrefsFiles::syncFolder(dir_, error)) return fail(error);
  dirty_ = false;
  saveFailing_ = false;
  return true;
}

void PrefsStore::rotateBackups() {
  // Only a file we loaded or wrote is worth keeping; a damaged one that could not be moved aside is not.
  if (!fileIsGood_ || !PrefsFiles::exists(file_)) return;
  std::vector<int> present;
  for (int n = 1; n <= kBackups; ++n) {
    if (PrefsFiles::exists(backup(n))) present.push_back(n);
  }
  // Backups slide one place older, closing any gap a damaged one left, and the oldest of three falls off.
  // Moving the oldest first never puts one onto a slot still in use.
  std::string error;
  bool ok = true;
  for (int k = static_cast<int>(std::min<std::size_t>(present.size(), kBackups - 1)) - 1; k >= 0 && ok; --k) {
    const std::filesystem::path from = backup(present[k]);
    const std::filesystem::path to = backup(k + 2);
    if (from != to && ::rename(from.c_str(), to.c_str()) != 0) {
      error = std::string("rename: ") + std::strerror(errno);
      ok = false;
    }
  }
  // The old file keeps its bytes under the new name: the save below renames over the name, never into the file.
  if (ok) ok = PrefsFiles::duplicate(file_, backup(1), error);
  if (!ok && !backupFailing_) {
    Log::warning("prefs: could not keep a backup of ", file_.string(), " (", error, ")");
  }
  backupFailing_ = !ok;
}

bool PrefsStore::fail(const std::string& why) {
  if (!saveFailing_) {
    Log::error("prefs: could not save ", file_.string(), " (", why, "); the previous file is kept");
  }
  saveFailing_ = true;
  return false;
}

}  // namespace rv
