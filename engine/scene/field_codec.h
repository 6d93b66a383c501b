#pragma once
// Only for component .cpp files: declares serialized fields and operations.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/data_value.h"
#include "engine/core/game_object.h"
#include "engine/core/object_path.h"
#include "engine/core/ref.h"
#include "engine/core/type_id.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {

namespace detail {
// The message is made only when thrown: reading a field costs no text.
template <class T>
[[noreturn]] void ThrowExpectedInteger() {
  throw std::runtime_error("expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                           std::to_string(std::numeric_limits<T>::max()));
}

// A number that fits T: a float type gets finite values only (an infinity could not be
// written back, so the object could not be cloned); an integer type gets whole values in range.
template <class T>
T ReadNumber(const DataValue& v) {
  if (!v.IsNumber()) throw std::runtime_error("expected a number");
  if constexpr (std::is_floating_point_v<T>) {
    const double d = v.AsNumber();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      throw std::runtime_error("expected a finite number");
    return static_cast<T>(d);
  } else {
    if (v.IsInteger()) {
      if (!std::in_range<T>(v.AsInteger())) ThrowExpectedInteger<T>();
      return static_cast<T>(v.AsInteger());
    }
    // A fraction in an integer field keeps its whole part, as long as that fits (integers
    // beyond 64 bits arrive here as numbers and are refused).
    const double d = std::trunc(v.AsNumber());
    if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      ThrowExpectedInteger<T>();
    return static_cast<T>(d);
  }
}
}  // namespace detail

// How one field type reads from and writes to scene data.
template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(T& out, const DataValue& v, ReferenceResolver&) { out = detail::ReadNumber<T>(v); }
  static DataValue Write(const T& v) { return v; }
};

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const DataValue& v, ReferenceResolver&) { out = v.AsBool(); }
  static DataValue Write(const bool& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(T& out, const DataValue& v, ReferenceResolver&) {
    if (!v.IsInteger()) throw std::runtime_error("expected an integer");
    out = static_cast<T>(detail::ReadNumber<int>(v));
  }
  static DataValue Write(const T& v) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const DataValue& v, ReferenceResolver&) { out = v.AsText(); }
  static DataValue Write(const std::string& v) { return v; }
};

