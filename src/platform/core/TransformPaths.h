#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rv {

class Transform;

/// Turns the node paths a scene or template gives for a list of nodes into the nodes themselves, in order. `find`
/// looks one path up (below a root, or in the whole scene); a path it does not find is handed to `missing` (to
/// report it with the field's context) and left out of the result.
std::vector<Transform*> resolveTransformPaths(const std::vector<std::string>& paths,
                                              const std::function<Transform*(std::string_view)>& find,
                                              const std::function<void(const std::string&)>& missing);

}  // namespace rv
