/*
 * Checks how a Transform combines its local values with those of its parent, and how its children
 * are ordered. Local values are set on a parent and a child, and the world pose is compared with
 * figures worked out by hand. The same link is then tested backwards, by setting the world pose,
 * and across a change of parent. Each test builds its own objects in the test world, which owns
 * them.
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

class TransformTest : public Testing::TestWorld {
 protected:
  // A null parent makes the object a scene root. The reference points into an object held by the
  // world.
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return world->CreateObject(name, parent)->GetTransform();
  }
};

TEST_F(TransformTest, WorldPoseComposesTheParentsPositionRotationAndScale) {
  struct Case {
    const char* name;
    Vector3 parentPosition, parentEuler, parentScale;
    Vector3 localPosition, localEuler, localScale;
    Vector3 position, euler, lossyScale;
  };
  // World position is the parent position plus the parent rotation applied to the scaled offset. A
  // turn of 90 degrees about y takes +z to +x, so in the last case an offset of (0, 0, 2) from (5,
  // 0, 0) lands on (7, 0, 0), and 90 + 45 gives 135. Scales multiply per axis: (0.5, 1, 2) under
  // (2, 3, 4) gives (1, 3, 8).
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
    // The setters have to undo the parent's pose: under the scale (2, 3, 4), the world position
    // (2, 3, 4) goes back to (1, 1, 1).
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

  Transform& kept = Make("kept", &from);
  kept.SetLocalPosition({0, 0, 3});
  kept.SetLocalRotation(Quaternion::Euler({0, 30, 0}));
  const Vector3 worldPosition = kept.Position();
  const Quaternion worldRotation = kept.Rotation();
  // By default the local values are recomputed so that the object stays where it was, here at (1,
  // 0, 3). The new parent is scaled by 2, so the local scale has to shrink to keep the world scale
  // at 1.
  kept.SetParent(&to);
  EXPECT_EQ(kept.Parent(), &to);
  ExpectNear(kept.Position(), worldPosition);
  ExpectNear(kept.Rotation(), worldRotation);
  ExpectNear(kept.LossyScale(), {1, 1, 1});

  Transform& local = Make("local", &from);
  local.SetLocalPosition({0, 0, 3});
  local.SetParent(&to, false);
  ExpectNear(local.LocalPosition(), {0, 0, 3});
  // With false the local values stay and the object moves. The offset of 3 is doubled to 6 by the
  // parent's scale and then turned, which puts it at (6, 10, 0).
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
  // Joins the child names in index order, so a single string comparison checks the whole order.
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
  // The index is a current position and not a fixed number: c was at 2 until b left and came back
  // behind it.
  EXPECT_EQ(c.GetSiblingIndex(), 1);
  EXPECT_EQ(parent.Find("b"), &b);
}

}  // namespace
