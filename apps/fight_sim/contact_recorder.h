#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

class BaseCharacter;

/// Watches a fighter for the simulator: notes the two touched parts of the first
/// contact with the opponent in each flight, the one the fighter resolves. Added beside the
/// fighter's BaseCharacter; changes nothing.
class ContactRecorder : public Platform::Component {
public:
    struct Exchange {
        std::string ownPart;    // the player's touched collider
        std::string otherPart;  // the opponent's
    };

    Platform::Handle<BaseCharacter> fighter;
    /// Exchanges seen since the last Take.
    int Pending() const { return static_cast<int>(pending_.size()); }
    /// The exchanges seen since the last call, oldest first.
    std::vector<Exchange> Take();
    /// The fighter's own touched part in its latest contact: the part its side of the hit
    /// resolution weighed.
    const std::string& LastPart() const { return lastPart_; }

protected:
    void FixedUpdate() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

private:
    bool armed_ = false;  // the fighter took no contact yet this flight
    std::vector<Exchange> pending_;
    std::string lastPart_;
};
