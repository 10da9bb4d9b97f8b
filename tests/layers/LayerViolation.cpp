/*
 * Formats a violation for the report, leaving out a line number of 0.
 */
#include "LayerViolation.h"

namespace rivora::layers {

std::string LayerViolation::describe() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

}  // namespace rivora::layers
