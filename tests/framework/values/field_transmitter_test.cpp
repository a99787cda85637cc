/*
 * Follows values from their senders through the messenger to their receivers. Properties and
 * broadcaster components send under an event name; transmitters listen to a name and hand the
 * value to the fields in their list, which update a slider or a text. A plain Broadcast throws
 * when nobody listens, and several tests use that to find out whether a registration still exists.
 * Registrations are shared by the whole process, so the fixture resets the framework around each
 * test.
 */
#include <gtest/gtest.h>

#include "framework/messenger/messenger.h"
#include "framework/messenger/messenger_broadcast.h"
#include "framework/messenger/messenger_broadcast_float.h"
#include "framework/messenger/messenger_broadcast_scene_object.h"
#include "framework/messenger/messenger_broadcast_string.h"
#include "framework/singletons/reset_for_tests.h"
#include "framework/ui/float_field_to_slider.h"
#include "framework/ui/float_field_to_text.h"
#include "framework/ui/messenger_broadcast_slider.h"
#include "framework/ui/string_field_to_text.h"
#include "framework/values/broadcasted_property.h"
#include "framework/values/float_field_transmitter.h"
#include "framework/values/string_field_transmitter.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace Vorn;
using namespace Platform;

namespace {

class FieldTest : public ::testing::Test {
protected:
    FieldTest() { ResetFrameworkForTests(); }
    // A destructor's body runs before the members are destroyed, so this reset happens while the
    // engine and its components still exist.
    ~FieldTest() override { ResetFrameworkForTests(); }

    Engine engine;
};

// Records what it hears: a listener of the events under test.
struct Ear {
    std::vector<float> floats;
    std::vector<std::string> strings;
    // Raw pointers kept for comparison only; an object recorded here may be gone by the time the
    // list is checked.
    std::vector<SceneObject*> objects;
    int plain = 0;
    void OnFloat(float v) { floats.push_back(v); }
    void OnString(const std::string& v) { strings.push_back(v); }
    void OnObject(SceneObject* v) { objects.push_back(v); }
    void OnPlain() { ++plain; }
};

TEST_F(FieldTest, BroadcastedPropertySendsEverySetWithoutRequiringAListener) {
    BroadcastedProperty<int> lives("LIVES");
    EXPECT_EQ(lives.Get(), 0);
    // Nobody listens yet, and the set still succeeds where a plain Broadcast would throw.
    lives.Set(3);
    EXPECT_EQ(lives.Get(), 3);

    std::vector<int> heard;
    auto* record = &heard;
    // Kept in a variable because the same listener is needed again to remove it.
    Listener<void(int)> ear = [record](int v) { record->push_back(v); };
    Messenger<int>::AddListener("LIVES", ear);
    lives.Set(3);
    lives.Set(3);
    int asInt = lives;
    EXPECT_EQ(asInt, 3);
    EXPECT_EQ(heard, (std::vector<int>{3, 3})) << "an unchanged value is sent again";
    Messenger<int>::RemoveListener("LIVES", ear);
}

// A listener may set the property again while its broadcast runs: the listeners after it in
// that broadcast still hear the value that broadcast was sent with.
TEST_F(FieldTest, BroadcastedPropertySetFromAListenerLeavesTheRunningBroadcastsValue) {
    struct Clamp {
        BroadcastedProperty<int>* lives;
        void OnLives(int v) {
            // The nested Set(5) comes back to this listener, but 5 is not above 5, so the
            // recursion ends there.
            if (v > 5) lives->Set(5);
        }
    };
    BroadcastedProperty<int> lives("LIVES");
    Clamp clamp{&lives};
    std::vector<int> heard;
    auto* record = &heard;
    Listener<void(int)> ear = [record](int v) { record->push_back(v); };
    // Clamp must be registered before the recorder; the other way round the recorder would hear 9
    // first and then 5.
    Messenger<int>::AddListener<&Clamp::OnLives>("LIVES", &clamp);
    Messenger<int>::AddListener("LIVES", ear);

    // Set(9) reaches the clamp, whose Set(5) runs a complete broadcast of its own and records 5.
    // Then the outer broadcast goes on and records 9. The last value heard is thus not the one Get
    // returns, and each broadcast needs a copy of its value, not a view of the property.
    lives.Set(9);
    EXPECT_EQ(lives.Get(), 5);
    EXPECT_EQ(heard, (std::vector<int>{5, 9})) << "the clamped value, then the one first sent";
}

TEST_F(FieldTest, FloatTransmitterFeedsASliderAndATextLabel) {
    SceneObject& hud = engine.CreateObject("Hud");
    auto& slider = engine.CreateObject("Bar", &hud).AddComponent<Slider>();
    // Widens the range so that 12.5 and 7 both fit and reach the slider unchanged.
    slider.SetMaxValue(100);
    auto& label = engine.CreateObject("Label", &hud).AddComponent<Text>();
    auto& toSlider = hud.AddComponentWith<UI::FloatFieldToSlider>(
        [&](UI::FloatFieldToSlider& c) { c.slider = &slider; });
    auto& toText = hud.AddComponentWith<UI::FloatFieldToText>([&](UI::FloatFieldToText& c) {
        c.text = &label;
        c.prefixText = "Speed ";
        c.format = "0.0";
        c.postfixText = " m/s";
    });
    auto& transmitter = hud.AddComponentWith<FloatFieldTransmitter>([&](FloatFieldTransmitter& t) {
        t.fieldEventName = "FLOAT_SPEED";
        // Both receivers are created before the transmitter because their addresses go into this
        // list.
        t.floatFieldListeners = {&toSlider, &toText};
    });

    Messenger<float>::Broadcast("FLOAT_SPEED", 12.5f);
    EXPECT_EQ(slider.Value(), 12.5f);
    EXPECT_EQ(label.text, "Speed 12.5 m/s");

    // The format is read for each value, so this change shows with the next broadcast.
    toText.format = "";
    Messenger<float>::Broadcast("FLOAT_SPEED", 7);
    EXPECT_EQ(label.text, "Speed 7 m/s") << "an empty pattern gives the shortest form";

    // Removes just the component; the object, slider and label stay. It was the event's only
    // listener, so the event disappears with it.
    engine.DestroyImmediate(transmitter);
    EXPECT_THROW(Messenger<float>::Broadcast("FLOAT_SPEED", 1),
                 MessengerInternal::BroadcastException)
        << "the destruction removed the listener and with it the event";
}

TEST_F(FieldTest, RenamedTransmitterRemovesFromTheNewNameOnDestruction) {
    auto& transmitter = engine.CreateObject("T").AddComponentWith<FloatFieldTransmitter>(
        [](FloatFieldTransmitter& t) { t.fieldEventName = "FLOAT_OLD"; });
    // Changes the stored name but leaves the registration under FLOAT_OLD. Destruction then looks
    // for FLOAT_NEW, finds no such event and logs the error.
    transmitter.SetFieldEventName("FLOAT_NEW");
    LogCapture log;
    engine.DestroyImmediate(transmitter.GetObject());
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Attempting to remove listener for type FLOAT_NEW but "
                                       "Messenger doesn't know about this event type."});
    // A broadcast without listeners would throw, so the absence of an exception shows that
    // FLOAT_OLD still has one.
    EXPECT_NO_THROW(Messenger<float>::Broadcast("FLOAT_OLD", 1))
        << "the old registration stays behind";
}

