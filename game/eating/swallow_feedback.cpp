/*
 * Plays a short show for a swallow and steps it frame by frame. Play starts a shrinking copy of
 * the item, a particle burst and a "+N" label; OnUpdate then moves the running copies and labels
 * until their time is up. A slot runs while its root object is active, and switching the root off
 * ends it. Slots are handed out in a ring, so a start that comes round to a slot still running
 * restarts it with the new item or number.
 */
#include "game/eating/swallow_feedback.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/anim/ease.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace {

// Slow start, fast finish: the item seems pulled in.
float EaseIn(float t) { return t * t * t; }

float Advance(float& elapsed, float seconds) {
  elapsed += Engine::Time::DeltaTime();
  return std::clamp(elapsed / seconds, 0.0f, 1.0f);
}

Engine::Vector3 Divided(Engine::Vector3 a, Engine::Vector3 b) {
  // A flattened item has a zero scale on some axis; dividing by 1 there keeps the result finite.
  const auto safe = [](float d) { return d != 0 ? d : 1.0f; };
  return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}

// The item's meshes, depth first, up to the array's size; no list is built.
template <size_t N>
int CollectMeshes(const Engine::GameObject& object, std::array<const Engine::MeshRenderer*, N>& found, int count) {
  // Tested before each write, so the index below stays inside the array.
  if (count >= static_cast<int>(N)) return count;
  // A disabled mesh is left out, but its children are still searched; an inactive child below
  // drops its whole branch.
  if (const auto* mesh = object.GetComponent<Engine::MeshRenderer>(); mesh && mesh->IsEnabled())
    found[static_cast<size_t>(count++)] = mesh;
  for (const auto& child : object.Children())
    if (child->ActiveSelf()) count = CollectMeshes(*child, found, count);
  return count;
}

// Only what shows: assigning into the pooled material reuses its strings.
void CopyLook(const Engine::MeshRenderer& from, Engine::MeshRenderer& to) {
  to.SetMesh(from.Mesh());
  to.SetModel(from.Model());
  const Engine::Material& source = from.ActiveMaterial();
  to.EditSharedMaterial([&](Engine::Material& look) {
    look.color = source.color;
    look.mainTexture = source.mainTexture;
    look.mainTextureOffset = source.mainTextureOffset;
    look.mainTextureScale = source.mainTextureScale;
  });
  to.SetCastShadows(from.CastShadows());
}

}  // namespace

void SwallowFeedback::Play(const Engine::GameObject& item, const Engine::Transform* labelBox, Engine::Camera* facing,
                           int points) {
  camera = facing;
  // White stands when the item has no enabled mesh. ShowLook must run before ShowBurst, because it
  // fills in the colour the burst uses.
  Engine::Color colour{1, 1, 1, 1};
  ShowLook(item, &colour);
  ShowBurst(colour);
  if (labelBox) ShowPoints(*labelBox, item.GetTransform().Position() + Engine::Vector3{0, 0.5f, 0}, points);
}

SwallowFeedback::Look& SwallowFeedback::NextLook() {
  Look& look = looks[static_cast<size_t>(nextLook)];
  // Wraps from 11 back to 0 with twelve slots.
  nextLook = (nextLook + 1) % kSlots;
  if (look.root) return look;
  Engine::World& world = Engine::World::Current();
  look.root = world.CreateObject("Swallowed");
  for (auto& part : look.parts) {
    Engine::GameObject* object = world.CreateObject("Look", &look.root->GetTransform());
    part = object->AddComponent<Engine::MeshRenderer>();
  }
  return look;
}

void SwallowFeedback::ShowLook(const Engine::GameObject& item, Engine::Color* colour) {
  std::array<const Engine::MeshRenderer*, kParts> meshes{};
  const int count = CollectMeshes(item, meshes, 0);
  // Leaves before a slot is taken, so an item with nothing to draw does not cut short a running
  // copy.
  if (count == 0) return;
  *colour = meshes[0]->ActiveMaterial().color;
  Look& look = NextLook();
  const Engine::Transform& from = item.GetTransform();
  Engine::Transform& root = look.root->GetTransform();
  root.SetPosition(from.Position());
  root.SetRotation(from.Rotation());
  // The root is made without a parent, so the item's world scale can serve as its local scale.
  root.SetLocalScale(from.LossyScale());
  for (int i = 0; i < kParts; ++i) {
    Engine::MeshRenderer* part = look.parts[static_cast<size_t>(i)].Get();
    if (!part) continue;
    // A slot may have held a bigger item: after four meshes, an item with two switches parts 2 and
    // 3 off.
    part->GetGameObject().SetActive(i < count);
    if (i >= count) continue;
    const Engine::MeshRenderer& mesh = *meshes[static_cast<size_t>(i)];
    const Engine::Transform& pose = mesh.GetGameObject().GetTransform();
    Engine::Transform& partPose = part->GetGameObject().GetTransform();
    // Poses are stored relative to the item, so moving and shrinking the root alone carries all
    // parts along.
    partPose.SetLocalPosition(from.InverseTransformPoint(pose.Position()));
    partPose.SetLocalRotation(from.Rotation().Inverse() * pose.Rotation());
    // A mesh of world scale 3 in an item of scale 2 gets 1.5, which the root's 2 brings back to 3.
    partPose.SetLocalScale(Divided(pose.LossyScale(), from.LossyScale()));
    CopyLook(mesh, *part);
  }
  look.startPosition = root.Position();
  look.startScale = root.LocalScale();
  // Without this reset a reused slot would count as finished on its next step.
  look.elapsed = 0;
  look.root->SetActive(true);
}

