#pragma once
#include <string>

namespace rv::GlShaders {

/// The mesh shader pair of every material kind; a kind is picked by the defines in front of it (LIT, FOG, OPAQUE,
/// WATER, ADDITIVE, CUTOUT), after the version line of the GL or GLES context.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
/// The sky of orthographic views, which look one way: one triangle over the view looking the panorama up by
/// direction. Perspective views draw the dome (SkyDome).
extern const char* const FLAT_SKY_VERTEX;
extern const char* const FLAT_SKY_FRAGMENT;

/// Compiles `header` + `vs` and `header` + `fs` and links them; 0, with the driver's log reported under `what`, when
/// either stage does not compile or the pair does not link. Needs a current GL context.
unsigned link(const std::string& header, const char* vs, const char* fs, const char* what);

}  // namespace rv::GlShaders
