/*
 * Builds live objects from scene data and turns live objects back into such data. Run walks the
 * file recursively, creating objects, attaching components and reading fields; assignments put off
 * through Defer wait until the roots are built, and only then are objects activated and their
 * create hooks run. Capture goes the other way and gives the same form, so a clone is built as a
 * file is. An instantiator serves one Run, since roots, created and deferred are never cleared.
 */
#include "engine/scene/scene_instantiator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_tree.h"

namespace Engine {
namespace {

// Each reader takes the member (null when absent) and its name, for the error.
Vector3 ReadVector(const DataValue* v, const char* key, Vector3 fallback) {
  if (!v) return fallback;
  try {
    const auto f = detail::ReadFloats<3>(*v);
    return {f[0], f[1], f[2]};
  } catch (const std::runtime_error&) {
    throw std::runtime_error(std::string("\"") + key + "\" must be an array of 3 finite numbers");
  }
}

std::string ReadString(const DataValue* v, const char* key, std::string_view fallback) {
  if (!v) return std::string(fallback);
  if (!v->IsText()) throw std::runtime_error(std::string("\"") + key + "\" must be a string");
  return v->AsText();
}

bool ReadBool(const DataValue* v, const char* key, bool fallback) {
  if (!v) return fallback;
  if (!v->IsBool()) throw std::runtime_error(std::string("\"") + key + "\" must be true or false");
  return v->AsBool();
}

// An object's members, found in one pass over its record; other names are ignored.
struct ObjectMembers {
  const DataValue* name = nullptr;
  const DataValue* tag = nullptr;
  const DataValue* layer = nullptr;
  const DataValue* position = nullptr;
  const DataValue* rotation = nullptr;
  const DataValue* scale = nullptr;
  const DataValue* active = nullptr;
  const DataValue* components = nullptr;
  const DataValue* children = nullptr;
};

// By length first: a member costs one or two comparisons.
const DataValue** SlotOf(ObjectMembers& m, std::string_view key) {
  switch (key.size()) {
    case 3:
      return key == "tag" ? &m.tag : nullptr;
    case 4:
      return key == "name" ? &m.name : nullptr;
    case 5:
      return key == "layer" ? &m.layer : key == "scale" ? &m.scale : nullptr;
    case 6:
      return key == "active" ? &m.active : nullptr;
    case 8:
      return key == "position"   ? &m.position
             : key == "rotation" ? &m.rotation
             : key == "children" ? &m.children
                                 : nullptr;
    case 10:
      return key == "components" ? &m.components : nullptr;
    default:
      return nullptr;
  }
}

ObjectMembers MembersOf(const DataValue::Record& record) {
  ObjectMembers m;
  // Of a name given twice the first member is kept, because a filled slot is not written again.
  for (const DataValue::Member& member : record)
    if (const DataValue** slot = SlotOf(m, member.first); slot && !*slot) *slot = &member.second;
  return m;
}

}  // namespace

SceneInstantiator::SceneInstantiator(World& w, const SceneData& d) : world(w), data(d) {}

std::string SceneInstantiator::Where() const {
  std::string where = data.Source() + ": ";
  // The steps {"objects", 2} and {"components", 1} with the field "speed" give
  // "/objects/2/components/1/fields/speed" after the source.
  for (const PlaceStep& step : place) where += std::string("/") + step.list + "/" + std::to_string(step.index);
  if (placeField) where += "/fields/" + *placeField;
  return where;
}

const std::vector<const FieldInfo*>& SceneInstantiator::FieldsOf(const ComponentType& type) {
  // try_emplace adds an empty list at a type's first use, and only then is AllFields asked. A
  // reference into the map stays valid when later types are added.
  auto [it, added] = fieldsOf.try_emplace(&type);
  if (added) it->second = type.AllFields();
  return it->second;
}

GameObject* SceneInstantiator::ResolveObject(std::string_view path) {
  // For "Canvas/Joystick/Knob" the root name is "Canvas" and Find gets "Joystick/Knob"; without a
  // slash the whole path is the root name.
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  // Roots of this file come before objects of the same name in the world. When the rest of the
  // path is not found under one root, the next root with that name is tried.
  for (GameObject* root : roots) {
    if (root->name != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) return &t->GetGameObject();
  }
  // Not in this file: an object already in the loaded scenes (a clone's outside references).
  return world.FindByPath(path);
}

GameObject* SceneInstantiator::Run(Transform* parent) {
  const DataValue::List& objects = data.Root().Objects();
  // Objects whose hooks must wait: inactive ones get theirs when first activated.
  // The place in the file is kept as steps and spelled out only for an error.
  std::function<GameObject*(const DataValue&, Transform*)> build = [&](const DataValue& o,
                                                                       Transform* under) -> GameObject* {
    if (!o.IsRecord()) throw SceneLoadError(Where() + ": expected an object");
    const ObjectMembers m = MembersOf(o.AsRecord());
    GameObject* object;
    try {
      object = world.CreateObject(ReadString(m.name, "name", "GameObject"), under);
      // Recorded before the other members are read, so that the cleanup below finds the object if
      // one of them is bad. Parents are recorded before their children, which the activation loop
      // relies on.
      created.push_back(object);
      object->tag = ReadString(m.tag, "tag", "Untagged");
      if (const DataValue* layer = m.layer) {
        if (!layer->IsInteger()) throw std::runtime_error("\"layer\" must be an integer");
        try {
          object->SetLayer(detail::ReadNumber<int>(*layer));
        } catch (const std::runtime_error& e) {
          throw std::runtime_error(std::string("\"layer\": ") + e.what());
        }
      }
      Transform& t = object->GetTransform();
      t.SetLocalPosition(ReadVector(m.position, "position", Vector3::Zero()));
      t.SetLocalRotation(Quaternion::Euler(ReadVector(m.rotation, "rotation", Vector3::Zero())));
      t.SetLocalScale(ReadVector(m.scale, "scale", Vector3::One()));
      // Until the file's hooks run, the object counts as inactive.
      object->activeSelf = ReadBool(m.active, "active", true);
    } catch (const std::runtime_error& e) {
      throw SceneLoadError(Where() + ": " + e.what());
    }
    if (const DataValue* comps = m.components) {
      if (!comps->IsList()) throw SceneLoadError(Where() + ": \"components\" must be an array");
      const DataValue::List& list = comps->AsList();
      // Exactly as many as the file names: a level holds thousands of these lists.
      object->components.reserve(object->components.size() + list.size());
      for (size_t i = 0; i < list.size(); ++i) {
        // A step is popped only on success: when something throws, the steps stay and Where still
        // gives the full place.
        place.push_back({"components", i});
        const DataValue& c = list[i];
        const DataValue* typeField = c.Find("type");
        if (!typeField || !typeField->IsText()) throw SceneLoadError(Where() + ": a component needs a \"type\"");
        const std::string& typeName = typeField->AsText();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        // A type without a create function counts as unknown too. Transform has to pass the same
        // test, though its create is not called here.
        if (!type || !type->create) throw SceneLoadError(Where() + ": unknown component type \"" + typeName + "\"");
        Component* component;
        // An object already has its Transform, so the file's entry sets the fields of that one and
        // no second is attached.
        if (typeName == "Transform") {
          component = &object->GetTransform();
        } else {
          auto owned = type->create();
          component = owned.get();
          object->Attach(std::move(owned), type->hooks, false, type->typeId);
        }
        try {
          component->enabled = ReadBool(c.Find("enabled"), "enabled", true);
        } catch (const std::runtime_error& e) {
          throw SceneLoadError(Where() + ": " + e.what());
        }
        if (const DataValue* fields = c.Find("fields")) {
          if (!fields->IsRecord()) throw SceneLoadError(Where() + ": \"fields\" must be an object");
          ReadFields(*component, *type, fields->AsRecord());
        }
        place.pop_back();
      }
    }
    if (const DataValue* kids = m.children) {
      if (!kids->IsList()) throw SceneLoadError(Where() + ": \"children\" must be an array");
      const DataValue::List& list = kids->AsList();
      object->children.reserve(list.size());
      for (size_t i = 0; i < list.size(); ++i) {
        place.push_back({"children", i});
        build(list[i], &object->GetTransform());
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
    // By now the file's roots are all in roots, so an assignment can look up an object that comes
    // later in the file. It must not call Defer itself, as that would grow the list being walked.
    for (auto& assign : deferred) assign();
  } catch (const std::exception& e) {
    // Nothing half-built stays behind; its hooks never ran.
    for (GameObject* object : created) {
      object->activeInHierarchy = false;
      world.Destroy(object);
    }
    // A SceneLoadError goes on unchanged; another std::exception, such as one from a deferred
    // assignment, is turned into one, so callers can catch a single type.
    if (dynamic_cast<const SceneLoadError*>(&e)) throw;
    throw SceneLoadError(e.what());
  }

  // Activation in file order: each object's activeInHierarchy now follows its flags.
  for (GameObject* object : created) {
    // A parent comes before its children in created, so its state is already settled: a child with
    // activeSelf true under an inactive parent becomes inactive. A file's root follows the parent
    // given to Run, if there is one.
    GameObject* p = object->Parent();
    object->activeInHierarchy = object->activeSelf && (p ? p->ActiveInHierarchy() : true);
  }
  // A second loop, so that the flags are all set before the first hook runs. The state is read
  // again for each object, because an earlier hook may have deactivated or destroyed it.
  for (GameObject* object : created)
    if (object->ActiveInHierarchy() && !object->IsDestroyed()) world.RunCreateHooks(*object);
  // Null when the file's "objects" list is empty.
  return first;
}

void SceneInstantiator::ReadFields(Component& component, const ComponentType& type, const DataValue::Record& fields) {
  const std::vector<const FieldInfo*>& known = FieldsOf(type);
  // By name, whatever the file's order: how members are ordered never changes what a component gets.
  fieldOrder.clear();
  for (const DataValue::Member& m : fields) fieldOrder.push_back(&m);
  std::sort(fieldOrder.begin(), fieldOrder.end(),
            [](const DataValue::Member* a, const DataValue::Member* b) { return a->first < b->first; });
  for (const DataValue::Member* member : fieldOrder) {
    // Where adds this name to the place. It is reset after the loop, or a later error would name a
    // field it has nothing to do with.
    placeField = &member->first;
    const FieldInfo* field = nullptr;
    // The search does not stop at a match: if a name occurs more than once in the list, the last
    // field with it is used.
    for (const FieldInfo* f : known)
      if (f->name == member->first) field = f;
    if (!field) throw SceneLoadError(Where() + ": " + type.name + " has no field \"" + member->first + "\"");
    try {
      field->read(component, member->second, *this);
    } catch (const std::runtime_error& e) {
      throw SceneLoadError(Where() + ": " + e.what());
    }
  }
  placeField = nullptr;
}

namespace {

// JSON has no infinity: a captured number that is none reads back as null, as it would from a file.
DataValue WithoutNonFinite(DataValue v) {
  if (v.GetKind() == DataValue::Kind::Number && !std::isfinite(v.AsNumber())) return nullptr;
  // Nested values are handled one by one: [1, infinity, 2] becomes [1, null, 2].
  if (v.IsList())
    for (DataValue& e : v.AsList()) e = WithoutNonFinite(std::move(e));
  if (v.IsRecord())
    for (DataValue::Member& m : v.AsRecord()) m.second = WithoutNonFinite(std::move(m.second));
  return v;
}

// Gives one object in the form Run reads, with its children by recursion. Destroyed children and
// components, and components whose type the registry does not give, are left out.
DataValue CaptureObject(const GameObject& o) {
  DataValue::Record j;
  j.reserve(9);
  j.emplace_back("name", o.name);
  j.emplace_back("tag", o.tag);
  j.emplace_back("layer", o.Layer());
  j.emplace_back("active", o.ActiveSelf());
  const Transform& t = o.GetTransform();
  j.emplace_back("position", WithoutNonFinite(FieldCodec<Vector3>::Write(t.LocalPosition())));
  j.emplace_back("rotation", WithoutNonFinite(FieldCodec<Quaternion>::Write(t.LocalRotation())));
  j.emplace_back("scale", WithoutNonFinite(FieldCodec<Vector3>::Write(t.LocalScale())));
  DataValue::List components;
  for (const auto& c : o.Components()) {
    // The Transform is skipped because position, rotation and scale above already carry its local
    // values.
    if (dynamic_cast<const Transform*>(c.get()) || c->IsDestroyed()) continue;
    const ComponentType* type = ComponentRegistry::Of(*c);
    if (!type) continue;
    DataValue::Record fields;
    for (const FieldInfo* f : type->AllFields()) fields.emplace_back(f->name, WithoutNonFinite(f->write(*c)));
    DataValue::Record component;
    component.reserve(3);
    component.emplace_back("type", type->name);
    component.emplace_back("enabled", c->IsEnabled());
    component.emplace_back("fields", std::move(fields));
    components.emplace_back(std::move(component));
  }
  j.emplace_back("components", std::move(components));
  DataValue::List children;
  for (const auto& child : o.Children())
    if (!child->IsDestroyed()) children.push_back(CaptureObject(*child));
  j.emplace_back("children", std::move(children));
  return j;
}

// References into the copied subtree become paths from the copy's root.
void Rebase(DataValue& v, const std::string& inside, std::size_t prefixSize) {
  if (v.IsRecord()) {
    for (DataValue::Member& m : v.AsRecord()) {
      if (m.first == "object" && m.second.IsText()) {
        const std::string& path = m.second.AsText();
        // With inside "Canvas/Joystick" and prefixSize 7, "Canvas/Joystick/Knob" becomes
        // "Joystick/Knob". The slash in the test keeps "Canvas/JoystickOld" unchanged, and a path
        // outside the subtree stays whole, for ResolveObject to look up in the world.
        if (path == inside || path.rfind(inside + "/", 0) == 0) m.second = path.substr(prefixSize);
      }
      Rebase(m.second, inside, prefixSize);
    }
  } else if (v.IsList()) {
    for (DataValue& e : v.AsList()) Rebase(e, inside, prefixSize);
  }
}

}  // namespace

std::shared_ptr<const SceneData> SceneInstantiator::Capture(const GameObject& original) {
  DataValue tree = CaptureObject(original);
  std::string prefix;
  // Goes upward, putting each ancestor in front: for C in A/B/C the prefix is "B/" and then
  // "A/B/".
  for (const GameObject* p = original.Parent(); p; p = p->Parent()) prefix = p->name + "/" + prefix;
  // Without a parent the prefix is empty: paths into the original already start at its own name,
  // so nothing has to change.
  if (!prefix.empty()) Rebase(tree, prefix + original.name, prefix.size());
  DataValue::List roots;
  roots.push_back(std::move(tree));
  DataValue::Record file;
  file.emplace_back("objects", std::move(roots));
  return SceneData::FromData(std::move(file), "clone of " + original.name);
}

}  // namespace Engine
