/*
 * Checks a screenshot's output path and opens its offscreen view, printing any failure itself, so
 * that a caller only has to turn false or null into an exit code.
 */
#include "sim/ShotView.h"

#include <iostream>

#include "platform/app/CommandLineOutput.h"

namespace rivora {

bool ShotView::checkOut(const std::string& out) {
  std::string error;
  if (rv::CommandLineOutput::canWrite(out, error)) return true;
  std::cerr << "rivora screenshot: --out " << error << "\n";
  return false;
}

std::unique_ptr<RaceView> ShotView::open(rv::Application& app, int width, int height) {
  RaceView::Settings vs;
  vs.width = width;
  vs.height = height;
  vs.vsync = false;
  vs.offscreen = true;
  std::unique_ptr<RaceView> view = RaceView::open(app, vs);
  if (!view) std::cerr << "rivora screenshot: no GL context could be made (see the log)\n";
  return view;
}

}  // namespace rivora
