#pragma once
// Only for component .cpp files: declares serialized fields and operations.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component_registry.h"

namespace Engine {

namespace detail {
// A number that fits T: a float type gets finite values only (an infinity could not be
// written back, so the object could not be cloned); an integer type gets whole values in range.
template <class T>
T ReadNumber(const nlohmann::json& j) {
  if (!j.is_number()) throw std::runtime_error("expected a number");
  if constexpr (std::is_floating_point_v<T>) {
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
      throw std::runtime_error("expected a finite number");
    return static_cast<T>(v);
  } else {
    const std::string expected = "expected an integer from " + std::to_string(std::numeric_limits<T>::min()) +
                                 " to " + std::to_string(std::numeric_limits<T>::max());
    if (j.is_number_unsigned()) {
      if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        throw std::runtime_error(expected);
      return static_cast<T>(j.get<std::uint64_t>());
    }
    if (j.is_number_integer()) {
      const std::int64_t v = j.get<std::int64_t>();
      if (!std::in_range<T>(v)) throw std::runtime_error(expected);
      return static_cast<T>(v);
    }
    // A float in an integer field keeps its whole part, as long as that fits.
    const double v = std::trunc(j.get<double>());
    if (!std::isfinite(v) || v < static_cast<double>(std::numeric_limits<T>::min()) ||
        v > static_cast<double>(std::numeric_limits<T>::max()))
      throw std::runtime_error(expected);
    return static_cast<T>(v);
  }
}
}  // namespace detail

// How one field type reads from and writes to scene data.
template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(T& out, const nlohmann::json& j, ReferenceResolver&) { out = detail::ReadNumber<T>(j); }
  static nlohmann::json Write(const T& v) { return v; }
};

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const nlohmann::json& j, ReferenceResolver&) {
    if (!j.is_boolean()) throw std::runtime_error("expected true or false");
    out = j.get<bool>();
  }
  static nlohmann::json Write(const bool& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(T& out, const nlohmann::json& j, ReferenceResolver&) {
    if (!j.is_number_integer()) throw std::runtime_error("expected an integer");
    out = static_cast<T>(detail::ReadNumber<int>(j));
  }
  static nlohmann::json Write(const T& v) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const nlohmann::json& j, ReferenceResolver&) {
    if (!j.is_string()) throw std::runtime_error("expected a string");
    out = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

namespace detail {
inline std::vector<float> ReadFloats(const nlohmann::json& j, size_t n) {
  if (!j.is_array() || j.size() != n) throw std::runtime_error("expected an array of " + std::to_string(n) + " numbers");
  std::vector<float> v;
  for (const auto& e : j) {
    if (!e.is_number()) throw std::runtime_error("expected an array of " + std::to_string(n) + " numbers");
    v.push_back(ReadNumber<float>(e));
  }
  return v;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& out, const nlohmann::json& j, ReferenceResolver&) {
    auto v = detail::ReadFloats(j, 2);
    out = {v[0], v[1]};
  }
  static nlohmann::json Write(const Vector2& v) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& out, const nlohmann::json& j, ReferenceResolver&) {
    auto v = detail::ReadFloats(j, 3);
    out = {v[0], v[1], v[2]};
  }
  static nlohmann::json Write(const Vector3& v) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldCodec<Vector4> {
  static void Read(Vector4& out, const nlohmann::json& j, ReferenceResolver&) {
    auto v = detail::ReadFloats(j, 4);
    out = {v[0], v[1], v[2], v[3]};
  }
  static nlohmann::json Write(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};
template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const nlohmann::json& j, ReferenceResolver&) {
    auto v = detail::ReadFloats(j, 4);
    out = {v[0], v[1], v[2], v[3]};
  }
  static nlohmann::json Write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};
template <>
struct FieldCodec<Quaternion> {
  // Euler degrees in data.
  static void Read(Quaternion& out, const nlohmann::json& j, ReferenceResolver&) {
    auto v = detail::ReadFloats(j, 3);
    out = Quaternion::Euler({v[0], v[1], v[2]});
  }
  static nlohmann::json Write(const Quaternion& q) {
    auto e = q.EulerAngles();
    return {e.x, e.y, e.z};
  }
};

// A reference to an object or a component of the same file, by path.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& out, const nlohmann::json& j, ReferenceResolver& resolver) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_object() || !j.contains("object") || !j["object"].is_string())
      throw std::runtime_error("expected a reference {\"object\": PATH}");
    const std::string path = j["object"].get<std::string>();
    const std::string where = resolver.Where();
    Ref<T>* target = &out;
    resolver.Defer([target, path, where, &resolver]() {
      GameObject* object = resolver.ResolveObject(path);
      if (!object) throw std::runtime_error(where + ": no object at \"" + path + "\"");
      if constexpr (std::is_same_v<T, GameObject>) {
        *target = object;
      } else {
        T* component = object->GetComponent<T>();
        if (!component) throw std::runtime_error(where + ": \"" + path + "\" has no such component");
        *target = component;
      }
    });
  }
  static nlohmann::json Write(const Ref<T>& ref) {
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
    return {{"object", path}};
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const nlohmann::json& j, ReferenceResolver& resolver) {
    if (!j.is_array()) throw std::runtime_error("expected an array");
    out.clear();
    out.resize(j.size());
    // Elements are assigned in place; references defer into the final vector.
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(out[i], j[i], resolver);
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};

// Declares one serialized field: Field("speed", &PlayerController::speed).
template <class C, class M>
FieldInfo Field(std::string name, M C::*member) {
  return FieldInfo{
      std::move(name),
      [member](Component& c, const nlohmann::json& j, ReferenceResolver& r) {
        FieldCodec<M>::Read(static_cast<C&>(c).*member, j, r);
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
