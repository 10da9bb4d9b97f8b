#pragma once
#include <array>
#include <string>

#include "race/AiInfo.h"

namespace rv {
class Engine;
class GameObject;
}  // namespace rv

namespace rivora {

/// Builds the variable part of a race scene from the track catalogue and the bike table: the track model with its
/// extra colliders and scenery, the bikes on the start grid, the sky, the ambient light and the minimap, and draws
/// the AI riders' names. Static operations with static results; the race controller calls `loadScene` once, and
/// clears the results (`reset`) when its scene is destroyed, so that nothing of a race outlives its scene.
class SceneLoader {
 public:
  SceneLoader() = delete;

  static rv::GameObject* playerMoto;
  /// The bike of each start slot; the player's slot holds `playerMoto` too.
  static std::array<rv::GameObject*, 6> aiMoto;
  static rv::GameObject* currentTrack;
  static std::array<AiInfo, 6> aiInfo;
  /// The AI rider names drawn for this race, by slot.
  static std::array<std::string, 6> nameList;

  /// `aiMotoID` is accepted for the callers' sake; the AI bike model comes from the difficulty.
  static void loadScene(rv::Engine& engine, int trackID, int playerMotoID, const std::array<int, 6>& aiMotoID,
                        bool isGoodDevice, int dificulty);
  /// The player's bike for free ride; the caller places it.
  static void LoadMotoFreePlay(rv::Engine& engine);

  /// The AI bike model for a difficulty: 5 at 3, 3 at 2, else 0.
  static int aiModelBase(int dificulty);
  /// Draws six distinct indices into the AI name list into `nameList`.
  static void generateAiInfo(rv::Engine& engine);
  /// Clears every result (the race scene is gone, or tests).
  static void reset();

 private:
  static void loadTrack(rv::Engine& engine, int trackID);
  static void loadExtraCollider(rv::Engine& engine, const std::string& name);
  static void loadMoto(rv::Engine& engine, int playerMotoID, int trackID, int dificulty);
  static void loadSkyBox(rv::Engine& engine, int trackID);
  static void setSceneRenderColor(rv::Engine& engine, int trackID);
  static void loadMiniMap(rv::Engine& engine, int trackID);
};

}  // namespace rivora
