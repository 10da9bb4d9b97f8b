#pragma once
#include <string>

namespace rv {
class Application;
class Engine;
}  // namespace rv

namespace rivora {

/// The game's launch and its end as a player sees them: it starts at the start scene (which sets the adverts up
/// and goes on to the main menu), and closing it saves the progress and ends everything the process held.
class GameLaunch {
 public:
  /// The scene a launch starts in.
  static constexpr const char* startScene = "Start";
  static constexpr const char* menuScene = "MainMenu";

  /// Binds the saved progress to the application's save folder (as a device has its store from the start), then
  /// loads the start scene now; without one, the main menu through the loading screen. False with `error` set when
  /// the content has neither.
  static bool begin(rv::Application& app, std::string& error);
  /// Ends the game as closing it does: the progress is saved, every object (the persistent ones too) is destroyed,
  /// and the state a process keeps between scenes goes back to its process-start values, so that the next launch
  /// in this process is a fresh launch of the program on the same save folder.
  static void end(rv::Application& app);
};

}  // namespace rivora
