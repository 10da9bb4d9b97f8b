/*
 * Records the player's run step by step and plays the kept run of the same track and rule back as
 * a bike made of meshes alone. `raceBuilt` prepares the recording and loads the kept run;
 * `fixedUpdate` then places the ghost and appends the player's pose under one shared step counter.
 * Lap lines and checkpoints add splits, which are compared with the ghost's. `raceCompleted`
 * closes the recording, and only afterwards can `keepRun` save it. A saved run becomes the visible
 * ghost at the next restart.
 */
#include "race/RaceGhost.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "core/GhostStore.h"
#include "core/MotoData.h"
#include "core/RaceRule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/GameController.h"

namespace rivora {

RaceGhost* RaceGhost::instance = nullptr;

namespace {

// A bike template's node tree with its meshes alone: every node keeps its name, layer and pose, and only its
// MeshFilter and MeshRenderer; the body, colliders, drivers, sound, skins and the rider (a ragdoll) are left out,
// as are nodes with no mesh below them. Null when nothing of the node is drawn.
nlohmann::json meshesOnly(const nlohmann::json& node) {
  // A node that refers to another prefab is dropped rather than followed.
  if (!node.is_object() || node.contains("prefab")) return nullptr;
  const std::string name = node.value("name", "");
  // Returning here drops the whole subtree, including any meshes below it.
  if (name == "rider" || name == "skins") return nullptr;
  nlohmann::json out = nlohmann::json::object();
  for (const char* key : {"name", "layer", "transform"})
    if (node.contains(key)) out[key] = node[key];
  bool drawn = false;
  if (const auto c = node.find("components"); c != node.end() && c->is_array()) {
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& component : *c) {
      const std::string type = component.is_object() ? component.value("type", "") : "";
      if (type == "MeshFilter" || type == "MeshRenderer") kept.push_back(component);
      // A MeshFilter is kept but does not count as drawn. A node with just a filter and no drawn
      // child therefore comes back null, and its parent leaves it out.
      drawn = drawn || type == "MeshRenderer";
    }
    if (!kept.empty()) out["components"] = kept;
  }
  if (const auto c = node.find("children"); c != node.end() && c->is_array()) {
    nlohmann::json children = nlohmann::json::array();
    for (const nlohmann::json& child : *c)
      if (nlohmann::json kept = meshesOnly(child); !kept.is_null()) children.push_back(std::move(kept));
    if (!children.empty()) {
      out["children"] = std::move(children);
      drawn = true;
    }
  }
  return drawn ? out : nlohmann::json(nullptr);
}

bool ghostsShown() {
  const rv::PrefsStore* plain = GameData::plainStore();
  // Ghosts are on unless the setting is stored as 0; without a settings store they are on as well.
  return !plain || plain->getInt(RaceGhost::settingKey, 1) != 0;
}

}  // namespace

void RaceGhost::awake() {
  instance = this;
  RaceListener::add(*this);
}

void RaceGhost::onDestroy() {
  RaceListener::remove(*this);
  // Cleared only if it still points here, so destroying an old ghost does not unhook a newer one.
  if (instance == this) instance = nullptr;
}

// All run state is cleared before the check for an eligible race, so a free ride or a track test
// leaves `racing_` false and the other callbacks do nothing.
void RaceGhost::raceBuilt(const GameController& race) {
  racing_ = false;
  recordOn_ = false;
  finished_ = false;
  ghost_.reset();
  keptTime_.reset();
  shownTime_.reset();
  ghostPoses_.clear();
  const rv::PrefsStore* store = GameData::store();
  if (race.freeRide() || race.testTrackLength || race.cannotStart || !race.playerBike() || !store) return;
  saveDir_ = store->filePath().parent_path();
  racing_ = true;
  recording_ = GhostRun{};
  recording_.track = race.trackID;
  recording_.rule = RaceRule::current();
  recording_.bike = race.playerMotoID;
  // Room is set aside up front so that appending a pose does not have to allocate in the middle of
  // a fixed step.
  recording_.reserveSteps(reservedSteps);
  recording_.splits.reserve(64);
  recordOn_ = true;
  // Must be zero before `loadGhost`, which places the ghost at the current step.
  raceStep_ = 0;
  loadGhost();
}

