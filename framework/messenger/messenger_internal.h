#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "framework/core/vorn_exception.h"
#include "framework/messenger/invocation_list.h"
#include "framework/messenger/listener.h"
#include "framework/messenger/messenger_mode.h"

namespace Vorn {

template <class... Args>
class Messenger;

/// The event table shared by every Messenger facade, and the checks they all make.
///
/// The table maps an event name (compared exactly) to the signature of its listeners and their
/// ordered list. It is created before the first use and lives as long as the process: scene
/// changes do not touch it, so a listener stays registered until its owner removes it.
/// Main thread only.
class MessengerInternal {
public:
    /// A broadcast found no listener, or an entry without listeners.
    class BroadcastException : public VornException {
    public:
        explicit BroadcastException(const std::string& message) : VornException(message) {}
    };
    /// A listener does not fit the event's listeners, or there is nothing to remove.
    class ListenerException : public VornException {
    public:
        explicit ListenerException(const std::string& message) : VornException(message) {}
    };

    /// The mode of every broadcast that names none.
    static constexpr MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

    /// Appends `listener` under `eventType` (an empty listener only makes sure the entry
    /// exists). Throws ListenerException when the event's listeners have another signature.
    static void AddListener(std::string_view eventType, const Detail::ListenerRecord& listener);
    /// Removes the most recent registration equal to `listener`; none equal is no error. The
    /// entry goes when its last listener does. Throws ListenerException when there is no entry,
    /// the entry has no listeners, or its listeners have another signature.
    static void RemoveListener(std::string_view eventType, const Detail::ListenerRecord& listener);

    /// Sets `out` to the current listeners of `eventType` (which later changes to the event
    /// leave as they are); false ("none") when the event has no entry. Throws the
    /// CreateBroadcastSignatureException error for an entry without listeners and
    /// InvalidCastException when its listeners are not of signature L.
    template <class L>
    static bool GetInvocationList(std::string_view eventType, Detail::InvocationList& out) {
        return GetInvocationList(eventType, Detail::SignatureOf<L>::value, out);
    }
    static bool GetInvocationList(std::string_view eventType, const Detail::Signature& requested,
                                  Detail::InvocationList& out);

    /// Makes sure `eventType` has an entry; throws ListenerException when the entry has
    /// listeners of another signature than `listenerBeingAdded`.
    static void OnListenerAdding(std::string_view eventType,
                                 const Detail::ListenerRecord& listenerBeingAdded);
    /// Throws ListenerException unless `eventType` has listeners of the signature of
    /// `listenerBeingRemoved`.
    static void OnListenerRemoving(std::string_view eventType,
                                   const Detail::ListenerRecord& listenerBeingRemoved);
    /// Removes the entry of `eventType` when it has no listeners left.
    static void OnListenerRemoved(std::string_view eventType);
    /// Throws BroadcastException when `mode` requires a listener and `eventType` has no entry.
    static void OnBroadcasting(std::string_view eventType, MessengerMode mode);
    /// "Broadcasting message {eventType} but listeners have a different signature than the
    /// broadcaster."
    static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);

    /// Test-only: empties the event table, so that a test starts as the process does. The
    /// system itself never clears the table.
    static void ResetForTests();

private:
    template <class... Args>
    friend class Messenger;

    /// OnBroadcasting and GetInvocationList with one lookup of the name.
    static bool PrepareBroadcast(std::string_view eventType, MessengerMode mode,
                                 const Detail::Signature& requested, Detail::InvocationList& out);
    /// Hands a void listener's failure to MI; never throws.
    static void ReportFailure(const Detail::ListenerRecord& listener,
                              std::exception_ptr failure) noexcept;
};

}  // namespace Vorn
