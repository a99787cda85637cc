#include "framework/messenger/messenger.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/messenger/mi.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Vorn;
using Platform::LogCapture;
using Platform::LogLevel;

// A named namespace, so that the reports' type names are plain to write down.
namespace MessengerTests {

std::vector<std::string> calls;

class Receiver : public Platform::Component {
public:
    void OnEvent() { calls.push_back(Name()); }
    void OnInt(int v) { calls.push_back(Name() + ":" + std::to_string(v)); }
    void OnText(const std::string& s) { calls.push_back(Name() + ":" + s); }
    void OnThrow() { throw VornException("boom"); }
    void OnTwo(int a, const std::string& b) {
        calls.push_back(Name() + ":" + std::to_string(a) + b);
    }
    void OnThree(int a, float b, char c) const {
        calls.push_back(Name() + ":" + std::to_string(a) + std::to_string(static_cast<int>(b)) + c);
    }
    int Value() const { return value; }
    int Twice(int v) { return 2 * v; }
    void RemoveSelf() {
        calls.push_back(Name());
        Messenger<>::RemoveListener("E", this, &Receiver::RemoveSelf);
    }
    void AddOther() {
        calls.push_back(Name());
        Messenger<>::AddListener("E", other, &Receiver::OnEvent);
    }

    int value = 0;
    Receiver* other = nullptr;
};

void FreeListener(int v) {
    calls.push_back("free:" + std::to_string(v));
}

class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessengerInternal::ResetForTests();
        calls.clear();
        Platform::Log::SetConsole(false);
    }
    void TearDown() override { MessengerInternal::ResetForTests(); }

    Receiver& Make(const std::string& name) {
        return engine.CreateObject(name).AddComponent<Receiver>();
    }

    Platform::Engine engine;
    Receiver& a = Make("A");
    Receiver& b = Make("B");
};

enum class Raised { Nothing, Listener, Broadcast, InvalidCast };

struct FailureCase {
    const char* situation;
    std::function<void(Receiver& a)> act;
    Raised raised;
    std::string message;  // of the error raised
    std::vector<std::string> called = {};
};

