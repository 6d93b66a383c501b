/*
 * Tests the transform hierarchy: how local and world poses convert into each other, what
 * re-parenting keeps, and how child order survives moves and destruction. Objects are made through
 * the world, and their transforms are compared with poses worked out by hand or with child names
 * joined into one string. Destruction is deferred, so the tests call Destroy first and then step
 * the world before they read the lists again.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/expect_near.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using Testing::ExpectNear;

// Gives the tests a fresh world and a short way to make objects in it. The world owns what Make
// returns, so the references hold until the object is destroyed.
class TransformTest : public Testing::TestWorld {
 protected:
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return world->CreateObject(name, parent)->GetTransform();
  }
};

TEST_F(TransformTest, WorldPoseComposesTheParentsPositionRotationAndScale) {
  // The parent's pose is set first, then the child's local pose; the last three values are the
  // world pose expected of the child. In "scaled parent" the offset (1, 1, 1) becomes (2, 3, 4)
  // and the child's scale (0.5, 1, 2) becomes (1, 3, 8). In "rotations add up" a 90 degree yaw
  // turns the offset (0, 0, 2) into (2, 0, 0), which gives x = 5 + 2 = 7 and a yaw of 90 + 45 =
  // 135.
  struct Case {
    const char* name;
    Vector3 parentPosition, parentEuler, parentScale;
    Vector3 localPosition, localEuler, localScale;
    Vector3 position, euler, lossyScale;
  };
  const Case cases[] = {
      {"identity parent",
       {0, 0, 0},
       {0, 0, 0},
       {1, 1, 1},
       {1, 2, 3},
       {0, 0, 0},
       {1, 1, 1},
       {1, 2, 3},
       {0, 0, 0},
       {1, 1, 1}},
      {"translated parent",
       {10, 0, -5},
       {0, 0, 0},
       {1, 1, 1},
       {1, 2, 3},
       {0, 0, 0},
       {1, 1, 1},
       {11, 2, -2},
       {0, 0, 0},
       {1, 1, 1}},
      {"scaled parent scales the offset",
       {0, 0, 0},
       {0, 0, 0},
       {2, 3, 4},
       {1, 1, 1},
       {0, 0, 0},
       {0.5f, 1, 2},
       {2, 3, 4},
       {0, 0, 0},
       {1, 3, 8}},
      {"turned parent turns the offset",
       {0, 0, 0},
       {0, 90, 0},
       {1, 1, 1},
       {0, 0, 1},
       {0, 0, 0},
       {1, 1, 1},
       {1, 0, 0},
       {0, 90, 0},
       {1, 1, 1}},
      {"rotations add up",
       {5, 0, 0},
       {0, 90, 0},
       {1, 1, 1},
       {0, 0, 2},
       {0, 45, 0},
       {1, 1, 1},
       {7, 0, 0},
       {0, 135, 0},
       {1, 1, 1}},
  };
  // Each case makes its own pair. Earlier pairs stay in the world as further roots, which does not
  // matter here because nothing is looked up by name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& parent = Make("parent");
    parent.SetLocalPosition(c.parentPosition);
    parent.SetLocalRotation(Quaternion::Euler(c.parentEuler));
    parent.SetLocalScale(c.parentScale);
    Transform& child = Make("child", &parent);
    child.SetLocalPosition(c.localPosition);
    child.SetLocalRotation(Quaternion::Euler(c.localEuler));
    child.SetLocalScale(c.localScale);
    ExpectNear(child.Position(), c.position);
    ExpectNear(child.Rotation(), Quaternion::Euler(c.euler));
    ExpectNear(child.LossyScale(), c.lossyScale);
    // Setting the world pose back gives the same local values.
    child.SetPosition(c.position);
    child.SetRotation(Quaternion::Euler(c.euler));
    ExpectNear(child.LocalPosition(), c.localPosition);
    ExpectNear(child.LocalRotation(), Quaternion::Euler(c.localEuler));
  }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  Transform& from = Make("from");
  from.SetLocalPosition({1, 0, 0});
  Transform& to = Make("to");
  to.SetLocalPosition({0, 10, 0});
  to.SetLocalRotation(Quaternion::Euler({0, 90, 0}));
  to.SetLocalScale({2, 2, 2});

  // Starts at world position (1, 0, 3) with a yaw of 30, which is neither the pose nor the scale
  // of the new parent, so a lost conversion would show.
  Transform& kept = Make("kept", &from);
  kept.SetLocalPosition({0, 0, 3});
  kept.SetLocalRotation(Quaternion::Euler({0, 30, 0}));
  const Vector3 worldPosition = kept.Position();
  const Quaternion worldRotation = kept.Rotation();
  kept.SetParent(&to);
  EXPECT_EQ(kept.Parent(), &to);
  ExpectNear(kept.Position(), worldPosition);
  ExpectNear(kept.Rotation(), worldRotation);
  // The new parent is scaled by 2, so the world scale stays 1 only if the local scale was changed
  // to 0.5.
  ExpectNear(kept.LossyScale(), {1, 1, 1});

  Transform& local = Make("local", &from);
  local.SetLocalPosition({0, 0, 3});
  // With false the local values are kept and the world pose changes instead.
  local.SetParent(&to, false);
  ExpectNear(local.LocalPosition(), {0, 0, 3});
  // The kept offset (0, 0, 3) is doubled by the parent's scale to (0, 0, 6), then turned by its 90
  // degree yaw to (6, 0, 0). Added to (0, 10, 0) that is (6, 10, 0).
  ExpectNear(local.Position(), to.Position() + to.Rotation() * Vector3{0, 0, 6});

  // Back to the scene root: the world pose stays.
  const Vector3 before = kept.Position();
  kept.SetParent(nullptr);
  EXPECT_EQ(kept.Parent(), nullptr);
  ExpectNear(kept.Position(), before);
}

TEST_F(TransformTest, SiblingOrderFollowsCreationReparentingAndTheSiblingCalls) {
  Transform& parent = Make("parent");
  Transform& a = Make("a", &parent);
  Transform& b = Make("b", &parent);
  Transform& c = Make("c", &parent);
  // Joins the children's one-letter names in index order, so a whole order can be compared as one
  // string.
  auto order = [&] {
    std::string names;
    for (int i = 0; i < parent.ChildCount(); ++i) names += parent.GetChild(i)->GetGameObject().name;
    return names;
  };
  EXPECT_EQ(order(), "abc");
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  a.SetAsLastSibling();
  EXPECT_EQ(order(), "bca");
  a.SetAsFirstSibling();
  EXPECT_EQ(order(), "abc");
  Transform& other = Make("other");
  b.SetParent(&other);
  EXPECT_EQ(order(), "ac");
  b.SetParent(&parent);  // a re-parented child comes last
  EXPECT_EQ(order(), "acb");
  EXPECT_EQ(c.GetSiblingIndex(), 1);
  EXPECT_EQ(parent.Find("b"), &b);
}

// Reads its parent's children while the frame's destroyed objects are removed one by one.
struct ChildListReader : Engine::Component {
  // Owned by the test. It must be set before the object is destroyed and must outlive it, as the
  // hook writes through it unchecked.
  std::string* seen = nullptr;
  // Adds one group of names per destroyed object, closed by a bar. The object needs a parent, and
  // an empty slot in the list would show up as "?".
  void OnDestroyed() override {
    const Engine::GameObject* parent = GetGameObject().Parent();
    for (const auto& child : parent->Children()) *seen += child ? child->name : std::string("?");
    *seen += '|';
  }
};

TEST_F(TransformTest, DestroyedChildrenLeaveTheOthersInOrder) {
  struct Case {
    const char* name;
    std::vector<int> destroyed;  // by creation index, all in one frame
    std::string order;           // what is left
  };
  const Case cases[] = {
      {"first", {0}, "bcdef"},
      {"last", {5}, "abcde"},
      {"middle ones", {2, 3}, "abef"},
      {"in reverse order", {4, 1}, "acdf"},
      {"all but one", {0, 1, 2, 4, 5}, "d"},
      {"all", {0, 1, 2, 3, 4, 5}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& parent = Make("parent");
    std::vector<Transform*> kids;
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) kids.push_back(&Make(n, &parent));
    // Destroy leaves the removal to the next Step, so all of a case's children go in the same
    // frame, in the order listed.
    for (int i : c.destroyed) world->Destroy(&kids[static_cast<size_t>(i)]->GetGameObject());
    world->Step();
    std::string names;
    // Reads the survivors back through the parent, as some entries in kids now belong to destroyed
    // objects. Each child's own index must agree with its place in the list.
    for (int i = 0; i < parent.ChildCount(); ++i) {
      Transform* child = parent.GetChild(i);
      names += child->GetGameObject().name;
      EXPECT_EQ(child->GetSiblingIndex(), i);
    }
    EXPECT_EQ(names, c.order);
    // One past the last index gives null, also when no child is left and that index is 0.
    EXPECT_EQ(parent.GetChild(parent.ChildCount()), nullptr);
    // With nothing left there is no first letter to look for.
    if (!c.order.empty()) {
      EXPECT_NE(parent.Find(c.order.substr(0, 1)), nullptr);
    }
    world->Destroy(&parent.GetGameObject());
    world->Step();
  }
}

TEST_F(TransformTest, SiblingCallsAndReparentingAfterDestroyedChildrenKeepTheOrder) {
  Transform& parent = Make("parent");
  Transform& other = Make("other");
  std::vector<Transform*> kids;
  for (const char* n : {"a", "b", "c", "d", "e"}) kids.push_back(&Make(n, &parent));
  auto order = [](Transform& t) {
    std::string names;
    for (int i = 0; i < t.ChildCount(); ++i) names += t.GetChild(i)->GetGameObject().name;
    return names;
  };
  std::string seen;
  // Both hooks append to the same string, so it also records the order in which they ran: b first,
  // then d.
  kids[1]->GetGameObject().AddComponent<ChildListReader>()->seen = &seen;
  kids[3]->GetGameObject().AddComponent<ChildListReader>()->seen = &seen;
  world->Destroy(&kids[1]->GetGameObject());
  world->Destroy(&kids[3]->GetGameObject());
  world->Step();
  // Each hook saw a whole list: the one removed before it gone, no empty entry.
  EXPECT_EQ(seen, "abcde|acde|");
  EXPECT_EQ(order(parent), "ace");
  // Indices in kids are those of creation, so 4 is still "e" although it now comes third under the
  // parent.
  kids[4]->SetAsFirstSibling();
  EXPECT_EQ(order(parent), "eac");
  kids[4]->SetAsLastSibling();
  EXPECT_EQ(order(parent), "ace");
  kids[2]->SetParent(&other);
  EXPECT_EQ(order(parent), "ae");
  EXPECT_EQ(order(other), "c");
  EXPECT_EQ(kids[4]->GetSiblingIndex(), 1);
  kids[2]->SetParent(&parent);
  EXPECT_EQ(order(parent), "aec");
  // Roots keep their order too.
  Transform& r1 = Make("r1");
  Transform& r2 = Make("r2");
  // The roots so far are parent, other, r1 and r2. Taking out the second must close the gap,
  // leaving parent, r1 and r2 on consecutive indices. Its former child "c" has already moved back,
  // so it is not destroyed with it.
  world->Destroy(&other.GetGameObject());
  world->Step();
  EXPECT_EQ(r2.GetSiblingIndex(), r1.GetSiblingIndex() + 1);
  EXPECT_EQ(parent.GetSiblingIndex() + 1, r1.GetSiblingIndex());
}

}  // namespace
