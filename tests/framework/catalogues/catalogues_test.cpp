/*
 * Checks that the catalogue constants hold the values the messenger and the engine work with. The
 * event test broadcasts a constant and listens under both its stored text and its field name, to
 * see which of the two is sent. The layer test reads the masks before and after the engine's
 * layers are named, so a mask has to follow the current names. Registered listeners live outside
 * the fixture, which is why the messenger is reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/catalogues/game_events.h"
#include "framework/catalogues/game_values.h"
#include "framework/catalogues/messenger_values.h"
#include "framework/catalogues/system_events.h"
#include "framework/catalogues/ui_events.h"
#include "framework/messenger/messenger.h"
#include "platform/scene/engine.h"

using namespace Vorn;

namespace {

class CataloguesTest : public ::testing::Test {
protected:
    void SetUp() override { MessengerInternal::ResetForTests(); }
    void TearDown() override { MessengerInternal::ResetForTests(); }
    Platform::Engine engine;
};

TEST_F(CataloguesTest, RenamedEventsSendTheirStoredName) {
    struct Case {
        std::string_view field;
        std::string_view fieldName;
        std::string_view sent;
    };
    const Case cases[] = {
        {GameEvents::CONTINUE_GAME, "CONTINUE_GAME", "CONTINUE_BATTLE"},
        {GameEvents::PAUSE_GAME, "PAUSE_GAME", "GAME_PAUSE"},
        {GameEvents::PREPARING_TO_BATTLE, "PREPARING_TO_BATTLE", "PREPARE_FOR_BATTLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldName);
        std::vector<std::string> heard;
        // Static, so the handlers below can reach it without a capture; it is aimed at the new
        // vector on each pass.
        static std::vector<std::string>* sink;
        sink = &heard;
        Messenger<>::Handler underStored = [] { sink->push_back("stored"); };
        Messenger<>::Handler underFieldName = [] { sink->push_back("field name"); };
        // Listeners of earlier passes stay registered, but the three sent names differ, so a
        // broadcast wakes just the pair of its own pass.
        Messenger<>::AddListener(c.sent, underStored);
        Messenger<>::AddListener(c.fieldName, underFieldName);
        Messenger<>::Broadcast(c.field);
        EXPECT_EQ(heard, (std::vector<std::string>{"stored"}));
    }
}

TEST_F(CataloguesTest, FloatEventsCarryTheFloatPrefix) {
    for (std::string_view name :
         {SystemEvents::FLOAT_INIT_LOADING_PROGRESS, SystemEvents::FLOAT_SCENE_LOADING})
        EXPECT_TRUE(name.starts_with(MessengerValues::floatEventPrefix)) << name;
}

TEST_F(CataloguesTest, LayerMasksFollowTheNamedLayers) {
    Platform::Layers& layers = engine.GetLayers();
    // None of the three layers is named yet: each mask is bit 31 alone.
    EXPECT_EQ(static_cast<uint32_t>(GameValues::ReturnUnitLayerMask()), 0x80000000u);
    // Compared as unsigned because bit 31 is the sign bit of a 32-bit int.
    EXPECT_EQ(static_cast<uint32_t>(GameValues::ReturnObstacleLayerMask()), 0x80000000u);
    EXPECT_EQ(static_cast<uint32_t>(GameValues::ReturnEnvironmentLayerMask()), 0x80000000u);

    layers.SetName(8, "Unit");
    layers.SetName(9, "Obstacle");
    layers.SetName(31, "Environment");
    // Layer 8 gives 1 << 8 = 256, and layer 9 below gives 1 << 9 = 512.
    EXPECT_EQ(GameValues::ReturnUnitLayerMask(), 256);
    EXPECT_EQ(GameValues::ReturnObstacleLayerMask(), 512);
    // Layer 31 sets the same bit as a missing name, so this value is equal before and after
    // naming.
    EXPECT_EQ(static_cast<uint32_t>(GameValues::ReturnEnvironmentLayerMask()), 0x80000000u);
}

}  // namespace
