#include "trackcook/TrackDefinition.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cook/CookInput.h"

namespace rivora::trackcook {

namespace {

using nlohmann::json;

/// Reads typed members and collects "file: /pointer: message" errors instead of throwing.
class Reader {
 public:
  Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void fail(const std::string& pointer, const std::string& message) {
    errors_.push_back(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
    failed_ = true;
  }
  bool failed() const { return failed_; }

  const json* member(const json& obj, const std::string& base, const char* key, bool required) {
    if (!obj.is_object()) {
      fail(base, "must be an object");
      return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) fail(base + "/" + key, "is missing");
      return nullptr;
    }
    return &*it;
  }
  bool number(const json& obj, const std::string& base, const char* key, double& out, bool required, double lo,
              double hi) {
    const json* v = member(obj, base, key, required);
    if (!v) return false;
    if (!v->is_number()) {
      fail(base + "/" + key, "must be a number");
      return false;
    }
    const double d = v->get<double>();
    if (d < lo || d > hi) {
      std::ostringstream s;
      s << "is " << d << ", outside " << lo << ".." << hi;
      fail(base + "/" + key, s.str());
      return false;
    }
    out = d;
    return true;
  }
  bool integer(const json& obj, const std::string& base, const char* key, int& out, bool required, int lo, int hi) {
    double d = 0.0;
    if (!number(obj, base, key, d, required, lo, hi)) return false;
    if (d != static_cast<double>(static_cast<int>(d))) {
      fail(base + "/" + key, "must be a whole number");
      return false;
    }
    out = static_cast<int>(d);
    return true;
  }
  bool text(const json& obj, const std::string& base, const char* key, std::string& out, bool required) {
    const json* v = member(obj, base, key, required);
    if (!v) return false;
    if (!v->is_string()) {
      fail(base + "/" + key, "must be a string");
      return false;
    }
    out = v->get<std::string>();
    return true;
  }
  bool oneOf(const json& obj, const std::string& base, const char* key, std::string& out, bool required,
             std::initializer_list<const char*> allowed) {
    std::string v;
    if (!text(obj, base, key, v, required)) return false;
    for (const char* a : allowed)
      if (v == a) {
        out = v;
        return true;
      }
    std::string list;
    for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
    fail(base + "/" + key, "is \"" + v + "\"; one of " + list + " is needed");
    return false;
  }
  bool flag(const json& obj, const std::string& base, const char* key, bool& out) {
    const json* v = member(obj, base, key, false);
    if (!v) return false;
    if (!v->is_boolean()) {
      fail(base + "/" + key, "must be true or false");
      return false;
    }
    out = v->get<bool>();
    return true;
  }
  /// An array of `n` numbers (n = 0: 2..4 numbers).
  bool numbers(const json& v, const std::string& pointer, std::size_t minCount, std::size_t maxCount,
               std::vector<double>& out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
      fail(pointer, "must be an array of " + std::to_string(minCount) +
                        (minCount == maxCount ? "" : ".." + std::to_string(maxCount)) + " numbers");
      return false;
    }
    out.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) {
        fail(pointer + "/" + std::to_string(i), "must be a number");
        return false;
      }
      // Every such array is a place (or a bank, far smaller): none lies beyond the extent of a track.
      const double d = v[i].get<double>();
      if (!(std::fabs(d) <= TrackDefinition::kMaxExtent)) {
        std::ostringstream s;
        s << "is " << d << " m; no track reaches beyond " << TrackDefinition::kMaxExtent << " m";
        fail(pointer + "/" + std::to_string(i), s.str());
        return false;
      }
      out.push_back(d);
    }
    return true;
  }
  bool vec2(const json& obj, const std::string& base, const char* key, Vec2& out, bool required) {
    const json* v = member(obj, base, key, required);
    std::vector<double> n;
    if (!v || !numbers(*v, base + "/" + key, 2, 2, n)) return false;
    out = {n[0], n[1]};
    return true;
  }
  bool points(const json& obj, const std::string& base, const char* key, std::vector<ControlPoint>& out,
              std::size_t minCount) {
    const json* v = member(obj, base, key, true);
    if (!v) return false;
    const std::string p = base + "/" + key;
    if (!v->is_array() || v->size() < minCount) {
      fail(p, "must be an array of at least " + std::to_string(minCount) + " points [x, z, y] or [x, z, y, bank]");
      return false;
    }
    out.clear();
    for (std::size_t i = 0; i < v->size(); ++i) {
      std::vector<double> n;
      if (!numbers((*v)[i], p + "/" + std::to_string(i), 3, 4, n)) return false;
      ControlPoint c{n[0], n[1], n[2], n.size() > 3 ? n[3] : 0.0};
      if (c.bank < 0.0 || c.bank > 12.0) {
        fail(p + "/" + std::to_string(i) + "/3", "bank must lie in 0..12 degrees");
        return false;
      }
      out.push_back(c);
    }
    return true;
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
  bool failed_ = false;
};

