#include "game/eating/swallow_feedback.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace {

// Slow start, fast finish: the item seems pulled in.
float EaseIn(float t) { return t * t * t; }
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

float Progress(float& elapsed, float seconds) {
  elapsed += Engine::Time::DeltaTime();
  return std::clamp(elapsed / seconds, 0.0f, 1.0f);
}

Engine::Vector3 Divided(Engine::Vector3 a, Engine::Vector3 b) {
  const auto safe = [](float d) { return d != 0 ? d : 1.0f; };
  return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}

// A collider-free copy of every mesh the item draws, posed as the item is.
Engine::GameObject* CopyLook(const Engine::GameObject& item) {
  const Engine::Transform& from = item.GetTransform();
  std::vector<Engine::MeshRenderer*> meshes = item.GetComponentsInChildren<Engine::MeshRenderer>();
  if (meshes.empty()) return nullptr;
  Engine::World& world = Engine::World::Current();
  Engine::GameObject* root = world.CreateObject(item.name + " (swallowed)");
  Engine::Transform& rootPose = root->GetTransform();
  rootPose.SetPosition(from.Position());
  rootPose.SetRotation(from.Rotation());
  rootPose.SetLocalScale(from.LossyScale());
  for (const Engine::MeshRenderer* mesh : meshes) {
    const Engine::Transform& pose = mesh->GetGameObject().GetTransform();
    Engine::GameObject* part = world.CreateObject("Look", &rootPose);
    Engine::Transform& partPose = part->GetTransform();
    partPose.SetLocalPosition(from.InverseTransformPoint(pose.Position()));
    partPose.SetLocalRotation(from.Rotation().Inverse() * pose.Rotation());
    partPose.SetLocalScale(Divided(pose.LossyScale(), from.LossyScale()));
    auto* look = part->AddComponent<Engine::MeshRenderer>();
    look->mesh = mesh->mesh;
    look->model = mesh->model;
    look->sharedMaterial = mesh->ActiveMaterial();
    look->castShadows = mesh->castShadows;
  }
  return root;
}

// A copy of the eater's count box holding only its count label, showing "+N".
void FloatPoints(const Engine::Transform& box, Engine::Vector3 at, int points) {
  Engine::World& world = Engine::World::Current();
  Engine::GameObject* copy = world.Clone(box.GetGameObject());
  if (!copy) return;
  copy->name = "Points";
  Engine::Text* label = nullptr;
  for (const auto& child : copy->Children()) {
    Engine::Text* text = child->GetComponent<Engine::Text>();
    if (!label && text && child->name == "EatCount")
      label = text;
    else
      world.Destroy(child.get());
  }
  if (!label) {
    world.Destroy(copy);
    return;
  }
  label->text = "+" + std::to_string(points);
  label->color = {1.0f, 0.92f, 0.3f, 1.0f};
  Engine::Transform& pose = copy->GetTransform();
  pose.SetLocalScale(box.LossyScale());
  pose.SetRotation(box.Rotation());
  pose.SetPosition(at);
  auto* rise = copy->AddComponent<PointsFloat>();
  rise->label = label;
  rise->startPosition = at;
}

}  // namespace

void PlaySwallowFeedback(const Engine::GameObject& item, Engine::Transform& eater, const Engine::Transform* labelBox,
                         int points) {
  if (Engine::GameObject* look = CopyLook(item)) {
    auto* shrink = look->AddComponent<SwallowShrink>();
    shrink->target = &eater;
    shrink->startPosition = look->GetTransform().Position();
    shrink->startScale = look->GetTransform().LocalScale();
  }
  if (labelBox) FloatPoints(*labelBox, item.GetTransform().Position() + Engine::Vector3{0, 0.5f, 0}, points);
}

void SwallowShrink::OnUpdate() {
  const float t = Progress(elapsed, kSeconds);
  Engine::Transform& pose = GetGameObject().GetTransform();
  const Engine::Transform* into = target.Get();
  const Engine::Vector3 end = into ? into->Position() : startPosition;
  pose.SetPosition(Engine::Vector3::Lerp(startPosition, end, EaseIn(t)));
  pose.SetLocalScale(startScale * (1 - EaseIn(t)));
  if (t >= 1) Engine::World::Current().Destroy(&GetGameObject());
}

void PointsFloat::OnUpdate() {
  const float t = Progress(elapsed, kSeconds);
  Engine::Transform& pose = GetGameObject().GetTransform();
  pose.SetPosition(startPosition + Engine::Vector3{0, kRise * EaseOut(t), 0});
  if (Engine::Camera* camera = Engine::Camera::Main()) {
    const Engine::Vector3 forward = camera->Forward();
    if (forward.SqrMagnitude() > 0) pose.SetRotation(Engine::Quaternion::LookRotation(forward));
  }
  if (Engine::Text* text = label.Get()) text->color.a = 1 - t * t;
  if (t >= 1) Engine::World::Current().Destroy(&GetGameObject());
}
