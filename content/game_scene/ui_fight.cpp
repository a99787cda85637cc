// The in-fight panel: the drag surface under everything, pause, the six pose buttons, the
// level-1 drag board and the level-2 new-pose hint.
#include <string>

#include "content/game_scene/health_bars.h"
#include "content/game_scene/indexed_click.h"
#include "content/game_scene/look.h"
#include "content/game_scene/pose_mark.h"
#include "content/game_scene/screen_fill.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui.h"
#include "content/game_scene/ui_kit.h"
#include "game/fight/change_pos_script.h"
#include "game/fight/tap_logic.h"
#include "game/meta/game_ui.h"
#include "platform/scene/screen.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;
using namespace UiKit;

namespace {

// The two fighters' bars under the top row, the level between them above.
void BuildHealthBars(Engine& e, SceneObject& panel, SceneParts& parts) {
    // Index 0 is the player and 1 the opponent in fighters, fills and numbers alike, so the three
    // must keep the same order.
    SceneObject& group = Widget(e, panel, "HealthBars", {{0, kHealthBarY}, {1080, 160}, {0.5f, 1}});
    auto& bars =
        group.AddComponentWith<HealthBars>([](HealthBars& h) { h.width = kHealthBarWidth; });
    bars.fighters = {parts.player.character, parts.opponent.character};
    // Half a bar plus 40 puts the inner ends 40 pixels either side of the middle, an 80-pixel gap
    // whatever the bar's width.
    const float x = kHealthBarWidth / 2 + 40;
    const Color fills[2] = {kPlayerHealth, kOpponentHealth};
    for (int i = 0; i < 2; ++i) {
        const std::string side = i == 0 ? "Player" : "Opponent";
        const float sign = i == 0 ? -1.0f : 1.0f;
        SceneObject& track =
            Picture(e, group, side + "Health", {{sign * x, 0}, {kHealthBarWidth, kHealthBarHeight}},
                    "HealthBar", kHealthTrack)
                .GetObject();
        // Anchored at the bar's inner end, so it shrinks towards the middle.
        Image& fill =
            Picture(e, track, side + "HealthFill",
                    {{0, 0}, {kHealthBarWidth, kHealthBarHeight}, {i == 0 ? 1.0f : 0.0f, 0.5f}},
                    "HealthBar", fills[i]);
        // Widget gives a centre pivot, so the pivot is moved onto the anchored edge to hold that
        // edge still when the width changes. The player's bar is on the left, so its inner end is
        // the right one, x = 1; the opponent's is x = 0.
        fill.GetRectTransform()->SetPivot({i == 0 ? 1.0f : 0.0f, 0.5f});
        Text& number = Label(e, track, side + "HealthText",
                             {{0, 0}, {kHealthBarWidth, kHealthBarHeight}}, "", kLabelFont - 6);
        // A heart in the fighter's colour on the bar's outer end.
        Image& heart =
            Picture(e, track, side + "Heart",
                    {{sign * kHealthBarWidth / 2, 0}, {90, 90}, {0.5f, 0.5f}}, "Heart", fills[i]);
        // Presses on the bars fall through to the drag surface. The number needs no such line,
        // since Label lets the pointer through by default.
        for (Graphic* g :
             std::initializer_list<Graphic*>{track.GetComponent<Image>(), &fill, &heart})
            g->raycastTarget = false;
        bars.fills[static_cast<size_t>(i)] = fill.GetRectTransform();
        bars.numbers[static_cast<size_t>(i)] = &number;
    }
    bars.level = &Label(e, group, "LevelText", {{0, 70}, {500, 70}}, "", kLabelFont);
}

}  // namespace

