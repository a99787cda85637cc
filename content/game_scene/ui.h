#pragma once

#include "content/game_scene/scene_parts.h"

/// The UI of the game scene on one root canvas, laid out for the 1080 x 1920 portrait screen.
/// Widgets that scripted input and screenshots reach carry fixed names: "PlayButton",
/// "ShopButton", "SoundOffButton" / "SoundOnButton", "ShopBackButton", "BuyButton0" …
/// "BuyButton5", "PauseButton", "DragSurface", "PoseButton0" … "PoseButton5",
/// "WinRestartButton", "DoubleCoinsButton", "LoseRestartButton".
/// Drawn bottom to top: the in-fight panel, the menu, the shop, the win panel, the win text over
/// it, the lose screen; the cash with its coin on a canvas of its own over them all.
void BuildUi(Platform::Engine& engine, SceneParts& parts);

// The panels, each in its own source; called by BuildUi in drawing order.
void BuildHud(Platform::Engine& engine, SceneParts& parts);
void BuildFightPanel(Platform::Engine& engine, Platform::SceneObject& canvas, SceneParts& parts);
void BuildMenuPanel(Platform::Engine& engine, Platform::SceneObject& canvas, SceneParts& parts);
void BuildShopPanel(Platform::Engine& engine, Platform::SceneObject& canvas, SceneParts& parts);
void BuildEndScreens(Platform::Engine& engine, Platform::SceneObject& canvas, SceneParts& parts);
/// Wires the components that refer across panels (menu, in-fight UI, shop, drag surface),
/// once every panel and both fighters exist.
void WireUi(SceneParts& parts);
/// How blows land and the sounds and shows of the screens (drawing and sound only); after WireUi.
void BuildFeel(Platform::Engine& engine, SceneParts& parts);
/// The sprites' art (buttons, icons, the poses drawn from the player's pose angles); needs the
/// fighters.
void RegisterUiArt(Platform::Engine& engine, const SceneParts& parts);
