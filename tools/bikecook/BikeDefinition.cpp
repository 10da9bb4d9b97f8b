/*
 * Reads the bikes file into definitions, filling the gaps of each bike from shared defaults, and
 * derives wheel loads and resting suspension travel from them. Parsing checks the document's
 * outline, runs one section reader over each bike's look and one over its tuning, then applies the
 * rules that tie several values together. Problems are appended to the caller's list with the JSON
 * pointer of the value at fault, and reading goes on with the next value or bike. A faulty bike is
 * left out while its good neighbours are returned, so callers must look at the errors and not just
 * at the bikes they get.
 */
#include "bikecook/BikeDefinition.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "bikecook/BikeModel.h"
#include "cook/CookInput.h"

namespace rivora::bikecook {

namespace {

using nlohmann::json;

// The keys a look section may hold. They have to be kept in step with the reads in parse: a key
// read there but not listed here is reported as unknown, and one listed but not read is silently
// accepted.
const std::initializer_list<const char*> kLookKeys = {
    "style", "wheelbase", "wheelRadius", "tyreWidth", "seatHeight", "width", "handlebarWidth", "paint", "trim",
    "skins", "exhaust"};
const std::initializer_list<const char*> kTuningKeys = {
    "mass",       "drag",         "angularDrag", "wheelMass",     "suspensionTravel",
    "springs",    "dampers",      "grip",        "centreOfMass",  "gears",
    "shiftUpRPM", "shiftDownRPM", "idleRPM",     "maxSteerAngle", "maxTurn",
    "maxWheelie", "speedWheelie", "slipBrake",   "shiftPower",    "limitBackwardSpeed",
    "idSound"};

bool known(std::initializer_list<const char*> keys, const std::string& key) {
  return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

/// Unknown keys of one object.
void checkKeys(const json* obj, const std::string& pointer, std::initializer_list<const char*> keys,
               const std::string& source, std::vector<std::string>& errors) {
  // A section that is absent or of the wrong type arrives as null; the wrong type has already been
  // reported by objectAt.
  if (!obj) return;
  for (const auto& [key, value] : obj->items()) {
    (void)value;
    if (!known(keys, key)) errors.push_back(source + ": " + pointer + "/" + key + ": is not a known key");
  }
}

// Stream formatting keeps messages short: 0.1 stays "0.1", where std::to_string would give
// "0.100000". Six significant digits are kept, so 5000000 reads "5e+06".
std::string describe(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

/// Reads one section ("look" or "tuning") of one bike: the bike's own value where it has one, else the default,
/// and reports problems at the JSON pointer of whichever value was used.
class SectionReader {
 public:
  // Either object may be null: without `own` every value comes from the defaults, without
  // `defaults` the bike has to give them all. The source name and the error list are held by
  // reference and the objects by pointer, so all of them must outlive the reader.
  SectionReader(const std::string& source, const json* own, std::string ownPointer, const json* defaults,
                std::string defaultsPointer, std::vector<std::string>& errors)
      : source_(source),
        own_(own),
        ownPointer_(std::move(ownPointer)),
        defaults_(defaults),
        defaultsPointer_(std::move(defaultsPointer)),
        errors_(errors) {}

  bool failed() const { return failed_; }

  // Returns nothing so that a caller can report and leave in one statement, `return fail(...)`,
  // before it touches its output.
  void fail(const std::string& pointer, const std::string& message) {
    errors_.push_back(source_ + ": " + pointer + ": " + message);
    failed_ = true;
  }

  /// Unknown keys in the bike's own object (the defaults are checked once for all bikes).
  void checkKeys(std::initializer_list<const char*> keys) {
    // The shared check adds to the list directly and not through fail, so growth of the list is
    // what marks this section as failed.
    const std::size_t before = errors_.size();
    bikecook::checkKeys(own_, ownPointer_, keys, source_, errors_);
    failed_ = failed_ || errors_.size() != before;
  }

  /// Whether the bike or the defaults give `key` (for the keys that may be left out).
  bool has(const char* key) const {
    return (own_ && own_->contains(key)) || (defaults_ && defaults_->contains(key));
  }

  /// The value in force and its pointer; null (with the error reported) when neither object has it.
  const json* find(const char* key, std::string& pointer) {
    // The bike's value hides the default completely: a faulty one is reported and not replaced by
    // the default, and an array such as the gears is taken whole, never merged.
    if (own_ && own_->contains(key)) {
      pointer = ownPointer_ + "/" + key;
      return &(*own_)[key];
    }
    if (defaults_ && defaults_->contains(key)) {
      pointer = defaultsPointer_ + "/" + key;
      return &(*defaults_)[key];
    }
    // Reported at the bike's own pointer, such as /bikes/2/look/paint, as that is where the value
    // would be added.
    fail(ownPointer_ + "/" + key, "is missing, and \"defaults\" has none");
    return nullptr;
  }

  // Reads a number within lo..hi, both ends allowed. On a problem `out` keeps the value it had.
  void number(const char* key, double& out, double lo, double hi) {
    std::string at;
    const json* v = find(key, at);
    if (!v) return;
    if (!v->is_number()) return fail(at, "must be a number");
    const double d = v->get<double>();
    // Written as a negation so that a NaN, for which both comparisons are false, is refused too.
    if (!(d >= lo && d <= hi)) return fail(at, "is " + describe(d) + ", outside " + describe(lo) + ".." + describe(hi));
    out = d;
  }

  // Reads through number, so 2.0 is accepted as 2 while 2.5 is refused.
  void integer(const char* key, int& out, int lo, int hi) {
    double d = 0.0;
    const std::size_t before = errors_.size();
    number(key, d, lo, hi);
    if (errors_.size() != before) return;
    // The range check has already passed, so the value lies between two ints and the cast cannot
    // overflow.
    if (d != static_cast<double>(static_cast<int>(d))) return fail(pointerOf(key), "must be a whole number");
    out = static_cast<int>(d);
  }

  // Accepts only one of the `allowed` words, matched exactly and with regard to case; the message
  // lists them all.
  void text(const char* key, std::string& out, std::initializer_list<const char*> allowed) {
    std::string at;
    const json* v = find(key, at);
    if (!v) return;
    if (!v->is_string()) return fail(at, "must be a string");
    const std::string s = v->get<std::string>();
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return s == a; })) {
      std::string list;
      for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
      return fail(at, "is \"" + s + "\"; one of " + list + " is needed");
    }
    out = s;
  }

