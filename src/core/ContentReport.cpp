#include "core/ContentReport.h"

namespace rivora {

std::string ContentReport::describe() const {
  std::string out;
  for (const ContentProblem& p : problems) {
    out += file;
    if (p.line > 0) out += ":" + std::to_string(p.line);
    out += ": " + p.what + "\n";
  }
  out += file + ": " + summary + ", ";
  if (problems.empty()) {
    out += "ok\n";
  } else {
    out += std::to_string(problems.size()) + (problems.size() == 1 ? " problem\n" : " problems\n");
  }
  return out;
}

}  // namespace rivora
