/*
 * Keeps one process-wide table from event name to listener signature and ordered list, and answers
 * the add, remove and broadcast calls of the typed facades. Adding checks the signature, then
 * appends; removing checks, erases one registration and drops the entry once it is empty;
 * broadcasting hands the caller a snapshot to iterate. A second map counts registrations per
 * owning platform object. When such an object is freed, the hook uses that map to decide whether
 * the table must be searched, and marks the object's listeners dead instead of removing them.
 */
#include "framework/messenger/messenger_internal.h"

#include <unordered_map>

#include "framework/messenger/event_table.h"
#include "framework/messenger/mi.h"

namespace Vorn {
namespace {

using Detail::EventEntry;
using Detail::EventTable;

// Never destroyed: components may remove listeners while the process winds down.
EventTable& eventTable() {
    static EventTable& table = *new EventTable;
    return table;
}

// Registrations per owning platform object, so that an owner freed while still registered is
// found without walking the table on every object's destruction.
std::unordered_map<const Platform::Object*, int>& watchedOwners() {
    static auto& owners = *new std::unordered_map<const Platform::Object*, int>;
    return owners;
}

// Yields null for a listener without an owner, one already marked dead, or an owner type that
// supplies no ownerObject function; Watch and Unwatch then leave the counts alone.
const Platform::Object* OwnerObjectOf(const Detail::ListenerRecord& listener) {
    if (!listener.owner || listener.owner == Detail::DeadOwner() || !listener.info->ownerObject)
        return nullptr;
    return listener.info->ownerObject(listener.owner);
}

void OnObjectFreed(const Platform::Object& object) {
    auto& owners = watchedOwners();
    auto it = owners.find(&object);
    if (it == owners.end()) return;
    // Dropping the count here means a later object allocated at the same address starts from zero.
    owners.erase(it);
    eventTable().ForEach([&](EventEntry& entry) {
        entry.listeners.MarkDead([&](const Detail::ListenerRecord& listener) {
            return OwnerObjectOf(listener) == &object;
        });
    });
}

void Watch(const Detail::ListenerRecord& listener) {
    const Platform::Object* owner = OwnerObjectOf(listener);
    if (!owner) return;
    // A static initialiser runs once, so the hook is installed by the first listener that has a
    // platform object as owner and not again.
    static bool hooked = (Platform::SetObjectFreedHook(&OnObjectFreed), true);
    (void)hooked;
    ++watchedOwners()[owner];
}

void Unwatch(const Detail::ListenerRecord& listener) {
    const Platform::Object* owner = OwnerObjectOf(listener);
    if (!owner) return;
    auto& owners = watchedOwners();
    auto it = owners.find(owner);
    // Two registrations by one owner count 2: the first removal leaves 1 and keeps the owner
    // watched, the second reaches 0 and forgets it.
    if (it != owners.end() && --it->second <= 0) owners.erase(it);
}

MessengerInternal::BroadcastException NoListener(std::string_view eventType) {
    return MessengerInternal::BroadcastException("Broadcasting message " + std::string(eventType) +
                                                 " but no listener found.");
}

std::string SignatureName(const Detail::Signature* signature) {
    return signature->name();
}

bool Snapshot(const EventEntry& entry, std::string_view eventType,
              const Detail::Signature& requested, Detail::InvocationList& out) {
    if (entry.listeners.empty())
        throw MessengerInternal::CreateBroadcastSignatureException(eventType);
    // Signatures are compared by address, so this relies on one Signature object per function
    // type.
    if (entry.signature != &requested)
        throw InvalidCastException("Unable to cast object of type '" +
                                   SignatureName(entry.signature) + "' to type '" +
                                   requested.name() + "'.");
    out.Assign(entry.listeners);
    return true;
}

}  // namespace

void MessengerInternal::AddListener(std::string_view eventType,
                                    const Detail::ListenerRecord& listener) {
    // Throws before anything is appended, and otherwise guarantees the entry that the Find below
    // dereferences without a check.
    OnListenerAdding(eventType, listener);
    if (listener.Empty()) return;
    EventEntry& entry = *eventTable().Find(eventType);
    // Changes something only for an entry without listeners; with listeners present, the check
    // above has already proved the two equal.
    entry.signature = listener.info->signature;
    entry.listeners.push_back(listener);
    Watch(listener);
}

void MessengerInternal::RemoveListener(std::string_view eventType,
                                       const Detail::ListenerRecord& listener) {
    OnListenerRemoving(eventType, listener);
    Detail::ListenerList& listeners = eventTable().Find(eventType)->listeners;
    // Walks from the newest registration: with three listeners the indices are 2, 1, 0, and
    // testing before the decrement keeps the unsigned index from wrapping inside the body.
    for (size_t i = listeners.size(); i-- > 0;) {
        if (listeners[i].SameAs(listener)) {
            // Must precede the erase, after which index i no longer refers to this record.
            Unwatch(listeners[i]);
            listeners.erase(i);
            break;
        }
    }
    OnListenerRemoved(eventType);
}

bool MessengerInternal::GetInvocationList(std::string_view eventType,
                                          const Detail::Signature& requested,
                                          Detail::InvocationList& out) {
    const EventEntry* entry = eventTable().Find(eventType);
    return entry && Snapshot(*entry, eventType, requested, out);
}

void MessengerInternal::OnListenerAdding(std::string_view eventType,
                                         const Detail::ListenerRecord& listenerBeingAdded) {
    const EventEntry& entry = eventTable().FindOrAdd(eventType);
    // An entry without listeners accepts any signature, and the info pointer is not read in that
    // case.
    if (!entry.listeners.empty() && entry.signature != listenerBeingAdded.info->signature)
        throw ListenerException(
            "Attempting to add listener with inconsistent signature for event type " +
            std::string(eventType) + ". Current listeners have type " +
            SignatureName(entry.signature) + " and listener being added has type " +
            SignatureName(listenerBeingAdded.info->signature));
}

void MessengerInternal::OnListenerRemoving(std::string_view eventType,
                                           const Detail::ListenerRecord& listenerBeingRemoved) {
    const EventEntry* entry = eventTable().Find(eventType);
    if (!entry)
        throw ListenerException("Attempting to remove listener for type " + std::string(eventType) +
                                " but Messenger doesn't know about this event type.");
    if (entry->listeners.empty())
        throw ListenerException("Attempting to remove listener with for event type " +
                                std::string(eventType) + " but current listener is null.");
    if (entry->signature != listenerBeingRemoved.info->signature)
        throw ListenerException(
            "Attempting to remove listener with inconsistent signature for event type " +
            std::string(eventType) + ". Current listeners have type " +
            SignatureName(entry->signature) + " and listener being removed has type " +
            SignatureName(listenerBeingRemoved.info->signature));
}

void MessengerInternal::OnListenerRemoved(std::string_view eventType) {
    const EventEntry* entry = eventTable().Find(eventType);
    if (entry && entry->listeners.empty()) eventTable().Erase(eventType);
}

void MessengerInternal::OnBroadcasting(std::string_view eventType, MessengerMode mode) {
    // Looks only for the entry; one that exists without listeners passes here and is rejected by
    // Snapshot.
    if (mode == MessengerMode::REQUIRE_LISTENER && !eventTable().Find(eventType))
        throw NoListener(eventType);
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(
    std::string_view eventType) {
    return BroadcastException("Broadcasting message " + std::string(eventType) +
                              " but listeners have a different signature than the broadcaster.");
}

void MessengerInternal::ResetForTests() {
    eventTable().Clear();
    watchedOwners().clear();
}

bool MessengerInternal::PrepareBroadcast(std::string_view eventType, MessengerMode mode,
                                         const Detail::Signature& requested,
                                         Detail::InvocationList& out) {
    const EventEntry* entry = eventTable().Find(eventType);
    if (!entry) {
        // A missing entry is an error only in this mode; otherwise false tells Broadcast to return
        // without calling anyone.
        if (mode == MessengerMode::REQUIRE_LISTENER) throw NoListener(eventType);
        return false;
    }
    return Snapshot(*entry, eventType, requested, out);
}

void MessengerInternal::ReportFailure(const Detail::ListenerRecord& listener,
                                      std::exception_ptr failure) noexcept {
    // The function is noexcept, so an exception escaping from building or logging the text would
    // terminate the process.
    try {
        MI::DisplayErrorMessageWhenBroadcast(listener.info->describeOwner(listener.owner),
                                             listener.info->describeFunction(), failure);
    } catch (...) {
        // Out of memory while reporting: the broadcast goes on without the report.
    }
}

}  // namespace Vorn
