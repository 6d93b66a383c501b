#pragma once
// Only for component .cpp files: declares serialized fields and operations.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/data_value.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {

namespace detail {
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
    const std::string expected = "expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                                 std::to_string(std::numeric_limits<T>::max());
    if (v.IsInteger()) {
      if (!std::in_range<T>(v.AsInteger())) throw std::runtime_error(expected);
      return static_cast<T>(v.AsInteger());
    }
    // A fraction in an integer field keeps its whole part, as long as that fits (integers
    // beyond 64 bits arrive here as numbers and are refused).
    const double d = std::trunc(v.AsNumber());
    if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      throw std::runtime_error(expected);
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
inline std::vector<float> ReadFloats(const DataValue& v, size_t n) {
  const std::string expected = "expected an array of " + std::to_string(n) + " numbers";
  if (!v.IsList() || v.AsList().size() != n) throw std::runtime_error(expected);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    if (!v.AsList()[i].IsNumber()) throw std::runtime_error(expected);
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
    auto v = detail::ReadFloats(j, 2);
    out = {v[0], v[1]};
  }
  static DataValue Write(const Vector2& v) { return detail::Floats({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& out, const DataValue& j, ReferenceResolver&) {
    auto v = detail::ReadFloats(j, 3);
    out = {v[0], v[1], v[2]};
  }
  static DataValue Write(const Vector3& v) { return detail::Floats({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> {
  static void Read(Vector4& out, const DataValue& j, ReferenceResolver&) {
    auto v = detail::ReadFloats(j, 4);
    out = {v[0], v[1], v[2], v[3]};
  }
  static DataValue Write(const Vector4& v) { return detail::Floats({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const DataValue& j, ReferenceResolver&) {
    auto v = detail::ReadFloats(j, 4);
    out = {v[0], v[1], v[2], v[3]};
  }
  static DataValue Write(const Color& v) { return detail::Floats({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldCodec<Quaternion> {
  // Euler degrees in data.
  static void Read(Quaternion& out, const DataValue& j, ReferenceResolver&) {
    auto v = detail::ReadFloats(j, 3);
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
    std::string path = object->name;
    for (GameObject* p = object->Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return DataValue::Record{{"object", path}};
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

// Declares an operation data may call by name: Operation("StartGame", &UIManager::StartGame).
template <class C>
OperationInfo Operation(std::string name, void (C::*method)()) {
  return OperationInfo{std::move(name), [method](Component& c) { (static_cast<C&>(c).*method)(); }, {}};
}
// An operation with an int argument: Operation("OpenScene", &GameManager::OpenScene).
template <class C>
OperationInfo Operation(std::string name, void (C::*method)(int)) {
  return OperationInfo{std::move(name), [method](Component& c) { (static_cast<C&>(c).*method)(0); },
                       [method](Component& c, int argument) { (static_cast<C&>(c).*method)(argument); }};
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
  ComponentRegistry::Register(std::move(type));
}

}  // namespace Engine
