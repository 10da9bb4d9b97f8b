#pragma once
#include <string>
#include <vector>

namespace rivora {

/// One problem found in a content file; `line` is the line in the file (1-based), 0 for the file as a whole.
struct ContentProblem {
  int line = 0;
  std::string what;
};

/// The outcome of checking one content file: a one-line summary of what it holds and its problems.
struct ContentReport {
  std::string file;  ///< as printed: the file's path
  std::string summary;
  std::vector<ContentProblem> problems;

  void add(int line, std::string what) { problems.push_back({line, std::move(what)}); }
  bool ok() const { return problems.empty(); }
  /// "file:line: what" (or "file: what" for the whole file), one per problem, then the summary line.
  std::string describe() const;
};

}  // namespace rivora
