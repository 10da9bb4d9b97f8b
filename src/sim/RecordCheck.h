#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

namespace rv {
class Application;
}  // namespace rv

namespace rivora {

class RecordBook;

/// Holds the records to races that really ran: every record not yet verified has its replay run again (on a
/// scratch save folder, as `rivora replay` does), and stays, verified, only when the run matches its recording
/// and comes to the record's time (the race time, or the best lap). A record whose replay is gone, refused (another
/// version or content), damaged, or runs to anything else is taken out.
class RecordCheck {
 public:
  RecordCheck() = delete;

  /// Checks `book` (whose replays are in `folder`), running each replay at most once on an application from
  /// `scratchApp`. Returns what it did: `verified`, `removed` (each with its track, rule, time, replay and why).
  static nlohmann::json verify(RecordBook& book, const std::filesystem::path& folder,
                               const std::function<std::unique_ptr<rv::Application>()>& scratchApp);
};

}  // namespace rivora
