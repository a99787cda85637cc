#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/audio/audio_output.h"

namespace Platform {

/// The headless output: plays nothing. It counts the starts and keeps the latest few, so that
/// its memory stays flat over a run of any length. A measuring one (the default) also measures
/// the mix; one that does not measure hears nothing, so the mix is not made at all (the
/// engine's own headless output).
class NullAudioOutput : public AudioOutput {
public:
    /// How many of the latest starts are kept.
    static constexpr size_t kKeptPlays = 64;

    /// The kept starts, oldest first: a view of the output's ring, valid until its next start.
    class KeptPlays {
    public:
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        const PlayReport& operator[](size_t i) const { return (*ring_)[(first_ + i) % kKeptPlays]; }
        const PlayReport& front() const { return (*this)[0]; }
        const PlayReport& back() const { return (*this)[count_ - 1]; }

        class Iterator {
        public:
            const PlayReport& operator*() const { return (*plays_)[index_]; }
            Iterator& operator++() {
                ++index_;
                return *this;
            }
            bool operator==(const Iterator&) const = default;

        private:
            friend class KeptPlays;
            Iterator(const KeptPlays* plays, size_t index) : plays_(plays), index_(index) {}
            const KeptPlays* plays_;
            size_t index_;
        };
        Iterator begin() const { return {this, 0}; }
        Iterator end() const { return {this, count_}; }

    private:
        friend class NullAudioOutput;
        KeptPlays(const std::array<PlayReport, kKeptPlays>& ring, size_t first, size_t count)
            : ring_(&ring), first_(first), count_(count) {}
        const std::array<PlayReport, kKeptPlays>* ring_;
        size_t first_, count_;
    };

    explicit NullAudioOutput(int sampleRate = 44100, bool measure = true)
        : sampleRate_(sampleRate), measure_(measure) {}

    int SampleRate() const override { return sampleRate_; }
    bool Listening() const override { return measure_; }
    void Started(const PlayReport& report) override;
    void Write(std::span<const float> samples) override;

    /// The latest starts (at most kKeptPlays), oldest first.
    KeptPlays Plays() const;
    /// Every start since the output was made or cleared.
    int64_t PlayCount() const { return playCount_; }
    int64_t SamplesWritten() const { return samplesWritten_; }
    /// Samples written that were not silent.
    int64_t AudibleSamples() const { return audibleSamples_; }
    /// The loudest sample written so far.
    float Peak() const { return peak_; }
    void Clear();

private:
    int sampleRate_;
    bool measure_;
    // The latest starts in a ring whose entries are written over in place: a start allocates
    // nothing once the entries' names have room.
    std::array<PlayReport, kKeptPlays> plays_;
    size_t nextPlay_ = 0;
    size_t keptPlays_ = 0;
    int64_t playCount_ = 0;
    int64_t samplesWritten_ = 0;
    int64_t audibleSamples_ = 0;
    float peak_ = 0;
};

}  // namespace Platform