TEST_F(MessengerTest, FailuresAreRaisedToTheCallerWithTheirTexts) {
    const FailureCase cases[] = {
        {"add a listener of another signature",
         [](Receiver& r) {
             Messenger<int>::AddListener("E", &r, &Receiver::OnInt);
             Messenger<float>::AddListener("E", [](float) {});
         },
         Raised::Listener,
         "Attempting to add listener with inconsistent signature for event type E. Current "
         "listeners have type void(int) and listener being added has type void(float)"},
        {"add a no-argument listener to an int event",
         [](Receiver& r) {
             Messenger<int>::AddListener("E", &r, &Receiver::OnInt);
             Messenger<>::AddListener("E", &r, &Receiver::OnEvent);
         },
         Raised::Listener,
         "Attempting to add listener with inconsistent signature for event type E. Current "
         "listeners have type void(int) and listener being added has type void()"},
        {"add a value listener to a void event",
         [](Receiver& r) {
             Messenger<int>::AddListener("E", &r, &Receiver::OnInt);
             Messenger<int>::AddListener("E", &r, &Receiver::Twice);
         },
         Raised::Listener,
         "Attempting to add listener with inconsistent signature for event type E. Current "
         "listeners have type void(int) and listener being added has type int(int)"},
        {"remove from an event with no entry",
         [](Receiver& r) { Messenger<>::RemoveListener("E", &r, &Receiver::OnEvent); },
         Raised::Listener,
         "Attempting to remove listener for type E but Messenger doesn't know about this event "
         "type."},
        {"remove from an entry with no listeners",
         [](Receiver& r) {
             Messenger<>::AddListener("E", nullptr);
             Messenger<>::RemoveListener("E", &r, &Receiver::OnEvent);
         },
         Raised::Listener,
         "Attempting to remove listener with for event type E but current listener is null."},
        {"remove with another signature",
         [](Receiver& r) {
             Messenger<>::AddListener("E", &r, &Receiver::OnEvent);
             Messenger<std::string>::RemoveListener("E", &r, &Receiver::OnText);
         },
         Raised::Listener,
         "Attempting to remove listener with inconsistent signature for event type E. Current "
         "listeners have type void() and listener being removed has type void(std::string)"},
        {"remove a listener that is not registered",
         [](Receiver& r) {
             Messenger<>::AddListener("E", &r, &Receiver::OnEvent);
             Messenger<>::RemoveListener("E", &r, &Receiver::OnThrow);
             Messenger<>::Broadcast("E");
         },
         Raised::Nothing,
         "",
         {"A"}},
        {"broadcast without a mode to an event nobody listens to",
         [](Receiver&) { Messenger<>::Broadcast("E"); }, Raised::Broadcast,
         "Broadcasting message E but no listener found."},
        {"value broadcast without a mode to an event nobody listens to",
         [](Receiver&) { Messenger<int>::Broadcast<int>("E", 1, [](int) {}); }, Raised::Broadcast,
         "Broadcasting message E but no listener found."},
        {"broadcast not requiring a listener to an event nobody listens to",
         [](Receiver&) {
             Messenger<>::Broadcast("E", MessengerMode::DONT_REQUIRE_LISTENER);
             Messenger<int>::Broadcast<int>(
                 "E", 1, [](int) { calls.push_back("returned"); },
                 MessengerMode::DONT_REQUIRE_LISTENER);
         },
         Raised::Nothing, ""},
        {"broadcast to an entry with no listeners",
         [](Receiver&) {
             Messenger<int>::AddListener("E", nullptr);
             Messenger<int>::Broadcast("E", 1, MessengerMode::DONT_REQUIRE_LISTENER);
         },
         Raised::Broadcast,
         "Broadcasting message E but listeners have a different signature than the "
         "broadcaster."},
        {"broadcast of a float to listeners of an int",
         [](Receiver& r) {
             Messenger<int>::AddListener("E", &r, &Receiver::OnInt);
             Messenger<float>::Broadcast("E", 1.0f);
         },
         Raised::InvalidCast, "Unable to cast object of type 'void(int)' to type 'void(float)'."},
        {"void broadcast to value listeners",
         [](Receiver& r) {
             Messenger<int>::AddListener("E", &r, &Receiver::Twice);
             Messenger<int>::Broadcast("E", 1);
         },
         Raised::InvalidCast, "Unable to cast object of type 'int(int)' to type 'void(int)'."},
        {"value broadcast of another result type",
         [](Receiver& r) {
             Messenger<int>::AddListener("E", &r, &Receiver::Twice);
             Messenger<int>::Broadcast<float>("E", 1, [](float) {});
         },
         Raised::InvalidCast, "Unable to cast object of type 'int(int)' to type 'float(int)'."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.situation);
        MessengerInternal::ResetForTests();
        calls.clear();
        Raised raised = Raised::Nothing;
        std::string message;
        try {
            c.act(a);
        } catch (const MessengerInternal::ListenerException& e) {
            raised = Raised::Listener;
            message = e.what();
        } catch (const MessengerInternal::BroadcastException& e) {
            raised = Raised::Broadcast;
            message = e.what();
        } catch (const InvalidCastException& e) {
            raised = Raised::InvalidCast;
            message = e.what();
        }
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(calls, c.called);
    }
}

TEST_F(MessengerTest, ErrorsShareTheFrameworkBase) {
    EXPECT_THROW(Messenger<>::Broadcast("E"), VornException);
    Messenger<int>::AddListener("E", &a, &Receiver::OnInt);
    EXPECT_THROW(Messenger<>::AddListener("E", &a, &Receiver::OnEvent), VornException);
    EXPECT_THROW(Messenger<float>::Broadcast("E", 1.0f), VornException);
    EXPECT_THROW(Messenger<>::Broadcast("E"), std::runtime_error);
}

