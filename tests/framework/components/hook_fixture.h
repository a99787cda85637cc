#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace HookTesting {

using namespace Platform;

/// Notes the scaled and the real time of every call of Fired.
struct Counter : Component {
    std::vector<double> times;
    std::vector<double> realTimes;
    int Count() const { return static_cast<int>(times.size()); }
    void Fired() {
        times.push_back(GetTime().TimeSinceStart());
        realTimes.push_back(GetTime().UnscaledTimeSinceStart());
    }
};

/// Frames of 0.1 s, so that times read as tenths.
class HookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        Log::SetConsole(false);
    }
    void TearDown() override { Vorn::ResetFrameworkForTests(); }

    /// A hook of type H on an object of its own, with `counter` listening.
    template <class H, class Setup>
    H& Hook(Setup&& setup, bool active = true) {
        SceneObject& o = engine.CreateObject("Hook");
        if (!active) o.SetActive(false);
        // Listening before the creation hooks, which may fire already.
        return o.AddComponentWith<H>([&](H& h) {
            setup(h);
            h.AddListener(counter, &Counter::Fired);
        });
    }
    template <class H>
    H& Hook() {
        return Hook<H>([](H&) {});
    }

    Engine engine{EngineConfig{.frameLength = 0.1f}};
    Counter& counter = engine.CreateObject("Counter").AddComponent<Counter>();
};

/// Times are sums of 0.1 s frames: compare in tenths.
inline std::vector<long> Tenths(const std::vector<double>& times) {
    std::vector<long> out;
    for (double t : times)
        out.push_back(std::lround(t * 10));
    return out;
}

}  // namespace HookTesting
