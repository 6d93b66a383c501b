// Outside JSON text is read the library's way, except that absurd nesting is
// refused before it is built.
#include "engine/scene/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
namespace {

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Members(2) gives {"a":{"a":1}}. The number inside adds no level, so the depth counts objects
// alone and can be set against the same limit as nested arrays.
std::string Members(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
  return text + "1" + std::string(depth, '}');
}

// Each text is read twice as plain and as ordered JSON, with and without exceptions, so that the
// two ways of refusing cannot drift apart.
TEST(JsonText, ReadsAsTheLibraryDoesAndRefusesAbsurdNesting) {
  struct Case {
    const char* name;
    std::string text;
    bool parsed;
  };
  const Case cases[] = {
      {"an object", R"({"a": [1, 2.5, "x", null, true], "b": {"c": {}}})", true},
      {"a bare number", "42", true},
      {"the deepest nesting taken", Nested(MaxJsonDepth), true},
      {"one level deeper", Nested(MaxJsonDepth + 1), false},
      {"objects nested deeper", Members(600), false},
      {"objects as deep as taken", Members(MaxJsonDepth), true},
      {"a hundred thousand levels", Nested(100000), false},
      {"not JSON", "{\"a\": ", false},
      {"trailing text", "{} x", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json quiet = ParseJson<nlohmann::json>(c.text, false);
    EXPECT_EQ(!quiet.is_discarded(), c.parsed);
    if (c.parsed) {
      EXPECT_EQ(quiet, nlohmann::json::parse(c.text));
      // ordered_json keeps members in the order they were written, so comparing the dumped text
      // checks that order along with the values.
      EXPECT_EQ(ParseJson<nlohmann::ordered_json>(c.text).dump(), nlohmann::ordered_json::parse(c.text).dump());
    } else {
      // Left to its default, the second argument makes a refusal throw. Too much nesting must come
      // out as the same parse_error as broken syntax, so that one handler serves both.
      EXPECT_THROW(ParseJson<nlohmann::json>(c.text), nlohmann::json::parse_error);
      EXPECT_TRUE(ParseJson<nlohmann::ordered_json>(c.text, false).is_discarded());
    }
  }
  // A number no double holds fails as the library reports it.
  EXPECT_THROW(ParseJson<nlohmann::json>("[1e400]"), nlohmann::json::out_of_range);
}

// 600 levels are past the limit of 512, yet the text is otherwise well formed, so nesting is the
// one thing to complain about.
TEST(JsonText, TheRefusalSaysWhy) {
  try {
    ParseJson<nlohmann::json>(Nested(600));
    ADD_FAILURE() << "expected a parse_error";
  } catch (const nlohmann::json::parse_error& e) {
    EXPECT_NE(std::string(e.what()).find("nests deeper than 512 levels"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace Engine