TEST_F(MessengerTest, RejectedAddLeavesTheEventAsItWas) {
    Messenger<int>::AddListener("E", &a, &Receiver::OnInt);
    EXPECT_THROW(Messenger<float>::AddListener("E", [](float) {}),
                 MessengerInternal::ListenerException);
    Messenger<int>::Broadcast("E", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:7"}));
}

TEST_F(MessengerTest, ListenersRunInOrderAndAFailingOneIsReported) {
    Receiver& c = Make("C");
    LogCapture log;
    Messenger<>::AddListener("E", &a, &Receiver::OnEvent);
    Messenger<>::AddListener<&Receiver::OnThrow>("E", &b);
    Messenger<>::AddListener("E", &c, &Receiver::OnEvent);

    Messenger<>::Broadcast("E");

    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"Messenger error: boom\n\nError starts from class: B "
                                        "(MessengerTests::Receiver) in method void "
                                        "MessengerTests::Receiver::OnThrow()\n\n"
                                        "Vorn::VornException: boom"}));
}

TEST_F(MessengerTest, ReportDescribesListenersWithoutNamesByType) {
    LogCapture log;
    Messenger<>::AddListener("E", &b, &Receiver::OnThrow);
    Messenger<>::AddListener("E", [] { throw std::out_of_range("past the end"); });
    Messenger<>::Broadcast("E");
    std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "Messenger error: boom\n\nError starts from class: B (MessengerTests::Receiver) in "
              "method void (MessengerTests::Receiver::*)()\n\nVorn::VornException: boom");
    EXPECT_EQ(errors[1].rfind("Messenger error: past the end\n\nError starts from class: (no "
                              "owner) in method ",
                              0),
              0u)
        << errors[1];
    EXPECT_NE(errors[1].find("{lambda()#"), std::string::npos) << errors[1];
    EXPECT_EQ(errors[1].substr(errors[1].rfind("\n\n")), "\n\nstd::out_of_range: past the end");
}

TEST_F(MessengerTest, ReportTextQuotesTheFirstLineOfATrace) {
    struct Case {
        std::exception_ptr failure;
        std::string report;
    };
    const Case cases[] = {
        {std::make_exception_ptr(VornException("bad", "at Foo()\nat Bar()")),
         "Messenger error: badat Foo()\n\nError starts from class: Obj in method M\n\n"
         "Vorn::VornException: bad\nat Foo()\nat Bar()"},
        {std::make_exception_ptr(VornException("bad", "at Foo()")),
         "Messenger error: badat Foo()\n\nError starts from class: Obj in method M\n\n"
         "Vorn::VornException: bad\nat Foo()"},
        {std::make_exception_ptr(std::logic_error("bad")),
         "Messenger error: bad\n\nError starts from class: Obj in method M\n\n"
         "std::logic_error: bad"},
        {std::make_exception_ptr(42),
         "Messenger error: Exception of type 'int' was thrown.\n\nError starts from class: Obj "
         "in method M\n\nint: Exception of type 'int' was thrown."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MI::FormCorrectErrorMessageWhenBroadcast("Obj", "M", c.failure), c.report);
        LogCapture log;
        MI::DisplayErrorMessageWhenBroadcast("Obj", "M", c.failure);
        EXPECT_EQ(log.Count(LogLevel::Error, c.report), 1);
    }
}

TEST_F(MessengerTest, IdentityIsOwnerAndFunction) {
    Messenger<int>::AddListener("E", &a, &Receiver::OnInt);
    Messenger<int>::AddListener("E", &b, &Receiver::OnInt);
    Messenger<int>::AddListener("E", &a, &Receiver::OnInt);
    Messenger<int>::AddListener("E", &FreeListener);

    Messenger<int>::Broadcast("E", 1);
    // Removes the later of A's two registrations; B's, same method but another owner, stays.
    Messenger<int>::RemoveListener("E", &a, &Receiver::OnInt);
    Messenger<int>::Broadcast("E", 2);
    Messenger<int>::RemoveListener("E", &FreeListener);
    Messenger<int>::RemoveListener<&Receiver::OnInt>("E", &b);  // the named form is the same
    Messenger<int>::Broadcast("E", 3);

    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B:1", "A:1", "free:1", "A:2", "B:2",
                                               "free:2", "A:3"}));
}

