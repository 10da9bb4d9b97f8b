#include "core/Util.h"

#include <charconv>
#include <cmath>

namespace rivora {

std::vector<TextLine> Util::splitNumbered(const std::string& data) {
  const std::string_view separator = data.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::vector<TextLine> lines;
  std::size_t start = 0;
  int number = 1;
  while (start <= data.size()) {
    std::size_t end = data.find(separator, start);
    if (end == std::string::npos) end = data.size();
    if (end > start) lines.push_back({number, data.substr(start, end - start)});
    start = end + separator.size();
    ++number;
  }
  return lines;
}

std::vector<std::string> Util::split_data(const std::string& data) {
  std::vector<std::string> lines;
  for (TextLine& line : splitNumbered(data)) lines.push_back(std::move(line.text));
  return lines;
}

std::vector<std::string> Util::split(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(separator, start);
    if (end == std::string_view::npos) {
      fields.emplace_back(line.substr(start));
      return fields;
    }
    fields.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
}

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

}  // namespace

bool Util::parseInt(std::string_view text, int& out) {
  text = trimmed(text);
  if (text.empty()) return false;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool Util::parseFloat(std::string_view text, float& out) {
  text = trimmed(text);
  if (text.empty()) return false;
  float value = 0.f;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace rivora