  /// An array of `count` numbers (count 0: 2..8) each within lo..hi.
  void numbers(const char* key, std::vector<double>& out, std::size_t count, double lo, double hi) {
    std::string at;
    const json* v = find(key, at);
    if (!v) return;
    // The size of a JSON value can be asked whatever its type, and an object counts its members,
    // so the right size alone does not prove an array.
    const bool sized = count ? v->size() == count : v->size() >= 2 && v->size() <= 8;
    if (!v->is_array() || !sized)
      return fail(
          at, count ? "must be an array of " + std::to_string(count) + " numbers" : "must be an array of 2..8 numbers");
    // Collected aside, so that a bad element halfway through leaves `out` as it was.
    std::vector<double> got;
    for (std::size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      const std::string ep = at + "/" + std::to_string(i);
      if (!e.is_number()) return fail(ep, "must be a number");
      const double d = e.get<double>();
      if (!(d >= lo && d <= hi))
        return fail(ep, "is " + describe(d) + ", outside " + describe(lo) + ".." + describe(hi));
      got.push_back(d);
    }
    out = std::move(got);
  }

  void colour(const char* key, Rgb& out) {
    std::vector<double> v;
    const std::size_t before = errors_.size();
    numbers(key, v, 3, 0.0, 1.0);
    // After an error `v` is still empty, and indexing it would read past its end.
    if (errors_.size() == before) out = {v[0], v[1], v[2]};
  }