TEST_F(MessengerTest, LastRegistrationRemovedIsTheMostRecentOne) {
    Messenger<>::AddListener("E", &a, &Receiver::OnEvent);
    Messenger<>::AddListener("E", &b, &Receiver::OnEvent);
    Messenger<>::AddListener("E", &a, &Receiver::OnEvent);
    Messenger<>::RemoveListener("E", &a, &Receiver::OnEvent);
    Messenger<>::Broadcast("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(MessengerTest, RemovingTheOnlyListenerRemovesTheEvent) {
    Messenger<>::AddListener("E", &a, &Receiver::OnEvent);
    Messenger<>::RemoveListener("E", &a, &Receiver::OnEvent);
    try {
        Messenger<>::RemoveListener("E", &a, &Receiver::OnEvent);
        ADD_FAILURE() << "second removal succeeded";
    } catch (const MessengerInternal::ListenerException& e) {
        EXPECT_STREQ(e.what(),
                     "Attempting to remove listener for type E but Messenger doesn't know about "
                     "this event type.");
    }
    EXPECT_THROW(Messenger<>::Broadcast("E"), MessengerInternal::BroadcastException);
    // With the entry gone, the name is free for another signature.
    Messenger<int>::AddListener("E", &a, &Receiver::OnInt);
    Messenger<int>::Broadcast("E", 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:4"}));
}

TEST_F(MessengerTest, EmptyListenerLeavesAnEntryWithoutListeners) {
    Messenger<>::AddListener("E", Messenger<>::Handler{});
    EXPECT_THROW(Messenger<>::Broadcast("E"), MessengerInternal::BroadcastException);
    EXPECT_THROW(Messenger<>::RemoveListener("E", &a, &Receiver::OnEvent),
                 MessengerInternal::ListenerException);
    // The entry has no signature yet: any listener may join it.
    Messenger<std::string>::AddListener("E", &a, &Receiver::OnText);
    Messenger<std::string>::Broadcast("E", "x");
    // An empty listener of the event's signature changes nothing.
    Messenger<std::string>::AddListener("E", nullptr);
    Messenger<std::string>::RemoveListener("E", nullptr);
    Messenger<std::string>::Broadcast("E", "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:x", "A:y"}));
}

