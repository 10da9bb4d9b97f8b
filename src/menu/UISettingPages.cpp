/*
 * Builds the dialog's settings pages in code and connects their rows to the preferences store. A
 * row's click or slider writes its value to the store and calls changed(), which saves, applies
 * the settings and calls refresh(); refresh() rereads the store and rewrites the texts by looking
 * rows up by object name. Rebinding a control takes two stages: a click on its button sets
 * capture_, then update() polls the input until something bindable is pressed and finishCapture()
 * stores it. build() must run before any page can be shown.
 */
#include "menu/UISettingPages.h"

#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "core/GameSettings.h"
#include "core/SettingsApply.h"
#include "platform/app/WindowRequest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "sound/AudioController.h"

namespace rivora {
namespace {

using Device = ControlBindings::Device;

// Design units of the pages (the dialog's box is 480 × 360 on an 800 × 480 design screen).
// The page keeps clear of the banner advert along the bottom of the screen (about 70 units high).
constexpr float pageWidth = 780.f, pageHeight = 400.f, pageY = 25.f;
// Control rows have buttons 22 high, so this step leaves 4 units between them. The pages without
// controls add 8 more per row.
constexpr float rowStep = 26.f;
// Depths above the dialog's box (−1) and its switches (up to 8).
constexpr int pageDepth = 10, buttonDepth = 12, textDepth = 14;

const rv::Color pageColour{0.08f, 0.1f, 0.16f, 0.98f};
const rv::Color buttonColour{0.2f, 0.34f, 0.6f, 1.f};
const rv::Color tabColour{0.85f, 0.6f, 0.15f, 1.f};

// The sizes the resolution arrows walk through; empty is the desktop's own (full screen) or the default window.
const std::vector<std::string>& resolutions() {
  static const std::vector<std::string> list = {"", "1280x720", "1366x768", "1600x900", "1920x1080", "2560x1440",
                                                "3840x2160"};
  return list;
}

// The amount one arrow press adds to or takes from a numeric setting. The volume sliders derive
// their number of stops from it too, so both controls land on the same values.
int stepOf(const GameSettings::Key& k) {
  if (k.name == GameSettings::STEER_SENSITIVITY) return 25;
  if (k.name == GameSettings::STEER_DEAD_ZONE) return 1;
  if (k.name == GameSettings::CAMERA_SHAKE || k.name == GameSettings::MOTION_BLUR) return 10;
  return 5;
}

// Written by the game itself (the automatic quality's measurement): shown through "quality", never stepped.
bool measured(const std::string& key) {
  return key == GameSettings::AUTO_PRESET || key == GameSettings::AUTO_RENDER_SCALE || key == GameSettings::AUTO_DRIVER;
}

// "steerDeadZone" → "steer dead zone": the row's caption from its key.
std::string caption(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c >= 'A' && c <= 'Z') {
      out += ' ';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

void clickSound() {
  if (AudioController::instance) AudioController::instance->play(AudioType::Button_Press);
}

// Reads the bindings anew on each call, so nothing here keeps a copy that could go stale. Without
// a store the result is the default set.
ControlBindings loadedBindings() {
  ControlBindings b;
  if (const rv::PrefsStore* store = GameData::plainStore()) (void)b.load(*store);
  return b;
}

// The rows follow the numeric order of rv::GamepadAxis, and `axis` must be 0 to 5. A stick gets a
// name per direction, so axis 1 at −0.8 gives "lefty-"; a trigger has the same name in both
// columns.
const char* padAxisName(int axis, float sign) {
  static const char* names[][2] = {{"leftx-", "leftx+"}, {"lefty-", "lefty+"}, {"rightx-", "rightx+"},
                                   {"righty-", "righty+"}, {"lefttrigger", "lefttrigger"},
                                   {"righttrigger", "righttrigger"}};
  return names[axis][sign > 0.f ? 1 : 0];
}

}  // namespace

// Every object of the pages is created through here, which puts them all on the UI layer.
rv::GameObject& UISettingPages::node(const std::string& name, rv::Transform& parent, float x, float y) {
  rv::GameObject& o = engine().createObject(name, &parent);
  o.setLayer(rv::Layers::UI);
  o.transform().setLocalPosition({x, y, 0.f});
  return o;
}

rv::UILabel* UISettingPages::label(rv::Transform& parent, const std::string& name, const std::string& text, float x,
                                   float y, float size, int depth) {
  rv::GameObject& o = node(name, parent, x, y);
  rv::UILabel* l = o.addComponent<rv::UILabel>();
  l->text = text;
  l->fontSize = size;
  l->depth = depth;
  return l;
}

// The caption's size follows the height up to a limit: a button 22 high gets 12.1, one 36 high
// gets 18 rather than 19.8. The caption is a child named "Label", a name refresh() relies on for
// the control buttons.
rv::UIButton* UISettingPages::button(rv::Transform& parent, const std::string& name, const std::string& text, float x,
                                     float y, float w, float h) {
  rv::GameObject& o = node(name, parent, x, y);
  rv::UISprite* s = o.addComponent<rv::UISprite>();
  s->atlas = atlas_;
  s->spriteName = "white";
  s->width = w;
  s->height = h;
  s->color = buttonColour;
  s->depth = buttonDepth;
  s->raycastTarget = true;
  rv::UIButton* b = o.addComponent<rv::UIButton>();
  label(o.transform(), "Label", text, 0.f, 0.f, std::min(18.f, h * 0.55f), textDepth);
  return b;
}

// The tabs hang under the box and vanish with it, while the pages hang under this component's own
// object. That split lets showPage() switch the box off and still show a page. Without resources
// the atlas stays unset and building goes on.
void UISettingPages::build(rv::Transform& box) {
  box_ = &box;
  if (engine().hasResources()) atlas_ = engine().resources().load<rv::UIAtlas>("UI/atlases/Hud");
  rv::GameObject& tabs = node("Tabs", box, 0.f, -140.f);
  // Tabs are 108 wide at a step of 116, leaving gaps of 8. Four of them stand at −174, −58, 58 and
  // 174, centred on the box.
  float x = -174.f;
  for (const char* name : pageNames) {
    rv::UIButton* b = button(tabs.transform(), std::string("tab") + name, name, x, 0.f, 108.f, 36.f);
    if (auto* s = b->gameObject().getComponent<rv::UISprite>()) s->color = tabColour;
    const std::string page = name;
    b->onClick.push_back([this, page] {
      clickSound();
      showPage(page);
    });
    x += 116.f;
  }
  for (const char* name : pageNames) buildPage(name);
  // Values and bindings were created with empty texts; this first refresh fills them in, and needs
  // every page to exist.
  refresh();
}

// The object's name, "Page" plus the page's name, is what showPage() compares. Each page starts
// inactive and is added to pages_, the list that showPage() and refresh() walk.
void UISettingPages::buildPage(const std::string& name) {
  rv::GameObject& page = node("Page" + name, transform(), 0.f, pageY);
  rv::UISprite* back = page.addComponent<rv::UISprite>();
  back->atlas = atlas_;
  back->spriteName = "panel";
  back->type = rv::UISprite::Type::Sliced;
  back->width = pageWidth;
  back->height = pageHeight;
  back->color = pageColour;
  back->depth = pageDepth;
  back->raycastTarget = true;  // the box's switches underneath take no taps
  label(page.transform(), "Title", name, 0.f, 172.f, 26.f, textDepth);
  rv::UIButton* close = button(page.transform(), "btBack", "BACK", 320.f, 172.f, 100.f, 32.f);
  close->onClick.push_back([this] {
    clickSound();
    // No page has an empty name, so this hides them all and brings the box back.
    showPage("");
  });
  rv::Transform& t = page.transform();
  if (name == "Controls") {
    const std::vector<ControlBindings::Control>& controls = ControlBindings::controls();
    // Rounds up so the left column takes the odd one: 9 controls split into 5 and 4.
    const std::size_t half = (controls.size() + 1) / 2;
    label(t, "KeysHeading", "keyboard", -175.f, 142.f, 14.f, textDepth);
    label(t, "PadHeading", "controller", -57.f, 142.f, 14.f, textDepth);
    label(t, "KeysHeading2", "keyboard", 210.f, 142.f, 14.f, textDepth);
    label(t, "PadHeading2", "controller", 328.f, 142.f, 14.f, textDepth);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const float x = i < half ? -385.f : 0.f;
      // Each column counts its rows from 0 at the top: the third row stands at 120 − 2 × 26 = 68.
      const float y = 120.f - rowStep * static_cast<float>(i < half ? i : i - half);
      buildControlRow(t, controls[i], x, y);
    }
    // The page's own settings start under the left column, which is never the shorter one. With 10
    // rows in it the first setting stands at 120 − 260 − 6 = −146.
    float y = 120.f - rowStep * static_cast<float>(half) - 6.f;
    for (const GameSettings::Key& k : GameSettings::keys()) {
      if (k.page != name) continue;
      buildSettingRow(t, k.name, -385.f, y, 770.f);
      y -= rowStep;
    }
    rv::UIButton* reset = button(t, "btReset", "RESET ALL", -300.f, -178.f, 140.f, 30.f);
    reset->onClick.push_back([this] {
      clickSound();
      // Saving a newly made set overwrites whatever was bound before. A pending capture is dropped
      // as well, so the next key press is not bound by surprise, and the status text is set before
      // changed() because its refresh displays it.
      ControlBindings b;  // the defaults
      if (rv::PrefsStore* store = GameData::plainStore()) b.save(*store);
      capture_.reset();
      statusText_ = "every control back to its defaults";
      changed(true);
    });
    status_ = label(t, "Status", "", 90.f, -178.f, 16.f, textDepth);
  } else {
    float y = 130.f;
    for (const GameSettings::Key& k : GameSettings::keys()) {
      // Settings that the game measures for itself get no row here, as the player cannot step
      // them.
      if (k.page != name || measured(k.name)) continue;
      buildSettingRow(t, k.name, -330.f, y, 660.f);
      y -= rowStep + 8.f;
    }
  }
  page.setActive(false);
  pages_.push_back(&page);
}

// The row is named after its key and its parts "Value" and "Slider"; refresh() finds them by these
// paths, so renaming one silently stops its updates. A key that is not in the table still gets a
// row, but without a slider, with an empty value and with arrows that do nothing.
void UISettingPages::buildSettingRow(rv::Transform& page, const std::string& key, float x, float y, float width) {
  rv::GameObject& row = node(key, page, x, y);
  const GameSettings::Key* k = GameSettings::key(key);
  label(row.transform(), "Caption", caption(key), 110.f, 0.f, 16.f, textDepth);
  // The arrows and the value are placed back from the right end: a width of 660 puts them at 440,
  // 520 and 600.
  const float right = width - 60.f;
  rv::UIButton* less = button(row.transform(), "btLess", "<", right - 160.f, 0.f, 36.f, 26.f);
  label(row.transform(), "Value", "", right - 80.f, 0.f, 16.f, textDepth);
  rv::UIButton* more = button(row.transform(), "btMore", ">", right, 0.f, 36.f, 26.f);
  // The volumes also take a slider (a press or a drag puts the value where the finger is), in steps of the arrows.
  if (k && k->kind == GameSettings::Kind::Int && k->page == "Sound") {
    rv::GameObject& bar = node("Slider", row.transform(), right - 295.f, 0.f);
    rv::UISprite* back = bar.addComponent<rv::UISprite>();
    back->atlas = atlas_;
    back->width = 200.f;
    back->height = 14.f;
    back->color = {0.15f, 0.18f, 0.26f, 1.f};
    back->depth = buttonDepth;
    back->raycastTarget = true;
    rv::GameObject& fill = node("Fill", bar.transform(), 0.f, 0.f);
    rv::UISprite* f = fill.addComponent<rv::UISprite>();
    f->atlas = atlas_;
    f->type = rv::UISprite::Type::Filled;
    f->width = 200.f;
    f->height = 14.f;
    f->color = tabColour;
    f->depth = buttonDepth + 1;
    rv::UISlider* slider = bar.addComponent<rv::UISlider>();
    slider->foreground = f;
    // Both ends count as stops, hence the 1: a range of 0 to 100 in steps of 5 has 21.
    slider->numberOfSteps = (k->max - k->min) / stepOf(*k) + 1;
    // The handler keeps its own copy of the key, since it runs long after this method has
    // returned.
    const GameSettings::Key key_ = *k;
    slider->onChange.push_back([this, key_](float v) {
      rv::PrefsStore* store = GameData::plainStore();
      // refresh() moves the slider to the stored value; ignoring changes during that time keeps it
      // from writing the value back and starting another refresh.
      if (refreshing_ || !store) return;
      // Turns the slider's 0 to 1 into the setting's range: 0.35 on a range of 0 to 100 stores 35.
      // Rounding matters because a float just under a whole number would otherwise be cut to the
      // one below.
      GameSettings::setInt(*store, key_.name, key_.min + static_cast<int>(std::lround(v * static_cast<float>(key_.max - key_.min))));
      changed(false);
    });
  }
  less->onClick.push_back([this, key] {
    clickSound();
    stepSetting(key, -1);
    // Only the two steering settings need the input set up again; other keys pass false.
    changed(key == GameSettings::STEER_SENSITIVITY || key == GameSettings::STEER_DEAD_ZONE);
  });
  more->onClick.push_back([this, key] {
    clickSound();
    stepSetting(key, 1);
    changed(key == GameSettings::STEER_SENSITIVITY || key == GameSettings::STEER_DEAD_ZONE);
  });
}

void UISettingPages::buildControlRow(rv::Transform& page, const ControlBindings::Control& c, float x, float y) {
  rv::GameObject& row = node(c.name, page, x, y);
  label(row.transform(), "Caption", c.label, 80.f, 0.f, 15.f, textDepth);
  rv::UIButton* keys = button(row.transform(), "btKey", "", 210.f, 0.f, 110.f, 22.f);
  rv::UIButton* pad = button(row.transform(), "btPad", "", 328.f, 0.f, 120.f, 22.f);
  // Controller input names such as "righttrigger" are long, so this caption is made smaller than
  // the 12.1 that button() gives it.
  if (auto* l = pad->transform().find("Label")) l->gameObject().getComponent<rv::UILabel>()->fontSize = 11.f;
  const std::string name = c.name, shown = c.label;
  // A click only records what is awaited; update() reads the key later. There is one capture_ for
  // all rows, so clicking another button moves the wait there and drops the first.
  keys->onClick.push_back([this, name, shown] {
    clickSound();
    capture_ = Capture{name, Device::Keyboard};
    statusText_ = "press a key for " + shown;
    refresh();
  });
  pad->onClick.push_back([this, name, shown] {
    clickSound();
    capture_ = Capture{name, Device::Pad};
    statusText_ = "press a controller button for " + shown;
    refresh();
  });
}

// An empty name means the dialog's box itself; box and pages are never on together. Changing page
// also ends a pending capture and clears its message, so a key pressed elsewhere is not bound.
void UISettingPages::showPage(const std::string& name) {
  shown_ = name;
  capture_.reset();
  statusText_.clear();
  for (rv::GameObject* p : pages_) p->setActive(p->name() == "Page" + name);
  if (box_) box_->gameObject().setActive(name.empty());
  refresh();
}

// Moves a setting one step and writes it to the store; saving, applying and redrawing are left to
// the caller through changed().
void UISettingPages::stepSetting(const std::string& key, int direction) {
  rv::PrefsStore* store = GameData::plainStore();
  const GameSettings::Key* k = GameSettings::key(key);
  if (!store || !k || measured(key)) return;
  // The window follows its settings at once (the window loop picks the request up).
  if (key == GameSettings::WINDOW_MODE || key == GameSettings::RESOLUTION || key == GameSettings::VSYNC)
    rv::WindowRequest::current().post();
  if (k->kind == GameSettings::Kind::Text) {
    const std::vector<std::string>& list = resolutions();
    const std::string now = GameSettings::getText(store, key);
    const auto at = std::find(list.begin(), list.end(), now);
    // A stored size that is not in the list counts as the first entry, so the next step leads to a
    // neighbour of that one.
    const int i = at == list.end() ? 0 : static_cast<int>(at - list.begin());
    const int n = static_cast<int>(list.size());
    // Adding n before the second remainder keeps the index from going negative: from 0 one step
    // back in 7 entries, −1 becomes 6, the last size.
    GameSettings::setText(*store, key, list[static_cast<std::size_t>(((i + direction) % n + n) % n)]);
    return;
  }
  const int now = GameSettings::getInt(store, key);
  if (k->kind == GameSettings::Kind::Choice) {
    // Choices wrap round in the same way, counted from min: with min 0 and max 2, a step back from
    // 0 gives 2. Numeric settings in the branch below do not wrap.
    const int n = k->max - k->min + 1;
    GameSettings::setInt(*store, key, k->min + ((now - k->min + direction) % n + n) % n);
  } else {
    GameSettings::setInt(*store, key, now + direction * stepOf(*k));
  }
}

// The text of a row's value, empty for an unknown key. An empty resolution reads "desktop", and
// automatic quality adds the measured preset in brackets, so the player sees which one is in
// force.
std::string UISettingPages::shownValue(const std::string& key) {
  const GameSettings::Key* k = GameSettings::key(key);
  if (!k) return {};
  std::string v = GameSettings::describe(GameData::plainStore(), *k);
  if (key == GameSettings::RESOLUTION && v.empty()) v = "desktop";
  if (key == GameSettings::QUALITY && GameSettings::getInt(key) == GameSettings::Auto)
    v += " (" + GameSettings::describe(GameData::plainStore(), *GameSettings::key(GameSettings::AUTO_PRESET)) + ")";
  return v;
}

// Called after a value has been put in the store: it saves, applies and then redraws from that
// store. Audio and display are applied on every change, the controls only when asked and when the
// engine has input.
void UISettingPages::changed(bool controls) {
  GameData::savePlainData();
  if (controls && engine().hasInput()) SettingsApply::controls(engine().input());
  SettingsApply::audio();
  SettingsApply::display();
  refresh();
}

// Tries each key and control on every page and skips what it does not find, since a row exists
// only on its own page. This avoids keeping pointers to the rows.
void UISettingPages::refresh() {
  refreshing_ = true;
  const ControlBindings b = loadedBindings();
  for (rv::GameObject* page : pages_) {
    for (const GameSettings::Key& k : GameSettings::keys()) {
      if (rv::Transform* v = page->transform().find(k.name + "/Value"))
        if (auto* l = v->gameObject().getComponent<rv::UILabel>()) l->text = shownValue(k.name);
      if (rv::Transform* s = page->transform().find(k.name + "/Slider"))
        if (auto* slider = s->gameObject().getComponent<rv::UISlider>(); slider && k.max > k.min) {
          const float at = static_cast<float>(GameSettings::getInt(k.name) - k.min) / static_cast<float>(k.max - k.min);
          // Sliders already in place are left untouched; the tolerance absorbs float rounding.
          if (std::fabs(slider->value - at) > 1e-4f) slider->setValue(at);
        }
    }
    for (const ControlBindings::Control& c : ControlBindings::controls()) {
      const ControlBindings::Binding& now = b.binding(c.name);
      const bool waiting = capture_ && capture_->control == c.name;
      const auto show = [&](const char* path, const std::string& text, bool waitingHere) {
        // Waiting comes first: a button being rebound shows "..." even if it has a binding, and
        // "-" stands for none.
        if (rv::Transform* t = page->transform().find(c.name + path))
          if (auto* l = t->gameObject().getComponent<rv::UILabel>()) l->text = waitingHere ? "..." : text.empty() ? "-" : text;
      };
      show("/btKey/Label", ControlBindings::keysText(now), waiting && capture_->device == Device::Keyboard);
      show("/btPad/Label", ControlBindings::padText(now), waiting && capture_->device == Device::Pad);
    }
  }
  if (status_) status_->text = statusText_;
  refreshing_ = false;
}

// Returns the first match found, or nothing, in which case the capture goes on waiting. Escape,
// Back and Start are passed over, so they cannot be bound from here. Only the awaited device is
// read: a controller press does not end a wait for a key.
std::optional<std::string> UISettingPages::pressedInput(Device device) const {
  if (!engine().hasInput()) return std::nullopt;
  const rv::Input& in = engine().input();
  if (device == Device::Keyboard) {
    for (int i = 1; i < rv::keyCount; ++i) {
      const rv::Key k = static_cast<rv::Key>(i);
      if (k != rv::Key::Escape && in.getKeyDown(k)) return std::string(rv::keyName(k));
    }
    return std::nullopt;
  }
  for (const std::string& name : ControlBindings::padInputNames()) {
    const std::optional<rv::Input::PadInput> p = ControlBindings::padInput(name);
    if (p && p->button && *p->button != rv::GamepadButton::Back && *p->button != rv::GamepadButton::Start &&
        in.getPadButtonDown(*p->button))
      return name;
  }
  for (int a = 0; a < rv::gamepadAxisCount; ++a) {
    const float v = in.getPadAxis(static_cast<rv::GamepadAxis>(a));
    // Axes are tested by position, past half way, not by a fresh press, so a stick already held
    // over is taken at once. The sign picks the direction: −0.8 on axis 0 gives "leftx-".
    if (std::fabs(v) > 0.5f) return std::string(padAxisName(a, v));
  }
  return std::nullopt;
}

// Needs a capture to be set. It is copied and cleared first, so the refresh on either way out no
// longer shows "...".
void UISettingPages::finishCapture(const std::string& input) {
  const Capture c = *capture_;
  capture_.reset();
  ControlBindings b = loadedBindings();
  const ControlBindings::Control* control = ControlBindings::control(c.control);
  std::vector<ControlBindings::Conflict> conflicts;
  // Binding is tried on a local set, so a refusal leaves the store as it was. The wait is over
  // even then, and the player must click the button again.
  if (!control || !b.bind(c.control, c.device, 0, input, &conflicts)) {
    statusText_ = input + " cannot be bound to " + (control ? control->label : c.control);
    refresh();
    return;
  }
  statusText_ = input + " bound to " + control->label;
  for (const ControlBindings::Conflict& k : conflicts) {
    const ControlBindings::Control* from = ControlBindings::control(k.control);
    // Lists the controls that lost this input. With conflicts on two different controls the text
    // ends in " (taken from first, second)", the bracket being closed after the loop.
    statusText_ += std::string(conflicts.front().control == k.control ? " (taken from " : ", ") +
                   (from ? from->label : k.control);
  }
  if (!conflicts.empty()) statusText_ += ")";
  if (rv::PrefsStore* store = GameData::plainStore()) b.save(*store);
  changed(true);
}

// Polls only during a capture. This component sits outside the box, so switching the box off for a
// page does not stop the polling.
void UISettingPages::update() {
  if (!capture_) return;
  if (const std::optional<std::string> input = pressedInput(capture_->device)) finishCapture(*input);
}

}  // namespace rivora
