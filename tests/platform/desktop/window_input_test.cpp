#include "platform/desktop/window_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/desktop/screen_mapping.h"

namespace {

using namespace Platform;

// The expected values show the mapping: one window pixel is two UI pixels and y is flipped, so a
// click at (100, 10) lands at (200, 1900).
const ScreenMapping kMap = ScreenMapping::For(540, 960, 540, 960);

TEST(WindowInputTest, MouseAndTouchBecomeThePointerInUiPixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 10;
    auto down = TranslateEvent(e, kMap);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEventType::PointerDown);
    EXPECT_FLOAT_EQ(down->position.x, 200);
    EXPECT_FLOAT_EQ(down->position.y, 1920 - 20);

    // The mouse event SDL makes up from a touch is dropped: the touch itself counts.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(TranslateEvent(e, kMap));
    SDL_Event t{};
    t.type = SDL_FINGERUP;
    // Finger positions are fractions of the window, not pixels: 0.25 down a UI 1920 high is 1920 -
    // 480 = 1440.
    t.tfinger.x = 0.5f;
    t.tfinger.y = 0.25f;
    auto up = TranslateEvent(t, kMap);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEventType::PointerUp);
    EXPECT_EQ(up->button, PointerButton::Left);
    EXPECT_FLOAT_EQ(up->position.x, 540);
    EXPECT_FLOAT_EQ(up->position.y, 1440);

    // Leaving the window takes the pointer off the screen, so hovered widgets get their exit.
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    auto exit = TranslateEvent(leave, kMap);
    ASSERT_TRUE(exit);
    EXPECT_LT(exit->position.y, 0);
}

// The pointer is one finger: a second one that lands, moves and lifts meanwhile never reaches
// the game, and once the first lifts the next finger down is the pointer.
TEST(WindowInputTest, OnlyTheFirstFingerDownIsThePointer) {
    auto finger = [](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        return e;
    };
    PrimaryFinger fingers;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_TRUE(fingers.Accept(key));
    EXPECT_TRUE(fingers.Accept(finger(SDL_FINGERDOWN, 7)));
    EXPECT_FALSE(fingers.Accept(finger(SDL_FINGERDOWN, 8)));
    EXPECT_FALSE(fingers.Accept(finger(SDL_FINGERMOTION, 8)));
    EXPECT_TRUE(fingers.Accept(finger(SDL_FINGERMOTION, 7)));
    EXPECT_FALSE(fingers.Accept(finger(SDL_FINGERUP, 8)));
    EXPECT_TRUE(fingers.Accept(finger(SDL_FINGERUP, 7)));
    EXPECT_FALSE(fingers.Accept(finger(SDL_FINGERMOTION, 8)));  // still down, never the pointer
    EXPECT_TRUE(fingers.Accept(finger(SDL_FINGERDOWN, 9)));
}

TEST(WindowInputTest, KeysMapByCodeAndByName) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    auto k = TranslateEvent(e, kMap);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->key, KeyCode::Escape);
    e.key.repeat = 1;  // a held key repeating is no new press
    EXPECT_FALSE(TranslateEvent(e, kMap));
    e.key.repeat = 0;
    // An unmapped key yields no event at all, not one carrying KeyCode::None.
    e.key.keysym.sym = SDLK_F13;
    EXPECT_FALSE(TranslateEvent(e, kMap));

    EXPECT_EQ(KeyFromSdl(SDLK_a), KeyCode::A);
    EXPECT_EQ(KeyFromSdl(SDLK_SPACE), KeyCode::Space);
    EXPECT_EQ(KeyFromSdl(SDLK_7), KeyCode::Alpha7);
    EXPECT_EQ(KeyFromName("A"), KeyCode::A);
    EXPECT_EQ(KeyFromName("Space"), KeyCode::Space);
    EXPECT_EQ(KeyFromName("Alpha3"), KeyCode::Alpha3);
    // Names match by exact case, and a digit key needs its digit.
    EXPECT_EQ(KeyFromName("a"), KeyCode::None);
    EXPECT_EQ(KeyFromName("Alpha"), KeyCode::None);
}

}  // namespace
