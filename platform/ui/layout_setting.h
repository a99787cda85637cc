#pragma once

#include "platform/scene/engine.h"

namespace Platform {

/// A widget field that decides what the pointer hits (whether a graphic is a target, the order
/// of root canvases). It reads and assigns as a plain value; a change raises the engine's layout
/// version, so that the pointer is tested again.
template <class T>
class LayoutSetting {
public:
    LayoutSetting(T value = T{}) : value_(value) {}
    LayoutSetting(const LayoutSetting&) = default;
    LayoutSetting& operator=(const LayoutSetting& other) { return *this = other.value_; }
    LayoutSetting& operator=(T value) {
        if (value == value_) return *this;
        value_ = value;
        if (Engine* engine = Engine::CurrentOrNull()) engine->RaiseLayoutVersion();
        return *this;
    }
    operator T() const { return value_; }

private:
    T value_;
};

}  // namespace Platform
