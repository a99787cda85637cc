/*
 * Pins down the results and error messages of the AuxiliarySystem helpers: random selection, list
 * cleaning, searches, tags, vector packing and conversions. Random helpers are checked for range,
 * distinctness or repeatability instead of fixed values. Tests that draw numbers or create objects
 * build an Engine first and keep it alive for the calls. Where a message matters, a LogCapture set
 * up before the call collects it.
 */
#include "framework/core/auxiliary_system.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/core/coordinate.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Vorn;
using namespace Platform;

namespace {

// One call of GetRandomDataList on a list of `length` numbers and what it should lead to.
// `different` asks for distinct indexes, `log` allows error messages, `refused` expects no result.
struct SelectionCase {
    const char* what;
    int length;
    int count;
    bool different;
    bool log;
    bool refused;
    std::string_view message;  // logged at error level, or empty for nothing logged
};

TEST(AuxiliarySystemTest, RandomDataListRefusalsAndTheirMessages) {
    // The rows also fix the order of the checks: an empty list is reported before a zero count. A
    // negative count isn't refused but yields an empty selection. 65535 candidates, the largest
    // 16-bit number, still pass a distinct draw, while 65536 are refused even for a single pick.
    const std::vector<SelectionCase> cases = {
        {"empty list", 0, 1, false, true, true, AuxiliarySystem::kEmptyListMessage},
        {"empty list, quiet", 0, 1, false, false, true, {}},
        {"empty list before count 0", 0, 0, true, true, true, AuxiliarySystem::kEmptyListMessage},
        {"count 0", 3, 0, false, true, true, AuxiliarySystem::kZeroCountMessage},
        {"count 0 before too many", 3, 0, true, true, true, AuxiliarySystem::kZeroCountMessage},
        {"more than the list, distinct", 3, 4, true, true, true,
         AuxiliarySystem::kIncorrectCountMessage},
        {"more than the list, distinct, quiet", 3, 4, true, false, true, {}},
        {"more than the list with repetition", 3, 4, false, true, false, {}},
        {"the whole list, distinct", 3, 3, true, true, false, {}},
        {"negative count", 3, -2, false, true, false, {}},
        {"beyond 16-bit candidates", 65536, 1, true, true, true,
         AuxiliarySystem::kTooManyCandidatesMessage},
        {"16-bit candidates", 65535, 2, true, true, false, {}},
    };
    Engine engine;
    for (const SelectionCase& c : cases) {
        // Values start at 100, so a value never equals its own index and returning indexes in
        // place of values would fail.
        std::vector<int> list(static_cast<size_t>(c.length));
        for (int i = 0; i < c.length; ++i)
            list[static_cast<size_t>(i)] = 100 + i;
        // Stale content that each call has to clear, on refusal as well.
        std::vector<int> indexes = {7, 7};
        LogCapture log;
        auto picked =
            AuxiliarySystem::GetRandomDataList(list, c.count, indexes, c.different, c.log);
        EXPECT_EQ(!picked.has_value(), c.refused) << c.what;
        auto errors = log.Messages(LogLevel::Error);
        if (c.message.empty()) {
            EXPECT_TRUE(errors.empty()) << c.what;
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_EQ(errors[0], c.message) << c.what;
        }
        if (!picked) {
            EXPECT_TRUE(indexes.empty()) << c.what << ": indexes are reset before any check";
            continue;
        }
        const size_t expected = static_cast<size_t>(std::max(c.count, 0));
        ASSERT_EQ(picked->size(), expected) << c.what;
        ASSERT_EQ(indexes.size(), expected) << c.what;
        for (size_t i = 0; i < expected; ++i)
            EXPECT_EQ((*picked)[i], list[static_cast<size_t>(indexes[i])]) << c.what;
        if (c.different) {
            EXPECT_EQ(std::set<int>(indexes.begin(), indexes.end()).size(), expected) << c.what;
        }
    }
}

TEST(AuxiliarySystemTest, DistinctSelectionOfTheWholeListIsAPermutation) {
    Engine engine;
    const std::vector<std::string> list = {"a", "b", "c"};
    std::set<std::vector<std::string>> orders;
    // Three items have six orders. If the selection always kept one order, the 40 runs would
    // insert the same vector and the set would end with size 1.
    for (int run = 0; run < 40; ++run) {
        auto picked = AuxiliarySystem::GetRandomDataList(list, 3, true, true);
        ASSERT_TRUE(picked);
        EXPECT_EQ(std::set<std::string>(picked->begin(), picked->end()).size(), 3u);
        orders.insert(*picked);
    }
    EXPECT_GT(orders.size(), 1u) << "the order is drawn, not fixed";
}

TEST(AuxiliarySystemTest, SelectionsRepeatWithTheSameSeed) {
    // Each call builds its own engine, so both draws start from seed 42. One engine for both would
    // carry on its random sequence, and the second result would usually differ.
    auto draw = [] {
        Engine engine(EngineConfig{.seed = 42});
        std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
        return std::make_pair(*AuxiliarySystem::GetRandomDataList(list, 5, true, true),
                              *AuxiliarySystem::GetRandomIndexList(10, 6, false));
    };
    EXPECT_EQ(draw(), draw());
}

// Three of the six numbers are even and three distinct ones are asked for, so the result must be
// 2, 4 and 6 in some order. Drawing first and filtering afterwards could return fewer.
TEST(AuxiliarySystemTest, SearchConditionFiltersBeforeDrawing) {
    Engine engine;
    const std::vector<int> list = {1, 2, 3, 4, 5, 6};
    auto even = AuxiliarySystem::GetRandomDataList(
        list, uint16_t{3}, [](int v) { return v % 2 == 0; }, true, true);
    ASSERT_TRUE(even);
    EXPECT_EQ(std::set<int>(even->begin(), even->end()), (std::set<int>{2, 4, 6}));

    LogCapture log;
    // No number passes the condition, so the filtered list is empty and the refusal is the one for
    // an empty list, though the input has six items.
    auto none = AuxiliarySystem::GetRandomDataList(
        list, uint16_t{1}, [](int v) { return v > 10; }, false, true);
    EXPECT_FALSE(none);
    EXPECT_EQ(log.Count(LogLevel::Error, AuxiliarySystem::kEmptyListMessage), 1);
}

// These helpers take no log flag. The final count of two errors shows that the accepted calls,
// including the one with count -1, log nothing.
TEST(AuxiliarySystemTest, RandomIndexListsLogTheirRefusalsAlways) {
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(AuxiliarySystem::GetRandomIndexList(10, 0, false));
    EXPECT_EQ(log.Count(LogLevel::Error, AuxiliarySystem::kZeroCountMessage), 1);
    EXPECT_FALSE(AuxiliarySystem::GetRandomIndexArray(3, 4, true));
    EXPECT_EQ(log.Count(LogLevel::Error, AuxiliarySystem::kIncorrectCountMessage), 1);

    auto repeated = AuxiliarySystem::GetRandomIndexList(2, 5, false);
    ASSERT_TRUE(repeated);
    ASSERT_EQ(repeated->size(), 5u);
    for (int i : *repeated)
        EXPECT_TRUE(i == 0 || i == 1);

    auto distinct = AuxiliarySystem::GetRandomIndexArray(5, 5, true);
    ASSERT_TRUE(distinct);
    EXPECT_EQ(std::set<int>(distinct->begin(), distinct->end()), (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(AuxiliarySystem::GetRandomIndexArray(5, -1, false)->empty());
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
}

TEST(AuxiliarySystemTest, RandomPointsAndRotationsStayInTheirRanges) {
    Engine engine;
    for (int i = 0; i < 200; ++i) {
        // The second argument is the full size: x covers 1 ± 1, y covers 2 ± 2, and a size of 0
        // pins z to 3.
        Vec3 p = AuxiliarySystem::RandomPointInBounds(Bounds({1, 2, 3}, {2, 4, 0}));
        EXPECT_TRUE(p.x >= 0 && p.x <= 2 && p.y >= 0 && p.y <= 4 && p.z == 3);
        Vec3 s = AuxiliarySystem::RandomPointInSphere({5, 0, 0}, 2);
        EXPECT_LE((s - Vec3{5, 0, 0}).Magnitude(), 2.0001f);
        Vec3 euler = AuxiliarySystem::GetRandomRotationYAxis().EulerAngles();
        EXPECT_NEAR(euler.x, 0, 1e-3);
        EXPECT_NEAR(euler.z, 0, 1e-3);
        float whole = std::round(euler.y);
        EXPECT_NEAR(euler.y, whole, 1e-2) << "a whole number of degrees";
        EXPECT_TRUE(whole >= 0 && whole < 360);
        int index = AuxiliarySystem::GetRandomIndex(3);
        EXPECT_TRUE(index >= 0 && index < 3);
    }
}

// The vertical directions are recognised only at y = 1 and y = -1: {0, 0.5} and {0, 2} give 0, as
// the zero vector does. Along the x axis the results are 360 and 540, not 0 and 180, so a caller
// comparing angles has to reduce them by full turns.
TEST(AuxiliarySystemTest, GetAngleFromDirection) {
    struct Case {
        Vec2 direction;
        float degrees;
    };
    const Case cases[] = {
        {{0, 1}, 90},  {{0, -1}, 270}, {{0, 0.5f}, 0}, {{0, 0}, 0},
        {{1, 1}, 45},  {{1, -1}, 315}, {{-1, 1}, 135}, {{-1, -1}, 225},
        {{1, 0}, 360}, {{-1, 0}, 540}, {{0, 2}, 0},    {{0.5f, 0.5f}, 45},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AuxiliarySystem::GetAngleFromDirection(c.direction), c.degrees, 1e-4)
            << "(" << c.direction.x << ", " << c.direction.y << ")";
}

// In a, b, a, c, b the first a and the first b go because each occurs again later, leaving a, c,
// b. The result tells whether anything was removed, so a second pass returns false. Handles count
// as duplicates when they refer to the same object.
TEST(AuxiliarySystemTest, RemoveDuplicateReferencesKeepsTheLastOccurrence) {
    std::vector<char> list = {'a', 'b', 'a', 'c', 'b'};
    EXPECT_TRUE(AuxiliarySystem::RemoveDuplicateReferences(list));
    EXPECT_EQ(list, (std::vector<char>{'a', 'c', 'b'}));
    EXPECT_FALSE(AuxiliarySystem::RemoveDuplicateReferences(list));

    std::vector<int> runs = {1, 1, 1, 2, 1};
    EXPECT_TRUE(AuxiliarySystem::RemoveDuplicateReferences(runs));
    EXPECT_EQ(runs, (std::vector<int>{2, 1}));

    Engine engine;
    SceneObject& a = engine.CreateObject("A");
    SceneObject& b = engine.CreateObject("B");
    std::vector<Handle<SceneObject>> objects = {&a, &b, &a};
    EXPECT_TRUE(AuxiliarySystem::RemoveDuplicateReferences(objects));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].Get(), &b);
    EXPECT_EQ(objects[1].Get(), &a);
}

// RemoveNullReferences drops only handles and pointers that are null, so the handle to the
// destroyed object stays. RemoveNullReferencesSO drops dead handles too: from kept, null and gone
// just kept remains.
TEST(AuxiliarySystemTest, NullReferencesUseThePlainTestAndAssetsTheAliveTest) {
    Engine engine;
    SceneObject& kept = engine.CreateObject("Kept");
    SceneObject& gone = engine.CreateObject("Gone");
    engine.DestroyImmediate(gone);

    std::vector<Handle<SceneObject>> references = {&kept, nullptr, &gone, nullptr};
    EXPECT_TRUE(AuxiliarySystem::RemoveNullReferences(references));
    ASSERT_EQ(references.size(), 2u) << "a destroyed target is still a set reference";
    EXPECT_EQ(references[0].Get(), &kept);
    EXPECT_FALSE(AuxiliarySystem::RemoveNullReferences(references));

    std::vector<int*> pointers = {nullptr};
    EXPECT_TRUE(AuxiliarySystem::RemoveNullReferences(pointers));

    std::vector<Handle<SceneObject>> assets = {&kept, nullptr, &gone};
    EXPECT_TRUE(AuxiliarySystem::RemoveNullReferencesSO(assets));
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0].Get(), &kept);
}

