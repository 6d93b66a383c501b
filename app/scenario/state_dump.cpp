/*
 * Reads the state of the running game into JSON, for the dump steps and for the end of a recorded
 * session. Ordered JSON keeps keys in the order they are inserted here, so moving a line changes
 * the printed text that replays are compared by. What is absent gives an empty value rather than
 * an error: {} without a preference store, [] without a world or headless audio, null for an
 * object that is not found.
 */
#include "app/scenario/state_dump.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "app/scenario/dialog_steps.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/component_registry.h"
#include "engine/core/object_path.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/data_value_json.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "framework/ui/alert.h"
#include "framework/ui/alert_loading.h"
#include "framework/ui/alert_ok.h"
#include "framework/ui/dialog.h"

namespace Scenario {

using json = nlohmann::ordered_json;

namespace {

// Passes other types through unchanged. For a float the overload below wins, because a
// non-template function is preferred when both match equally well.
template <class T>
json PrintedValue(const T& v) {
  return v;
}

// A stored float prints as its shortest decimal ("0.8", not 0.800000011920929).
json PrintedValue(const float& v) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  if (ec != std::errc()) return static_cast<double>(v);
  // Reading the short text back gives the double nearest to it, which prints as the same short
  // text. strtod needs a terminated string and to_chars writes no terminator, hence the
  // std::string.
  return std::strtod(std::string(text, end).c_str(), nullptr);
}

}  // namespace

json DumpPrefs() {
  json prefs = json::object();
  Engine::PreferenceStore* store = Engine::Preferences::Bound();
  if (!store) return prefs;
  for (const auto& entry : store->Entries())
    std::visit([&](const auto& v) { prefs[entry.key] = PrintedValue(v); }, entry.value);
  return prefs;
}

json DumpScene(Engine::World& world) {
  json roots = json::array();
  for (Engine::GameObject* root : world.AllRoots()) roots.push_back(root->name);
  const Engine::Scene& scene = world.ActiveScene();
  const Engine::QualitySettings& quality = world.System<Engine::QualitySettings>();
  const Engine::QualityValues& q = quality.values;
  // The level is used as an index into the names, so the two must agree.
  const json qualityJson{{"level", quality.Level()},
                         {"name", quality.Names()[static_cast<size_t>(quality.Level())]},
                         {"pixelLightCount", q.pixelLightCount},
                         {"antiAliasing", q.antiAliasing},
                         {"softParticles", q.softParticles},
                         {"realtimeReflectionProbes", q.realtimeReflectionProbes},
                         {"billboardsFaceCameraPosition", q.billboardsFaceCameraPosition},
                         {"shadows", Engine::ShadowQualityName(q.shadows)},
                         {"vSyncCount", q.vSyncCount}};
  return {{"name", scene.name},
          {"buildIndex", scene.buildIndex},
          {"roots", roots},
          {"quality", qualityJson},
          {"targetFrameRate", Engine::Time::TargetFrameRate()},
          // The frames run so far and their unscaled time: what a script's waits add up to.
          {"frame", world.Clock().frameCount},
          {"time", world.Clock().unscaledTime}};
}

json DumpAudio() {
  json played = json::array();
  // Takes no world argument, so it must make sure one exists before asking for the current audio
  // system.
  if (!Engine::World::Exists()) return played;
  // The list of played clips comes from the headless backend; with another one the result is an
  // empty array.
  if (Engine::HeadlessAudioBackend* audio = Engine::AudioSystem::Current().Headless())
    for (const std::string& clip : audio->PlayedClips()) played.push_back(clip);
  return played;
}

