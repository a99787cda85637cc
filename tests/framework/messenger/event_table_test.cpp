/*
 * Checks that the event table finds exactly the names it holds, through growth, erasure and
 * clearing. The test adds about 300 names, erases every second one of a shuffled order and
 * compares the table with a std::set that went through the same erasures. Find returns null for a
 * missing name.
 */
#include "framework/messenger/event_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

using Vorn::Detail::EventTable;

namespace {

// Growth, and erasures that shift probe runs back, must never lose or invent a name.
TEST(EventTableTest, KeepsEveryNameThroughGrowthAndErasure) {
    EventTable table;
    std::vector<std::string> names;
    // 7919 shares no factor with 1000, so the 300 numbers all differ.
    for (int i = 0; i < 300; ++i)
        names.push_back("EVENT_" + std::to_string(i * 7919 % 1000));
    names.push_back("");
    names.push_back("A");
    names.push_back("AB");
    names.push_back("ABCDEFGH");
    // The listener count is the name's length plus one, so an entry made afresh or taken from a
    // name of another length shows.
    for (const std::string& n : names)
        table.FindOrAdd(n).listeners.resize(n.size() + 1);

    std::mt19937 random(7);
    std::vector<std::string> order = names;
    std::shuffle(order.begin(), order.end(), random);
    std::set<std::string> present(names.begin(), names.end());
    for (size_t i = 0; i < order.size(); i += 2) {
        table.Erase(order[i]);
        present.erase(order[i]);
        table.Erase(order[i]);  // erasing a missing name changes nothing
    }

    EXPECT_EQ(table.Size(), present.size());
    for (const std::string& n : names) {
        auto* entry = table.Find(n);
        if (present.count(n)) {
            ASSERT_NE(entry, nullptr) << n;
            EXPECT_EQ(entry->listeners.size(), n.size() + 1) << n;
        } else {
            EXPECT_EQ(entry, nullptr) << n;
        }
    }
    // Names are exact: no prefix, case or length confusions.
    EXPECT_EQ(table.Find("event_1"), nullptr);
    EXPECT_EQ(table.Find("ABCDEFG"), nullptr);
    EXPECT_EQ(table.Find("ABCDEFGHI"), nullptr);

    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find("A"), nullptr);
}

}  // namespace