// Children are made from the bottom up: the drag surface first, then the buttons, bars and hints
// over it. The fighters in parts must be set beforehand; the panel, drag board and new-pose hint
// are stored in parts for WireUi and BuildFeel.
void BuildFightPanel(Engine& e, SceneObject& canvas, SceneParts& parts) {
    SceneObject& panel = Widget(e, canvas, "GameUIPanel", {{0, 0}, e.System<Screen>().Size()});
    parts.gameUIPanel = &panel;
    panel.AddComponent<ScreenFill>();

    // Clear but hit: every press that no button takes begins a drag here.
    SceneObject& surface = Widget(e, panel, "DragSurface", {{0, 0}, e.System<Screen>().Size()});
    surface.AddComponent<ScreenFill>();
    surface.AddComponentWith<Image>([](Image& i) { i.color = {0, 0, 0, 0}; });
    surface.AddComponent<TapLogic>();

    // Anchored to the top-left corner: a centre 110 pixels in, less half of 150, leaves a 35-pixel
    // margin on both sides.
    Button& pause =
        MakeButton(e, panel, "PauseButton", {{110, -110}, {150, 150}, {0, 1}}, "", "Pause");
    // GameUI has no references yet; WireUi finds it on this panel and fills them in.
    pause.onClick.Add(panel.AddComponent<GameUI>(), &GameUI::GamePause);

    SceneObject& row =
        Widget(e, panel, "PoseButtons", {{0, kPoseRowY}, {1080, kPoseButton}, {0.5f, 0}});
    // It sits on the row itself because WireUi starts from its transform to find the PoseButton
    // children.
    auto& poses = row.AddComponent<ChangePosScript>();
    std::vector<Handle<SceneObject>> poseButtons;
    for (int i = 0; i < 6; ++i) {
        // Subtracting 2.5 centres six buttons on the row: they stand at -2.5 to 2.5 steps, with
        // buttons 2 and 3 half a step either side of the middle.
        const float x = (static_cast<float>(i) - 2.5f) * (kPoseButton + kPoseButtonGap);
        const std::string name = "PoseButton" + std::to_string(i);
        // The pose's figure in white, its number on a small dark badge in the lower-left corner,
        // inside the ring that marks the chosen pose.
        Button& b = MakeButton(e, row, name, {{x, 0}, {kPoseButton, kPoseButton}}, "", name);
        // Replaces the kButtonColor that MakeButton gives its background.
        b.GetObject().GetComponent<Image>()->color = Color::White();
        // The badge's centre lies 28 pixels in from the left and bottom edges; with a half-size of
        // 26 that leaves 2 pixels of margin.
        const Spot corner{{-kPoseButton / 2 + 28, -kPoseButton / 2 + 28}, {52, 52}};
        Picture(e, b.GetObject(), name + "Badge", corner, "NumberBadge", kBadgeColor)
            .raycastTarget = false;
        // Players see 1 to 6 while the code counts from 0: the button marked 1 calls changePos(0).
        Label(e, b.GetObject(), name + "Text", corner, std::to_string(i + 1), kLabelFont - 14);
        poseButtons.push_back(&b.GetObject());
        auto& click = b.GetObject().AddComponentWith<IndexedClick>([&](IndexedClick& c) {
            c.target = &poses;
            c.index = i;
            c.operation = [](Object& t, int id) { static_cast<ChangePosScript&>(t).changePos(id); };
        });
        b.onClick.Add(click, &IndexedClick::Click);
    }
    // The ring is 22 pixels larger than a button, so it stands out 11 on each side. It lies over
    // the button, hence no raycast, or it would take the chosen pose's presses.
    Image& mark = Picture(e, row, "PoseMark", {{0, 0}, {kPoseButton + 22, kPoseButton + 22}},
                          "PoseMark", kTextColor);
    mark.raycastTarget = false;
    row.AddComponentWith<PoseMark>([&](PoseMark& m) {
        m.fighter = parts.player.character;
        m.buttons = poseButtons;
        m.mark = &mark.GetObject();
    });
    BuildHealthBars(e, panel, parts);

    // Hints let the pointer through to the drag surface.
    SceneObject& board = Widget(e, panel, "DragBoard", {{0, 250}, {900, 300}});
    Label(e, board, "DragBoardText", {{0, 0}, {900, 300}}, "Drag left and right\nto start!",
          kTitleFont - 30);
    Picture(e, board, "DragBoardIcon", {{0, -230}, {180, 180}}, "Swipe", kTextColor).raycastTarget =
        false;
    board.SetActive(false);
    // WireUi hands the board to Menu as its first hint and also to TapLogic.
    parts.dragBoard = &board;
    // The height is counted from kPoseRowY, so the hint moves with the pose row and keeps 200
    // pixels above its centre.
    SceneObject& hint =
        Widget(e, panel, "NewPoseHint", {{0, kPoseRowY + 200}, {900, 120}, {0.5f, 0}});
    Label(e, hint, "NewPoseHintText", {{0, 0}, {900, 120}}, "Try a new pose!", kButtonFont);
    hint.SetActive(false);
    parts.newPoseHint = &hint;
    // Hidden only once everything is built. Later searches inside must include inactive objects,
    // as WireUi does by passing true.
    panel.SetActive(false);
}