bool readJson(const std::filesystem::path& file, json& out, std::vector<std::string>& errors) {
  return cook::CookInput::readJson(file, out, errors);
}

void readTargets(Reader& r, const json& t, const std::string& base, TrackTargets& out) {
  r.number(t, base, "lapLength", out.lapLength, true, 500.0, 8000.0);
  r.integer(t, base, "corners", out.corners, true, 0, 60);
  r.number(t, base, "tightestRadius", out.tightestRadius, true, 5.0, 100000.0);
  r.number(t, base, "elevationRange", out.elevationRange, true, 0.0, 200.0);
  r.number(t, base, "width", out.width, true, 5.0, 100.0);
}

void readGrid(Reader& r, const json& g, const std::string& base, GridDefinition& grid) {
  if (const json* slots = r.member(g, base, "slots", false)) {
    if (!slots->is_array() || slots->size() != 6) {
      r.fail(base + "/slots", "must hold six positions [x, y, z]");
      return;
    }
    std::array<Vec3, 6> s{};
    for (std::size_t i = 0; i < 6; ++i) {
      std::vector<double> n;
      if (!r.numbers((*slots)[i], base + "/slots/" + std::to_string(i), 3, 3, n)) return;
      s[i] = {n[0], n[1], n[2]};
    }
    grid.slots = s;
    r.number(g, base, "yaw", grid.yaw, true, -360.0, 360.0);
  } else {
    r.vec2(g, base, "at", grid.at, true);
  }
  r.flag(g, base, "mirror", grid.mirror);
}

void readDragPlan(Reader& r, const json& p, DragPlan& plan) {
  GridDefinition g;
  if (const json* grid = r.member(p, "", "grid", true)) {
    readGrid(r, *grid, "/grid", g);
    if (!g.slots) r.fail("/grid/slots", "a drag strip needs its six slots");
  }
  if (g.slots) plan.slots = *g.slots;
  plan.yaw = g.yaw;
  r.number(p, "", "stripLength", plan.stripLength, true, 800.0, 1600.0);
  r.number(p, "", "runUp", plan.runUp, true, 20.0, 400.0);
  r.number(p, "", "runOff", plan.runOff, true, 100.0, 800.0);
  r.number(p, "", "stripWidth", plan.stripWidth, true, 42.0, 80.0);
  r.number(p, "", "returnWidth", plan.returnWidth, true, 8.0, 40.0);
  r.number(p, "", "returnOffset", plan.returnOffset, true, 60.0, 400.0);
  std::string side = "left";
  r.oneOf(p, "", "returnSide", side, false, {"left", "right"});
  plan.returnOnLeft = side == "left";
}

}  // namespace

Vec2 TrackDefinition::toWorld(double x, double z) const {
  const Vec2 f = headingDir(frameYaw);
  return frameOrigin + rightOf(f) * x + f * z;
}