namespace detail {
[[noreturn]] inline void ThrowExpectedNumbers(size_t n) {
  throw std::runtime_error("expected an array of " + std::to_string(n) + " numbers");
}
template <size_t N>
std::array<float, N> ReadFloats(const DataValue& v) {
  if (!v.IsList() || v.AsList().size() != N) ThrowExpectedNumbers(N);
  std::array<float, N> out;
  for (size_t i = 0; i < N; ++i) {
    if (!v.AsList()[i].IsNumber()) ThrowExpectedNumbers(N);
    out[i] = ReadNumber<float>(v.AsList()[i]);
  }
  return out;
}
inline DataValue Floats(std::initializer_list<float> values) {
  DataValue::List list;
  for (float f : values) list.emplace_back(f);
  return list;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& out, const DataValue& j, ReferenceResolver&) {
    const auto v = detail::ReadFloats<2>(j);
    out = {v[0], v[1]};
  }
  static DataValue Write(const Vector2& v) { return detail::Floats({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& out, const DataValue& j, ReferenceResolver&) {
    const auto v = detail::ReadFloats<3>(j);
    out = {v[0], v[1], v[2]};
  }
  static DataValue Write(const Vector3& v) { return detail::Floats({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> {
  static void Read(Vector4& out, const DataValue& j, ReferenceResolver&) {
    const auto v = detail::ReadFloats<4>(j);
    out = {v[0], v[1], v[2], v[3]};
  }
  static DataValue Write(const Vector4& v) { return detail::Floats({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const DataValue& j, ReferenceResolver&) {
    const auto v = detail::ReadFloats<4>(j);
    out = {v[0], v[1], v[2], v[3]};
  }
  static DataValue Write(const Color& v) { return detail::Floats({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldCodec<Quaternion> {
  // Euler degrees in data.
  static void Read(Quaternion& out, const DataValue& j, ReferenceResolver&) {
    const auto v = detail::ReadFloats<3>(j);
    out = Quaternion::Euler({v[0], v[1], v[2]});
  }
  static DataValue Write(const Quaternion& q) {
    auto e = q.EulerAngles();
    return detail::Floats({e.x, e.y, e.z});
  }
};

// A reference to an object or a component of the same file, by path.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& out, const DataValue& v, ReferenceResolver& resolver) {
    if (v.IsNull()) {
      out = nullptr;
      return;
    }
    const DataValue* object = v.Find("object");
    if (!object || !object->IsText()) throw std::runtime_error("expected a reference {\"object\": PATH}");
    const std::string path = object->AsText();
    const std::string where = resolver.Where();
    Ref<T>* target = &out;
    resolver.Defer([target, path, where, &resolver]() {
      GameObject* found = resolver.ResolveObject(path);
      if (!found) throw std::runtime_error(where + ": no object at \"" + path + "\"");
      if constexpr (std::is_same_v<T, GameObject>) {
        *target = found;
      } else {
        T* component = found->GetComponent<T>();
        if (!component) throw std::runtime_error(where + ": \"" + path + "\" has no such component");
        *target = component;
      }
    });
  }
  static DataValue Write(const Ref<T>& ref) {
    T* t = ref.Get();
    if (!t) return nullptr;
    GameObject* object;
    if constexpr (std::is_same_v<T, GameObject>) {
      object = t;
    } else {
      object = &t->GetGameObject();
    }
    return DataValue::Record{{"object", ObjectPath(*object)}};
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const DataValue& v, ReferenceResolver& resolver) {
    const DataValue::List& items = v.AsList();
    out.clear();
    out.resize(items.size());
    // Elements are assigned in place; references defer into the final vector.
    for (size_t i = 0; i < items.size(); ++i) FieldCodec<T>::Read(out[i], items[i], resolver);
  }
  static DataValue Write(const std::vector<T>& v) {
    DataValue::List list;
    list.reserve(v.size());
    for (const auto& e : v) list.push_back(FieldCodec<T>::Write(e));
    return list;
  }
};

// Declares one serialized field: Field("speed", &PlayerController::speed).
template <class C, class M>
FieldInfo Field(std::string name, M C::*member) {
  return FieldInfo{std::move(name),
                   [member](Component& c, const DataValue& v, ReferenceResolver& r) {
                     FieldCodec<M>::Read(static_cast<C&>(c).*member, v, r);
                   },
                   [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const C&>(c).*member); }};
}

// A field whose writes go through the type's setter, for a type that must notice
// them: Field("mesh", &MeshRenderer::Mesh, &MeshRenderer::SetMesh). Data that names
// only some parts of a value (a material's colour) keeps the rest as it was. Not for
// references: they resolve after the load, into the field itself.
template <class C, class G, class S>
FieldInfo Field(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
  using M = std::decay_t<G>;
  static_assert(std::is_same_v<M, std::decay_t<S>>, "the getter and the setter take one type");
  return FieldInfo{std::move(name),
                   [getter, setter](Component& c, const DataValue& v, ReferenceResolver& r) {
                     C& self = static_cast<C&>(c);
                     M value = (self.*getter)();
                     FieldCodec<M>::Read(value, v, r);
                     (self.*setter)(std::move(value));
                   },
                   [getter](const Component& c) { return FieldCodec<M>::Write((static_cast<const C&>(c).*getter)()); }};
}

namespace detail {
template <class T>
std::string ArgumentKind() {
  if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return "int";
  else if constexpr (std::is_floating_point_v<T>)
    return "float";
  else if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (std::is_same_v<T, Vector2>)
    return "vector2";
  else if constexpr (std::is_same_v<T, Vector3>)
    return "vector3";
  else
    return "value";
}

// Reads every argument through its field codec, then calls; nothing runs when one is wrong.
template <class... A, class Call, size_t... I>
void InvokeWith(const std::vector<DataValue>& args, ReferenceResolver& resolver, Call&& call,
                std::index_sequence<I...>) {
  if (args.size() != sizeof...(A))
    throw OperationArgumentError("takes " + std::to_string(sizeof...(A)) + " argument" +
                                 (sizeof...(A) == 1 ? "" : "s") + ", got " + std::to_string(args.size()));
  std::tuple<std::decay_t<A>...> values;
  [[maybe_unused]] auto readOne = [&](auto& value, size_t index) {
    try {
      FieldCodec<std::decay_t<decltype(value)>>::Read(value, args[index], resolver);
    } catch (const std::exception& e) {
      throw OperationArgumentError("argument " + std::to_string(index + 1) + ": " + e.what());
    }
  };
  (readOne(std::get<I>(values), I), ...);
  call(std::get<I>(values)...);
}
}  // namespace detail

// Declares an operation data may call by name, with its arguments typed by the
// method: Operation("StartGame", &UIManager::StartGame), Operation("OpenScene", &GameManager::OpenScene).
template <class C, class... A>
OperationInfo Operation(std::string name, void (C::*method)(A...)) {
  return OperationInfo{std::move(name),
                       {detail::ArgumentKind<std::decay_t<A>>()...},
                       [method](Component& c, const std::vector<DataValue>& args, ReferenceResolver& resolver) {
                         detail::InvokeWith<A...>(
                             args, resolver, [&](auto&... v) { (static_cast<C&>(c).*method)(v...); },
                             std::index_sequence_for<A...>{});
                       }};
}

// An operation without arguments that is no method of the type (a call into a
// service the component stands for): OperationOf<Loading>("Init", [](Loading&) {...}).
template <class C, class F>
OperationInfo OperationOf(std::string name, F action) {
  return OperationInfo{
      std::move(name), {}, [action](Component& c, const std::vector<DataValue>& args, ReferenceResolver& resolver) {
        detail::InvokeWith<>(
            args, resolver, [&] { action(static_cast<C&>(c)); }, std::index_sequence<>{});
      }};
}

// A static field listed with a component's fields, so that dumps show it and
// scripts can set it: StaticField("attackNun", &GameLoader::attackNun).
template <class M>
FieldInfo StaticField(std::string name, M* variable) {
  return FieldInfo{
      std::move(name),
      [variable](Component&, const DataValue& v, ReferenceResolver& r) { FieldCodec<M>::Read(*variable, v, r); },
      [variable](const Component&) { return FieldCodec<M>::Write(*variable); }};
}

// Registers a component type: called from the type's registration function,
// which sits next to its definition and which its layer's registration list calls
// (see engine/engine_registration.cpp):
//   void RegisterRotate() { Engine::RegisterComponent<Rotate>("Rotate", {Field("speed", &Rotate::speed)}); }
template <class T>
void RegisterComponent(std::string name, std::vector<FieldInfo> fields = {}, std::vector<OperationInfo> operations = {},
                       std::string baseName = {}) {
  ComponentType type;
  type.name = std::move(name);
  type.baseName = std::move(baseName);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    type.create = [] { return std::make_unique<T>(); };
  }
  type.hooks = HookMaskOf<T>();
  type.fields = std::move(fields);
  type.operations = std::move(operations);
  type.typeInfo = &typeid(T);
  type.typeId = TypeIds::Of<T>();
  ComponentRegistry::Register(std::move(type));
}

}  // namespace Engine
