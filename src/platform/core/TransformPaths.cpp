#include "platform/core/TransformPaths.h"

namespace rv {

std::vector<Transform*> resolveTransformPaths(const std::vector<std::string>& paths,
                                              const std::function<Transform*(std::string_view)>& find,
                                              const std::function<void(const std::string&)>& missing) {
  std::vector<Transform*> out;
  out.reserve(paths.size());
  for (const std::string& p : paths) {
    if (Transform* t = find(p))
      out.push_back(t);
    else
      missing(p);
  }
  return out;
}

}  // namespace rv
