#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"

namespace rv {
class PrefsStore;
}

namespace rivora {

/// Which keys and controller inputs drive each named control, as the player rebinds them on the settings dialog's
/// controls page. The table of controls is data (`controls()`): a row per control, each with its default keyboard
/// keys and controller inputs; a mode that reads a control of its own adds a row, and every page, conflict check
/// and saved key follows.
///
/// The keyboard and the controller are bound separately. A control holds up to `maxInputs` inputs of each. An
/// input may serve only one control of a mode (free ride reads the race's driving controls as well as its own
/// keys); binding an input that another control of a shared mode holds is a conflict, which `bind` resolves by
/// taking the input away from that control (and says which). Escape and the controller's Back and Start stay the
/// back key and cannot be bound, nor F3 (the frame-time graph).
///
/// Saved in the plain settings store, one text per control and device: `keys.<control>` ("up,w") and
/// `pad.<control>` ("lefty+,righttrigger"). A missing key (a file from before the control existed) keeps the
/// default; a damaged one keeps the default for that control only.
class ControlBindings {
 public:
  static constexpr int maxInputs = 2;
  /// Modes a control is read in, as bits.
  static constexpr unsigned modeRace = 1, modeFreeRide = 2, modeVr = 4;

  enum class Device { Keyboard, Pad };

  /// One row of the table. `axis`/`sign`: the half of a named axis the control is (`sign` −1 or +1), or empty for
  /// a named button of the control's own name.
  struct Control {
    std::string name;
    std::string label;
    std::string axis;
    float sign = 0.f;
    unsigned modes = modeRace;
    std::vector<rv::Key> keys;
    std::vector<std::string> pad;  // pad input names (padInputNames)
  };

  /// What one control is bound to now.
  struct Binding {
    std::vector<rv::Key> keys;
    std::vector<std::string> pad;
    bool operator==(const Binding&) const = default;
  };

  /// A control that lost an input to another: shown on the page beside the new binding.
  struct Conflict {
    std::string control;  // the one that lost it
    std::string input;    // its name
  };

  ControlBindings();

  /// Every control, in the order the page lists them.
  static const std::vector<Control>& controls();
  static const Control* control(std::string_view name);
  /// Every controller input that may be bound: buttons by SDL's names ("a", "dpup", "leftshoulder", …), stick
  /// directions ("leftx-", "lefty+", …) and the triggers ("lefttrigger", "righttrigger").
  static const std::vector<std::string>& padInputNames();
  /// The pad input with that name, as the input layer reads it; nothing for an unknown name.
  static std::optional<rv::Input::PadInput> padInput(std::string_view name);
  /// Whether an input may be bound on that control (the back key's inputs never; a stick direction only on an
  /// axis's half, since a button control reads buttons and triggers).
  static bool bindable(const Control& control, Device device, std::string_view input);

  const Binding& binding(std::string_view control) const;
  /// Binds `input` (a key name or a pad input name) as the control's `slot`-th input of `device` (a slot past the
  /// end appends, up to maxInputs; past it, the last is replaced). The input leaves every control of a shared mode
  /// that held it, and those are added to `conflicts`. False (nothing changed) for an unknown control or an input
  /// it cannot take.
  bool bind(std::string_view control, Device device, int slot, std::string_view input,
            std::vector<Conflict>* conflicts = nullptr);
  /// Binds exactly `inputs` (already checked by `parse`) on the control, each taken from any control of a shared
  /// mode that held it (those are returned).
  std::vector<Conflict> rebind(std::string_view control, Device device, const std::vector<std::string>& inputs);
  /// Takes the control's `slot`-th input of `device` away.
  void unbind(std::string_view control, Device device, int slot);
  /// Every control (or one) back to its defaults; a default input another control now holds is taken back.
  void resetToDefaults();
  void resetToDefaults(std::string_view control);
  /// Pairs of controls of a shared mode that hold one input (none after `bind`; a hand-edited file may make them).
  std::vector<std::pair<std::string, std::string>> conflicts() const;

  /// The text a control's inputs are saved as, and back. `parse` is false for a text with an unknown name, an
  /// input the control cannot take, or more than maxInputs inputs.
  static std::string format(const std::vector<std::string>& inputs);
  static bool parse(const Control& control, Device device, std::string_view text, std::vector<std::string>& inputs);
  static std::string keysText(const Binding& b);
  static std::string padText(const Binding& b);
  static std::string storeKey(const Control& control, Device device);

  /// Reads every control's saved texts; a missing or damaged one keeps the default (the damaged ones' store keys
  /// are returned so that the caller can report them). An input that two controls of a shared mode hold stays
  /// with the one listed first.
  std::vector<std::string> load(const rv::PrefsStore& store);
  /// Writes every control's texts (not flushed).
  void save(rv::PrefsStore& store) const;

  /// The axes and buttons of the input layer as bound here, the steering sensitivity and dead zone applied to
  /// "Horizontal" (percent of the default ramp, and the stick's dead zone as a fraction).
  void applyTo(rv::Input& input, float steerSensitivity = 1.f, float steerDeadZone = 0.19f) const;

 private:
  static std::vector<std::string> defaultInputs(const Control& control, Device device);
  std::vector<std::string> inputs(std::size_t row, Device device) const;
  void setInputs(std::size_t row, Device device, std::vector<std::string> inputs);
  std::vector<Binding> bindings_;
};

}  // namespace rivora
