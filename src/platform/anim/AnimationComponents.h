#pragma once

namespace rv {

class ComponentRegistry;
class Resources;

/// Registers the animation components for prefabs and scenes:
///   "AnimationController"  parameters {name: number | bool}, transitionSeconds (≥ 0),
///                          poses [{"name", "bones": {path: [pitch, yaw, roll]}}],
///                          states [{"name", "when": [{"parameter", "less" | "greater": n | "equals": bool}],
///                                   "pose" | "blend": {"parameter", "points": [[at, pose], ...]}}],
///                          ik {"LeftHand" | "RightHand" | "LeftFoot" | "RightFoot":
///                              {"upper", "lower", "end" (bone paths), "hint" [x, y, z]}}
///   "SkinnedMeshRenderer"  mesh {"asset": path}, rootBone {"node": path}
void registerAnimationComponents(ComponentRegistry& registry);
/// The skinned-mesh loader (".glb" files with a skin); part of the default loaders.
void registerAnimationLoaders(Resources& store);

}  // namespace rv
