/*
 * Checks how JSON text becomes typed component fields and how DataValue converts from and to JSON.
 * Text is parsed by nlohmann, turned into a DataValue and then read into a float, int or Vector3
 * by FieldCodec, which throws when the value does not fit. The Read helper turns that exception
 * into a string, so the tests can compare errors as data.
 */
#include "engine/scene/field_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene/data_value_json.h"

namespace {

using Engine::DataValue;
using Engine::FieldCodec;

// Supplies the resolver FieldCodec::Read asks for. The numbers and vectors tested here refer to no
// objects, so it finds nothing and drops deferred work.
class NoReferences : public Engine::ReferenceResolver {
 public:
  Engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
  void Defer(std::function<void()>) override {}
  std::string Where() const override { return "test"; }
};

DataValue Parse(const char* text) { return Engine::DataFromJson(nlohmann::json::parse(text)); }

// Reads `text` into a field of type T; the error text, or "" on success with the value in `out`.
template <class T>
std::string Read(const char* text, T& out) {
  NoReferences resolver;
  try {
    // Malformed JSON raises nlohmann's parse_error, which is not a runtime_error. It escapes the
    // catch below, so a typo in a test's text is not mistaken for a refused value.
    FieldCodec<T>::Read(out, Parse(text), resolver);
    return "";
  } catch (const std::runtime_error& e) {
    return e.what();
  }
}

TEST(FieldCodecTest, NumbersOutsideTheFieldsRangeAreRefused) {
  struct Case {
    const char* name;
    const char* text;
    bool asInt;  // otherwise as float
    const char* error;
    double expected;
  };
  // 4294967356 is 2^32 + 60, which a plain cast to a 32-bit int would quietly turn into 60.
  // 18446744073709551616 is 2^64, too big for any 64-bit integer. 1e39 is a valid double but lies
  // above the largest float, about 3.4e38.
  const Case cases[] = {
      {"float in range", "2.5", false, "", 2.5},
      {"integer into float", "7", false, "", 7},
      {"too big for a float", "1e39", false, "expected a finite number", 0},
      {"too small for a float", "-1e39", false, "expected a finite number", 0},
      {"integer in range", "-2147483648", true, "", -2147483648.0},
      {"integer beyond int", "4294967356", true, "expected an integer from", 0},
      {"beyond 64 bits", "18446744073709551616", true, "expected an integer from", 0},
      {"fraction into int truncates", "2.7", true, "", 2},
      {"text is no number", "\"5\"", false, "expected a number", 0},
      {"null is no number", "null", true, "expected a number", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    double got = 0;
    if (c.asInt) {
      int v = 0;
      error = Read(c.text, v);
      got = v;
    } else {
      float v = 0;
      error = Read(c.text, v);
      got = v;
    }
    // An empty error text marks a case that must succeed; only then is the value compared.
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    } else {
      EXPECT_EQ(error, "");
      EXPECT_EQ(got, c.expected);
    }
  }
}

TEST(FieldCodecTest, VectorsNeedTheirCountOfFiniteNumbers) {
  Engine::Vector3 v;
  EXPECT_EQ(Read("[1, 2, 3]", v), "");
  EXPECT_EQ(v, (Engine::Vector3{1, 2, 3}));
  EXPECT_NE(Read("[1, 2]", v), "");
  EXPECT_NE(Read("[1, 2, \"3\"]", v), "");
  // 1e300 is finite as a double, but the vector's components are floats, where it would become
  // infinity.
  EXPECT_NE(Read("[1, 2, 1e300]", v).find("expected a finite number"), std::string::npos);
}

TEST(DataValueJsonTest, RoundTripKeepsKindsAndMemberOrder) {
  // ordered_json keeps members as written and compares them in that order, so the equality below
  // also fails if members are rearranged.
  const auto original = nlohmann::ordered_json::parse(
      R"({"z": 1, "a": [true, null, 2.5, "x"], "m": {"k": -3}, "big": 9223372036854775807})");
  const DataValue value = Engine::DataFromJson(original);
  ASSERT_TRUE(value.IsRecord());
  EXPECT_EQ(value.AsRecord().front().first, "z");
  // 9223372036854775807 is 2^63 - 1, the largest signed 64-bit integer. Held as a double it would
  // round to 2^63 and not survive the round trip.
  EXPECT_TRUE(value.Find("big")->IsInteger());
  EXPECT_EQ(Engine::DataToOrderedJson(value), original);
  // Beyond 64 signed bits an integer is kept as a number.
  EXPECT_TRUE(Parse("18446744073709551615").GetKind() == DataValue::Kind::Number);
  // JSON cannot hold infinity; it is written as null rather than failing a dump.
  EXPECT_TRUE(Engine::DataToJson(DataValue(INFINITY)).is_null());
  EXPECT_THROW(DataValue("text").AsNumber(), std::runtime_error);
}

}  // namespace
