#include "engine/scene/scene_instantiator.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/scene/data_value_json.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_tree.h"

namespace Engine {
namespace {

using nlohmann::json;

// The member or null: one lookup where contains() and operator[] make two.
const json* Member(const json& o, const char* key) {
  const auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

Vector3 ReadVector(const json& o, const char* key, Vector3 fallback) {
  const json* v = Member(o, key);
  if (!v) return fallback;
  try {
    const auto f = detail::ReadFloats(DataFromJson(*v), 3);
    return {f[0], f[1], f[2]};
  } catch (const std::runtime_error&) {
    throw std::runtime_error(std::string("\"") + key + "\" must be an array of 3 finite numbers");
  }
}

std::string ReadString(const json& o, const char* key, std::string fallback) {
  const json* v = Member(o, key);
  if (!v) return fallback;
  if (!v->is_string()) throw std::runtime_error(std::string("\"") + key + "\" must be a string");
  return v->get_ref<const std::string&>();
}

bool ReadBool(const json& o, const char* key, bool fallback) {
  const json* v = Member(o, key);
  if (!v) return fallback;
  if (!v->is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" must be true or false");
  return v->get<bool>();
}

}  // namespace

SceneInstantiator::SceneInstantiator(World& w, const SceneData& d) : world(w), data(d) {}

std::string SceneInstantiator::Where() const {
  std::string where = data.Source() + ": ";
  for (const PlaceStep& step : place) where += std::string("/") + step.list + "/" + std::to_string(step.index);
  if (placeField) where += "/fields/" + *placeField;
  return where;
}

const std::vector<const FieldInfo*>& SceneInstantiator::FieldsOf(const ComponentType& type) {
  auto [it, added] = fieldsOf.try_emplace(&type);
  if (added) it->second = type.AllFields();
  return it->second;
}

GameObject* SceneInstantiator::ResolveObject(std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : roots) {
    if (root->name != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) return &t->GetGameObject();
  }
  // Not in this file: an object already in the loaded scenes (a clone's outside references).
  return world.FindByPath(path);
}

GameObject* SceneInstantiator::Run(Transform* parent) {
  const json& objects = data.Root().json["objects"];
  // Objects whose hooks must wait: inactive ones get theirs when first activated.
  // The place in the file is kept as steps and spelled out only for an error.
  std::function<GameObject*(const json&, Transform*)> build = [&](const json& o, Transform* under) -> GameObject* {
    if (!o.is_object()) throw SceneLoadError(Where() + ": expected an object");
    GameObject* object;
    try {
      object = world.CreateObject(ReadString(o, "name", "GameObject"), under);
      created.push_back(object);
      object->tag = ReadString(o, "tag", "Untagged");
      if (const json* layer = Member(o, "layer")) {
        if (!layer->is_number_integer()) throw std::runtime_error("\"layer\" must be an integer");
        try {
          object->SetLayer(detail::ReadNumber<int>(DataFromJson(*layer)));
        } catch (const std::runtime_error& e) {
          throw std::runtime_error(std::string("\"layer\": ") + e.what());
        }
      }
      Transform& t = object->GetTransform();
      t.SetLocalPosition(ReadVector(o, "position", Vector3::Zero()));
      t.SetLocalRotation(Quaternion::Euler(ReadVector(o, "rotation", Vector3::Zero())));
      t.SetLocalScale(ReadVector(o, "scale", Vector3::One()));
      // Until the file's hooks run, the object counts as inactive.
      object->activeSelf = ReadBool(o, "active", true);
    } catch (const std::runtime_error& e) {
      throw SceneLoadError(Where() + ": " + e.what());
    }
    if (const json* comps = Member(o, "components")) {
      if (!comps->is_array()) throw SceneLoadError(Where() + ": \"components\" must be an array");
      for (size_t i = 0; i < comps->size(); ++i) {
        place.push_back({"components", i});
        const json& c = (*comps)[i];
        const json* typeField = c.is_object() ? Member(c, "type") : nullptr;
        if (!typeField || !typeField->is_string()) throw SceneLoadError(Where() + ": a component needs a \"type\"");
        const std::string& typeName = typeField->get_ref<const std::string&>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type || !type->create) throw SceneLoadError(Where() + ": unknown component type \"" + typeName + "\"");
        Component* component;
        if (typeName == "Transform") {
          component = &object->GetTransform();
        } else {
          auto owned = type->create();
          component = owned.get();
          object->Attach(std::move(owned), type->hooks, false, type->typeId);
        }
        try {
          component->enabled = ReadBool(c, "enabled", true);
        } catch (const std::runtime_error& e) {
          throw SceneLoadError(Where() + ": " + e.what());
        }
        if (const json* fields = Member(c, "fields")) {
          if (!fields->is_object()) throw SceneLoadError(Where() + ": \"fields\" must be an object");
          const std::vector<const FieldInfo*>& known = FieldsOf(*type);
          for (auto it = fields->begin(); it != fields->end(); ++it) {
            placeField = &it.key();
            const FieldInfo* field = nullptr;
            for (const FieldInfo* f : known)
              if (f->name == it.key()) field = f;
            if (!field) throw SceneLoadError(Where() + ": " + typeName + " has no field \"" + it.key() + "\"");
            try {
              field->read(*component, DataFromJson(it.value()), *this);
            } catch (const std::runtime_error& e) {
              throw SceneLoadError(Where() + ": " + e.what());
            }
          }
          placeField = nullptr;
        }
        place.pop_back();
      }
    }
    if (const json* kids = Member(o, "children")) {
      if (!kids->is_array()) throw SceneLoadError(Where() + ": \"children\" must be an array");
      for (size_t i = 0; i < kids->size(); ++i) {
        place.push_back({"children", i});
        build((*kids)[i], &object->GetTransform());
        place.pop_back();
      }
    }
    return object;
  };

