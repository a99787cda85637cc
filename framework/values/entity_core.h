#pragma once

#include <map>
#include <string>

#include "framework/values/cascade_modifier.h"
#include "framework/values/influence.h"
#include "platform/scene/component.h"

/// An entity that routes influences to a cascade per tag.
class EntityCore : public Platform::Component {
public:
    /// Finds the cascade registered under the influence's tag; nothing is run on it yet.
    void Impact(const Influence& influence);

    std::map<std::string, Vorn::CascadeModifier<Influence>> influenceProcessors;
};
