/*
 * Registers member functions and a free function with a callback list and checks which ones run,
 * and in what order. Each callback writes its name to one shared log, which every test must clear
 * before it starts.
 */
#include <gtest/gtest.h>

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
        // Destroyed at the end of the block while still registered, so invoking must notice that
        // and pass over the entry.
        Target gone("gone");
        list.Add(gone, &Target::Hit);
    }
    list.Add(&Free);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"Free"}));
}
}  // namespace
