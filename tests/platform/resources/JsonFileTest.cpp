/*
 * Checks that JSON input beyond the limits on depth, number length and number range is refused
 * with a pointer to the offending value. The tests go through both forms of JsonFile::parse, one
 * filling a Failure and one logging under a file name, and through SceneAsset::parse on top. The
 * last test reads the source tree itself to see that no other code calls the JSON library's
 * parsers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/JsonLimits.h"
#include "platform/resources/SceneAsset.h"

namespace rv {
namespace {

// Wraps a single 0 in `depth` levels: nested(2) is "[[0]]", and with "{\"b\":" and "}" it is
// {"b":{"b":0}}.
std::string nested(std::size_t depth, std::string_view open = "[", std::string_view close = "]") {
  std::string s;
  for (std::size_t i = 0; i < depth; ++i) s += open;
  s += "0";
  for (std::size_t i = 0; i < depth; ++i) s += close;
  return s;
}

struct LimitCase {
  const char* name;
  std::string bytes;
  bool accepted;
  // Left empty in a refused case, it means the pointer isn't compared.
  const char* pointer;  // of the refused value
  const char* message;  // part of the message
};

TEST(JsonFileTest, DocumentsBeyondTheLimitsAreRefusedWithThePointerOfTheValue) {
  const std::size_t limit = JsonLimits::maxDepth;
  // The integers just outside the range are 2^64 and −2^63 − 1; at 20 digits they pass the length
  // limit and fail on range, while 400 digits fail on length. DeepObjects adds an object and an
  // array around 128 levels, 130 in all. A "~" in a key is written "~0" in a JSON pointer, so
  // "a~b" becomes "/a~0b".
  const std::vector<LimitCase> cases = {
      {"DeepestAllowedArray", nested(limit), true, "", ""},
      {"OneLevelTooDeep", nested(limit + 1), false, "(below)", "nested deeper than 128"},
      {"ThirtyThousandDeep", nested(30000), false, "", "nested deeper than 128"},
      {"DeepObjects", "{\"a\":[1," + nested(limit, "{\"b\":", "}") + "]}", false, "", "nested deeper"},
      {"DoubleOverflow", R"({"x": [0, 1e999]})", false, "/x/1", "the number 1e999 is beyond the range of a double"},
      {"NegativeOverflow", R"({"x": -1e400})", false, "/x", "beyond the range of a double"},
      {"FourHundredDigits", R"({"a~b": )" + std::string(400, '7') + "}", false, "/a~0b",
       "a number of more than 40 characters"},
      {"IntegerBeyond64Bits", R"([18446744073709551616])", false, "/0", "the integer 18446744073709551616 does not fit"},
      {"NegativeBeyond64Bits", R"([-9223372036854775809])", false, "/0", "does not fit in 64 bits"},
      {"LongFraction", "[0." + std::string(45, '1') + "]", false, "/0", "more than 40 characters"},
      {"LargestDouble", R"([1.7976931348623157e308, -2.2250738585072014e-308])", true, "", ""},
      {"LargestIntegers", R"([18446744073709551615, -9223372036854775808])", true, "", ""},
      {"PointerAfterNestedValues", R"({"a": [[1, 2], {"k": 3}, 1e999]})", false, "/a/2", "beyond the range"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json doc;
    JsonFile::Failure failure;
    const bool ok = JsonFile::parse(c.bytes, doc, failure);
    EXPECT_EQ(ok, c.accepted) << failure.message;
    if (c.accepted) continue;
    // These documents are well-formed JSON; it is a limit that refuses them, not the grammar.
    EXPECT_FALSE(failure.syntax);
    EXPECT_NE(failure.message.find(c.message), std::string::npos) << failure.message;
    // The "(below)" in the table is a mark, not the expected text. With 129 arrays the innermost
    // one is refused, and it lies 128 steps down from the root.
    if (std::string_view(c.name) == "OneLevelTooDeep") {
      // Every level of a nested array is element 0: "/0/0/.../0", 128 of them.
      std::string expected;
      for (std::size_t i = 0; i < limit; ++i) expected += "/0";
      EXPECT_EQ(failure.pointer, expected);
    } else if (*c.pointer != 0) {
      EXPECT_EQ(failure.pointer, c.pointer);
    }
  }
}

TEST(JsonFileTest, FailuresAreReportedInTheContentErrorForm) {
  // The root's pointer is empty and is reported as "/". In the last row the value is missing and
  // the closing brace is the seventh character, hence column 7.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"x": 1e999})", "f.json: /x: the number 1e999 is beyond the range of a double"},
      {R"(1e999)", "f.json: /: the number 1e999 is beyond the range of a double"},
      {"{\"x\": }", "f.json: not valid JSON: parse error at line 1, column 7"},
  };
  for (const auto& [bytes, expected] : cases) {
    SCOPED_TRACE(bytes);
    LogCapture log;
    nlohmann::json doc;
    EXPECT_FALSE(JsonFile::parse(bytes, std::string("f.json"), doc));
    EXPECT_NE(log.text().find(expected), std::string::npos) << log.text();
  }
}

TEST(JsonFileTest, AThirtyThousandDeepSceneIsRefusedNotWalked) {
  LogCapture log;
  // The closing text ends, from the inside out, the component, its array, the object, its array
  // and the document.
  const std::string scene = R"({"objects": [{"name": "a", "components": [{"type": "X", "v": )" + nested(30000) +
                            "}]}]}";
  EXPECT_FALSE(SceneAsset::parse(scene, "scenes/Deep.scene.json"));
  EXPECT_NE(log.text().find("scenes/Deep.scene.json: /objects/0/components/0/v/0/0"), std::string::npos);
  EXPECT_NE(log.text().find("nested deeper than 128 arrays and objects"), std::string::npos) << log.text();
}

// The limits hold only if nothing reads JSON around them: no other call of the library's parsers in the game or
// its tools.
TEST(JsonFileTest, NothingElseInTheGameOrItsToolsParsesJson) {
  // Two levels up from the fixtures is the folder that holds src and tools.
  const std::filesystem::path root = std::filesystem::path(RIVORA_TEST_FIXTURES_DIR).parent_path().parent_path();
  // Searched in lower case, so "Json::parse" of an alias is caught too. (No std::regex: GCC 12 warns inside it
  // under the sanitizers.)
  const auto parserCall = [](const std::string& lower) -> std::string {
    // These names count wherever they occur, even in a comment or a string.
    for (const char* name : {"sax_parse", "from_cbor", "from_msgpack", "from_bson", "from_ubjson", "json::accept"})
      if (lower.find(name) != std::string::npos) return name;
    // Only a match followed by an opening bracket, with or without white space, is a call. The
    // library's json::parse_error also contains the text but goes on with "_", so the search moves
    // to the next match.
    for (std::size_t at = lower.find("json::parse"); at != std::string::npos; at = lower.find("json::parse", at + 1)) {
      std::size_t after = at + std::string_view("json::parse").size();
      while (after < lower.size() && std::isspace(static_cast<unsigned char>(lower[after]))) ++after;
      if (after < lower.size() && lower[after] == '(') return "json::parse(";
    }
    return {};
  };
  int files = 0;
  for (const char* folder : {"src", "tools"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++files;
      // The one place that may call the library's parser.
      if (e.path().filename() == "JsonFile.cpp") continue;
      std::ifstream in(e.path());
      std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      std::transform(text.begin(), text.end(), text.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      const std::string call = parserCall(text);
      EXPECT_TRUE(call.empty()) << e.path().lexically_relative(root).string()
                                << " reads JSON without JsonFile::parse: " << call;
    }
  }
  // Without a floor on the count, a wrong root with few sources in it would pass with nothing
  // checked.
  EXPECT_GT(files, 100) << "the sources were not found under " << root;
}

}  // namespace
}  // namespace rv
