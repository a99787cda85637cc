// The in-fight panel: the drag surface under everything, pause, the six pose buttons, the
// level-1 drag board and the level-2 new-pose hint.
#include <string>

#include "content/game_scene/indexed_click.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui.h"
#include "content/game_scene/ui_kit.h"
#include "game/fight/change_pos_script.h"
#include "game/fight/tap_logic.h"
#include "game/meta/game_ui.h"
#include "platform/scene/screen.h"

using namespace Platform;
using namespace GameTuning;
using namespace UiKit;

void BuildFightPanel(Engine& e, SceneObject& canvas, SceneParts& parts) {
    SceneObject& panel = Widget(e, canvas, "GameUIPanel", {{0, 0}, e.System<Screen>().Size()});
    parts.gameUIPanel = &panel;

    // Clear but hit: every press that no button takes begins a drag here.
    SceneObject& surface = Widget(e, panel, "DragSurface", {{0, 0}, e.System<Screen>().Size()});
    surface.AddComponentWith<Image>([](Image& i) { i.color = {0, 0, 0, 0}; });
    surface.AddComponent<TapLogic>();

    Button& pause = MakeButton(e, panel, "PauseButton", {{110, -110}, {150, 150}, {0, 1}}, "II");
    pause.onClick.Add(panel.AddComponent<GameUI>(), &GameUI::GamePause);

    SceneObject& row =
        Widget(e, panel, "PoseButtons", {{0, kPoseRowY}, {1080, kPoseButton}, {0.5f, 0}});
    auto& poses = row.AddComponent<ChangePosScript>();
    for (int i = 0; i < 6; ++i) {
        const float x = (static_cast<float>(i) - 2.5f) * (kPoseButton + kPoseButtonGap);
        Button& b = MakeButton(e, row, "PoseButton" + std::to_string(i),
                               {{x, 0}, {kPoseButton, kPoseButton}}, std::to_string(i + 1),
                               "Pose" + std::to_string(i));
        auto& click = b.GetObject().AddComponentWith<IndexedClick>([&](IndexedClick& c) {
            c.target = &poses;
            c.index = i;
            c.operation = [](Object& t, int id) { static_cast<ChangePosScript&>(t).changePos(id); };
        });
        b.onClick.Add(click, &IndexedClick::Click);
    }

    // Hints let the pointer through to the drag surface.
    SceneObject& board = Widget(e, panel, "DragBoard", {{0, 250}, {900, 300}});
    Label(e, board, "DragBoardText", {{0, 0}, {900, 300}}, "Drag left and right\nto start!",
          kTitleFont - 30);
    board.SetActive(false);
    parts.dragBoard = &board;
    SceneObject& hint =
        Widget(e, panel, "NewPoseHint", {{0, kPoseRowY + 200}, {900, 120}, {0.5f, 0}});
    Label(e, hint, "NewPoseHintText", {{0, 0}, {900, 120}}, "Try a new pose!", kButtonFont);
    hint.SetActive(false);
    parts.newPoseHint = &hint;
    panel.SetActive(false);
}