void RaceGhost::loadGhost() {
  ghost_.reset();
  ghostPoses_.clear();
  if (ghostBike_) {
    engine().destroy(ghostBike_);
    ghostBike_ = nullptr;
    ghostBody_ = nullptr;
  }
  std::string error;
  std::optional<GhostRun> kept = GhostStore::load(saveDir_, recording_.track, recording_.rule, error);
  if (!kept || kept->steps() == 0) return;
  // Both times are noted before the setting is looked at, so they also hold when ghosts are
  // hidden. `raceRestarted` compares them to see whether a newer run has been kept.
  keptTime_ = kept->raceTime;
  shownTime_ = keptTime_;
  if (!ghostsShown()) return;
  ghost_ = std::move(kept);
  ghostPoses_ = ghost_->decodePoses();
  buildGhostBike(ghost_->bike);
  placeGhost();
  rv::Log::info("ghost: the kept run of ", ghost_->raceTime, " s rides along");
}

void RaceGhost::raceRestarted() {
  if (!racing_) return;
  recording_.clearPoses();
  recording_.splits.clear();
  recordOn_ = true;
  finished_ = false;
  raceStep_ = 0;
  lastSplit_ = 0.f;
  splitSerial_ = 0;
  // The run just kept (if the last one beat the ghost) is the ghost of the race run again.
  if (keptTime_ != shownTime_) {
    loadGhost();
    return;
  }
  placeGhost();
}

void RaceGhost::fixedUpdate() {
  const GameController* gc = GameController::instance;
  if (!racing_ || !gc || !gc->startRace) return;
  // This step's pose: the recording and the playback meet the bikes at the same point of the step.
  placeGhost();
  // Recording ends with the race but the counter below runs on, so a ghost slower than the player
  // still rides to its finish.
  if (recordOn_ && !gc->hasComplete && gc->playerMoto) {
    const BikeControl& bike = *gc->playerMoto;
    const rv::Transform& root = bike.transform();
    const rv::Transform* body = bike.bikeSetting.MainBody;
    recording_.append({root.position(), root.rotation(), body ? body->localRotation() : rv::Quaternion::identity()});
  }
  ++raceStep_;
}

void RaceGhost::placeGhost() {
  if (!ghostBike_) return;
  // With 3000 poses, steps 0 to 2999 show the ghost and step 3000 hides it. A restart sets the
  // step to 0, and the code below then shows it again.
  if (raceStep_ >= ghostPoses_.size()) {  // the kept run has finished
    if (ghostBike_->activeSelf()) ghostBike_->setActive(false);
    return;
  }
  const GhostRun::Pose& pose = ghostPoses_[raceStep_];
  if (!ghostBike_->activeSelf()) ghostBike_->setActive(true);
  ghostBike_->transform().setPositionAndRotation(pose.position, pose.rotation);
  if (ghostBody_) ghostBody_->setLocalRotation(pose.body);
}

// Any early return leaves `ghostBike_` null, and `placeGhost` then does nothing. The kept run
// stays loaded, so splits are still compared without a visible bike.
void RaceGhost::buildGhostBike(int bike) {
  rv::Engine& e = engine();
  // The index comes from the kept run, so its range is checked before it is used on the bike
  // table.
  if (!e.hasResources() || !e.hasRegistry() || bike < 0 || bike >= MotoData::motoCount) return;
  rv::Resources& store = e.resources();
  const std::string path = "moto/" + MotoData::allMoto[static_cast<std::size_t>(bike)].name;
  if (!store.exists(typeid(rv::Prefab), path)) return;
  const std::shared_ptr<rv::Prefab> bikePrefab = store.load<rv::Prefab>(path);
  if (!bikePrefab) return;
  nlohmann::json tree = meshesOnly(bikePrefab->json());
  if (tree.is_null()) return;
  tree["name"] = "ghostBike";
  const rv::Prefab copy(std::move(tree), bikePrefab->source() + " (ghost)", store);
  ghostBike_ = copy.instantiate(e, e.registry());
  if (!ghostBike_) return;
  // The body's lean is stored apart from the root's pose and applied to this node; without the
  // node, only the root moves.
  ghostBody_ = ghostBike_->transform().find("MainBody");
  std::shared_ptr<rv::Material> material;
  if (store.exists(typeid(rv::Material), materialPath)) material = store.load<rv::Material>(materialPath);
  std::vector<rv::MeshRenderer*> renderers;
  ghostBike_->getComponentsInChildren(renderers, true);
  for (rv::MeshRenderer* r : renderers)
    for (std::shared_ptr<rv::Material>& m : r->materials) m = material;
}