  /// Five schemes, each {"paint": [r, g, b], "trim": [r, g, b]}.
  void skins(const char* key, std::array<BikeLook::Skin, 5>& out) {
    std::string at;
    const json* v = find(key, at);
    if (!v) return;
    if (!v->is_array() || v->size() != out.size())
      return fail(at, "must be an array of five schemes {\"paint\": [r, g, b], \"trim\": [r, g, b]}, one per rider "
                      "colour (red, yellow, pink, blue, green)");
    // Filled completely before it is handed over, so `out` never holds a mix of new and old
    // schemes.
    std::array<BikeLook::Skin, 5> got{};
    for (std::size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      const std::string ep = at + "/" + std::to_string(i);
      if (!e.is_object()) return fail(ep, "must be an object {\"paint\": [r, g, b], \"trim\": [r, g, b]}");
      for (const auto& [k, value] : e.items()) {
        (void)value;
        // The first problem ends the reading of the skins, whereas the section's key check goes on
        // to list every unknown key.
        if (k != "paint" && k != "trim") return fail(ep + "/" + k, "is not a known key");
      }
      // Pairs each key with the place its colour goes, so that both colours pass through the same
      // checks.
      for (const auto& [k, colour] : {std::pair{"paint", &got[i].paint}, std::pair{"trim", &got[i].trim}}) {
        const std::string cp = ep + "/" + k;
        if (!e.contains(k)) return fail(cp, "is missing");
        const json& c = e[k];
        if (!c.is_array() || c.size() != 3) return fail(cp, "must be an array of 3 numbers");
        for (std::size_t n = 0; n < 3; ++n) {
          if (!c[n].is_number()) return fail(cp + "/" + std::to_string(n), "must be a number");
          const double d = c[n].get<double>();
          if (!(d >= 0.0 && d <= 1.0)) return fail(cp + "/" + std::to_string(n), "is " + describe(d) + ", outside 0..1");
          (*colour)[n] = d;
        }
      }
    }
    out = got;
  }

  // Tells whether the value in force came from the bike or from the defaults, so that a rule
  // broken after reading is reported where the value stands. It looks the key up through find,
  // which adds an error if neither object has it, so it is meant for keys already read.
  std::string pointerOf(const char* key) {
    std::string at;
    find(key, at);
    return at;
  }

 private:
  const std::string& source_;
  const json* own_;
  std::string ownPointer_;
  const json* defaults_;
  std::string defaultsPointer_;
  std::vector<std::string>& errors_;
  bool failed_ = false;
};

// Gives null both for an absent key, which is no error, and for a value that is not an object,
// which is. The result points into `parent` and is valid only as long as that is.
const json* objectAt(const json& parent, const char* key, const std::string& pointer, const std::string& source,
                     std::vector<std::string>& errors) {
  if (!parent.contains(key)) return nullptr;
  const json& v = parent[key];
  if (!v.is_object()) {
    errors.push_back(source + ": " + pointer + "/" + key + ": must be an object");
    return nullptr;
  }
  return &v;
}

}  // namespace

std::array<double, 2> BikeDefinition::wheelLoads() const {
  const double weight = tuning.mass * BikeDefinitionReader::gravity;
  const double front = (tuning.centreOfMass.z - rearAxleZ()) / look.wheelbase;
  return {weight * front, weight * (1.0 - front)};
}

// The travel left at each wheel when the bike stands still, front first. A negative value means
// that the spring cannot carry its load within the travel.
std::array<double, 2> BikeDefinition::restTravel() const {
  // The spring starts pushing halfway down its travel (the wheel collider's target position 0.5) and then
  // compresses by load / rate.
  const std::array<double, 2> load = wheelLoads();
  const double d = tuning.suspensionTravel;
  // With 0.2 m of travel, 1000 N on the wheel and 20000 N/m, the spring gives 0.05 m beyond the
  // halfway 0.1 m, which leaves 0.05 m.
  return {d - (0.5 * d + load[0] / tuning.springs), d - (0.5 * d + load[1] / tuning.springs)};
}

