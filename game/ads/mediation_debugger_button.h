#pragma once

#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

/// A hidden press-and-hold control: the ad facility's mediation debug menu opens `delay`
/// seconds after the pointer went down on it, unless the pointer left it meanwhile. Releasing
/// without leaving does not cancel, so a tap opens the menu too.
class MediationDebuggerButton : public Platform::Component,
                                public Platform::IPointerDownHandler,
                                public Platform::IPointerExitHandler {
public:
    MediationDebuggerButton();

    /// Scaled seconds.
    float delay = 5;

    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerExit(const Platform::PointerEventData& data) override;
    void ShowDebugMenu();
};
