/*
 * Exercises the object model through a live Engine: handles, transforms, change tracking,
 * component search, layers, cloning, destruction and very deep hierarchies. The tests build
 * objects with CreateObject or CreateTemplate, alter them through their Transform or active state,
 * then read the outcome from the objects themselves or from engine-wide searches. Plain Destroy
 * takes effect when a frame ends, so frames must run before its result is checked, whereas
 * DestroyImmediate shows in searches at once. Change tracking is judged by comparing stamps with a
 * number read from the engine or transform before the change, so that reading has to come first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

// The default of 3 matters to the cloning test: a clone that reads 7 must have had the field
// copied from its template, not merely been constructed.
struct Health : Component {
    int hp = 3;
};
struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int Armour() const = 0;
};
// The interface is a second base beside Component, so a search for IDamageable has to go by the
// component's actual type; IDamageable itself knows nothing of Component.
struct Shield : Component, IDamageable {
    int Armour() const override { return 2; }
};
// References inside and outside a template.
struct Link : Component {
    Handle<SceneObject> target;
    Handle<Health> health;
    Handle<Link> self;
    int value = 0;
};

// Compares axis by axis with a tolerance of 0.0001, because a value that has passed through a
// rotation carries rounding: a 90 degree turn can leave a tiny remainder where the exact answer is
// 0.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// GoogleTest constructs the fixture anew for each test, so searches by name or type and the counts
// they give see nothing but what that test created.
class ObjectModelTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(ObjectModelTest, HandlesTellLiveFromDestroyed) {
    SceneObject& o = engine.CreateObject("o");
    Handle<SceneObject> h(o);
    Handle<SceneObject> never;
    EXPECT_TRUE(h.IsAlive());
    EXPECT_TRUE(h.IsSet());
    EXPECT_FALSE(never.IsSet());
    engine.Destroy(o);
    EXPECT_TRUE(h.IsAlive()) << "plain destroy waits for the end of the frame";
    engine.RunFrame();
    EXPECT_FALSE(h.IsAlive());
    EXPECT_EQ(h.Get(), nullptr);
    // IsSet stays true after the target dies, so it tells "once assigned" from "never assigned";
    // code about to use the target needs IsAlive, Get or the comparison with nullptr.
    EXPECT_TRUE(h.IsSet()) << "the plain test still sees a destroyed target";
    EXPECT_TRUE(h == nullptr);
}

TEST_F(ObjectModelTest, TransformWorldAndLocalPlacement) {
    SceneObject& parent = engine.CreateObject("parent");
    parent.GetTransform().SetPosition({1, 0, 0});
    parent.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    SceneObject& child = engine.CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // The parent's 90 degree yaw turns local +Z into world +X, so (0,0,1) becomes (1,0,0), and
    // adding the parent's position (1,0,0) gives (2,0,0).
    ExpectNear(child.GetTransform().Position(), {2, 0, 0});
    EXPECT_NEAR(child.GetTransform().EulerAngles().y, 90, 1e-3);

    // Re-parent keeping the world placement, then keeping the local one.
    SceneObject& other = engine.CreateObject("other");
    other.GetTransform().SetPosition({0, 5, 0});
    child.GetTransform().SetParent(&other.GetTransform(), true);
    ExpectNear(child.GetTransform().Position(), {2, 0, 0});
    // Keeping the world placement rewrites the local one: (2,0,0) minus the new parent's (0,5,0)
    // is (2,-5,0).
    ExpectNear(child.GetTransform().LocalPosition(), {2, -5, 0});
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(child.GetTransform().LocalPosition(), {2, -5, 0});
    // Now the local value is kept and the world one moves: the yaw takes (2,-5,0) to (0,-5,-2),
    // and the parent's position brings it to (1,-5,-2).
    ExpectNear(child.GetTransform().Position(), {1, -5, -2});
    ExpectNear(child.GetTransform().Up(), {0, 1, 0});
}

// A chain of rotated, scaled and moved parents: world values follow the nested definition
// (parent position + parent rotation * (parent scale * local)) however deep, and a re-parent
// that keeps the world placement keeps it across chains.
TEST_F(ObjectModelTest, WritingTheSamePlacementChangesNothing) {
    SceneObject& o = engine.CreateObject("O");
    Transform& t = o.GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 30, 0});
    const uint64_t changed = t.ChangedAt();
    const uint64_t epoch = engine.PlacementEpoch();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 30, 0});
    // An object starts at scale one, so this write counts as unchanged although the scale was not
    // set before.
    t.SetLocalScale(Vec3::One());
    t.SetPosition(t.Position());
    EXPECT_EQ(t.ChangedAt(), changed);
    EXPECT_EQ(engine.PlacementEpoch(), epoch);
    // A negative zero is another value: it is written.
    t.SetLocalScale({-0.0f, 1, 1});
    // Plain equality holds -0.0f and 0.0f to be the same, so a setter comparing that way would
    // skip this write and leave the sign bit set. That is why the check below reads the sign bit
    // and not the value.
    t.SetLocalScale({0.0f, 1, 1});
    EXPECT_TRUE(std::signbit(t.LocalScale().x) == false);
    EXPECT_GT(t.ChangedAt(), changed);
}

// What moved below a transform is stamped on every ancestor, and nowhere else: the physics
// sync skips a body's colliders on it.
TEST_F(ObjectModelTest, AChangeBelowIsStampedOnEveryAncestorOnly) {
    SceneObject& root = engine.CreateObject("Root");
    SceneObject& mid = engine.CreateObject("Mid", &root);
    SceneObject& leaf = engine.CreateObject("Leaf", &mid);
    SceneObject& sibling = engine.CreateObject("Sibling", &root);
    SceneObject& other = engine.CreateObject("Other");
    auto below = [](const SceneObject& o) { return o.GetTransform().BelowChangedAt(); };

    // Stamps made after this call are greater than the number it returns and earlier ones are not,
    // so GT below means "changed since" and LE means "not changed since".
    uint64_t seen = engine.TakeChangeGeneration();
    leaf.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_GT(below(mid), seen);
    EXPECT_GT(below(root), seen);
    EXPECT_LE(below(sibling), seen);
    EXPECT_LE(below(leaf), seen);

    // The root's own move is not below it; the same value written again is no move at all.
    seen = engine.TakeChangeGeneration();
    root.GetTransform().SetLocalPosition({0, 2, 0});
    leaf.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_LE(below(root), seen);

    // A child leaving counts for the chain it left, and the one it joins.
    leaf.GetTransform().SetParent(&other.GetTransform());
    EXPECT_GT(below(mid), seen);
    EXPECT_GT(below(root), seen);
    EXPECT_GT(below(other), seen);

    // Within one generation the walk stops at a stamped ancestor; a change after the next
    // reader still reaches the root.
    seen = engine.TakeChangeGeneration();
    // Other was already stamped by the re-parent above, in the previous generation. A walk that
    // stopped at any stamp, however old, would miss this change.
    SceneObject& deep = engine.CreateObject("Deep", &leaf);
    deep.GetTransform().SetLocalPosition({0, 0, 1});
    EXPECT_GT(below(other), seen);
}

TEST_F(ObjectModelTest, DeepChainsComposeWorldPlacement) {
    SceneObject* chain[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The first link has no parent and the others hang from the one before, so chain[3] is the
        // tip and its placement depends on all four links.
        chain[i] = &engine.CreateObject("link", i ? chain[i - 1] : nullptr);
        Transform& t = chain[i]->GetTransform();
        t.SetLocalPosition({1.0f + i, 0.5f * i, -1});
        t.SetLocalRotation(Quat::Euler(10.0f * i, 30, 5));
        t.SetLocalScale({1, 2.0f - 0.25f * i, 1.5f});
    }
    Transform& tip = chain[3]->GetTransform();
    Vec3 position = chain[0]->GetTransform().LocalPosition();
    Quat rotation = chain[0]->GetTransform().LocalRotation();
    Vec3 scale = chain[0]->GetTransform().LocalScale();
    for (int i = 1; i < 4; ++i) {
        const Transform& t = chain[i]->GetTransform();
        // The position must be updated first, as it needs the rotation and scale accumulated from
        // the ancestors alone, before this link's own are multiplied in.
        position = position + rotation * Vec3::Scale(scale, t.LocalPosition());
        rotation = rotation * t.LocalRotation();
        scale = Vec3::Scale(scale, t.LocalScale());
    }
    ExpectNear(tip.Position(), position);
    // A quaternion and its negation describe the same rotation, so the dot product may come out
    // near 1 or near -1; its absolute value accepts both.
    EXPECT_GT(std::abs(Quat::Dot(tip.Rotation(), rotation)), 0.99999f);
    ExpectNear(tip.LossyScale(), scale);
    ExpectNear(tip.InverseTransformPoint(tip.TransformPoint({3, -2, 7})), {3, -2, 7});

    SceneObject& other = engine.CreateObject("other", chain[1]);
    other.GetTransform().SetLocalRotation(Quat::Euler(0, -70, 20));
    // Other hangs from chain[1], so the tip leaves chain[2] for a branch with a different
    // rotation, and its local values must be recomputed to hold the world ones.
    tip.SetParent(&other.GetTransform(), true);
    ExpectNear(tip.Position(), position);
    EXPECT_GT(std::abs(Quat::Dot(tip.Rotation(), rotation)), 0.99999f);
    tip.SetParent(nullptr, true);
    // Without a parent, local and world placement coincide, so the local values must now equal the
    // composed ones. The scale in y, for example, is 2 * 1.75 * 1.5 * 1.25 = 6.5625.
    ExpectNear(tip.LocalPosition(), position);
    ExpectNear(tip.LocalScale(), scale);
}

TEST_F(ObjectModelTest, ComponentSearchOrderAndFilters) {
    SceneObject& root = engine.CreateObject("root");
    SceneObject& a = engine.CreateObject("a", &root);
    SceneObject& a1 = engine.CreateObject("a1", &a);
    SceneObject& b = engine.CreateObject("b", &root);
    auto& ha1 = a1.AddComponent<Health>();
    auto& hb = b.AddComponent<Health>();
    auto& shield = b.AddComponent<Shield>();
    // Deactivating a also makes its child a1 inactive in the hierarchy, so ha1 is left out of the
    // searches below unless they pass true.
    a.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Health>(), &hb);
    // With inactive objects included the walk goes depth first: a1 lies under a, the earlier
    // child, so its Health comes before the one on b.
    EXPECT_EQ(root.GetComponentInChildren<Health>(true), &ha1);
    EXPECT_EQ(root.GetComponentsInChildren<Health>(true), (std::vector<Health*>{&ha1, &hb}));
    EXPECT_EQ(root.GetComponentInChildren<IDamageable>(), &shield);
    EXPECT_EQ(engine.FindObjectsOfType<Health>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Health>(true).size(), 2u);
    // The upward search begins at the object itself, which is why a1 finds its own component.
    EXPECT_EQ(a1.GetComponentInParent<Health>(), &ha1);

    b.SetTag("Player");
    EXPECT_EQ(engine.FindWithTag("Player"), &b);
    EXPECT_EQ(engine.FindObjectsWithTag("Enemy").size(), 0u);
    EXPECT_EQ(engine.Find("b"), &b);
    EXPECT_EQ(engine.Find("a1"), nullptr) << "inactive objects are not found";
}

TEST_F(ObjectModelTest, LayersByName) {
    Layers& layers = engine.GetLayers();
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("UI"), 5);
    // An unknown name gives -1, which cannot be mistaken for a layer, since 0 is Default.
    EXPECT_EQ(layers.NameToLayer("NoSuchLayer"), -1);
    layers.SetName(8, "Fighter");
    EXPECT_EQ(layers.NameToLayer("Fighter"), 8);
    EXPECT_EQ(layers.LayerToName(8), "Fighter");
}

TEST_F(ObjectModelTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    SceneObject& outside = engine.CreateObject("outside");
    SceneObject& tmpl = engine.CreateTemplate("Bullet");
    SceneObject& tip = engine.CreateTemplate("Tip", &tmpl);
    tip.GetTransform().SetLocalPosition({0, 0, 2});
    auto& health = tip.AddComponent<Health>();
    health.hp = 7;
    auto& link = tmpl.AddComponent<Link>();
    // The three handles cover the cases cloning must tell apart: an object outside the template, a
    // component on a child of it, and the component holding the handle.
    link.target = Handle<SceneObject>(outside);
    link.health = Handle<Health>(health);
    link.self = Handle<Link>(link);
    link.value = 5;
    EXPECT_EQ(engine.FindObjectsOfType<Link>().size(), 0u) << "templates never run";

    SceneObject& copy = engine.Instantiate(tmpl, Vec3{10, 0, 0}, Quat::Identity());
    EXPECT_EQ(copy.Name(), "Bullet(Clone)");
    EXPECT_FALSE(copy.IsTemplate());
    auto* l = copy.GetComponent<Link>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->value, 5);
    EXPECT_EQ(l->target.Get(), &outside) << "outside references are kept";
    EXPECT_EQ(l->self.Get(), l) << "self reference points at the copy";
    ASSERT_TRUE(l->health.IsAlive());
    EXPECT_NE(l->health.Get(), &health);
    EXPECT_EQ(l->health->hp, 7);
    // The remapped handle must lead into the new hierarchy, with the cloned Tip directly under the
    // clone and not under the template.
    EXPECT_EQ(&l->health->GetObject().GetTransform().Parent()->GetObject(), &copy);
    // The position given to Instantiate places the root, and the child keeps its local offset:
    // (10,0,0) plus (0,0,2).
    ExpectNear(l->health->GetTransform().Position(), {10, 0, 2});
    EXPECT_EQ(l->health->GetObject().Name(), "Tip");

    SceneObject& copyOfCopy = engine.Instantiate(copy);
    EXPECT_EQ(copyOfCopy.Name(), "Bullet(Clone)(Clone)");
}

TEST_F(ObjectModelTest, InstantiateKeepsTheTemplatesActiveState) {
    SceneObject& tmpl = engine.CreateTemplate("Off");
    tmpl.SetActive(false);
    tmpl.AddComponent<Health>();
    SceneObject& copy = engine.Instantiate(tmpl);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(engine.FindObjectsOfType<Health>().size(), 0u);
    // The component was cloned along with the inactive object, so activating the clone is enough
    // for the search to find it.
    copy.SetActive(true);
    EXPECT_EQ(engine.FindObjectsOfType<Health>().size(), 1u);
}

// Leaves something behind on its own object as it goes.
struct Leaver : Component {
protected:
    // Adds both a child object and a component while the owner is being torn down, so destruction
    // has to cope with its lists growing under it.
    void OnDestroy() override {
        GetEngine().CreateObject("left", &GetObject()).AddComponent<Health>();
        GetObject().AddComponent<Health>();
    }
};

TEST_F(ObjectModelTest, WhatADestructionHookAddsToItsObjectGoesWithIt) {
    SceneObject& o = engine.CreateObject("o");
    o.AddComponent<Leaver>();
    engine.DestroyImmediate(o);
    EXPECT_EQ(engine.Find("left"), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<Health>(true).empty());
    engine.RunFrames(2);  // the sanitizer build catches a child left under the freed object
    EXPECT_EQ(engine.Find("left"), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<Health>(true).empty());
}

TEST_F(ObjectModelTest, DelayedDestroyFollowsScaledTime) {
    SceneObject& o = engine.CreateObject("o");
    Handle<SceneObject> h(o);
    engine.Destroy(o, 1.0);
    engine.RunFor(0.9);
    EXPECT_TRUE(h.IsAlive());
    // At scale 0 the delay is frozen at about 0.9 of its 1.0 seconds. The last 0.15 seconds take
    // it to about 1.05, past the deadline.
    engine.GetTime().SetTimeScale(0);
    engine.RunFor(5);
    EXPECT_TRUE(h.IsAlive()) << "no scaled time passes at scale 0";
    engine.GetTime().SetTimeScale(1);
    engine.RunFor(0.15);
    EXPECT_FALSE(h.IsAlive());
}

}  // namespace

namespace {

TEST(ObjectModelParentTest, NoChildCanBePutUnderAnObjectBeingDestroyed) {
    Engine engine;
    SceneObject& dying = engine.CreateObject("Dying");
    SceneObject& other = engine.CreateObject("Other");
    engine.DestroyImmediate(dying);
    // The capture has to exist before SetParent, which reports its refusal through the log and
    // leaves the child without a parent.
    LogCapture log;
    other.GetTransform().SetParent(&dying.GetTransform());
    EXPECT_EQ(other.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "being destroyed"));
    engine.RunFrame();  // the sanitizer build sees a child left under the freed parent
    EXPECT_TRUE(other.ActiveInHierarchy());
}

}  // namespace

namespace {

struct Probe : Component {
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Depth costs time linear in it and no stack: every walk over a chain of 100,000 is a loop.
// Built from the leaf up, each step is a re-parent of a chain under a new root.
TEST(DeepHierarchyTest, AChainOf100000WalksWithoutRecursion) {
    constexpr int kDepth = 100000;
    Engine engine;
    SceneObject* top = &engine.CreateObject("leaf");
    Probe& leaf = top->AddComponent<Probe>();
    top->GetTransform().SetLocalPosition({1, 0, 0});
    for (int i = 1; i < kDepth; ++i) {
        SceneObject& parent = engine.CreateObject("link");
        parent.GetTransform().SetLocalPosition({1, 0, 0});
        // Moves the whole chain built so far under a new root. If this cost grew with the size of
        // the subtree, the build would take about five billion steps.
        top->GetTransform().SetParent(&parent.GetTransform(), false);
        top = &parent;
    }
    SceneObject& root = *top;
    root.GetTransform().SetLocalScale({2, 2, 2});

    Transform& end = leaf.GetTransform();
    // The root sits at x = 1 and its scale of 2 doubles the offset of 1 of each of the 99,999
    // links below, giving 199,999, which a float holds exactly.
    EXPECT_FLOAT_EQ(end.Position().x, 1 + 2.0f * (kDepth - 1));
    EXPECT_FLOAT_EQ(end.LossyScale().y, 2);
    EXPECT_FLOAT_EQ(end.Rotation().w, 1);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &leaf);

    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(leaf.disables, 1);
    // The first enable came when the component was added and the second from reactivating the
    // root. Any extra one would mean that the re-parenting had toggled the component.
    EXPECT_EQ(leaf.enables, 2);

    SceneObject& copy = engine.Instantiate(root.GetTransform().GetChild(0)->GetObject());
    EXPECT_EQ(copy.GetComponentsInChildren<Probe>().size(), 1u);

    Handle<Probe> h(&leaf);
    engine.Destroy(root);
    engine.Destroy(copy);
    engine.RunFrame();
    EXPECT_FALSE(h.IsAlive());
    // Both chains must be gone after a single frame, however deep, leaving no root behind.
    EXPECT_TRUE(engine.RootObjects().empty());
}

}  // namespace