TEST(AuxiliarySystemTest, FindNearestTarget) {
    Engine engine;
    auto at = [&](const char* name, Vec3 p) {
        SceneObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(p);
        return Handle<SceneObject>(o);
    };
    // Seen from the origin, near1 and near2 are both 2 away, nearest is the root of 2, about 1.41,
    // and far is 100.
    auto far = at("Far", {100, 0, 0});
    auto near1 = at("Near1", {0, 0, 2});
    auto near2 = at("Near2", {2, 0, 0});
    auto nearest = at("Nearest", {1, 1, 0});
    EXPECT_EQ(AuxiliarySystem::FindNearestTarget({}, {far}), far.Get()) << "one is not measured";
    EXPECT_EQ(AuxiliarySystem::FindNearestTarget({}, {}), nullptr);
    EXPECT_EQ(AuxiliarySystem::FindNearestTarget({}, {far, near1, near2}), near1.Get())
        << "the earlier wins a tie";
    EXPECT_EQ(AuxiliarySystem::FindNearestTarget({}, {far, near2, nearest}), nearest.Get());
    // The handle stays in the list but its target is dead, so the search must pass over it and
    // settle for near2 at distance 2.
    engine.DestroyImmediate(*nearest);
    EXPECT_EQ(AuxiliarySystem::FindNearestTarget({}, {nearest, near2}), near2.Get());
}

