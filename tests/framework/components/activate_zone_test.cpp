/*
 * Puts bodies into an ActivateZone that targets the "Player" tag and counts, on a small activator,
 * which of them it tries to activate.
 */
#include "framework/components/activate_zone.h"

#include <gtest/gtest.h>

#include "framework/components/i_activator.h"
#include "zone_fixture.h"

namespace ZoneTesting {
namespace {

// Returns false on purpose of counting calls alone: an attempt is recorded whatever its outcome.
struct Switch : Component, Vorn::IActivator {
    int activations = 0;
    bool TryActivate() override {
        ++activations;
        return false;
    }
};

class ActivateZoneTest : public ZoneTest {
protected:
    void SetUp() override {
        ZoneTest::SetUp();
        Zone<Vorn::ActivateZone>([](Vorn::ActivateZone& z) { z.targetTags = {"Player"}; });
    }
    // Built before SetUp runs, so messages from making the zone would be captured too.
    LogCapture log;
};

TEST_F(ActivateZoneTest, ActivatesTaggedObjectsAndReportsOthers) {
    Switch& crate = Body("Crate", "Untagged", 0, {0, 0, 0}).AddComponent<Switch>();
    Switch& player = Body("Player", "Player", 0, {0.3f, 0, 0}).AddComponent<Switch>();
    engine.RunFrames(2);
    EXPECT_EQ(player.activations, 1);
    EXPECT_EQ(crate.activations, 0);
    // The crate has an activator as well, so its tag alone keeps it out.
    EXPECT_EQ(log.Count(LogLevel::Info, "Is not Activated Crate"), 1);
}

TEST_F(ActivateZoneTest, ATaggedObjectWithoutAnActivatorCausesNothing) {
    Body("Player", "Player", 0, {0, 0, 0});
    engine.RunFrames(2);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace ZoneTesting
