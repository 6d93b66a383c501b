#pragma once
#include <string_view>
#include <tuple>

namespace ZembraSDK::DataStruct {

// One field of a record: its JSON key (the field's own name) and the member it fills.
template <class R, class T>
struct FieldDef {
  using Record = R;
  using Type = T;
  std::string_view key;
  T R::*member;
};

template <class R, class T>
constexpr FieldDef<R, T> Field(std::string_view key, T R::*member) {
  return {key, member};
}

// A record lists its fields once, next to its definition, in declaration order:
//   static constexpr auto Fields() { return std::tuple{Field("code", &X::code), ...}; }
// The JSON reader (record_json.h) and anything else that walks records use that list.
template <class R>
concept Record = requires {
  std::tuple_size<decltype(R::Fields())>::value;
};

}  // namespace ZembraSDK::DataStruct