std::optional<TrackDefinition> TrackDefinition::load(const std::filesystem::path& file,
                                                     const std::filesystem::path& sharedDir,
                                                     std::vector<std::string>& errors) {
  json j;
  if (!readJson(file, j, errors)) return std::nullopt;
  Reader r(file.string(), errors);
  TrackDefinition d;
  d.file = file;
  r.text(j, "", "name", d.name, true);
  if (!d.name.empty() && d.name != file.stem().string())
    r.fail("/name", "is \"" + d.name + "\" but the file is named " + file.filename().string());
  r.text(j, "", "description", d.description, true);
  r.oneOf(j, "", "kind", d.kind, true, {"circuit", "network", "drag"});

  if (d.kind == "drag") {
    std::string plan;
    if (r.text(j, "", "plan", plan, true)) {
      json p;
      const std::filesystem::path planFile = sharedDir / (plan + ".json");
      if (readJson(planFile, p, errors)) {
        Reader pr(planFile.string(), errors);
        DragPlan dp;
        readDragPlan(pr, p, dp);
        if (pr.failed()) return std::nullopt;
        d.drag = dp;
        d.width = dp.stripWidth;
        d.grid.slots = dp.slots;
        d.grid.yaw = dp.yaw;
      } else {
        return std::nullopt;
      }
    }
  } else {
    if (const json* f = r.member(j, "", "frame", true)) {
      r.vec2(*f, "/frame", "origin", d.frameOrigin, true);
      r.number(*f, "/frame", "yaw", d.frameYaw, true, -360.0, 360.0);
    }
    r.number(j, "", "width", d.width, true, 10.0, 20.0);
    r.points(j, "", "centreLine", d.centreLine, d.kind == "network" ? 4 : 6);
    if (const json* g = r.member(j, "", "grid", true)) readGrid(r, *g, "/grid", d.grid);
  }

  if (const json* routes = r.member(j, "", "routes", true)) {
    const std::size_t wanted = d.kind == "network" ? 2 : 1;
    if (!routes->is_array() || routes->size() != wanted) {
      r.fail("/routes", "must hold " + std::to_string(wanted) + (wanted == 1 ? " route" : " routes"));
    } else {
      for (std::size_t i = 0; i < routes->size(); ++i) {
        const std::string base = "/routes/" + std::to_string(i);
        RouteDefinition rd;
        r.text((*routes)[i], base, "wayPointName", rd.wayPointName, true);
        r.text((*routes)[i], base, "miniMap", rd.miniMap, true);
        if (d.kind == "network") {
          r.text((*routes)[i], base, "extraCollider", rd.extraCollider, true);
          r.points((*routes)[i], base, "branch", rd.branch, 2);
          if (const json* t = r.member((*routes)[i], base, "targets", true)) {
            TrackTargets tt;
            readTargets(r, *t, base + "/targets", tt);
            rd.targets = tt;
          }
        }
        d.routes.push_back(std::move(rd));
      }
    }
  }

  if (const json* ro = r.member(j, "", "runOff", true)) {
    r.number(*ro, "/runOff", "width", d.runOff.width, true, 0.5, 30.0);
    r.number(*ro, "/runOff", "corner", d.runOff.corner, true, 0.0, 30.0);
    r.oneOf(*ro, "/runOff", "surface", d.runOff.surface, true, {"Grass", "Sand"});
    r.oneOf(*ro, "/runOff", "cornerSurface", d.runOff.cornerSurface, true, {"Grass", "Sand"});
  }
  if (const json* b = r.member(j, "", "barrier", true)) {
    r.number(*b, "/barrier", "height", d.barrierHeight, true, 0.6, 4.0);
    r.oneOf(*b, "/barrier", "style", d.barrierStyle, true, {"armco", "wall", "tyres"});
  }
  if (const json* w = r.member(j, "", "water", false)) {
    WaterDefinition wd;
    r.number(*w, "/water", "level", wd.level, true, -50.0, 50.0);
    if (const json* shore = r.member(*w, "/water", "shore", true)) {
      if (!shore->is_array() || shore->size() != 2) {
        r.fail("/water/shore", "must hold two points [x, z]");
      } else {
        std::vector<double> a, b;
        if (r.numbers((*shore)[0], "/water/shore/0", 2, 2, a) && r.numbers((*shore)[1], "/water/shore/1", 2, 2, b)) {
          wd.shoreA = {a[0], a[1]};
          wd.shoreB = {b[0], b[1]};
          if (glm::length(wd.shoreB - wd.shoreA) < 1.0) r.fail("/water/shore", "the two points must lie apart");
        }
      }
    }
    r.oneOf(*w, "/water", "sea", wd.sea, true, {"WaterAGT", "SeaAGT", "SeaMala"});
    d.water = wd;
  }
  if (const json* s = r.member(j, "", "scenery", true)) {
    r.oneOf(*s, "/scenery", "style", d.scenery.style, true,
            {"plain", "hills", "coast", "highland", "city", "forest", "desert", "stadium"});
    r.integer(*s, "/scenery", "trees", d.scenery.trees, true, 0, 2000);
    r.integer(*s, "/scenery", "buildings", d.scenery.buildings, false, 0, 2000);
    r.flag(*s, "/scenery", "stands", d.scenery.stands);
    r.flag(*s, "/scenery", "stadium", d.scenery.stadium);
    r.flag(*s, "/scenery", "boards", d.scenery.boards);
  }
  d.markings = d.isDrag() ? "drag" : "circuit";
  r.oneOf(j, "", "markings", d.markings, false, {"circuit", "street", "drag"});
  if (d.kind != "network") {
    if (const json* t = r.member(j, "", "targets", true)) readTargets(r, *t, "/targets", d.targets);
  }
  double temp = 0.0;
  if (r.number(j, "", "tempTerminal", temp, false, 0.5, 0.95)) d.tempTerminal = temp;

  if (r.failed()) return std::nullopt;
  return d;
}

std::vector<TrackDefinition> TrackDefinition::loadAll(const std::filesystem::path& dir,
                                                      std::vector<std::string>& errors) {
  const std::vector<std::filesystem::path> files = cook::CookInput::list(dir, ".json", errors);
  std::vector<TrackDefinition> out;
  for (const auto& f : files)
    if (auto d = load(f, dir / "shared", errors)) out.push_back(std::move(*d));
  return out;
}

}  // namespace rivora::trackcook
