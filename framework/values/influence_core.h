#pragma once

#include <string>

#include "framework/values/cascade_modifier.h"
#include "framework/values/influence.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Base of the components that take influences of one tag: each influence runs through
/// `cascadeModifier`, whose modifiers act on it.
class InfluenceCore : public Platform::Component {
public:
    ~InfluenceCore() override = 0;

    /// Runs `influence` through the chain, each modifier receiving the previous one's result;
    /// the final result is not used.
    void Impact(Influence influence);

    CascadeModifier<Influence> cascadeModifier{false};

protected:
    std::string tag;
};

}  // namespace Vorn
