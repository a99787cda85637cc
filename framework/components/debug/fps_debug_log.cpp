/*
 * Samples the engine clock on every Update and sends four of its counters to the info log through
 * one shared helper, in a fixed order.
 */
#include "framework/components/debug/fps_debug_log.h"

#include <string>

#include "framework/core/text_form.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "platform/scene/time_counters.h"

namespace Vorn {

namespace {

// A template, so that counters of different types can share one line format, with TextForm turning
// each value into text.
template <class T>
void Write(std::string_view name, T value) {
    Platform::Log::Info(std::string(name) + " " + TextForm(value));
}

}  // namespace

void FPSDebugLog::Update() {
    const Platform::Time& time = GetTime();
    Write(Platform::TimeCounters::renderedFrameCount, time.RenderedFrameCount());
    Write(Platform::TimeCounters::frameCount, time.FrameCount());
    Write(Platform::TimeCounters::deltaTime, time.DeltaTime());
    Write(Platform::TimeCounters::smoothDeltaTime, time.SmoothDeltaTime());
}

}  // namespace Vorn