  GameObject* first = nullptr;
  try {
    for (size_t i = 0; i < objects.size(); ++i) {
      place.push_back({"objects", i});
      GameObject* root = build(objects[i], parent);
      place.pop_back();
      roots.push_back(root);
      if (!first) first = root;
    }
    for (auto& assign : deferred) assign();
  } catch (const std::exception& e) {
    // Nothing half-built stays behind; its hooks never ran.
    for (GameObject* object : created) {
      object->activeInHierarchy = false;
      world.Destroy(object);
    }
    if (dynamic_cast<const SceneLoadError*>(&e)) throw;
    throw SceneLoadError(e.what());
  }

  // Activation in file order: each object's activeInHierarchy now follows its flags.
  for (GameObject* object : created) {
    GameObject* p = object->Parent();
    object->activeInHierarchy = object->activeSelf && (p ? p->ActiveInHierarchy() : true);
  }
  for (GameObject* object : created)
    if (object->ActiveInHierarchy() && !object->IsDestroyed()) world.RunCreateHooks(*object);
  return first;
}

std::shared_ptr<const SceneData> SceneInstantiator::Capture(const GameObject& original) {
  std::function<json(const GameObject&)> write = [&](const GameObject& o) {
    json j;
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["layer"] = o.Layer();
    j["active"] = o.ActiveSelf();
    const Transform& t = o.GetTransform();
    j["position"] = DataToJson(FieldCodec<Vector3>::Write(t.LocalPosition()));
    j["rotation"] = DataToJson(FieldCodec<Quaternion>::Write(t.LocalRotation()));
    j["scale"] = DataToJson(FieldCodec<Vector3>::Write(t.LocalScale()));
    j["components"] = json::array();
    for (const auto& c : o.Components()) {
      if (dynamic_cast<const Transform*>(c.get()) || c->IsDestroyed()) continue;
      const ComponentType* type = ComponentRegistry::Of(*c);
      if (!type) continue;
      json cj{{"type", type->name}, {"enabled", c->IsEnabled()}, {"fields", json::object()}};
      for (const FieldInfo* f : type->AllFields()) cj["fields"][f->name] = DataToJson(f->write(*c));
      j["components"].push_back(std::move(cj));
    }
    j["children"] = json::array();
    for (const auto& child : o.Children())
      if (!child->IsDestroyed()) j["children"].push_back(write(*child));
    return j;
  };
  json tree = write(original);
  // References into the copied subtree become paths from the copy's root.
  std::string prefix;
  for (const GameObject* p = original.Parent(); p; p = p->Parent()) prefix = p->name + "/" + prefix;
  if (!prefix.empty()) {
    const std::string inside = prefix + original.name;
    std::function<void(json&)> rebase = [&](json& j) {
      if (j.is_object()) {
        if (j.contains("object") && j["object"].is_string()) {
          const std::string path = j["object"].get<std::string>();
          if (path == inside || path.rfind(inside + "/", 0) == 0) j["object"] = path.substr(prefix.size());
        }
        for (auto& [k, v] : j.items()) rebase(v);
      } else if (j.is_array()) {
        for (auto& v : j) rebase(v);
      }
    };
    rebase(tree);
  }
  json root{{"objects", json::array({tree})}};
  return SceneData::Parse(root.dump(), "clone of " + original.name);
}

}  // namespace Engine
