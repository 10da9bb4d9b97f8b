/*
 * Keeps one sealed ghost file per track and rule. Saving encodes a run, seals it and renames a
 * temporary file into place; loading reverses this and checks that the run inside belongs to the
 * race asked for. Both derive the file name and the key's place from the save folder, so no state
 * is held between calls. The clean-up of ghosts that are not record runs goes through the same
 * load, so it also sets damaged files aside.
 */
#include "core/GhostStore.h"

#include <cstdio>
#include <exception>
#include <unistd.h>

#include "core/RecordBook.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/SealedCodec.h"

namespace rivora {

namespace {

// The codec's key lives beside the ghosts as "ghosts.key", made with the first ghost.
std::filesystem::path keyAnchor(const std::filesystem::path& saveDir) { return GhostStore::folderIn(saveDir) / "ghosts"; }

}  // namespace

std::filesystem::path GhostStore::folderIn(const std::filesystem::path& saveDir) { return saveDir / "ghosts"; }

std::filesystem::path GhostStore::fileFor(const std::filesystem::path& saveDir, int track, const std::string& rule) {
  // Track 3 with rule "normal-2" gives "track3-normal-2.ghost"; keepOnlyRecordRuns takes this name
  // apart again, so the two must change together.
  return folderIn(saveDir) / ("track" + std::to_string(track) + "-" + rule + ".ghost");
}

std::optional<GhostRun> GhostStore::load(const std::filesystem::path& saveDir, int track, const std::string& rule,
                                         std::string& error) {
  error.clear();
  const std::filesystem::path file = fileFor(saveDir, track, rule);
  if (!rv::PrefsFiles::exists(file)) return std::nullopt;
  std::optional<std::string> bytes = rv::PrefsFiles::read(file, error);
  if (!bytes) return std::nullopt;
  rv::SealedCodec codec;
  std::string why;
  const bool keyThere = rv::PrefsFiles::exists(rv::SealedCodec::keyFileFor(keyAnchor(saveDir)));
  // A key that exists but cannot be prepared returns early, before the move aside below: the ghost
  // itself may be intact and can load once the key is readable.
  if (keyThere && codec.prepare(keyAnchor(saveDir), true, true, why) != rv::PrefsCodec::Readiness::Ready) {
    error = file.string() + ": the ghosts' key cannot be read";  // the codec said why; the file stays as it is
    return std::nullopt;
  }
  std::optional<GhostRun> run;
  const std::optional<std::string> plain = keyThere ? codec.decode(*bytes) : std::nullopt;
  if (plain)
    run = GhostRun::decode(*plain, error);
  else
    error = keyThere ? "it does not authenticate" : "the key it was sealed with is gone";
  // The file name is not part of the sealed bytes, so a ghost copied or renamed to another race's
  // name still decodes; only this comparison catches it.
  if (run && (run->track != track || run->rule != rule)) {
    error = "it holds the ghost of another race";
    run.reset();
  }
  if (run) return run;
  std::string moveError;
  const std::filesystem::path aside = rv::PrefsFiles::moveAside(file, moveError);
  // The right-hand side still reads the short reason set above, then wraps it with the path and
  // the outcome of the move.
  error = file.string() + ": a damaged ghost (" + error + ")" +
          (aside.empty() ? ", and it could not be moved aside: " + moveError : ", moved aside to " + aside.string());
  rv::Log::warning(error);
  return std::nullopt;
}

std::vector<std::string> GhostStore::keepOnlyRecordRuns(const std::filesystem::path& saveDir, const RecordBook& book) {
  std::vector<std::string> out;
  std::error_code ec;
  // The names are collected first because the loop below removes and renames files in the folder
  // being listed.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folderIn(saveDir), ec))
    if (entry.path().extension() == ".ghost") files.push_back(entry.path());
  for (const std::filesystem::path& file : files) {
    // "track<N>-<rule>.ghost"
    const std::string stem = file.stem().string();
    // The first dash ends the number, as a rule may hold dashes too: "track3-normal-2" has it at
    // 6, giving track 3 and rule "normal-2". A dash at 5 would mean no number.
    const std::size_t dash = stem.find('-');
    int track = -1;
    if (stem.rfind("track", 0) == 0 && dash != std::string::npos && dash > 5) {
      try {
        track = std::stoi(stem.substr(5, dash - 5));
      } catch (const std::exception&) {
        track = -1;
      }
    }
    if (track < 0) continue;  // not a ghost this store wrote
    const std::string rule = stem.substr(dash + 1);
    std::string error;
    const std::optional<GhostRun> run = load(saveDir, track, rule, error);
    if (!run) continue;  // none, or damaged and moved aside
    const RecordTable* table = book.table(track, rule);
    // The replay name ties a ghost to its record; an empty one never counts as a match, even if
    // the record's is empty too.
    if (table && !table->best.empty() && !run->replay.empty() && table->best.front().replay == run->replay) continue;
    if (std::filesystem::remove(file, ec)) out.push_back(file.filename().string());
  }
  return out;
}

bool GhostStore::save(const std::filesystem::path& saveDir, const GhostRun& run, std::string& error) {
  const std::filesystem::path folder = folderIn(saveDir);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return error = folder.string() + ": " + ec.message(), false;
  rv::SealedCodec codec;
  std::string why;
  // A lost key leaves the ghosts sealed with it unreadable (they are set aside as each is next read); a new one
  // seals this run.
  if (codec.prepare(keyAnchor(saveDir), false, false, why) == rv::PrefsCodec::Readiness::Unavailable)
    return error = folder.string() + ": the ghosts' key cannot be used" + (why.empty() ? "" : " (" + why + ")"), false;
  std::optional<std::string> sealed = codec.encode(run.encode(), error);
  if (!sealed) return false;
  const std::filesystem::path file = fileFor(saveDir, run.track, run.rule);
  // The process id keeps two running processes from writing the same temporary file.
  const std::filesystem::path temp = rv::PrefsFiles::withSuffix(file, ".tmp-" + std::to_string(::getpid()));
  if (!rv::PrefsFiles::write(temp, *sealed, false, error)) return false;
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    error = file.string() + ": the new ghost could not replace the old one";
    std::filesystem::remove(temp, ec);
    return false;
  }
  // A failure here comes after the rename, so false can be returned with the new ghost already in
  // place.
  return rv::PrefsFiles::syncFolder(folder, error);
}

}  // namespace rivora
