/*
 * Reads and writes sealed files, with the key kept in the same folder as the files. Both
 * directions derive the key's place from the file's path and prepare a codec with it before
 * touching the contents. Opening prepares the key read-only, while storing may bring a new key
 * into being.
 */
#include "core/ReplaySeal.h"

#include <system_error>

#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/SealedCodec.h"

namespace rivora {

namespace {

// Files of one folder all give the same path here and therefore share one key.
std::filesystem::path keyStoreFor(const std::filesystem::path& file) {
  // The codec keeps its key as `<store>.key`: name the store so that the key is `replays.key`.
  return file.parent_path() / "replays";
}

}  // namespace

std::optional<std::string> ReplaySeal::open(const std::filesystem::path& file, std::string& error, bool& damaged) {
  damaged = false;
  const std::optional<std::string> sealed = rv::PrefsFiles::read(file, error);
  if (!sealed) return std::nullopt;
  rv::SealedCodec codec;
  std::string why;
  if (codec.prepare(keyStoreFor(file), true, /*readOnly=*/true, why) != rv::PrefsCodec::Readiness::Ready) {
    error = std::string("the key (") + keyName + ") beside it cannot be used" + (why.empty() ? "" : ": " + why);
    return std::nullopt;
  }
  // Only a failure from here on counts as damage: an unreadable file or unusable key says nothing
  // about the contents.
  std::optional<std::string> bytes = codec.decode(*sealed);
  if (!bytes) {
    error = "it is damaged or was altered (its seal does not hold)";
    damaged = true;
  }
  return bytes;
}

bool ReplaySeal::store(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::error_code ec;
  // A bare file name has an empty parent path, so "." stands in for the current folder.
  const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return false;
  }
  rv::SealedCodec codec;
  std::string why;
  const std::filesystem::path store = keyStoreFor(file);
  // Looked up before `prepare`, which may create the key.
  const bool keyExists = rv::PrefsFiles::exists(rv::SealedCodec::keyFileFor(store));
  if (codec.prepare(store, keyExists, /*readOnly=*/false, why) != rv::PrefsCodec::Readiness::Ready) {
    error = std::string("the key (") + keyName + ") cannot be used" + (why.empty() ? "" : ": " + why);
    return false;
  }
  const std::optional<std::string> sealed = codec.encode(bytes, error);
  if (!sealed) return false;
  // ReplayStore::rotate sweeps up leftovers by this ".tmp" ending, so the two must agree.
  const std::filesystem::path temporary = rv::PrefsFiles::withSuffix(file, ".tmp");
  if (!rv::PrefsFiles::write(temporary, *sealed, /*exclusive=*/false, error)) return false;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = "cannot put " + file.filename().string() + " in place: " + ec.message();
    // Overwrites `ec`, which is why the message is built first.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  // The new file is already in place by now, so a failure here does not mean the old contents are
  // still there.
  return rv::PrefsFiles::syncFolder(folder, error);
}

}  // namespace rivora
