/*
 * Fills a list from a row template and checks the text, icons and callbacks of the copies, and how
 * one collection replaces another. SetUp builds the list, the viewport and the template; the tests
 * then call DisplayCollection and read the rows back from the viewport's children. Old rows leave
 * at the end of a frame, so tests that replace a collection must run one before they count what is
 * left.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/collection_displayer.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using Platform::Button;
using Platform::Engine;
using Platform::Image;
using Platform::SceneObject;
using Platform::Text;

namespace {

using Lines = std::vector<std::string>;

// A list: a viewport and a row template (label, icon, choose button) beside it.
class CollectionDisplayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        SceneObject& list = engine.CreateObject("List");
        viewport = &engine.CreateObject("Viewport", &list);
        SceneObject& row = engine.CreateTemplate("Row");
        row.GetTransform().SetLocalPosition({0, -40, 0});
        rowTemplate = &row.AddComponentWith<CollectionItemUI>([&](CollectionItemUI& ui) {
            // Name and Icon are child objects while the button sits on the row itself, so copying
            // has to redirect references of both kinds.
            ui.nameText = &engine.CreateObject("Name", &row).AddComponent<Text>();
            ui.icon = &engine.CreateObject("Icon", &row).AddComponent<Image>();
            ui.chooseButton = &row.AddComponent<Button>();
        });
        displayer = &list.AddComponentWith<CollectionDisplayer>([&](CollectionDisplayer& d) {
            d.itemTemplate = rowTemplate;
            d.viewport = viewport;
        });
    }

    // Reads the children in order, including old rows that still wait for the end of the frame.
    std::vector<CollectionItemUI*> Rows() const {
        std::vector<CollectionItemUI*> rows;
        for (Platform::Transform* t : viewport->GetTransform().Children())
            rows.push_back(t->GetObject().GetComponent<CollectionItemUI>());
        return rows;
    }
    static Lines Names(const std::vector<CollectionItemUI*>& rows) {
        Lines names;
        for (CollectionItemUI* r : rows)
            names.push_back(r->nameText->text);
        return names;
    }

    // GoogleTest builds a new fixture for each test, so the engine starts empty and SetUp fills in
    // the pointers below, which point into its scene.
    Engine engine;
    SceneObject* viewport = nullptr;
    CollectionItemUI* rowTemplate = nullptr;
    CollectionDisplayer* displayer = nullptr;
};

const std::vector<CollectionItem> kAngels = {
    {"Gabriel", "angel_gabriel"}, {"Michael", "angel_michael"}, {"Raphael", "angel_raphael"}};

TEST_F(CollectionDisplayerTest, RowsFollowTheListAndReportTheirIndex) {
    std::vector<int> chosen;
    displayer->DisplayCollection(kAngels, [&](int i) { chosen.push_back(i); });

    std::vector<CollectionItemUI*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Names(rows), (Lines{"Gabriel", "Michael", "Raphael"}));
    EXPECT_EQ(rows[1]->icon->sprite, "angel_michael");
    EXPECT_EQ(rows[0]->GetObject().Name(), "Row(Clone)");
    // The template's local offset is kept under the new parent.
    EXPECT_EQ(rows[0]->GetTransform().LocalPosition(), (Platform::Vec3{0, -40, 0}));
    // Each row's widgets are its own, not the template's.
    EXPECT_NE(rows[0]->chooseButton.Get(), rows[1]->chooseButton.Get());
    EXPECT_EQ(&rows[0]->chooseButton->GetObject(), &rows[0]->GetObject());
    EXPECT_TRUE(rows[0]->nameText->GetTransform().IsChildOf(rows[0]->GetTransform()));

    // Pressed out of order, so the result {2, 0} proves that a button reports its row's index and
    // not the number of presses.
    rows[2]->chooseButton->Press();
    rows[0]->chooseButton->Press();
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
}

TEST_F(CollectionDisplayerTest, OldRowsStayUntilTheEndOfTheFrame) {
    displayer->DisplayCollection(kAngels, [](int) {});
    // The new row is added behind the three old ones, which gives four until the frame ends.
    displayer->DisplayCollection({{"Uriel", "angel_uriel"}}, [](int) {});
    EXPECT_EQ(Names(Rows()), (Lines{"Gabriel", "Michael", "Raphael", "Uriel"}));
    engine.RunFrame();
    EXPECT_EQ(Names(Rows()), Lines{"Uriel"});

    // An empty collection adds nothing but still clears the list: Uriel stays for the rest of this
    // frame and is then gone.
    displayer->DisplayCollection({}, [](int) {});
    EXPECT_EQ(Rows().size(), 1u);
    engine.RunFrame();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(CollectionDisplayerTest, DisplayingAnItemAgainKeepsEarlierCallbacks) {
    displayer->DisplayCollection({kAngels[0]}, [](int) {});
    CollectionItemUI& row = *Rows()[0];
    Lines calls;
    // Text is replaced but callbacks add up. The first press calls "second"; after the next
    // DisplayItem a press calls "second" and then "third", so three entries are noted in all.
    row.DisplayItem(kAngels[1], [&] { calls.push_back("second"); });
    row.chooseButton->Press();
    EXPECT_EQ(row.nameText->text, "Michael");
    EXPECT_EQ(calls, Lines{"second"});
    row.DisplayItem(kAngels[2], [&] { calls.push_back("third"); });
    row.chooseButton->Press();
    EXPECT_EQ(calls, (Lines{"second", "second", "third"}));
}

}  // namespace