TEST_F(FieldTest, StringTransmitterFeedsTextLabels) {
    SceneObject& panel = engine.CreateObject("Panel");
    auto& label = panel.AddComponent<Text>();
    auto& toText = panel.AddComponentWith<UI::StringFieldToText>([&](UI::StringFieldToText& c) {
        c.text = &label;
        c.prefixText = "Player: ";
    });
    panel.AddComponentWith<StringFieldTransmitter>([&](StringFieldTransmitter& t) {
        t.fieldEventName = "PLAYER_NAME";
        // A null entry is skipped; the label beside it is still updated.
        t.stringFieldListeners = {&toText, nullptr};
    });
    Messenger<std::string>::Broadcast("PLAYER_NAME", std::string("Ann"));
    EXPECT_EQ(label.text, "Player: Ann");
}

TEST_F(FieldTest, BroadcastersSendTheirConfiguredValues) {
    Ear ear;
    // The listener's parameter type selects the Messenger, so each of the four events is
    // registered with the type its broadcaster sends.
    Messenger<>::AddListener("PLAIN", &ear, &Ear::OnPlain);
    Messenger<float>::AddListener("FLOAT_VALUE", &ear, &Ear::OnFloat);
    Messenger<std::string>::AddListener("TEXT", &ear, &Ear::OnString);
    Messenger<SceneObject*>::AddListener("OBJECT", &ear, &Ear::OnObject);

    SceneObject& buttons = engine.CreateObject("Buttons");
    SceneObject& package = engine.CreateObject("Package");
    auto& plain = buttons.AddComponentWith<MessengerBroadcast>(
        [](MessengerBroadcast& b) { b.eventName = "PLAIN"; });
    auto& number =
        buttons.AddComponentWith<MessengerBroadcastFloat>([](MessengerBroadcastFloat& b) {
            b.eventName = "FLOAT_VALUE";
            b.value = 2;
        });
    auto& text = buttons.AddComponentWith<MessengerBroadcastString>(
        [](MessengerBroadcastString& b) { b.eventName = "TEXT"; });
    auto& object = buttons.AddComponentWith<MessengerBroadcastSceneObject>(
        [&](MessengerBroadcastSceneObject& b) {
            b.eventName = "OBJECT";
            b.packageSceneObject = &package;
        });

    plain.SendEvent();
    number.SendEvent();
    // Replaces the configured 2, so the two sends give 2 and then 4.5.
    number.SetValue(4.5f);
    number.SendEvent();
    text.SetValue("hello");
    text.SendEvent();
    object.SendEvent();
    // After the destruction the broadcaster sends null instead of the address of a dead object,
    // which is why the second recorded entry is nullptr.
    engine.DestroyImmediate(package);
    object.SendEvent();
    EXPECT_EQ(ear.plain, 1);
    EXPECT_EQ(ear.floats, (std::vector<float>{2, 4.5f}));
    EXPECT_EQ(ear.strings, std::vector<std::string>{"hello"});
    EXPECT_EQ(ear.objects, (std::vector<SceneObject*>{&package, nullptr}));

    auto& required = buttons.AddComponentWith<MessengerBroadcast>([](MessengerBroadcast& b) {
        b.eventName = "NOBODY";
        b.messengerMode = MessengerMode::REQUIRE_LISTENER;
    });
    EXPECT_THROW(required.SendEvent(), MessengerInternal::BroadcastException);
    // The mode is read on each send, so the same broadcaster that has just thrown now passes
    // without a listener.
    required.messengerMode = MessengerMode::DONT_REQUIRE_LISTENER;
    EXPECT_NO_THROW(required.SendEvent());
}

