#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/scene/engine.h"

using namespace Platform;

namespace {

// Notes, on every level of a chain, the order in which its hooks ran and what they saw.
struct Level : Component {
    static inline std::vector<const Level*>* order = nullptr;
    int awakes = 0, enables = 0, disables = 0;
    bool sawItselfActive = true;  // every hook read its object's activity as the hook implies
    Level() = default;
    Level(const Level& other) : Component(other) {}  // a copy counts its own hooks
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        Note(true);
    }
    void OnDisable() override {
        ++disables;
        Note(false);
    }

private:
    void Note(bool active) {
        if (GetObject().ActiveInHierarchy() != active) sawItselfActive = false;
        if (order) order->push_back(this);
    }
};

// A chain of `depth` objects built from the root down, each one unit along x under the last.
std::vector<SceneObject*> BuildChain(Engine& engine, int depth, bool withComponents,
                                     SceneObject* root = nullptr) {
    std::vector<SceneObject*> chain;
    chain.reserve(static_cast<size_t>(depth));
    SceneObject* parent = root;
    for (int i = 0; i < depth; ++i) {
        SceneObject& o = engine.CreateObject("link", parent);
        o.GetTransform().SetLocalPosition({1, 0, 0});
        if (withComponents) o.AddComponent<Level>();
        chain.push_back(&o);
        parent = &o;
    }
    return chain;
}

std::vector<Level*> Levels(const SceneObject& root) {
    return root.GetComponentsInChildren<Level>(true);
}

// Every hook of every level ran once per change, parents before children, each seeing its
// object's activity as the hook implies.
void ExpectOnePassInOrder(const std::vector<Level*>& levels, const std::vector<const Level*>& seen,
                          int awakes, int enables, int disables) {
    ASSERT_EQ(seen.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        ASSERT_EQ(seen[i], levels[i]) << "level " << i;
        ASSERT_EQ(levels[i]->awakes, awakes) << "level " << i;
        ASSERT_EQ(levels[i]->enables, enables) << "level " << i;
        ASSERT_EQ(levels[i]->disables, disables) << "level " << i;
        ASSERT_TRUE(levels[i]->sawItselfActive) << "level " << i;
    }
}

class DeepChainTest : public ::testing::Test {
protected:
    void SetUp() override { Level::order = &seen; }
    void TearDown() override { Level::order = nullptr; }
    std::vector<const Level*> seen;
    Engine engine;
};

// Built top-down, each new object lies under the end of a long chain: it must cost what an
// object at the root costs. Every level's world position is then read once.
TEST_F(DeepChainTest, AHundredThousandLevelsBuiltFromTheRootDown) {
    constexpr int kDepth = 100000;
    std::vector<SceneObject*> chain = BuildChain(engine, kDepth, false);
    SceneObject& leaf = *chain.back();
    leaf.AddComponent<Level>();
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    EXPECT_EQ(leaf.GetComponent<Level>()->enables, 1);
    for (int i = 0; i < kDepth; ++i)
        ASSERT_FLOAT_EQ(chain[static_cast<size_t>(i)]->GetTransform().Position().x, i + 1.0f);

    chain[0]->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_FLOAT_EQ(leaf.GetTransform().Position().x, 1 + 2.0f * (kDepth - 1));
    EXPECT_FLOAT_EQ(leaf.GetTransform().LossyScale().z, 2);

    chain[kDepth / 2]->SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(chain[kDepth / 2 - 1]->ActiveInHierarchy());
    EXPECT_EQ(leaf.GetComponent<Level>()->disables, 1);
    chain[kDepth / 2]->SetActive(true);
    EXPECT_EQ(leaf.GetComponent<Level>()->enables, 2);

    engine.Destroy(*chain[0]);
    engine.RunFrame();
    EXPECT_TRUE(engine.RootObjects().empty());
}

