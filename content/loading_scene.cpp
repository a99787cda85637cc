#include "content/loading_scene.h"

#include <memory>

#include "content/loading_log.h"
#include "framework/app/application_manager.h"
#include "framework/app/loading_screen_controller.h"
#include "framework/app/test_delay_manager.h"
#include "framework/catalogues/game_values.h"
#include "framework/catalogues/system_events.h"
#include "framework/catalogues/ui_events.h"
#include "framework/messenger/messenger_broadcast.h"
#include "framework/ui/float_field_to_slider.h"
#include "framework/ui/float_field_to_text.h"
#include "framework/values/float_field_transmitter.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace Platform;
using Vorn::UI::LoadingScreenController;

namespace {

// Each name is used twice, in the clip that raises the event and in the animator binding that
// answers it. The two must match, or the end of the animation reaches nobody.
constexpr const char* kCoverCompleteEvent = "CoverComplete";
constexpr const char* kUncoverCompleteEvent = "UncoverComplete";

// One second of the cover growing (from the bottom edge) or shrinking; the animator's speed
// makes it last the transition time.
AnimationClipRef CoverClip(const char* name, float from, float to, const char* endEvent) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 1;
    clip->localScale.y = AnimationCurve::EaseInOut(0, from, 1, to);
    // Second 1 is the end of the clip, so the listeners are told when the height scale has reached
    // `to`.
    clip->events.push_back({1, endEvent});
    return clip;
}

