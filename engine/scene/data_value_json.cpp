/*
 * Converts between DataValue and nlohmann JSON values, recursing through lists and records. The
 * templates From and To serve both the key-sorted json and the insertion-ordered ordered_json, and
 * the public functions just pick the type. A round trip can change a value: an unsigned integer
 * past the signed range comes back as floating point.
 */
#include "engine/scene/data_value_json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

template <class Json>
DataValue From(const Json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean:
      return j.template get<bool>();
    case nlohmann::json::value_t::number_integer:
      return j.template get<std::int64_t>();
    case nlohmann::json::value_t::number_unsigned: {
      const auto u = j.template get<std::uint64_t>();
      // The limit is 9223372036854775807: that value stays an integer, while 9223372036854775808
      // becomes a double, which may round at this size.
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return static_cast<std::int64_t>(u);
      return static_cast<double>(u);
    }
    case nlohmann::json::value_t::number_float:
      return j.template get<double>();
    case nlohmann::json::value_t::string:
      return j.template get_ref<const std::string&>();
    case nlohmann::json::value_t::array: {
      DataValue::List list;
      list.reserve(j.size());
      for (const auto& e : j) list.push_back(From(e));
      return list;
    }
    case nlohmann::json::value_t::object: {
      DataValue::Record record;
      record.reserve(j.size());
      // Members keep the source's iteration order: sorted by key for json, insertion order for
      // ordered_json.
      for (auto it = j.begin(); it != j.end(); ++it) record.emplace_back(it.key(), From(it.value()));
      return record;
    }
    // Null lands here, and so do the library's binary and discarded kinds, which no case above
    // takes.
    default:
      return nullptr;
  }
}

template <class Json>
Json To(const DataValue& v) {
  switch (v.GetKind()) {
    case DataValue::Kind::Null:
      return nullptr;
    case DataValue::Kind::Bool:
      return v.AsBool();
    case DataValue::Kind::Integer:
      return v.AsInteger();
    case DataValue::Kind::Number:
      // JSON has no infinity: such a number is written as null, as the library itself writes it.
      if (!std::isfinite(v.AsNumber())) return nullptr;
      return v.AsNumber();
    case DataValue::Kind::Text:
      return v.AsText();
    case DataValue::Kind::List: {
      Json a = Json::array();
      for (const DataValue& e : v.AsList()) a.push_back(To<Json>(e));
      return a;
    }
    case DataValue::Kind::Record: {
      Json o = Json::object();
      // If a record holds a key twice, operator[] finds the first member again and the later value
      // replaces it.
      for (const auto& [key, member] : v.AsRecord()) o[key] = To<Json>(member);
      return o;
    }
  }
  return nullptr;
}

}  // namespace

DataValue DataFromJson(const nlohmann::json& json) { return From(json); }
DataValue DataFromJson(const nlohmann::ordered_json& json) { return From(json); }
nlohmann::json DataToJson(const DataValue& value) { return To<nlohmann::json>(value); }
nlohmann::ordered_json DataToOrderedJson(const DataValue& value) { return To<nlohmann::ordered_json>(value); }

}  // namespace Engine
