/*
 * Schedules the debug menu with a delayed call by name and cancels it when the pointer leaves.
 */
#include "game/ads/mediation_debugger_button.h"

#include "platform/scene/engine.h"
#include "platform/services/ad_mediation.h"

MediationDebuggerButton::MediationDebuggerButton() {
    // Invoke looks the method up by this name, so it must match the string in OnPointerDown.
    BindOperation("ShowDebugMenu", &MediationDebuggerButton::ShowDebugMenu);
}

void MediationDebuggerButton::OnPointerDown(const Platform::PointerEventData&) {
    Invoke("ShowDebugMenu", delay);
}

void MediationDebuggerButton::OnPointerExit(const Platform::PointerEventData&) {
    CancelInvoke();
}

void MediationDebuggerButton::ShowDebugMenu() {
    GetEngine().System<Platform::AdMediation>().OpenDebugMenu();
}
