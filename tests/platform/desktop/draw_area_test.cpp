#include "platform/desktop/draw_area.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace {

using namespace Platform;

// A frame of an ImGui context of its own, on a 200 x 100 display, without anti-aliased fringes
// so that the shapes' areas are exact.
class DrawAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {200, 100};
        io.DeltaTime = 1.0f / 60;
        io.Fonts->Build();
        ImGui::GetStyle().AntiAliasedFill = false;
        ImGui::NewFrame();
    }
    void TearDown() override { ImGui::DestroyContext(context_); }

    ImDrawList& List() { return *ImGui::GetBackgroundDrawList(); }
    double Rendered() {
        ImGui::Render();
        return CoveredPixels(*ImGui::GetDrawData());
    }

    ImGuiContext* context_ = nullptr;
};

TEST_F(DrawAreaTest, SumsEveryLayerAndClipsToTheScreen) {
    List().AddRectFilled({10, 10}, {30, 20}, IM_COL32_WHITE);            // 200
    List().AddRectFilled({20, 10}, {30, 20}, IM_COL32_WHITE);            // over it: 100 more
    List().AddTriangleFilled({0, 0}, {40, 0}, {0, 40}, IM_COL32_WHITE);  // 800
    List().AddRectFilled({190, 90}, {230, 130}, IM_COL32_WHITE);         // 10 x 10 on screen
    EXPECT_NEAR(Rendered(), 200 + 100 + 800 + 100, 1e-3);
}

TEST_F(DrawAreaTest, ClipsToEachCommandsRectangle) {
    List().PushClipRect({0, 0}, {50, 50});
    List().AddRectFilled({40, 40}, {80, 80}, IM_COL32_WHITE);  // 10 x 10 inside the clip
    // A triangle cut by the clip's corner: the square's lower-left half, with 10 x 10 cut off.
    List().AddTriangleFilled({40, 40}, {40, 80}, {80, 80}, IM_COL32_WHITE);
    List().PopClipRect();
    List().AddRectFilled({60, 60}, {70, 70}, IM_COL32_WHITE);  // unclipped again: 100
    EXPECT_NEAR(Rendered(), 100 + 50 + 100, 1e-3);
}

TEST_F(DrawAreaTest, CountsWhatAListGainedSinceAnIndex) {
    List().AddRectFilled({0, 0}, {10, 10}, IM_COL32_WHITE);
    const int from = List().IdxBuffer.Size;
    List().AddRectFilled({0, 0}, {300, 10}, IM_COL32_WHITE);  // off screen counts: not clipped
    EXPECT_NEAR(CoveredPixels(List(), from), 3000, 1e-3);
    EXPECT_NEAR(CoveredPixels(List()), 3100, 1e-3);
}

}  // namespace
