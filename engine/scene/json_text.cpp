/*
 * Parses JSON text into a library value while counting how many containers are open. ParseJson
 * runs the library's SAX parser into BoundedBuilder, which builds the value and stops the parse
 * when a container would pass MaxJsonDepth. Another value type needs its own instantiation at the
 * end, since the template's body is visible only here.
 */
#include "engine/scene/json_text.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
namespace {

// The library's own value builder, refusing to open a container past the bound.
template <class Value>
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<Value> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<Value>;
  BoundedBuilder(Value& result, bool allowExceptions) : Base(result, allowExceptions) {}
  bool tooDeep = false;

  bool start_object(std::size_t size) { return Open() && Base::start_object(size); }
  bool start_array(std::size_t size) { return Open() && Base::start_array(size); }
  bool end_object() {
    --depth;
    return Base::end_object();
  }
  bool end_array() {
    --depth;
    return Base::end_array();
  }

 private:
  bool Open() {
    // With the bound at 512, the 512th nested container still opens and the 513th makes this true.
    // The parse ends there, so nothing resets it.
    tooDeep = ++depth > MaxJsonDepth;
    return !tooDeep;
  }
  std::size_t depth = 0;
};

}  // namespace

template <class Value>
Value ParseJson(std::string_view text, bool allowExceptions) {
  Value value;
  BoundedBuilder<Value> builder(value, allowExceptions);
  const bool parsed = Value::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, false);
  // Tested before parsed, since a refused container also makes sax_parse return false.
  if (builder.tooDeep) {
    if (allowExceptions)
      throw Value::parse_error::create(101, 0, "the text nests deeper than " + std::to_string(MaxJsonDepth) + " levels",
                                       nullptr);
    return Value(Value::value_t::discarded);
  }
  if (!parsed) return Value(Value::value_t::discarded);
  return value;
}

template nlohmann::json ParseJson<nlohmann::json>(std::string_view, bool);
template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::string_view, bool);

}  // namespace Engine
