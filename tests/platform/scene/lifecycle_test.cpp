#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/engine.h"

using namespace Platform;

namespace {

std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    std::string label;
    Recorder() = default;
    explicit Recorder(std::string l) : label(std::move(l)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    // One physics step per frame keeps the journal short: 0.02 s frames, 0.02 s steps.
    Engine engine{EngineConfig{.frameLength = 0.02f}};
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    SceneObject& a = engine.CreateObject("A");
    a.AddComponent<Recorder>("A");
    SceneObject& b = engine.CreateObject("B");
    b.AddComponent<Recorder>("B");
    engine.RunFrame();
    a.SetActive(false);
    engine.Destroy(b);
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable",
                       "A:Start", "B:Start", "A:FixedUpdate", "B:FixedUpdate",
                       "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate",
                       "A:OnDisable",
                       "B:FixedUpdate", "B:Update", "B:LateUpdate", "B:OnDisable",
                       "B:OnDestroy"}));
}

}  // namespace