// The position is the offset of the object's pivot from the anchor point in its parent. With both
// at {0.5, 0} and a position of {0, 0}, the middle of the bottom edge sits on the middle of the
// parent's bottom edge.
RectTransform& Place(SceneObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& rect = RequireRectTransform(object);
    rect.SetAnchor(anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSize(size);
    return rect;
}

// Shows a float event on `display`.
template <class Display>
void Transmit(SceneObject& object, std::string_view eventName, Display& display) {
    // The transmitter goes on the object that also carries the display in both uses below, so the
    // two live and die together.
    object.AddComponentWith<Vorn::FloatFieldTransmitter>([&](Vorn::FloatFieldTransmitter& t) {
        t.fieldEventName = std::string(eventName);
        t.floatFieldListeners = {&display};
    });
}

// The screen that covers every load: a panel that grows over the screen and shrinks away,
// with the start-up progress as text and the load's progress as a bar.
void BuildLoadingScreen(Engine& e, SceneObject& parent, const LoadingSceneSettings& settings,
                        LoadingLog& log) {
    // Read once, while the scene is built: the cover keeps this size afterwards.
    const Vec2 screen = e.System<Screen>().Size();
    SceneObject& root = e.CreateObject("LoadingScreen", &parent);
    // A high order keeps the cover in front of canvases with a lower one, such as those of the
    // scene being loaded.
    root.AddComponentWith<Canvas>([](Canvas& c) { c.sortingOrder = 100; });

    SceneObject& cover = e.CreateObject("Cover", &root);
    // The pivot on the bottom edge is what makes the y scale grow the cover upwards; a centred
    // pivot would open it from the middle both ways.
    Place(cover, {0.5f, 0}, {0.5f, 0}, {0, 0}, screen);
    cover.AddComponentWith<Image>([](Image& i) { i.color = Color(0.07f, 0.08f, 0.12f, 1); });

    if (!settings.title.empty()) {
        SceneObject& title = e.CreateObject("LoadingTitle", &cover);
        Place(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 420}, {1000, 300});
        title.AddComponentWith<Text>([&](Text& t) {
            t.text = settings.title;
            t.fontSize = 120;
            t.color = settings.titleColor;
            t.alignment = TextAnchor::MiddleCenter;
        });
    }

    SceneObject& status = e.CreateObject("Status", &cover);
    Place(status, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {600, 60});
    // The text component comes first because the converter below is given its address.
    auto& label = status.AddComponentWith<Text>([](Text& t) {
        t.fontSize = 40;
        t.alignment = TextAnchor::MiddleCenter;
    });
    auto& toText =
        status.AddComponentWith<Vorn::UI::FloatFieldToText>([&](Vorn::UI::FloatFieldToText& f) {
            f.text = &label;
            f.prefixText = "Starting ";
            f.format = "P0";
        });
    Transmit(status, Vorn::SystemEvents::FLOAT_INIT_LOADING_PROGRESS, toText);

    SceneObject& bar = e.CreateObject("Progress", &cover);
    Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {600, 24});
    // The bar only displays progress, so the player cannot drag it.
    auto& slider = bar.AddComponentWith<Slider>([](Slider& s) { s.interactable = false; });
    auto& toSlider = bar.AddComponentWith<Vorn::UI::FloatFieldToSlider>(
        [&](Vorn::UI::FloatFieldToSlider& f) { f.slider = &slider; });
    Transmit(bar, Vorn::SystemEvents::FLOAT_SCENE_LOADING, toSlider);

    auto& animator = cover.AddComponent<Animator>();
    // The controller's own constants name the parameters here and the conditions of the states
    // below, so all three stay in step.
    animator.AddBool(LoadingScreenController::startLoadingBoolName);
    animator.AddBool(LoadingScreenController::endLoadingBoolName);
    // At rest (both parameters false) the cover holds still over the whole screen.
    animator.AddState({"Covered", "", nullptr});
    // Covering scales the height from 0 to 1 and Uncovering from 1 back to 0, so each starts where
    // the other ended.
    animator.AddState({"Covering", LoadingScreenController::startLoadingBoolName,
                       CoverClip("Cover", 0, 1, kCoverCompleteEvent)});
    animator.AddState({"Uncovering", LoadingScreenController::endLoadingBoolName,
                       CoverClip("Uncover", 1, 0, kUncoverCompleteEvent)});
    auto& covered =
        cover.AddComponentWith<Vorn::MessengerBroadcast>([](Vorn::MessengerBroadcast& b) {
            b.eventName = std::string(Vorn::UIEvents::START_TRANSITION_COMPLETE);
        });
    // SendEvent is named through the base class, while `covered` is of the derived type, hence the
    // explicit template argument.
    animator.Event(kCoverCompleteEvent)
        .Add<Vorn::MessengerBroadcastBase>(covered, &Vorn::MessengerBroadcastBase::SendEvent);
    animator.Event(kUncoverCompleteEvent).Add(log, &LoadingLog::OnUncovered);

    // Added last, when the animator it receives has its parameters, states and event bindings.
    // With the default transition of 0.5 s, the one-second clips have to play at double speed.
    root.AddComponentWith<LoadingScreenController>([&](LoadingScreenController& c) {
        c.mode =
            LoadingScreenController::ScreenControllerMode::activateSceneOnStartAnimationComplete;
        c.transitionAnimation = &animator;
        c.animationTime = settings.transitionSeconds;
    });
}

}  // namespace

void RegisterLoadingScene(Engine& engine, const LoadingSceneSettings& settings) {
    // The settings are captured by value because the builder can run long after this call, when
    // the caller's object, or the temporary made for the default argument, is gone.
    engine.GetScenes().Register(std::string(Vorn::GameValues::loadingSceneName), [settings](
                                                                                     Engine& e) {
        SceneObject& application = e.CreateObject("Application");
        // Everything that listens to the start-up is created before the manager, so that it
        // is listening when the manager starts.
        auto& log = application.AddComponent<LoadingLog>();
        BuildLoadingScreen(e, application, settings, log);
        e.CreateObject("Managers", &application)
            .AddComponentWith<TestDelayManager>(
                [&](TestDelayManager& m) { m.initializationTime = settings.managerStartSeconds; });
        application.AddComponentWith<Vorn::ApplicationManager>([&](Vorn::ApplicationManager& m) {
            m.sceneLoadingModeAfterInit =
                Vorn::ApplicationManager::SceneLoadingModeAfterInit::loadSceneByName;
            m.sceneToLoadOnLoadingComplete = settings.nextScene;
        });
    });
}
