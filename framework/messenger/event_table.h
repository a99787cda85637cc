#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/messenger/listener.h"
#include "framework/messenger/listener_list.h"

namespace Vorn::Detail {

/// One event's listener entry: the signature of its listeners and their ordered list.
struct EventEntry {
    const Signature* signature = nullptr;  // of the listeners; null while there are none
    ListenerList listeners;
};

/// The messenger's map from event name (compared exactly) to entry. Looked up by string_view
/// without building a string; entries stay where they are until erased.
class EventTable {
public:
    EventTable() = default;
    EventTable(const EventTable&) = delete;
    EventTable& operator=(const EventTable&) = delete;

    /// The entry of `name`, or null.
    EventEntry* Find(std::string_view name);
    /// The entry of `name`, made empty when missing.
    EventEntry& FindOrAdd(std::string_view name);
    void Erase(std::string_view name);
    void Clear();
    size_t Size() const { return count_; }
    /// Calls `visit(entry)` for every entry, in no particular order.
    template <class F>
    void ForEach(F&& visit) {
        for (Slot& slot : slots_)
            if (slot.node) visit(slot.node->entry);
    }

private:
    struct Node {
        std::string name;
        EventEntry entry;
    };
    struct Slot {
        uint64_t hash = 0;
        std::unique_ptr<Node> node;  // null: free
    };

    static uint64_t Hash(std::string_view name);
    /// Index of the slot holding `name`, or of the free slot where it would go.
    size_t Probe(std::string_view name, uint64_t hash) const;
    void Grow();

    std::vector<Slot> slots_;  // a power of two long, at most half full
    size_t count_ = 0;
};

}  // namespace Vorn::Detail