// A fountain from the top of the eater, sized to it: bigger eaters are seen from further away.
void SwallowFeedback::ShowBurst(const Engine::Color& colour) {
  if (!burst) {
    Engine::GameObject* object = Engine::World::Current().CreateObject("SwallowBurst");
    // Inactive until the settings are in, so the effect first goes live with playOnAwake already
    // off.
    object->SetActive(false);
    Engine::ParticleSystem* fx = object->AddComponent<Engine::ParticleSystem>();
    fx->playOnAwake = false;
    // 16 * 16 = 256 particles: room for sixteen full bursts alive at once.
    fx->SetMaxParticles(kBurstParticles * 16);
    fx->shape = Engine::ParticleShape::Cone;
    fx->coneAngle = 55;
    fx->startLifetimeMin = 0.45f;
    fx->startLifetimeMax = 0.7f;
    fx->drag = 1.5f;
    fx->endSizeScale = 0.2f;
    fx->fadeStart = 0.45f;
    object->SetActive(true);
    burst = fx;
  }
  Engine::ParticleSystem& fx = *burst;
  const Engine::Transform& eater = GetTransform();
  // Distances, sizes, speeds and gravity all grow with this, so the fountain keeps its shape: at
  // scale 2 speeds are 6 to 10 and gravity 24. The floor keeps a tiny eater's burst from
  // vanishing.
  const float s = std::max(eater.LossyScale().x, 0.1f);
  fx.GetTransform().SetPosition(eater.Position() + Engine::Vector3{0, 0.35f * s, 0});
  fx.shapeRadius = 0.25f * s;
  fx.startSpeedMin = 3 * s;
  fx.startSpeedMax = 5 * s;
  fx.startSizeMin = 0.24f * s;
  fx.startSizeMax = 0.4f * s;
  fx.gravity = 12 * s;
  // Opaque at first and a touch lighter than the item, so small bursts read on any ground.
  const Engine::Color lifted{std::min(1.0f, colour.r * 0.8f + 0.2f), std::min(1.0f, colour.g * 0.8f + 0.2f),
                             std::min(1.0f, colour.b * 0.8f + 0.2f), 1};
  fx.Emit(kBurstParticles, lifted);
}

// A copy of the eater's count box holding only its count label.
SwallowFeedback::Label* SwallowFeedback::NextLabel(const Engine::Transform& box) {
  Label& label = labels[static_cast<size_t>(nextLabel)];
  nextLabel = (nextLabel + 1) % kSlots;
  // Both must still be there; otherwise the slot is built again from the box.
  if (label.root && label.text) return &label;
  Engine::World& world = Engine::World::Current();
  Engine::GameObject* copy = world.Clone(box.GetGameObject());
  if (!copy) return nullptr;
  copy->name = "Points";
  Engine::Text* text = nullptr;
  for (const auto& child : copy->Children()) {
    // Only direct children are looked at: the first "EatCount" with a Text stays, the rest go.
    Engine::Text* t = child->GetComponent<Engine::Text>();
    if (!text && t && child->name == "EatCount")
      text = t;
    else
      world.Destroy(child.get());
  }
  if (!text) {
    // The slot stays empty and ShowPoints shows nothing for this swallow.
    world.Destroy(copy);
    return nullptr;
  }
  text->color = {1.0f, 0.92f, 0.3f, 1.0f};
  label.root = copy;
  label.text = text;
  return &label;
}

void SwallowFeedback::ShowPoints(const Engine::Transform& box, Engine::Vector3 at, int points) {
  Label* label = NextLabel(box);
  if (!label) return;
  char shown[16];
  std::snprintf(shown, sizeof shown, "+%d", points);
  label->text->text = shown;
  // A label that ran to its end was left at alpha 0.
  label->text->color.a = 1;
  Engine::Transform& pose = label->root->GetTransform();
  // Smaller than the count itself: many swallows at once must not hide the eater.
  pose.SetLocalScale(box.LossyScale() * kLabelScale);
  pose.SetRotation(box.Rotation());
  pose.SetPosition(at);
  label->startPosition = at;
  label->elapsed = 0;
  label->root->SetActive(true);
}

void SwallowFeedback::OnUpdate() {
  for (Look& look : looks)
    if (look.root && look.root->ActiveSelf()) StepLook(look);
  for (Label& label : labels)
    if (label.root && label.root->ActiveSelf()) StepLabel(label);
}

void SwallowFeedback::StepLook(Look& look) {
  const float t = Advance(look.elapsed, kShrinkSeconds);
  Engine::Transform& pose = look.root->GetTransform();
  // Read each frame, so the copy follows an eater that moves on.
  const Engine::Vector3 end = GetGameObject().GetTransform().Position();
  // Halfway through, EaseIn(0.5) is 0.125: the copy has gone an eighth of the way and keeps 87.5%
  // of its size.
  pose.SetPosition(Engine::Vector3::Lerp(look.startPosition, end, EaseIn(t)));
  pose.SetLocalScale(look.startScale * (1 - EaseIn(t)));
  if (t >= 1) look.root->SetActive(false);
}

void SwallowFeedback::StepLabel(Label& label) {
  const float t = Advance(label.elapsed, kFloatSeconds);
  Engine::Transform& pose = label.root->GetTransform();
  pose.SetPosition(label.startPosition + Engine::Vector3{0, kRise * Engine::Evaluate(Engine::Ease::OutQuad, t), 0});
  if (const Engine::Camera* view = camera.Get()) {
    const Engine::Vector3 forward = view->Forward();
    // A zero forward gives no direction to face, so the last rotation stays.
    if (forward.SqrMagnitude() > 0) pose.SetRotation(Engine::Quaternion::LookRotation(forward));
  }
  // Fades late: alpha is still 0.75 at half time, then drops to 0 at the end.
  if (Engine::Text* text = label.text.Get()) text->color.a = 1 - t * t;
  if (t >= 1) label.root->SetActive(false);
}
