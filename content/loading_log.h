#pragma once

#include "platform/scene/component.h"

/// Writes the start-up and every scene load to the log at info level, so that a headless run
/// shows what happened. Lives with the application manager.
class LoadingLog : public Platform::Component {
public:
    /// Bound to the end of the loading screen's uncover animation.
    void OnUncovered();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAwakeLoading();
    void OnInitProgress(float progress);
    void OnAwakeLoadingComplete();
    void OnSceneLoadingStarted();
    void OnSceneProgress(float progress);
    void OnSceneLoadingCompleted();
    void Write(const std::string& what) const;

    float lastSceneProgress_ = -1;
};
