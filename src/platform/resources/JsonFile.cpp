#include "platform/resources/JsonFile.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/JsonLimits.h"

namespace rv {
namespace {

using Json = nlohmann::json;

/// Builds the document through the library's own DOM builder while it keeps track of where in the document the
/// parser is, so that a value beyond JsonLimits stops the parse at once with its JSON Pointer. The depth is
/// checked before a container is opened, so the builder never holds more than JsonLimits::maxDepth levels.
class LimitedSax {
 public:
  LimitedSax(Json& root, JsonFile::Failure& failure) : dom_(root, false), failure_(failure) {}

  bool null() { return scalar(dom_.null()); }
  bool boolean(bool v) { return scalar(dom_.boolean(v)); }
  bool number_integer(Json::number_integer_t v) { return scalar(dom_.number_integer(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return scalar(dom_.number_unsigned(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t& text) {
    if (text.size() > JsonLimits::maxNumberLength) return refuse(tooLong());
    // The parser falls back to a double for an integer literal that fits in no 64-bit integer.
    if (text.find_first_of(".eE") == text.npos) return refuse("the integer " + text + " does not fit in 64 bits");
    return scalar(dom_.number_float(v, text));
  }
  bool string(Json::string_t& v) { return scalar(dom_.string(v)); }
  bool binary(Json::binary_t& v) { return scalar(dom_.binary(v)); }

  bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
  bool key(Json::string_t& k) {
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() { return close(dom_.end_object()); }
  bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
  bool end_array() { return close(dom_.end_array()); }

  template <class Exception>
  bool parse_error(std::size_t, const std::string& token, const Exception& e) {
    // 406: a number literal the lexer could not hold in a double (1e999, or an integer of hundreds of digits).
    if (e.id == 406) return refuse(token.size() > JsonLimits::maxNumberLength
                                       ? tooLong()
                                       : "the number " + token + " is beyond the range of a double");
    failure_.syntax = true;
    // Drop the library's "[json.exception.parse_error.101] " prefix; the rest names the line and column.
    std::string_view what = e.what();
    if (const std::size_t close = what.find("] "); what.starts_with("[json.exception") && close != what.npos)
      what.remove_prefix(close + 2);
    failure_.message = what;
    return false;
  }

 private:
  struct Frame {
    bool array;
    std::size_t index = 0;  // the element being read, in an array
    std::string key;        // the member being read, in an object
  };

  static std::string tooLong() {
    return "a number of more than " + std::to_string(JsonLimits::maxNumberLength) + " characters";
  }

  /// The pointer of the value being read now.
  std::string here() const {
    std::string out;
    for (const Frame& f : frames_) out = f.array ? JsonFile::pointer(out, f.index) : JsonFile::pointer(out, f.key);
    return out;
  }

  bool refuse(std::string message) {
    failure_.syntax = false;
    failure_.pointer = here();
    failure_.message = std::move(message);
    return false;
  }

  void advance() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  bool scalar(bool ok) {
    advance();
    return ok;
  }
  bool open(bool array) {
    if (frames_.size() >= JsonLimits::maxDepth)
      return refuse("nested deeper than " + std::to_string(JsonLimits::maxDepth) + " arrays and objects");
    frames_.push_back({array, 0, {}});
    return true;
  }
  bool close(bool ok) {
    frames_.pop_back();
    advance();
    return ok;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  JsonFile::Failure& failure_;
  std::vector<Frame> frames_;
};

}  // namespace

bool JsonFile::parse(std::string_view bytes, nlohmann::json& out, Failure& failure) {
  failure = {};
  Json doc;
  LimitedSax sax(doc, failure);
  if (!Json::sax_parse(bytes.begin(), bytes.end(), &sax) || !failure.message.empty()) {
    if (failure.message.empty()) failure.message = "not valid JSON";
    return false;
  }
  out = std::move(doc);
  return true;
}

bool JsonFile::parse(const std::string& bytes, const std::string& file, nlohmann::json& out) {
  Failure failure;
  if (parse(std::string_view(bytes), out, failure)) return true;
  Log::error(describe(file, failure));
  return false;
}

std::string JsonFile::describe(std::string_view file, const Failure& failure) {
  std::string out(file);
  if (failure.syntax) return out + ": not valid JSON: " + failure.message;
  return out + ": " + (failure.pointer.empty() ? std::string("/") : failure.pointer) + ": " + failure.message;
}

std::string JsonFile::pointer(std::string_view base, std::string_view key) {
  std::string out(base);
  out += '/';
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string JsonFile::pointer(std::string_view base, std::size_t index) {
  return std::string(base) + '/' + std::to_string(index);
}

void JsonFile::error(std::string_view file, std::string_view pointer, std::string_view message) {
  Log::error(file, ": ", pointer.empty() ? std::string_view("/") : pointer, ": ", message);
}

}  // namespace rv