std::vector<BikeDefinition> BikeDefinitionReader::load(const std::filesystem::path& file,
                                                       std::vector<std::string>& errors) {
  json doc;
  if (!cook::CookInput::readJson(file, doc, errors)) return {};
  return parse(doc, file.string(), errors);
}

// Only a document that is not an object, or has no array of bikes, ends the reading early; a bad
// bike costs just itself. The source name serves only as the prefix of messages.
std::vector<BikeDefinition> BikeDefinitionReader::parse(const json& doc, const std::string& source,
                                                        std::vector<std::string>& errors) {
  std::vector<BikeDefinition> out;
  if (!doc.is_object()) {
    errors.push_back(source + ": /: must be an object with \"defaults\" and \"bikes\"");
    return out;
  }
  for (const auto& [key, value] : doc.items()) {
    (void)value;
    if (key != "defaults" && key != "bikes") errors.push_back(source + ": /" + key + ": is not a known key");
  }
  // Stands in for absent or malformed defaults, so that the code below needs no null check. Both
  // default sections then come out null and each bike has to be complete by itself.
  const json empty = json::object();
  const json* defaults = objectAt(doc, "defaults", "", source, errors);
  if (!defaults) defaults = &empty;
  for (const auto& [key, value] : defaults->items()) {
    (void)value;
    if (key != "look" && key != "tuning") errors.push_back(source + ": /defaults/" + key + ": is not a known key");
  }
  const json* defaultLook = objectAt(*defaults, "look", "/defaults", source, errors);
  const json* defaultTuning = objectAt(*defaults, "tuning", "/defaults", source, errors);
  checkKeys(defaultLook, "/defaults/look", kLookKeys, source, errors);
  checkKeys(defaultTuning, "/defaults/tuning", kTuningKeys, source, errors);

  if (!doc.contains("bikes") || !doc["bikes"].is_array()) {
    errors.push_back(source + ": /bikes: must be an array of bikes");
    return out;
  }
  std::set<std::string> names;
  const json& bikes = doc["bikes"];
  for (std::size_t i = 0; i < bikes.size(); ++i) {
    const std::string at = "/bikes/" + std::to_string(i);
    const json& b = bikes[i];
    if (!b.is_object()) {
      errors.push_back(source + ": " + at + ": must be an object");
      continue;
    }
    // Marks where this bike's errors begin, so that an unknown key in the defaults or a fault in
    // an earlier bike does not count against it. A default value out of range does, for every bike
    // that falls back on it.
    const std::size_t before = errors.size();
    BikeDefinition d;
    for (const auto& [key, value] : b.items()) {
      (void)value;
      if (key != "name" && key != "description" && key != "look" && key != "tuning")
        errors.push_back(source + ": " + at + "/" + key + ": is not a known key");
    }
    if (!b.contains("name") || !b["name"].is_string()) {
      errors.push_back(source + ": " + at + "/name: must be a string");
    } else {
      d.name = b["name"].get<std::string>();
      // "moto" and one to three digits.
      const bool wellFormed =
          d.name.size() > 4 && d.name.size() <= 7 && d.name.rfind("moto", 0) == 0 &&
          std::all_of(d.name.begin() + 4, d.name.end(), [](char c) { return c >= '0' && c <= '9'; });
      // Only well-formed names are remembered. When a name comes twice the first bike keeps it and
      // the later one is left out.
      if (!wellFormed)
        errors.push_back(source + ": " + at + "/name: \"" + d.name + "\" is not of the form moto<number>");
      else if (!names.insert(d.name).second)
        errors.push_back(source + ": " + at + "/name: \"" + d.name + "\" is defined twice");
    }
    if (b.contains("description")) {
      if (b["description"].is_string())
        d.description = b["description"].get<std::string>();
      else
        errors.push_back(source + ": " + at + "/description: must be a string");
    }

    // If the bike's section has the wrong type, objectAt reports it and passes null; the values
    // are then read from the defaults, but the error still keeps the bike out.
    SectionReader look(source, objectAt(b, "look", at, source, errors), at + "/look", defaultLook, "/defaults/look",
                       errors);
    look.checkKeys(kLookKeys);
    BikeLook& l = d.look;
    look.text("style", l.style, {"sport", "naked", "underbone", "scooter", "trail", "adventure"});
    // Optional: when neither object gives it, the look keeps its initial value and no error is
    // raised.
    if (look.has("exhaust")) look.text("exhaust", l.exhaust, {"style", "under", "twin"});
    look.number("wheelbase", l.wheelbase, 0.9, 2.0);
    look.number("wheelRadius", l.wheelRadius, 0.2, 0.45);
    std::vector<double> tyres;
    look.numbers("tyreWidth", tyres, 2, 0.05, 0.3);
    // The size is 2 only if the reading succeeded. The front tyre comes first.
    if (tyres.size() == 2) {
      l.tyreWidthFront = tyres[0];
      l.tyreWidthRear = tyres[1];
    }
    look.number("seatHeight", l.seatHeight, 0.5, 1.1);
    look.number("width", l.width, 0.3, 1.0);
    look.number("handlebarWidth", l.handlebarWidth, 0.4, 1.0);
    look.colour("paint", l.paint);
    look.colour("trim", l.trim);
    look.skins("skins", l.skins);
    // Joins two values that may each be in range and still not fit together: a wheel radius of 0.3
    // needs a seat at 0.7 or higher, although 0.5 passes by itself.
    if (l.wheelRadius > 0.0 && l.seatHeight > 0.0 && l.seatHeight < 2.0 * l.wheelRadius + 0.1)
      look.fail(look.pointerOf("seatHeight"),
                "is " + describe(l.seatHeight) + " m: the seat must clear the wheels (at least 2 × wheelRadius + 0.1)");
    // Since the wheelbase is at least 0.9 already, this takes effect only for radii above 0.325; a
    // radius of 0.4 needs 1.05.
    if (l.wheelbase > 0.0 && l.wheelRadius > 0.0 && l.wheelbase < 2.0 * l.wheelRadius + 0.25)
      look.fail(look.pointerOf("wheelbase"),
                "is " + describe(l.wheelbase) + " m: the wheels overlap (at least 2 × wheelRadius + 0.25)");

    SectionReader tune(source, objectAt(b, "tuning", at, source, errors), at + "/tuning", defaultTuning,
                       "/defaults/tuning", errors);
    tune.checkKeys(kTuningKeys);
    BikeTuning& t = d.tuning;
    tune.number("mass", t.mass, 50.0, 20000.0);
    tune.number("drag", t.drag, 0.0, 5.0);
    tune.number("angularDrag", t.angularDrag, 0.0, 100.0);
    tune.number("wheelMass", t.wheelMass, 1.0, 5000.0);
    tune.number("suspensionTravel", t.suspensionTravel, 0.02, 0.5);
    tune.number("springs", t.springs, 1000.0, 5e6);
    tune.number("dampers", t.dampers, 0.0, 1e6);
    tune.number("grip", t.grip, 0.1, 5.0);
    std::vector<double> com;
    tune.numbers("centreOfMass", com, 3, -2.0, 2.0);
    if (com.size() == 3) t.centreOfMass = {com[0], com[1], com[2]};
    // A count of 0 allows 2 to 8 ratios, which is the reverse gear and at least one forward gear.
    // The range reaches below zero for the reverse ratio; signs and order are checked further
    // down.
    tune.numbers("gears", t.gears, 0, -50.0, 50.0);
    tune.number("shiftUpRPM", t.shiftUpRPM, 500.0, 5500.0);
    tune.number("shiftDownRPM", t.shiftDownRPM, 100.0, 5500.0);
    tune.number("idleRPM", t.idleRPM, 100.0, 2000.0);
    tune.number("maxSteerAngle", t.maxSteerAngle, 1.0, 60.0);
    tune.number("maxTurn", t.maxTurn, 0.0, 5.0);
    tune.number("maxWheelie", t.maxWheelie, 0.0, 90.0);
    tune.number("speedWheelie", t.speedWheelie, 0.0, 200.0);
    tune.number("slipBrake", t.slipBrake, 0.1, 20.0);
    tune.number("shiftPower", t.shiftPower, 0.0, 1000.0);
    tune.number("limitBackwardSpeed", t.limitBackwardSpeed, 0.0, 300.0);
    tune.integer("idSound", t.idSound, 0, 3);

    if (!t.gears.empty()) {
      // -3, 2.5, 1.6, 1.1 passes; -3, 2.5, 2.5 fails, because equal ratios are not falling. The
      // first forward gear is not compared with the reverse ratio, as no positive number could be
      // lower than that.
      bool ordered = t.gears[0] < 0.0;
      for (std::size_t g = 1; g < t.gears.size(); ++g)
        ordered = ordered && t.gears[g] > 0.0 && (g == 1 || t.gears[g] < t.gears[g - 1]);
      if (!ordered)
        tune.fail(tune.pointerOf("gears"),
                  "needs a negative reverse ratio first, then positive forward ratios, each lower than the last");
    }
    // The separate ranges overlap, so shifting up at 2500 and down at 3000 would pass them both;
    // only this comparison catches the wrong order.
    if (t.idleRPM > 0.0 && t.shiftUpRPM > 0.0 && !(t.shiftDownRPM < t.shiftUpRPM && t.idleRPM < t.shiftDownRPM))
      tune.fail(tune.pointerOf("shiftDownRPM"), "needs idleRPM < shiftDownRPM < shiftUpRPM");
    // The body's continuous collision sweeps a sphere about as wide as the body box from the centre of mass; one
    // that reaches into the road catches on the road mesh's triangle edges and throws the bike down.
    const double lowestCentre = 0.5 * BikeModel::boxWidth + 0.1;
    if (com.size() == 3 && t.centreOfMass.y < lowestCentre)
      tune.fail(tune.pointerOf("centreOfMass"), "lies " + describe(t.centreOfMass.y) +
                                                    " m above the ground; at least " + describe(lowestCentre) +
                                                    " keeps the collision sweep out of the road");
    // Measured from z = 0 in both directions, ends excluded: with a wheelbase of 1.4 the centre
    // must lie between -0.7 and 0.7.
    if (l.wheelbase > 0.0 && std::fabs(t.centreOfMass.z) >= 0.5 * l.wheelbase)
      tune.fail(tune.pointerOf("centreOfMass"), "lies outside the wheelbase");
    // The resting position is worked out only for a bike without errors so far, because it divides
    // by the wheelbase and the spring rate, and both are then known to be within their positive
    // ranges.
    if (errors.size() == before && !look.failed() && !tune.failed()) {
      const std::array<double, 2> rest = d.restTravel();
      const std::array<double, 2> load = d.wheelLoads();
      if (rest[0] < 0.0 || rest[1] < 0.0)
        tune.fail(tune.pointerOf("springs"), describe(t.springs) + " N/m cannot hold the bike within the travel (" +
                                                 describe(std::round(load[0])) + " N on the front wheel, " +
                                                 describe(std::round(load[1])) +
                                                 " N on the rear); it would rest on its bump stops");
    }
    // Asked again because the spring check just above may have failed the bike.
    if (errors.size() == before && !look.failed() && !tune.failed()) out.push_back(std::move(d));
  }
  return out;
}

}  // namespace rivora::bikecook