// Empty types to search for. The name Other appears in the expected error text, so renaming it
// changes that message.
struct Marker : Component {};
struct Other : Component {};

TEST(AuxiliarySystemTest, FindComponentLooksAtTheObjectThenItsActiveDescendants) {
    Engine engine;
    SceneObject& root = engine.CreateObject("Root");
    SceneObject& hidden = engine.CreateObject("Hidden", &root);
    SceneObject& shown = engine.CreateObject("Shown", &root);
    auto& inHidden = hidden.AddComponent<Marker>();
    auto& inShown = shown.AddComponent<Marker>();
    // Hidden was created first and comes first under root, so only its inactive state lets the
    // search go on to Shown.
    hidden.SetActive(false);
    EXPECT_EQ(AuxiliarySystem::FindComponent<Marker>(root), &inShown);
    hidden.SetActive(true);
    EXPECT_EQ(AuxiliarySystem::FindComponent<Marker>(root), &inHidden) << "hierarchy order";
    auto& own = root.AddComponent<Marker>();
    EXPECT_EQ(AuxiliarySystem::FindComponent<Marker>(root), &own);

    LogCapture log;
    EXPECT_EQ(AuxiliarySystem::FindComponent<Other>(root), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Can't find component Other in Root"});
}

TEST(AuxiliarySystemTest, TagsVectorsListsAndCoordinates) {
    const std::vector<std::string> targets = {"Player", "Enemy"};
    EXPECT_TRUE(AuxiliarySystem::CompareTags("Enemy", targets));
    EXPECT_FALSE(AuxiliarySystem::CompareTags("enemy", targets));
    EXPECT_FALSE(AuxiliarySystem::CompareTags("Player", std::vector<std::string>{}));
    // With two lists one common tag is enough, here Player; an empty list on either side matches
    // nothing.
    EXPECT_TRUE(AuxiliarySystem::CompareTags(std::vector<std::string>{"Box", "Player"}, targets));
    EXPECT_FALSE(AuxiliarySystem::CompareTags(std::vector<std::string>{}, targets));

    // With true the plane is x and z: 2 moves to z and 9 becomes the height y. With false 9 goes
    // to z.
    EXPECT_EQ(AuxiliarySystem::UnpackVector2ToVector3({1, 2}, 9, true), (Vec3{1, 9, 2}));
    EXPECT_EQ(AuxiliarySystem::UnpackVector2ToVector3({1, 2}, 9, false), (Vec3{1, 2, 9}));
    EXPECT_EQ(AuxiliarySystem::PackVector3ToVector2({1, 2, 3}, true), (Vec2{1, 3}));
    EXPECT_EQ(AuxiliarySystem::PackVector3ToVector2({1, 2, 3}, false), (Vec2{1, 2}));
    EXPECT_EQ(AuxiliarySystem::ResetYAxis({1, 2, 3}, 7), (Vec3{1, 7, 3}));

    const std::vector<int> numbers = {3, 1, 4, 1, 5};
    EXPECT_EQ((AuxiliarySystem::ListConverter<int, std::string>(
                  numbers, [](int v) { return std::to_string(v * 2); })),
              (std::vector<std::string>{"6", "2", "8", "2", "10"}));
    EXPECT_EQ((AuxiliarySystem::ArrayConverter<int, float>(numbers, [](int v) { return v / 2.0f; }))
                  .back(),
              2.5f);

    struct Item {
        int value;
        int id;
    };
    // The predicate says whether a beats b. 5 isn't greater than 5, so id 2 doesn't displace id 1.
    const std::vector<Item> items = {{1, 0}, {5, 1}, {5, 2}, {2, 3}};
    EXPECT_EQ(AuxiliarySystem::FindDesiredItem(
                  items, [](const Item& a, const Item& b) { return a.value > b.value; })
                  .id,
              1)
        << "the earliest of equal items wins";
    EXPECT_THROW(AuxiliarySystem::FindDesiredItem(std::vector<int>{}, std::less<int>()),
                 std::out_of_range);

    Coordinate c({1, 2, 3}, Quat::Euler(0, 90, 0));
    EXPECT_EQ(c.position, (Vec3{1, 2, 3}));
    EXPECT_NEAR(c.rotation.EulerAngles().y, 90, 1e-3);
}

}  // namespace
