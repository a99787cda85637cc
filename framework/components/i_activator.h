#pragma once

namespace Vorn {

/// Something a zone or a hook can set off (a door, a trap, an event hook).
class IActivator {
public:
    virtual ~IActivator();

    /// Sets the object off if it can be; whether it was.
    virtual bool TryActivate() = 0;
};

}  // namespace Vorn
