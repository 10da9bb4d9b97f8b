#pragma once

namespace rivora {

/// What the layers below the menu may know of its guided steps: whether one is running, and that a guided
/// control was pressed. The menu's tutorial implements it and registers itself as `current` for the life of its
/// scene; a race scene has none, so its back key, focus handling and HUD buttons carry on as if no step ran.
class TurtorialStatus {
 public:
  /// The tutorial of the running scene, or null.
  static TurtorialStatus* current;

  /// A guided step is running (its overlay is up and the back key is held).
  virtual bool inTurtorial() const = 0;
  /// A guided control was pressed: the running step, if any, ends for good.
  virtual void onButtonClick() = 0;

  /// True when a step of the running scene's tutorial is running.
  static bool running() { return current && current->inTurtorial(); }
  /// Reports a guided press to the running scene's tutorial, if there is one.
  static void buttonClicked() {
    if (current) current->onButtonClick();
  }

 protected:
  ~TurtorialStatus() = default;
};

}  // namespace rivora