namespace {

json Triple(Engine::Vector3 v) { return {PrintedValue(v.x), PrintedValue(v.y), PrintedValue(v.z)}; }

json Rgba(const Engine::Color& c) {
  return {PrintedValue(c.r), PrintedValue(c.g), PrintedValue(c.b), PrintedValue(c.a)};
}

// What draws: the renderer's own material once it has one.
json DumpMaterial(const Engine::Renderer& renderer) {
  const Engine::Material& m = renderer.ActiveMaterial();
  return {
      {"name", m.name}, {"color", Rgba(m.color)}, {"transparent", m.IsTransparent()}, {"renderQueue", m.renderQueue}};
}

// The triggers set so far, oldest first, as far back as the animator keeps them.
json DumpAnimator(const Engine::Animator& animator) {
  json triggers = json::array();
  // Other kinds of recorded calls are passed over.
  for (const Engine::Animator::Call& call : animator.Calls())
    if (call.kind == "SetTrigger") triggers.push_back(call.name);
  return {{"state", animator.CurrentState()}, {"triggers", triggers}};
}

}  // namespace

// Gives the object's own values first, then "material" and "animator" if it has those components,
// and the registered fields of its components last.
json DumpObject(Engine::World& world, std::string_view path) {
  Engine::GameObject* object = world.FindByPath(path);
  if (!object) return nullptr;
  const Engine::Transform& t = object->GetTransform();
  const Engine::Vector3 p = t.Position();
  const Engine::Vector3 s = t.LocalScale();
  json components = json::object();
  for (const auto& c : object->Components()) {
    // The transform is left out because its values stand at the top of the dump. Destroyed
    // components can still be in the list and are skipped.
    if (c->IsDestroyed() || dynamic_cast<const Engine::Transform*>(c.get())) continue;
    const Engine::ComponentType* type = Engine::ComponentRegistry::Of(*c);
    // Components are keyed by type name, so of two with the same type the first is shown and the
    // second dropped. A component the registry gives no type for is left out too.
    if (!type || components.contains(type->name)) continue;
    json fields = json::object();
    // write takes the component and returns the field's value as data, which DataToJson then turns
    // into JSON.
    for (const Engine::FieldInfo* f : type->AllFields()) fields[f->name] = Engine::DataToJson(f->write(*c));
    components[type->name] = std::move(fields);
  }
  // Position and scale are plain floats widened to double, so 0.1 prints as 0.10000000149011612,
  // while the rotations go through PrintedValue and print as 0.1.
  json dump{{"name", object->name},
            {"active", object->ActiveSelf()},
            {"position", {p.x, p.y, p.z}},
            {"localScale", {s.x, s.y, s.z}},
            // Euler degrees, as scene files give them.
            {"rotation", Triple(t.EulerAngles())},
            {"localRotation", Triple(t.LocalEulerAngles())}};
  if (const auto* renderer = object->GetComponent<Engine::Renderer>()) dump["material"] = DumpMaterial(*renderer);
  if (const auto* animator = object->GetComponent<Engine::Animator>()) dump["animator"] = DumpAnimator(*animator);
  dump["components"] = std::move(components);
  return dump;
}

json DumpDialogs(Engine::World& world) {
  json paths = json::array();
  for (const ZembraFramework::Dialog* dialog : OpenDialogs(world)) paths.push_back(DialogName(*dialog));
  return paths;
}

// Lists toasts first, then alert boxes, then loading boxes, so the order tells nothing about which
// appeared first or lies on top.
json DumpAlerts(Engine::World& world) {
  json alerts = json::array();
  auto add = [&](const Engine::GameObject& object, const char* kind, const std::string& asset,
                 const Engine::Text* text) {
    // An alert under an inactive parent counts as not shown, even if it is active itself.
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    // A missing text component gives an empty string, so the four keys are present for each kind.
    alerts.push_back(
        {{"kind", kind}, {"path", Engine::ObjectPath(object)}, {"asset", asset}, {"text", text ? text->text : ""}});
  };
  for (const ZembraFramework::Alert* toast : world.FindAll<ZembraFramework::Alert>())
    add(toast->GetGameObject(), "toast", toast->DialogPath, toast->_messageText.Get());
  for (const ZembraFramework::AlertOK* box : world.FindAll<ZembraFramework::AlertOK>())
    add(box->GetGameObject(), "alert", box->DialogPath, box->messageText.Get());
  for (const ZembraFramework::AlertLoading* loading : world.FindAll<ZembraFramework::AlertLoading>())
    add(loading->GetGameObject(), "loading", "", loading->_loadingText.Get());
  return alerts;
}

}  // namespace Scenario