void RaceGhost::takeSplit(GhostRun::Split::Kind kind) {
  const GameController* gc = GameController::instance;
  if (!racing_ || !gc || !recordOn_) return;
  // Taken before the push, so n is the index of the new split, and the ghost's split at the same
  // index is its counterpart. If the kinds differ there, the split is recorded but not compared.
  const std::size_t n = recording_.splits.size();
  recording_.splits.push_back({kind, gc->levelTime});
  if (!ghost_ || n >= ghost_->splits.size() || ghost_->splits[n].kind != kind) return;
  lastSplit_ = splitOf(gc->levelTime, ghost_->splits[n].time);
  // Rises with each comparison, so a new split can be told from the last one even when the two
  // values are equal.
  ++splitSerial_;
  const bool front = ahead(lastSplit_);
  rv::Log::info("ghost: split ", front ? "-" : "+", std::fabs(lastSplit_), " s at ",
                kind == GhostRun::Split::Kind::LapLine ? "a lap line" : "a checkpoint", front ? " (ahead)" : " (behind)");
}

// Judged in whole hundredths, with a tie counting as ahead: 0.004 s rounds to 0 and is ahead,
// 0.006 s rounds to 1 and is behind.
bool RaceGhost::ahead(float split) { return std::lround(split * 100.f) <= 0; }

void RaceGhost::playerLapCounted() { takeSplit(GhostRun::Split::Kind::LapLine); }

void RaceGhost::timeAdded(float /*seconds*/) { takeSplit(GhostRun::Split::Kind::Checkpoint); }

void RaceGhost::raceCompleted() {
  const GameController* gc = GameController::instance;
  if (!racing_ || !recordOn_ || !gc) return;
  // Stops poses and splits alike, and makes a second completion call return early.
  recordOn_ = false;
  // Whether this run is kept is the records' to say (keepRun), once its replay is written.
  finished_ = !gc->isFailed && !recording_.overflowed() && recording_.steps() > 0;
  recording_.raceTime = gc->levelTime;
}

// Needs `raceCompleted` to have closed a valid run first. A mismatch of track or rule leaves that
// run available, but once a save is tried it is used up, even if the save fails.
bool RaceGhost::keepRun(int track, const std::string& rule, float time, const std::string& replay) {
  if (!racing_ || !finished_) return false;
  if (track != recording_.track || rule != recording_.rule) {
    rv::Log::warning("ghost: a record of track ", track, " ", rule, " is not the run recorded (track ",
                     recording_.track, " ", recording_.rule, "); no ghost kept");
    return false;
  }
  finished_ = false;
  recording_.raceTime = time;
  recording_.replay = replay;
  std::string error;
  if (!GhostStore::save(saveDir_, recording_, error)) {
    rv::Log::warning("ghost: the run could not be kept: ", error);
    return false;
  }
  // Set only after a successful save. `shownTime_` is left alone, and that difference is what
  // makes the next restart load this run.
  keptTime_ = recording_.raceTime;
  rv::Log::info("ghost: kept the run of ", recording_.raceTime, " s, the record of track ", recording_.track, " ",
                recording_.rule, " (", replay, ")");
  return true;
}

}  // namespace rivora
