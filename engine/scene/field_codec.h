#pragma once
// Only for component .cpp files: declares serialized fields and operations.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/data_value.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// How one field type reads from and writes to scene data.
template <class T, class = void>
struct FieldCodec;

// Numbers outside the field's range (or not finite) are refused, not wrapped or
// turned into infinity; a fraction read into an integer field is truncated.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(T& out, const DataValue& v, ReferenceResolver&) {
    if (!v.IsNumber()) throw std::runtime_error("expected a number");
    if constexpr (std::is_integral_v<T>) {
      if (v.IsInteger()) {
        const std::int64_t i = v.AsInteger();
        if (!InRange(static_cast<long double>(i))) throw std::runtime_error(OutOfRange());
        out = static_cast<T>(i);
        return;
      }
    }
    const double d = v.AsNumber();
    if (!std::isfinite(d) || !InRange(static_cast<long double>(d))) throw std::runtime_error(OutOfRange());
    out = static_cast<T>(d);
  }
  static DataValue Write(const T& v) { return v; }

 private:
  static bool InRange(long double x) {
    return x >= static_cast<long double>(std::numeric_limits<T>::lowest()) &&
           x <= static_cast<long double>(std::numeric_limits<T>::max());
  }
  static std::string OutOfRange() {
    return "the number is out of range for " + std::string(std::is_integral_v<T> ? "an integer" : "a float") + " field";
  }
};

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const DataValue& v, ReferenceResolver&) { out = v.AsBool(); }
  static DataValue Write(const bool& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(T& out, const DataValue& v, ReferenceResolver& r) {
    int raw = 0;
    if (!v.IsInteger()) throw std::runtime_error("expected an integer");
    FieldCodec<int>::Read(raw, v, r);
    out = static_cast<T>(raw);
  }
  static DataValue Write(const T& v) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const DataValue& v, ReferenceResolver&) { out = v.AsText(); }
  static DataValue Write(const std::string& v) { return v; }
};

namespace detail {
inline std::vector<float> ReadFloats(const DataValue& v, size_t n, ReferenceResolver& r) {
  const std::string expected = "expected an array of " + std::to_string(n) + " numbers";
  if (!v.IsList() || v.AsList().size() != n) throw std::runtime_error(expected);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    if (!v.AsList()[i].IsNumber()) throw std::runtime_error(expected);
    FieldCodec<float>::Read(out[i], v.AsList()[i], r);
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
  static void Read(Vector2& out, const DataValue& j, ReferenceResolver& r) {
    auto v = detail::ReadFloats(j, 2, r);
    out = {v[0], v[1]};
  }
  static DataValue Write(const Vector2& v) { return detail::Floats({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& out, const DataValue& j, ReferenceResolver& r) {
    auto v = detail::ReadFloats(j, 3, r);
    out = {v[0], v[1], v[2]};
  }
  static DataValue Write(const Vector3& v) { return detail::Floats({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> {
  static void Read(Vector4& out, const DataValue& j, ReferenceResolver& r) {
    auto v = detail::ReadFloats(j, 4, r);
    out = {v[0], v[1], v[2], v[3]};
  }
  static DataValue Write(const Vector4& v) { return detail::Floats({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const DataValue& j, ReferenceResolver& r) {
    auto v = detail::ReadFloats(j, 4, r);
    out = {v[0], v[1], v[2], v[3]};
  }
  static DataValue Write(const Color& v) { return detail::Floats({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldCodec<Quaternion> {
  // Euler degrees in data.
  static void Read(Quaternion& out, const DataValue& j, ReferenceResolver& r) {
    auto v = detail::ReadFloats(j, 3, r);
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
  return FieldInfo{
      std::move(name),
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
