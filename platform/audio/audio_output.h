#pragma once

#include <span>
#include <string>

namespace Platform {

/// One start of a clip on a source, as the output is told of it.
struct PlayReport {
    std::string clip;
    /// The name of the source's object.
    std::string source;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    /// Unscaled seconds since the engine started.
    double time = 0;
};

/// Where the mixed sound goes: a device (SdlAudioOutput, platform/desktop) or,
/// headless, a recorder. Everything is called on the main thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Samples per second the output wants.
    virtual int SampleRate() const = 0;
    /// Whether anything hears the mix: an output that does not is written nothing and the mix
    /// is not made (the voices still move on in time).
    virtual bool Listening() const { return true; }
    /// A source started a clip.
    virtual void Started(const PlayReport& /*report*/) {}
    /// The mix for the time that passed since the last call, mono, in [-1, 1].
    virtual void Write(std::span<const float> samples) = 0;
};

}  // namespace Platform