TEST_F(MessengerTest, BroadcastCallsItsSnapshot) {
    // A removes itself and B adds C: this broadcast still calls A and not C; the next calls
    // B and C only.
    Receiver& c = Make("C");
    b.other = &c;
    Messenger<>::AddListener("E", &a, &Receiver::RemoveSelf);
    Messenger<>::AddListener("E", &b, &Receiver::AddOther);
    Messenger<>::Broadcast("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    calls.clear();
    Messenger<>::RemoveListener("E", &c, &Receiver::OnEvent);
    Messenger<>::Broadcast("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

TEST_F(MessengerTest, ListenerMayRemoveTheWholeEventAndBroadcastAgain) {
    std::vector<Receiver*> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(&Make("R" + std::to_string(i)));
    for (Receiver* r : many)
        Messenger<int>::AddListener("E", r, &Receiver::OnInt);
    struct Clearer : Platform::Component {
        std::vector<Receiver*>* all;
        int depth = 0;
        void OnInt(int v) {
            for (Receiver* r : *all)
                Messenger<int>::RemoveListener("E", r, &Receiver::OnInt);
            if (depth++ == 0) Messenger<int>::Broadcast("E", v + 1);
        }
    };
    Clearer& clearer = engine.CreateObject("Clearer").AddComponent<Clearer>();
    clearer.all = &many;
    Messenger<int>::AddListener("E", &clearer, &Clearer::OnInt);
    Messenger<int>::AddListener("E", many[0], &Receiver::OnInt);

    Messenger<int>::Broadcast("E", 1);

    // The clearer removes the last registration of each receiver, leaving the first R0 and
    // itself for the nested broadcast; the outer one still calls all 22 of its snapshot.
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back("R" + std::to_string(i) + ":1");
    expected.push_back("R0:2");
    expected.push_back("R0:1");
    EXPECT_EQ(calls, expected);
}

// Changes made by listeners apply from the next broadcast on, the nested ones included; the
// broadcast under way keeps calling the listeners it began with.
TEST_F(MessengerTest, ChangesDuringABroadcastApplyFromTheNextOne) {
    struct Editor : Platform::Component {
        Receiver* later = nullptr;  // removed by the first call
        Receiver* added = nullptr;  // added by the first call
        int depth = 0;
        void OnEvent() {
            calls.push_back("editor");
            if (depth++ > 0) return;
            Messenger<>::RemoveListener("E", later, &Receiver::OnEvent);
            Messenger<>::AddListener("E", added, &Receiver::OnEvent);
            Messenger<>::Broadcast("E");
            Messenger<>::RemoveListener("E", this, &Editor::OnEvent);
        }
    };
    Receiver& c = Make("C");
    Editor& editor = engine.CreateObject("Editor").AddComponent<Editor>();
    editor.later = &b;
    editor.added = &c;
    Messenger<>::AddListener("E", &a, &Receiver::OnEvent);
    Messenger<>::AddListener("E", &editor, &Editor::OnEvent);
    Messenger<>::AddListener("E", &b, &Receiver::OnEvent);

    Messenger<>::Broadcast("E");
    // The nested broadcast sees B gone and C added; the outer one still calls B, not C.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "editor", "A", "editor", "C", "B"}));
    calls.clear();
    Messenger<>::Broadcast("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
}

// The event's entry may go during a broadcast and come back: the broadcast finishes its list,
// and the next one sees only the new registrations.
TEST_F(MessengerTest, EventEndedAndRenewedDuringABroadcast) {
    struct Renewer : Platform::Component {
        std::vector<Receiver*> all;
        Receiver* next = nullptr;
        void OnInt(int v) {
            calls.push_back("renewer:" + std::to_string(v));
            Messenger<int>::RemoveListener("E", this, &Renewer::OnInt);
            for (Receiver* r : all)
                Messenger<int>::RemoveListener("E", r, &Receiver::OnInt);
            EXPECT_NO_THROW(
                Messenger<int>::Broadcast("E", 0, MessengerMode::DONT_REQUIRE_LISTENER));
            Messenger<int>::AddListener("E", next, &Receiver::OnInt);
        }
    };
    Renewer& renewer = engine.CreateObject("Renewer").AddComponent<Renewer>();
    Receiver& c = Make("C");
    renewer.all = {&a, &b};
    renewer.next = &c;
    Messenger<int>::AddListener("E", &renewer, &Renewer::OnInt);
    Messenger<int>::AddListener("E", &a, &Receiver::OnInt);
    Messenger<int>::AddListener("E", &b, &Receiver::OnInt);

    Messenger<int>::Broadcast("E", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"renewer:1", "A:1", "B:1"}));
    calls.clear();
    Messenger<int>::Broadcast("E", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"C:2"}));
}

TEST_F(MessengerTest, ValueBroadcastHandsEachResultBeforeTheNextListener) {
    a.value = 1;
    b.value = 2;
    Messenger<>::AddListener("E", &a, &Receiver::Value);
    Messenger<>::AddListener<int>("E", [] {
        calls.push_back("lambda");
        return 3;
    });
    Messenger<>::AddListener<&Receiver::Value>("E", &b);
    Messenger<>::Broadcast<int>("E", [](int v) { calls.push_back("got " + std::to_string(v)); });
    EXPECT_EQ(calls, (std::vector<std::string>{"got 1", "lambda", "got 3", "got 2"}));

    calls.clear();
    Messenger<int>::AddListener("T", &a, &Receiver::Twice);
    Messenger<int>::Broadcast<int>("T", 21, [](int v) { calls.push_back(std::to_string(v)); });
    EXPECT_EQ(calls, (std::vector<std::string>{"42"}));
}