TEST_F(DeepChainTest, TenThousandLevelsWithComponentsActivateDeactivateAndCopy) {
    constexpr int kDepth = 10000;
    SceneObject& holder = engine.CreateObject("holder");
    holder.SetActive(false);
    std::vector<SceneObject*> chain = BuildChain(engine, kDepth, true, &holder);
    SceneObject& root = *chain[0];
    const std::vector<Level*> levels = Levels(root);
    ASSERT_EQ(levels.size(), static_cast<size_t>(kDepth));
    EXPECT_TRUE(seen.empty()) << "nothing wakes under an inactive parent";

    holder.SetActive(true);
    ExpectOnePassInOrder(levels, seen, 1, 1, 0);
    seen.clear();
    root.SetActive(false);
    ExpectOnePassInOrder(levels, seen, 1, 1, 1);
    seen.clear();
    root.SetActive(true);
    ExpectOnePassInOrder(levels, seen, 1, 2, 1);
    engine.RunFrame();

    // A copy wakes after it is built, parents first; a copy of an inactive chain sleeps until
    // it is activated.
    seen.clear();
    SceneObject& copy = engine.Instantiate(root);
    const std::vector<Level*> copied = Levels(copy);
    ASSERT_EQ(copied.size(), static_cast<size_t>(kDepth));
    ExpectOnePassInOrder(copied, seen, 1, 1, 0);

    root.SetActive(false);
    seen.clear();
    SceneObject& sleeping = engine.Instantiate(root);
    EXPECT_FALSE(sleeping.GetTransform().GetChild(0)->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(seen.empty());
    sleeping.SetActive(true);
    ExpectOnePassInOrder(Levels(sleeping), seen, 1, 1, 0);

    engine.Destroy(holder);
    engine.Destroy(copy);
    engine.Destroy(sleeping);
    engine.RunFrame();
    EXPECT_TRUE(engine.RootObjects().empty());
}

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// World placements are kept between reads: every change of a local placement or a parent,
// anywhere in the chain, must show in every level below it at the next read.
TEST_F(DeepChainTest, KeptWorldPlacementsFollowEveryChange) {
    std::vector<SceneObject*> chain = BuildChain(engine, 6, false);
    SceneObject& side = engine.CreateObject("side");
    side.GetTransform().SetLocalPosition({0, 3, 0});
    side.GetTransform().SetLocalEulerAngles({0, 90, 0});
    auto t = [&](size_t i) -> Transform& { return chain[i]->GetTransform(); };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"local position",
         [&] {
             t(2).SetLocalPosition({0, 2, 1});
         }},
        {"local rotation", [&] { t(0).SetLocalRotation(Quat::Euler(0, 0, 30)); }},
        {"local scale",
         [&] {
             t(1).SetLocalScale({1, 3, 0.5f});
         }},
        {"world position",
         [&] {
             t(3).SetPosition({5, 5, 5});
         }},
        {"world rotation", [&] { t(4).SetRotation(Quat::Euler(45, 0, 0)); }},
        {"turn",
         [&] {
             t(1).Rotate({0, 20, 0});
         }},
        {"look",
         [&] {
             t(2).LookAt({-4, 0, 9});
         }},
        {"move",
         [&] {
             t(0).Translate({1, -1, 2});
         }},
        {"re-parent keeping the world placement", [&] { t(3).SetParent(&side.GetTransform()); }},
        {"re-parent keeping the local placement", [&] { t(3).SetParent(&t(2), false); }},
        {"to the root", [&] { t(2).SetParent(nullptr); }},
        {"back under", [&] { t(2).SetParent(&t(1), false); }},
        {"parent's parent",
         [&] {
             side.GetTransform().SetLocalScale({2, 2, 2});
         }},
    };
    for (const Change& change : changes) {
        for (SceneObject* o : chain)  // every level read, so every one is kept
            (void)o->GetTransform().Position();
        change.apply();
        for (size_t i = 0; i < chain.size(); ++i) {
            // The nested definition, from this object's root down.
            std::vector<const Transform*> up;
            for (const Transform* at = &t(i); at; at = at->Parent())
                up.push_back(at);
            Vec3 position = up.back()->LocalPosition();
            Quat rotation = up.back()->LocalRotation();
            Vec3 scale = up.back()->LocalScale();
            for (size_t k = up.size() - 1; k-- > 0;) {
                position = position + rotation * Vec3::Scale(scale, up[k]->LocalPosition());
                rotation = rotation * up[k]->LocalRotation();
                scale = Vec3::Scale(scale, up[k]->LocalScale());
            }
            ExpectNear(t(i).Position(), position, change.what);
            EXPECT_GT(std::abs(Quat::Dot(t(i).Rotation(), rotation)), 0.99999f) << change.what;
            ExpectNear(t(i).LossyScale(), scale, change.what);
        }
    }

    // An object whose parent is destroyed stands at its own local placement.
    for (SceneObject* o : chain)
        (void)o->GetTransform().Position();
    engine.DestroyImmediate(*chain[1]);
    ExpectNear(t(1).Position(), t(1).LocalPosition(), "destroyed");
}

}  // namespace
