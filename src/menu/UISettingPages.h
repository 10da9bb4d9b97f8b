#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/ControlBindings.h"
#include "platform/core/Component.h"

namespace rv {
class GameObject;
class Transform;
class UIAtlas;
class UIButton;
class UILabel;
}  // namespace rv

namespace rivora {

/// The settings dialog's further pages, opened from a row of tabs under its three switches: "Controls" (every
/// control's keyboard and controller binding, steering sensitivity and dead zone, rumble, a reset), "Sound"
/// (master, music and effects volumes), "Display" (window mode, resolution, render scale, vsync, quality, dynamic
/// render scale, frame graph, VR flat view) and "Comfort" (HUD scale, palette, camera shake, speed effects, skipping
/// what was seen, ghosts). The rows are built from the tables of GameSettings and ControlBindings, so a key or
/// control added there gets its row here.
///
/// Objects, for scripts and tests: tabs `Tabs/tabControls` … under the dialog's box; a page is `Page<Name>` beside
/// the box with `btBack`; a setting's row is named by its key with `btLess`, `Value`, `btMore`; a control's row by the
/// control's name with `btKey` and `btPad` (their labels show the bindings); the volumes' rows also have a `Slider`
/// (a press or a drag along it sets the value); `btReset` and the `Status` label (the prompt while waiting for a
/// key, the conflict a binding resolved) on the controls page.
///
/// Binding: a tap on `btKey` (`btPad`) waits for the next key (controller button, or stick or trigger pushed past
/// half way) and binds it as the control's first input; an input another control held moves, and the status says
/// from where. The back key still closes the dialog. Every change is saved at once and put into effect.
class UISettingPages : public rv::Behaviour<UISettingPages> {
 public:
  static constexpr const char* pageNames[] = {"Controls", "Sound", "Display", "Comfort"};

  UISettingPages() = default;
  UISettingPages(const UISettingPages&) = default;

  /// Builds the tabs under `box` (the dialog's main box) and the hidden pages beside it.
  void build(rv::Transform& box);
  /// Shows one page (by name) over the box, or none (the box again).
  void showPage(const std::string& name);
  const std::string& shownPage() const { return shown_; }
  /// The control and device waiting for an input, if any.
  bool capturing() const { return capture_.has_value(); }

  /// Steps a setting by its row's arrows: −1 or +1 (numbers by their step, choices round, resolutions through
  /// the list of common sizes).
  static void stepSetting(const std::string& key, int direction);
  /// The value a row shows.
  static std::string shownValue(const std::string& key);

  void update() override;
  std::string_view typeName() const override { return "UISettingPages"; }

 private:
  struct Capture {
    std::string control;
    ControlBindings::Device device;
  };
  rv::GameObject& node(const std::string& name, rv::Transform& parent, float x, float y);
  rv::UILabel* label(rv::Transform& parent, const std::string& name, const std::string& text, float x, float y,
                     float size, int depth);
  rv::UIButton* button(rv::Transform& parent, const std::string& name, const std::string& text, float x, float y,
                       float w, float h);
  void buildSettingRow(rv::Transform& page, const std::string& key, float x, float y, float width);
  void buildControlRow(rv::Transform& page, const ControlBindings::Control& c, float x, float y);
  void buildPage(const std::string& name);
  void refresh();
  void changed(bool controls);
  void finishCapture(const std::string& input);
  std::optional<std::string> pressedInput(ControlBindings::Device device) const;

  rv::Transform* box_ = nullptr;
  std::shared_ptr<rv::UIAtlas> atlas_;
  std::vector<rv::GameObject*> pages_;
  std::string shown_;
  std::optional<Capture> capture_;
  rv::UILabel* status_ = nullptr;
  std::string statusText_;
  bool refreshing_ = false;  // the rows follow the settings: a slider moved by refresh changes nothing
};

}  // namespace rivora
