/*
 * Carries out the `settings` command: it parses the words, applies the changes, saves once, and
 * then prints the settings from the same store, so the listing shows the state after the change.
 * Arguments are all checked before anything is changed, so one bad word leaves the store
 * untouched. Exit code 2 stands for bad arguments or a store that cannot be used for writing, 1
 * for a failed save or failed output.
 */
#include "core/SettingsCommand.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "core/ControlBindings.h"
#include "core/GameSettings.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/prefs/PlainPrefs.h"

namespace rivora {
namespace {

// One KEY=VALUE word after parsing. Exactly one of `setting` and `control` is set on success: a
// setting has its value in `number` or `text` according to its kind, a control in `device` and
// `inputs`. The pointers are not owned.
struct Assignment {
  std::string key;
  const GameSettings::Key* setting = nullptr;
  const ControlBindings::Control* control = nullptr;
  ControlBindings::Device device = ControlBindings::Device::Keyboard;
  int number = 0;
  std::string text;
  std::vector<std::string> inputs;
};

// On failure `a` may be partly filled, so the caller has to discard it.
bool parseAssignment(const std::string& word, Assignment& a, std::string& error) {
  const std::size_t eq = word.find('=');
  // Splits at the first '=', so the value may contain more of them. "=5" is refused here for want
  // of a key, while "key=" passes on an empty value for the value parser to judge.
  if (eq == std::string::npos || eq == 0) {
    error = "\"" + word + "\" is not KEY=VALUE";
    return false;
  }
  a.key = word.substr(0, eq);
  const std::string value = word.substr(eq + 1);
  // The assignment inside the condition is intended: null means no plain setting has this name,
  // and the bindings are tried next.
  if ((a.setting = GameSettings::key(a.key))) {
    return GameSettings::parseValue(*a.setting, value, a.number, a.text, error);
  }
  for (ControlBindings::Device d : {ControlBindings::Device::Keyboard, ControlBindings::Device::Pad}) {
    for (const ControlBindings::Control& c : ControlBindings::controls()) {
      // A control has a separate stored key for each device, so the key alone tells both which
      // control and which device is meant.
      if (ControlBindings::storeKey(c, d) != a.key) continue;
      a.control = &c;
      a.device = d;
      if (ControlBindings::parse(c, d, value, a.inputs)) return true;
      error = "\"" + value + "\" cannot be bound to " + c.name + " (" +
              (d == ControlBindings::Device::Keyboard ? "key names such as up, w, left shift"
                                                      : "controller inputs such as a, dpup, leftx-, righttrigger") +
              ", at most two, comma-separated; never the back key)";
      // The key did match, so the search ends here: going on would report a bad value as an
      // unknown setting.
      return false;
    }
  }
  error = "unknown setting \"" + a.key + "\"";
  return false;
}

const char* deviceName(ControlBindings::Device d) { return d == ControlBindings::Device::Keyboard ? "keys" : "pad"; }

}  // namespace

nlohmann::json SettingsCommand::json(const rv::PrefsStore& store) {
  nlohmann::json settings = nlohmann::json::object();
  for (const GameSettings::Key& k : GameSettings::keys()) {
    if (k.kind == GameSettings::Kind::Text) {
      settings[k.name] = GameSettings::getText(&store, k.name);
    } else if (k.kind == GameSettings::Kind::Choice && k.choices.size() != 2) {
      // A choice is given in words, except one of exactly two options, which falls to the branch
      // below and comes out as its number.
      settings[k.name] = GameSettings::describe(&store, k);
    } else {
      settings[k.name] = GameSettings::getInt(&store, k.name);
    }
  }
  ControlBindings bindings;
  (void)bindings.load(store);
  nlohmann::json controls = nlohmann::json::object();
  for (const ControlBindings::Control& c : ControlBindings::controls()) {
    const ControlBindings::Binding& b = bindings.binding(c.name);
    nlohmann::json keys = nlohmann::json::array();
    for (rv::Key k : b.keys) keys.push_back(std::string(rv::keyName(k)));
    controls[c.name] = {{"label", c.label}, {"keys", keys}, {"pad", b.pad}};
  }
  return {{"settings", settings}, {"bindings", controls}, {"damaged", GameSettings::damagedKeys(store)}};
}

std::string SettingsCommand::text(const rv::PrefsStore& store) {
  std::ostringstream s;
  std::string page;
  for (const GameSettings::Key& k : GameSettings::keys()) {
    // Assigns the new page while printing it, relying on `<<` evaluating left to right (C++17):
    // the empty test still sees the old page, so only the first heading lacks a blank line before
    // it. Keys of one page must stand together in `keys()`, or their heading repeats.
    if (k.page != page) s << (page.empty() ? "" : "\n") << (page = k.page) << "\n";
    s << "  " << k.name << " = " << GameSettings::describe(&store, k) << "  (" << k.about << ")\n";
  }
  ControlBindings bindings;
  (void)bindings.load(store);
  s << "\nBindings (keyboard | controller)\n";
  for (const ControlBindings::Control& c : ControlBindings::controls()) {
    const ControlBindings::Binding& b = bindings.binding(c.name);
    const std::string keys = ControlBindings::keysText(b), pad = ControlBindings::padText(b);
    s << "  " << c.name << " (" << c.label << "): " << (keys.empty() ? "-" : keys) << " | " << (pad.empty() ? "-" : pad)
      << "\n";
  }
  const std::vector<std::string> damaged = GameSettings::damagedKeys(store);
  if (!damaged.empty()) {
    s << "\nread as their defaults (the saved value is not one they take):";
    for (const std::string& d : damaged) s << " " << d;
    s << "\n";
  }
  return s.str();
}

// Works in three stages: collect the assignments and every complaint, apply and save if asked to,
// then print. The flags may come in any order, but KEY=VALUE words count only after `--set`.
SettingsCommand::Result SettingsCommand::run(rv::PrefsStore& store, const std::vector<std::string>& args,
                                             std::ostream& out, std::ostream& err) {
  Result r;
  bool asJson = false, set = false, reset = false;
  std::vector<Assignment> assignments;
  std::vector<std::string> errors;
  for (const std::string& a : args) {
    if (a == "--json") {
      asJson = true;
    } else if (a == "--set") {
      set = true;
    } else if (a == "--reset") {
      reset = true;
    } else if (set && a.rfind("--", 0) != 0) {
      Assignment as;
      std::string error;
      if (!parseAssignment(a, as, error)) {
        // Carries on after a bad word so that one run reports all the mistakes.
        errors.push_back(error);
        continue;
      }
      const bool twice = std::any_of(assignments.begin(), assignments.end(),
                                     [&](const Assignment& o) { return o.key == as.key; });
      // Refused rather than letting the last one win; for a binding, the keyboard and controller
      // keys are compared as the separate keys they are.
      if (twice) {
        errors.push_back("\"" + as.key + "\" is given twice");
        continue;
      }
      assignments.push_back(std::move(as));
    } else {
      errors.push_back("unknown argument \"" + a + "\"");
    }
  }
  // Applies even beside `--reset`: a bare `--set` is an error and nothing is reset.
  if (set && assignments.empty() && errors.empty()) errors.push_back("--set needs KEY=VALUE words");
  if (!errors.empty()) {
    for (const std::string& e : errors) err << "rivora settings: " << e << "\n";
    r.exitCode = 2;
    return r;
  }
  if (set || reset) {
    // Runs before the assignments wherever the flag stood, so `--set KEY=VALUE --reset` resets
    // first and still ends with that value. The bindings are loaded afterwards, so saving them
    // does not bring back ones read before the reset.
    if (reset) GameSettings::resetAll(store);
    ControlBindings bindings;
    (void)bindings.load(store);
    bool bindingsTouched = false;
    for (const Assignment& a : assignments) {
      if (a.setting) {
        if (a.setting->kind == GameSettings::Kind::Text) {
          GameSettings::setText(store, a.key, a.text);
        } else {
          GameSettings::setInt(store, a.key, a.number);
        }
        continue;
      }
      bindingsTouched = true;
      // All rebinds work on the same object, so each one sees what the earlier ones moved. An
      // input taken away from another control is noted for the user.
      for (const ControlBindings::Conflict& c : bindings.rebind(a.control->name, a.device, a.inputs))
        r.notes.push_back(c.input + " moved from " + c.control + " to " + a.control->name + " (" +
                          deviceName(a.device) + ")");
    }
    // Changing only plain settings leaves the stored bindings unwritten.
    if (bindingsTouched) bindings.save(store);
    // One save covers the whole batch. On failure it returns before printing, so the listing never
    // shows values that did not reach the file.
    if (!store.save()) {
      err << "rivora settings: the settings could not be written to " << store.filePath().string() << "\n";
      r.exitCode = 1;
      return r;
    }
  }
  // Notes go to the error stream so that with `--json` the output stays parseable.
  for (const std::string& n : r.notes) err << "rivora settings: " << n << "\n";
  if (asJson) {
    out << json(store).dump(2) << "\n";
  } else {
    out << text(store);
  }
  out.flush();
  // Tested after the flush, because buffered text may fail only when it is really written, as on a
  // full disk.
  if (!out) r.exitCode = 1;
  return r;
}

void SettingsCommand::registerWith(rv::CommandLine& commands) {
  commands.registerCommand(
      "settings", "settings [--json] [--set KEY=VALUE ...] [--reset]",
      "shows the settings and control bindings; --set changes them by name, --reset returns them to their defaults",
      [](rv::CommandContext& context) {
        // Must agree with the test at the end of the registration, which tells the command line
        // from the same two flags whether this run writes.
        const bool writes = std::any_of(context.args.begin(), context.args.end(),
                                        [](const std::string& a) { return a == "--set" || a == "--reset"; });
        rv::PlainPrefs store(context.app.saveDir(), "settings.json",
                             writes ? rv::PrefsStore::Access::ReadWrite : rv::PrefsStore::Access::ReadOnly);
        // Only a writing run stops here; a plain listing goes on with what the read-only store
        // gives.
        if (writes && !store.usable()) {
          std::cerr << "rivora settings: the settings in " << context.app.saveDir().string()
                    << " cannot be used (see the log)\n";
          return 2;
        }
        return run(store, context.args, std::cout, std::cerr).exitCode;
      },
      rv::CommandLine::SaveUse::Read, [](const std::vector<std::string>& args) {
        return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--set" || a == "--reset"; });
      });
}

}  // namespace rivora
