/*
 * Parses the layer table out of a Markdown text. fromFile reads the file and hands its text to
 * fromMarkdown, which cuts out the part between the markers and takes it line by line: cells
 * splits a row, the first cell gives the number and quotedNames takes the folders from the second.
 * The first broken rule ends the parse with a reason in the error string, so a caller gets a
 * complete order or none.
 */
#include "LayerOrder.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <vector>

namespace rivora::layers {
namespace {

// Returns a view into the same text, as cells does, so the text must outlive the result. The cast
// matters because isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

/// The cells of a table row "| a | b | c |": {"a", "b", "c"}, trimmed.
std::vector<std::string_view> cells(std::string_view row) {
  row = trim(row);
  // Reading front() needs a non-empty row; the caller passes only lines that start with '|'.
  if (row.front() == '|') row.remove_prefix(1);
  if (!row.empty() && row.back() == '|') row.remove_suffix(1);
  std::vector<std::string_view> out;
  for (std::size_t bar; (bar = row.find('|')) != std::string_view::npos; row.remove_prefix(bar + 1))
    out.push_back(trim(row.substr(0, bar)));
  // The text after the last bar is added even when empty, so the result has at least one cell and
  // row[0] is valid.
  out.push_back(trim(row));
  return out;
}

/// The `quoted` names of a cell, a trailing slash dropped ("`platform/`" names platform).
std::vector<std::string> quotedNames(std::string_view cell) {
  std::vector<std::string> out;
  for (;;) {
    const std::size_t open = cell.find('`');
    if (open == std::string_view::npos) break;
    const std::size_t close = cell.find('`', open + 1);
    // A backtick without a partner ends the search; the names found before it are kept.
    if (close == std::string_view::npos) break;
    std::string_view name = trim(cell.substr(open + 1, close - open - 1));
    if (!name.empty() && name.back() == '/') name.remove_suffix(1);
    if (!name.empty()) out.emplace_back(name);
    cell.remove_prefix(close + 1);
  }
  return out;
}

}  // namespace

std::optional<LayerOrder> LayerOrder::fromMarkdown(std::string_view markdown, std::string& error) {
  const std::size_t begin = markdown.find(BEGIN_MARKER);
  // The end marker is searched from the begin marker on, so one that stands earlier in the text is
  // not taken.
  const std::size_t end = begin == std::string_view::npos ? begin : markdown.find(END_MARKER, begin);
  if (begin == std::string_view::npos || end == std::string_view::npos) {
    error = "no layer order: the markers \"" + std::string(BEGIN_MARKER) + "\" and \"" + std::string(END_MARKER) +
            "\" are missing";
    return std::nullopt;
  }
  std::string_view table = markdown.substr(begin + BEGIN_MARKER.size(), end - begin - BEGIN_MARKER.size());
  LayerOrder order;
  int expected = 0;
  while (!table.empty()) {
    const std::size_t newline = table.find('\n');
    const std::string_view line = trim(table.substr(0, newline));
    // The line is removed before any skip below, so the loop always advances; a last line without
    // a newline empties the table.
    table.remove_prefix(newline == std::string_view::npos ? table.size() : newline + 1);
    if (line.empty() || line.front() != '|') continue;
    const std::vector<std::string_view> row = cells(line);
    int layer = -1;
    const std::string_view number = row[0];
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), layer);
    // The whole cell must be a number: "layer" and "---" fail to parse, and "2a" leaves a
    // character over, so all three rows are passed over.
    if (ec != std::errc() || ptr != number.data() + number.size()) continue;  // the header and its rule
    if (layer != expected) {
      error = "layer " + std::string(number) + " where layer " + std::to_string(expected) + " was due";
      return std::nullopt;
    }
    const std::vector<std::string> names = row.size() > 1 ? quotedNames(row[1]) : std::vector<std::string>{};
    if (names.empty()) {
      error = "layer " + std::to_string(layer) + " names no folder";
      return std::nullopt;
    }
    // emplace does not replace an existing entry, so a repeated name shows as false: platform on
    // row 0 and again on row 1 is refused.
    for (const std::string& name : names)
      if (!order.layers_.emplace(name, layer).second) {
        error = "folder " + name + " is on two layers";
        return std::nullopt;
      }
    // Rises only after a row is accepted, which keeps the layers in order from 0 without gaps.
    ++expected;
  }
  if (order.layers_.empty()) {
    error = "the layer order between its markers has no rows";
    return std::nullopt;
  }
  return order;
}

std::optional<LayerOrder> LayerOrder::fromFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  // The braces keep this from being parsed as a function declaration.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto order = fromMarkdown(text, error);
  if (!order) error = file.string() + ": " + error;
  return order;
}

std::optional<int> LayerOrder::layerOf(std::string_view folder) const {
  // The map's transparent std::less<> lets the view be looked up without building a string.
  const auto it = layers_.find(folder);
  if (it == layers_.end()) return std::nullopt;
  return it->second;
}

}  // namespace rivora::layers
