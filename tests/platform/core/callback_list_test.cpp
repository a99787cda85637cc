#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/callback_list.h"

using namespace Platform;

namespace {
std::vector<std::string> calls;

struct Target : Object {
    std::string name;
    explicit Target(std::string n) : name(std::move(n)) {}
    void Hit() { calls.push_back(name + ".Hit"); }
    void Miss() { calls.push_back(name + ".Miss"); }
};
void Free() {
    calls.push_back("Free");
}

TEST(CallbackListTest, InvokesInOrderAndRemovesByOwnerAndFunction) {
    calls.clear();
    Target a("a"), b("b");
    CallbackList list;
    list.Add(a, &Target::Hit);
    list.Add(b, &Target::Hit);
    list.Add(&Free);
    list.Add(a, &Target::Miss);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Hit", "b.Hit", "Free", "a.Miss"}));

    calls.clear();
    // An entry matches only when owner and function both agree; b is registered with Hit, not
    // Miss.
    list.Remove(b, &Target::Miss);  // not registered: nothing happens
    list.Remove(a, &Target::Hit);   // same function, other owner stays
    list.Remove(&Free);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Hit", "a.Miss"}));
}

TEST(CallbackListTest, SkipsDestroyedOwners) {
    calls.clear();
    CallbackList list;
    {
        Target gone("gone");
        list.Add(gone, &Target::Hit);
    }
    list.Add(&Free);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"Free"}));
}

// The snapshot's room is reused between invokes: a callback that invokes the same list again,
// changes it, or destroys it must still see the list as it was when its invoke began.
struct Reentrant : Object {
    std::unique_ptr<CallbackList> list = std::make_unique<CallbackList>();
    int depth = 0;
    void Nest() {
        calls.push_back("nest" + std::to_string(depth));
        if (depth++ == 0) {
            list->Add(*this, &Reentrant::Late);  // for the next invoke only
            list->Invoke();
        }
    }
    void Late() { calls.push_back("late"); }
    void Drop() {
        calls.push_back("drop");
        list.reset();
    }
};

TEST(CallbackListTest, NestedInvokesChangesAndDestructionSeeTheirOwnSnapshot) {
    calls.clear();
    Reentrant r;
    Target a("a");
    r.list->Add(r, &Reentrant::Nest);
    r.list->Add(a, &Target::Hit);
    r.list->Invoke();
    // The nested invoke ran the list with its new entry; the outer one went on with its own.
    EXPECT_EQ(calls, (std::vector<std::string>{"nest0", "nest1", "a.Hit", "late", "a.Hit"}));

    calls.clear();
    r.list->Clear();
    r.list->Add(r, &Reentrant::Drop);
    r.list->Add(a, &Target::Hit);
    r.list->Invoke();  // the list is gone after its first callback
    EXPECT_EQ(calls, (std::vector<std::string>{"drop", "a.Hit"}));
    EXPECT_EQ(r.list, nullptr);
}
}  // namespace