TEST_F(MessengerTest, ValueBroadcastFailureEndsIt) {
    Messenger<int>::AddListener<int>("E", [](int v) -> int {
        if (v == 0) throw std::runtime_error("zero");
        return v;
    });
    Messenger<int>::AddListener("E", &a, &Receiver::Twice);
    std::vector<int> results;
    LogCapture log;
    EXPECT_THROW(Messenger<int>::Broadcast<int>("E", 0, [&](int r) { results.push_back(r); }),
                 std::runtime_error);
    EXPECT_TRUE(results.empty());
    EXPECT_THROW(Messenger<int>::Broadcast<int>("E", 5,
                                                [&](int r) {
                                                    results.push_back(r);
                                                    throw std::runtime_error("enough");
                                                }),
                 std::runtime_error);
    EXPECT_EQ(results, (std::vector<int>{5}));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << "value failures are not reported";
}

TEST_F(MessengerTest, ListenerOfAFreedOwnerStaysRegisteredButIsNotCalled) {
    Messenger<int>::AddListener("E", &a, &Receiver::OnInt);
    Messenger<int>::AddListener("E", &b, &Receiver::OnInt);
    engine.Destroy(b.GetObject());
    engine.RunFrame();  // b's memory is freed with the end of the frame, its listener still in
    Messenger<int>::Broadcast("E", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:7"}));
    Messenger<int>::RemoveListener("E", &a, &Receiver::OnInt);
    // The dead registration keeps the event and its signature.
    EXPECT_NO_THROW(Messenger<int>::Broadcast("E", 8));
    EXPECT_THROW(Messenger<>::AddListener("E", &a, &Receiver::OnEvent),
                 MessengerInternal::ListenerException);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MessengerTest, TwoAndThreeArgumentEvents) {
    Messenger<int, std::string>::AddListener("Two", &a, &Receiver::OnTwo);
    Messenger<int, float, char>::AddListener("Three", &b, &Receiver::OnThree);
    Messenger<int, float, char>::AddListener<int>("Value", [](int x, float, char) { return x; });
    Messenger<int, std::string>::Broadcast("Two", 1, "x");
    Messenger<int, float, char>::Broadcast("Three", 2, 3.0f, 'c',
                                           MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1x", "B:23c"}));
    int result = 0;
    Messenger<int, float, char>::Broadcast<int>("Value", 6, 0.0f, 'x', [&](int r) { result = r; });
    EXPECT_EQ(result, 6);
    EXPECT_THROW((Messenger<int, float>::Broadcast("Three", 2, 3.0f)), InvalidCastException);
}

TEST_F(MessengerTest, CapturingLambdaIsRemovedByItsValue) {
    int hits = 0;
    Messenger<int>::Handler count = [&hits](int v) { hits += v; };
    Messenger<int>::AddListener("E", count);
    Messenger<int>::Broadcast("E", 2);
    Messenger<int>::RemoveListener("E", count);
    Messenger<int>::Broadcast("E", 5, MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_EQ(hits, 2);
}

TEST_F(MessengerTest, InvocationListSnapshotsInOrder) {
    Messenger<int>::AddListener("E", &a, &Receiver::OnInt);
    Messenger<int>::AddListener("E", &b, &Receiver::OnInt);
    Detail::InvocationList list;
    EXPECT_FALSE(MessengerInternal::GetInvocationList<void(int)>("none", list));
    ASSERT_TRUE(MessengerInternal::GetInvocationList<void(int)>("E", list));
    ASSERT_EQ(list.size(), 2u);
    Messenger<int>::RemoveListener("E", &a, &Receiver::OnInt);
    for (const auto& l : list)
        Listener<void(int)>::Call(l, 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:9", "B:9"}));
    using FloatListener = void(float);
    EXPECT_THROW(MessengerInternal::GetInvocationList<FloatListener>("E", list),
                 InvalidCastException);
}

}  // namespace MessengerTests
