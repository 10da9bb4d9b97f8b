#include "core/ProgressSetParser.h"

#include <charconv>
#include <set>

namespace rivora {

namespace {

/// A whole decimal number with an optional minus sign and nothing around it.
bool wholeNumber(std::string_view text, std::int64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

/// Text the store can keep as one line: no control characters (so no line breaks).
bool oneLine(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

std::string inQuotes(std::string_view text) {
  std::string q = "\"";
  for (const char c : text.substr(0, 80)) q += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  return q + (text.size() > 80 ? "...\"" : "\"");
}

}  // namespace

bool ProgressSetParser::parseAssignment(std::string_view word, Assignment& out, std::string& error) {
  const std::size_t eq = word.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    error = inQuotes(word) + " is not KEY=VALUE";
    return false;
  }
  const std::string_view key = word.substr(0, eq), value = word.substr(eq + 1);
  const std::optional<ProgressKeys::Rule> rule = ProgressKeys::rule(key);
  if (!rule) {
    error = "unknown key " + inQuotes(key);
    return false;
  }
  out.key = std::string(key);
  out.rule = *rule;
  if (rule->kind == ProgressKeys::Kind::Text) {
    if (value.size() > static_cast<std::size_t>(rule->max) || !oneLine(value)) {
      error = inQuotes(key) + ": the text must be one line of at most " + std::to_string(rule->max) + " bytes";
      return false;
    }
    out.text = std::string(value);
    return true;
  }
  std::int64_t n = 0;
  if (!wholeNumber(value, n)) {
    error = inQuotes(key) + ": " + inQuotes(value) + " is not a whole number";
    return false;
  }
  if (n < rule->min || n > rule->max) {
    error = inQuotes(key) + ": " + std::to_string(n) + " is outside " + std::to_string(rule->min) + ".." +
            std::to_string(rule->max);
    return false;
  }
  out.number = n;
  return true;
}

ProgressSetParser::Result ProgressSetParser::parse(const std::vector<std::string>& args) {
  Result r;
  std::set<std::string> seen;
  bool inSet = false;
  for (const std::string& word : args) {
    if (word == "--json") {
      r.json = true;
      inSet = false;
      continue;
    }
    if (word == "--set") {
      r.set = inSet = true;
      continue;
    }
    if (!inSet) {
      r.errors.push_back("unknown argument " + inQuotes(word));
      continue;
    }
    Assignment a;
    std::string error;
    if (!parseAssignment(word, a, error)) {
      r.errors.push_back(error);
      continue;
    }
    if (!seen.insert(a.key).second) {
      r.errors.push_back(inQuotes(a.key) + " is given twice");
      continue;
    }
    r.assignments.push_back(std::move(a));
  }
  if (r.set && r.assignments.empty() && r.errors.empty()) r.errors.push_back("--set needs at least one KEY=VALUE");
  return r;
}

}  // namespace rivora
