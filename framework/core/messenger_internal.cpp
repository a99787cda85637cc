/*
 * Keeps one process-wide table from event names to listener records and hands the records to
 * broadcasters. Adding and removing first run a check that throws before the list is touched; an
 * entry whose last listener is removed is erased. A broadcaster gets the listeners either through
 * OnBroadcasting followed by GetInvocationList, or through PrepareBroadcast, which does both with
 * one lookup. Signatures are compared by address, so equal signatures must share one object.
 * Nothing here locks the table, so calls must not overlap on several threads.
 */
#include "framework/core/messenger_internal.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "framework/core/mi.h"

namespace Vorn {
namespace {

// Broadcasts look names up by string_view, so the hash must be cheap and must not need a
// std::string: eight bytes at a time, mixed by multiplication.
struct NameHash {
    using is_transparent = void;
    // Must give the same result for a std::string and a string_view of the same characters,
    // because the table stores the first and is searched with the second.
    size_t operator()(std::string_view name) const noexcept {
        const char* p = name.data();
        size_t n = name.size();
        // The length goes into the seed because the tail below is padded with zero bytes;
        // otherwise "ab" and "ab" plus a zero byte would hash alike.
        uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
        while (n >= 8) {
            uint64_t word;
            // Copied instead of read through a cast pointer, as the characters need not be aligned
            // for a 64-bit read.
            std::memcpy(&word, p, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
            p += 8;
            n -= 8;
        }
        if (n > 0) {
            uint64_t word = 0;
            std::memcpy(&word, p, n);
            h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
        }
        h ^= h >> 29;
        return static_cast<size_t>(h);
    }
};

struct Entry {
    const Detail::Signature* signature = nullptr;  // of the listeners; null while there are none
    // In the order of adding. The same listener may appear more than once, since adding does not
    // look for duplicates.
    std::vector<Detail::ListenerRecord> listeners;
};

using EventTable = std::unordered_map<std::string, Entry, NameHash, std::equal_to<>>;

// Never destroyed: components may remove listeners while the process winds down.
EventTable& eventTable() {
    static EventTable& table = *new EventTable;
    return table;
}

MessengerInternal::BroadcastException NoListener(std::string_view eventType) {
    return MessengerInternal::BroadcastException("Broadcasting message " + std::string(eventType) +
                                                 " but no listener found.");
}

std::string SignatureName(const Detail::Signature* signature) {
    return signature->name();
}

// Fills `out` or throws; the result is true whenever it returns, so callers can pass it on.
bool Snapshot(const Entry& entry, std::string_view eventType, const Detail::Signature& requested,
              Detail::InvocationList& out) {
    // Tested before the signatures, because `entry.signature` may still be null here and
    // SignatureName would dereference it.
    if (entry.listeners.empty())
        throw MessengerInternal::CreateBroadcastSignatureException(eventType);
    if (entry.signature != &requested)
        throw InvalidCastException("Unable to cast object of type '" +
                                   SignatureName(entry.signature) + "' to type '" +
                                   requested.name() + "'.");
    out.Assign(entry.listeners.data(), entry.listeners.size());
    return true;
}

}  // namespace

void MessengerInternal::AddListener(std::string_view eventType,
                                    const Detail::ListenerRecord& listener) {
    // Also creates the entry for a new name, which is why the find below needs no check.
    OnListenerAdding(eventType, listener);
    // An empty record only registers the name. If no listener follows, the entry keeps an empty
    // list, and a broadcast of that name throws in Snapshot.
    if (listener.Empty()) return;
    Entry& entry = eventTable().find(eventType)->second;
    // Changes something only when the list was empty; otherwise the check above has shown both to
    // be equal.
    entry.signature = listener.info->signature;
    entry.listeners.push_back(listener);
}

// Takes out at most one record per call, so a listener added twice needs two removals. When the
// signature fits but no record matches, the list stays as it is and nothing is thrown.
void MessengerInternal::RemoveListener(std::string_view eventType,
                                       const Detail::ListenerRecord& listener) {
    OnListenerRemoving(eventType, listener);
    std::vector<Detail::ListenerRecord>& listeners = eventTable().find(eventType)->second.listeners;
    // Searching from the back removes the latest of several equal records. The test comes before
    // the decrement, so the unsigned index can stop at zero.
    for (size_t i = listeners.size(); i-- > 0;) {
        if (listeners[i].SameAs(listener)) {
            listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Has to come last: it may erase the entry, which leaves `listeners` dangling.
    OnListenerRemoved(eventType);
}

// Returns false for an unknown name whatever the mode; a required listener is enforced by
// OnBroadcasting or PrepareBroadcast.
bool MessengerInternal::GetInvocationList(std::string_view eventType,
                                          const Detail::Signature& requested,
                                          Detail::InvocationList& out) {
    EventTable& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end()) return false;
    return Snapshot(it->second, eventType, requested, out);
}

void MessengerInternal::OnListenerAdding(std::string_view eventType,
                                         const Detail::ListenerRecord& listenerBeingAdded) {
    EventTable& table = eventTable();
    auto it = table.find(eventType);
    // A fresh entry has no listeners and passes the signature check below, so that exception does
    // not leave a new name behind.
    if (it == table.end()) it = table.emplace(std::string(eventType), Entry{}).first;
    const Entry& entry = it->second;
    if (!entry.listeners.empty() && entry.signature != listenerBeingAdded.info->signature)
        throw ListenerException(
            "Attempting to add listener with inconsistent signature for event type " +
            std::string(eventType) + ". Current listeners have type " +
            SignatureName(entry.signature) + " and listener being added has type " +
            SignatureName(listenerBeingAdded.info->signature));
}

void MessengerInternal::OnListenerRemoving(std::string_view eventType,
                                           const Detail::ListenerRecord& listenerBeingRemoved) {
    EventTable& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end())
        throw ListenerException("Attempting to remove listener for type " + std::string(eventType) +
                                " but Messenger doesn't know about this event type.");
    const Entry& entry = it->second;
    // An entry without listeners exists after an empty record was added; its signature may be null
    // and must not reach SignatureName.
    if (entry.listeners.empty())
        throw ListenerException("Attempting to remove listener with for event type " +
                                std::string(eventType) + " but current listener is null.");
    if (entry.signature != listenerBeingRemoved.info->signature)
        throw ListenerException(
            "Attempting to remove listener with inconsistent signature for event type " +
            std::string(eventType) + ". Current listeners have type " +
            SignatureName(entry.signature) + " and listener being removed has type " +
            SignatureName(listenerBeingRemoved.info->signature));
}

void MessengerInternal::OnListenerRemoved(std::string_view eventType) {
    EventTable& table = eventTable();
    auto it = table.find(eventType);
    // Erasing makes the name unknown again, so listeners with another signature can then be added
    // under it.
    if (it != table.end() && it->second.listeners.empty()) table.erase(it);
}

void MessengerInternal::OnBroadcasting(std::string_view eventType, MessengerMode mode) {
    if (mode != MessengerMode::REQUIRE_LISTENER) return;
    EventTable& table = eventTable();
    // Looks for the entry, not for listeners in it: an empty entry passes here and throws later in
    // Snapshot.
    if (table.find(eventType) == table.end()) throw NoListener(eventType);
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(
    std::string_view eventType) {
    return BroadcastException("Broadcasting message " + std::string(eventType) +
                              " but listeners have a different signature than the broadcaster.");
}

void MessengerInternal::ResetForTests() {
    eventTable().clear();
}

// An unknown name throws only under REQUIRE_LISTENER; in other modes false tells the caller that
// there is nobody to call. A signature mismatch throws in every mode.
bool MessengerInternal::PrepareBroadcast(std::string_view eventType, MessengerMode mode,
                                         const Detail::Signature& requested,
                                         Detail::InvocationList& out) {
    EventTable& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end()) {
        if (mode == MessengerMode::REQUIRE_LISTENER) throw NoListener(eventType);
        return false;
    }
    return Snapshot(it->second, eventType, requested, out);
}

void MessengerInternal::ReportFailure(const Detail::ListenerRecord& listener,
                                      std::exception_ptr failure) noexcept {
    // An exception leaving a noexcept function would terminate the process. The descriptions are
    // built inside the block so that a throw from them is caught too.
    try {
        MI::DisplayErrorMessageWhenBroadcast(listener.info->describeOwner(listener.owner),
                                             listener.info->describeFunction(), failure);
    } catch (...) {
        // Out of memory while reporting: the broadcast goes on without the report.
    }
}

}  // namespace Vorn
