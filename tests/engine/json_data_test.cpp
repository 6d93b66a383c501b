// Scene files are read straight into plain data: what that reader takes and
// refuses must be what the library's own reading takes and refuses, value for value.
#include "engine/scene/json_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/data_value_json.h"
#include "engine/scene/json_text.h"

namespace Engine {
namespace {

// Nested(3) gives "[[[]]]": the innermost array is empty, so the depth is exactly the number of
// open brackets, and a depth of 0 gives empty text.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Writes count members whose names cycle through repeatedEvery different ones, which must not be
// zero. ManyNames(200, 7) repeats k0 to k6 with the values 0 to 199, so the last k0 holds 196 and
// the last k3 holds 199. A reader that keeps the wrong duplicate shows up as a wrong value.
std::string ManyNames(int count, int repeatedEvery) {
  std::string text = "{";
  for (int i = 0; i < count; ++i)
    text += (i ? ",\"k" : "\"k") + std::to_string(i % repeatedEvery) + "\":" + std::to_string(i);
  return text + "}";
}

// No case states what should happen to it. The library's verdict on the same text is the
// expectation, so a case may be added without knowing whether it is taken or refused.
TEST(JsonData, TakesAndRefusesWhatTheLibraryDoesWithTheSameValues) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"a scene-like object",
       R"({"objects": [{"name": "A", "position": [1, -2.5, 3e2], "active": false, "x": null}]})"},
      {"bare values", "[42, -7, 0.1, -0.0, 1E-3, true, false, null, \"\"]"},
      {"the integer edges", "[9223372036854775807, -9223372036854775808, 9223372036854775808, 18446744073709551615]"},
      {"doubles to the last digit", "[0.41999998688697815, 2.2250738585072011e-308, 1.7976931348623157e308, 5e-324]"},
      {"a fraction of five hundred digits", "[0." + std::string(500, '0') + "1]"},
      {"an exponent past any int", "[1.5e-2060498673, 2.5e2060498673]"},
      {"escapes", R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u4e2d", "\ud83d\ude00", "nul\u0000inside"])"},
      {"raw UTF-8", "[\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\"]"},
      {"a name given twice", R"({"a": 1, "b": 2, "a": 3})"},
      {"names repeated in a large object", ManyNames(200, 7)},
      {"whitespace around", " \n\t{ \"a\" : [ ] }\r\n "},
      {"the deepest nesting taken", Nested(MaxJsonDepth)},
      {"one level deeper", Nested(MaxJsonDepth + 1)},
      {"a hundred thousand levels", Nested(100000)},
      {"unfinished", "{\"a\": "},
      {"text after the value", "{} x"},
      {"a second value", "{} {}"},
      {"a NUL byte inside a string", "[\"a\0b\"]"s},
      {"empty", ""},
      {"whitespace only", "  \n"},
      {"a number no double holds", "[1e400]"},
      {"a control character in a string", "[\"a\tb\"]"},
      {"invalid UTF-8", "[\"\xc3\x28\"]"},
      {"an encoded surrogate", "[\"\xed\xa0\x80\"]"},
      {"a lone low surrogate", R"(["\udc00"])"},
      {"a lone high surrogate", R"(["\ud800"])"},
      {"a bad escape", R"(["\x"])"},
      {"a trailing comma", "[1,]"},
      {"single quotes", "['a']"},
      {"a comment", "[1] // one"},
      {"not a number", "[NaN]"},
      {"a leading zero", "[01]"},
      {"a name without quotes", "{a: 1}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The false asks for a discarded value in place of an exception, so that one call tells both
    // whether the library takes the text and what it reads.
    const nlohmann::ordered_json library = ParseJson<nlohmann::ordered_json>(c.text, false);
    if (library.is_discarded()) {
      EXPECT_THROW(ParseJsonData(c.text), JsonDataError);
      continue;
    }
    // Catching here puts the reader's own reason in the failure and lets the remaining cases run.
    try {
      EXPECT_EQ(ParseJsonData(c.text), DataFromJson(library));
    } catch (const JsonDataError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// Each expected text is a part of the message, so the wording around it may change. In the first
// case the stray bracket follows seven characters on its line, hence column 8.
TEST(JsonData, ARefusalNamesTheLineAndWhy) {
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"syntax on the third line", "{\n  \"a\": 1,\n  \"b\": ]\n}", "line 3, column 8"},
      {"a number no double holds", "{\"speed\": 1e400}", "number overflow"},
      {"nesting", "{\"a\": " + Nested(600) + "}", "nests deeper than 512 levels"},
      // The library takes a NUL byte for the end of the text and drops what follows; this reader refuses it.
      {"a NUL byte after the value", std::string("{}\0{", 4), "line 1, column 3: a NUL byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseJsonData(c.text);
      // Reached only when the call above did not throw, since a refusal jumps straight to the
      // handler.
      ADD_FAILURE() << "expected a JsonDataError";
    } catch (const JsonDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Engine