TEST_F(FieldTest, SliderBroadcasterSendsAtOnceOrOnRequest) {
    Ear ear;
    Messenger<float>::AddListener("FLOAT_VOLUME", &ear, &Ear::OnFloat);
    SceneObject& row = engine.CreateObject("Volume");
    auto& slider = row.AddComponent<Slider>();
    auto& broadcaster =
        row.AddComponentWith<UI::MessengerBroadcastSlider>([](UI::MessengerBroadcastSlider& b) {
            b.eventName = "FLOAT_VOLUME";
            b.activationType = UI::MessengerBroadcastSlider::ActivationType::manual;
        });
    // No slider was assigned in the callback; the broadcaster took the one on its own object,
    // which therefore has to be added first.
    EXPECT_EQ(broadcaster.slider.Get(), &slider) << "the slider of its own object";

    slider.SetValue(0.25f);
    slider.SetValue(0.75f);
    EXPECT_TRUE(ear.floats.empty()) << "manual waits for SendEvent";
    // Sends the slider's value at the time of the call: two changes yield one event carrying 0.75,
    // and 0.25 is never sent.
    broadcaster.SendEvent();
    EXPECT_EQ(ear.floats, std::vector<float>{0.75f});

    // Takes effect on the live component with the next change, without creating it anew.
    broadcaster.activationType = UI::MessengerBroadcastSlider::ActivationType::onValueChanged;
    slider.SetValue(0.5f);
    EXPECT_EQ(ear.floats, (std::vector<float>{0.75f, 0.5f}));
}

// A copy of a live slider broadcaster follows its own slider once, as the original does.
TEST_F(FieldTest, CopiedSliderBroadcasterSendsOncePerChange) {
    Ear ear;
    Messenger<float>::AddListener("FLOAT_VOLUME", &ear, &Ear::OnFloat);
    SceneObject& row = engine.CreateObject("Volume");
    row.AddComponent<Slider>();
    // No activation type is given, so this also relies on the default being to send on each
    // change.
    row.AddComponentWith<UI::MessengerBroadcastSlider>(
        [](UI::MessengerBroadcastSlider& b) { b.eventName = "FLOAT_VOLUME"; });
    // Copied after the original has begun to follow its slider, which is when a carried-over
    // subscription would show up.
    SceneObject& copy = engine.Instantiate(row);

    copy.GetComponent<Slider>()->SetValue(0.5f);
    // A doubled subscription on the copy would record 0.5 twice. Moving the original's slider next
    // shows that it, too, still sends exactly once.
    EXPECT_EQ(ear.floats, std::vector<float>{0.5f});
    row.GetComponent<Slider>()->SetValue(0.25f);
    EXPECT_EQ(ear.floats, (std::vector<float>{0.5f, 0.25f}));
}

}  // namespace
