#pragma once

namespace rivora {

/// The scene's sound effects and music, by index into `AudioController::audioSources`.
enum class AudioType {
  Null_Start = -1,
  Menu = 0,              ///< menu music
  Button_Press = 1,
  Coin = 2,              ///< diamond (gold) reward
  Collider = 3,          ///< bike collision
  CountDown321 = 4,
  CountDownGo = 5,
  Money = 6,
  Shatu = 7,             ///< stopped when a crash starts; nothing plays it
  Shuaidao = 8,          ///< the rider falls
  BackGroundMusicInPlay = 9,  ///< race music
  Null_End = 10,
};

}  // namespace rivora
