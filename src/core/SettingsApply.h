#pragma once

namespace rv {
class Input;
}

namespace rivora {

/// Puts the saved settings (GameSettings, ControlBindings) into effect on the engine's parts that can change while
/// the game runs: the control bindings and steering on the input layer, the volumes on the mixer. Called at launch
/// and by the settings dialog after every change.
class SettingsApply {
 public:
  SettingsApply() = delete;

  /// The bindings saved in the plain store (defaults without one), with the steering sensitivity and dead zone.
  static void controls(rv::Input& input);
  /// Master, music and effects volumes on the mixer (AudioMix).
  static void audio();
  /// The render scale of the menus and the start of a race (RenderScale): the setting's, or the measured one.
  static void display();
};

}  // namespace rivora
