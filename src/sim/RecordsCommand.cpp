/*
 * Prints the kept records or has them verified, depending on one flag. Without --verify a listing
 * is read and printed. With it the book is loaded, RecordCheck runs the replays and edits the
 * book, and the book is saved; only then are ghosts matched against it and the outcome printed.
 */
#include "sim/RecordsCommand.h"

#include <algorithm>
#include <iostream>

#include "core/GhostStore.h"
#include "core/RecordBook.h"
#include "core/ReplayStore.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/CommandLineOutput.h"
#include "sim/RecordCheck.h"
#include "sim/ScratchSaveFolder.h"

namespace rivora {

namespace {

void printText(const nlohmann::json& records) {
  if (records.empty()) std::cout << "no records yet\n";
  for (const nlohmann::json& t : records) {
    std::cout << "track " << t["track"] << ", " << t["rule"].get<std::string>() << ":\n";
    int place = 1;
    // Bikes are stored counting from 0 and shown counting from 1, so a stored 0 prints as bike 1.
    for (const nlohmann::json& e : t["best"])
      std::cout << "  " << place++ << ". " << e["time"].get<double>() << " s  " << e["name"].get<std::string>()
                << ", bike " << e["bike"].get<int>() + 1 << ", " << e["date"].get<std::string>() << "  "
                << e["replay"].get<std::string>() << (e["verified"].get<bool>() ? "  verified" : "") << "\n";
    if (t["bestLap"].is_object())
      std::cout << "  best lap " << t["bestLap"]["time"].get<double>() << " s  "
                << t["bestLap"]["name"].get<std::string>() << "\n";
  }
}

// Returns 2 when nothing could be started (bad arguments, no usable book, no way to make an
// application), 1 when a write failed or a record was taken out, and 0 otherwise.
int records(rv::CommandContext& context) {
  rv::ArgReader r(context.args);
  const bool verify = r.flag("--verify");
  const bool json = r.flag("--json");
  if (!r.error().empty() || !r.unknown().empty()) {
    std::cerr << "rivora records: usage: records [--verify] [--json]\n";
    return 2;
  }
  const std::filesystem::path folder = ReplayStore(context.app.saveDir()).folder();
  std::string warning;
  if (!verify) {
    const nlohmann::json listing = RecordBook::listing(folder, warning);
    if (!warning.empty()) std::cerr << "rivora records: " << warning << "\n";
    if (json)
      std::cout << listing.dump(2) << "\n";
    else
      printText(listing);
    return rv::CommandLineOutput::flushed(std::cout) ? 0 : 1;
  }
  std::optional<RecordBook> book = RecordBook::load(folder, warning);
  if (!warning.empty()) std::cerr << "rivora records: " << warning << "\n";
  if (!book) return 2;
  if (!context.newApplicationSavingIn) return 2;
  // One scratch save folder per run, each removed with its application.
  std::vector<std::unique_ptr<ScratchSaveFolder>> scratch;
  const nlohmann::json outcome = RecordCheck::verify(*book, folder, [&]() -> std::unique_ptr<rv::Application> {
    // The vector holds the folder until the command returns, so it outlives the application made
    // on it, which RecordCheck drops at the end of that run.
    scratch.push_back(std::make_unique<ScratchSaveFolder>());
    if (scratch.back()->path().empty()) return nullptr;
    return context.newApplicationSavingIn(scratch.back()->path());
  });
  std::string error;
  // Saved before the ghosts are touched: if the write fails, the command stops here and no ghost
  // has been removed on the strength of a book that was not kept.
  if (!book->save(folder, error)) {
    std::cerr << "rivora records: the records could not be written: " << error << "\n";
    return 1;
  }
  // A ghost rides the record run: one whose record was taken out goes with it.
  const std::vector<std::string> ghosts = GhostStore::keepOnlyRecordRuns(context.app.saveDir(), *book);
  if (json) {
    // The outcome is const, so the ghosts are added to a copy.
    nlohmann::json out = outcome;
    out["ghostsTakenOut"] = ghosts;
    std::cout << out.dump(2) << "\n";
  } else {
    std::cout << outcome["verified"].size() << " verified, " << outcome["removed"].size() << " taken out\n";
    for (const std::string& g : ghosts) std::cout << "  ghost taken out: " << g << " (its record is gone)\n";
    for (const nlohmann::json& e : outcome["removed"])
      std::cout << "  taken out: track " << e["track"] << " " << e["rule"].get<std::string>() << " "
                << e["time"].get<double>() << " s (" << e["replay"].get<std::string>()
                << "): " << e["why"].get<std::string>() << "\n";
  }
  if (!rv::CommandLineOutput::flushed(std::cout)) return 1;
  // A removal gives 1 even though the command did its work, so a script can tell that the book
  // lost records.
  return outcome["removed"].empty() ? 0 : 1;
}

}  // namespace

void RecordsCommand::registerWith(rv::CommandLine& commands) {
  commands.registerCommand(
      "records", "records [--verify] [--json]",
      "lists the records of every track and rule; --verify runs each record's replay again and keeps only those "
      "that reproduce their time",
      records, rv::CommandLine::SaveUse::Read, [](const std::vector<std::string>& args) {
        // True just for the mode that writes: with --verify the command saves the book and may
        // drop ghosts, although it is registered as reading the save.
        return std::find(args.begin(), args.end(), "--verify") != args.end();
      });
}

}  // namespace rivora
