#pragma once

#include <string>

namespace Platform {

/// The frame drawn with multisampling: an offscreen framebuffer of colour and depth samples
/// that each frame is drawn into and then resolved into the window's back buffer (from which
/// screenshots are read). Where the context offers fewer samples than asked it takes what there
/// is; where it offers none (or the framebuffer cannot be made) it says so once in the log and
/// the frame is drawn straight into the back buffer. Needs a current GL context for its life.
class MultisampleTarget {
public:
    explicit MultisampleTarget(int samples) : wanted_(samples) {}
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    /// Makes the frame of `width` x `height` pixels the target of what is drawn next.
    void Begin(int width, int height);
    /// Resolves the samples into the back buffer, which is the target from then on.
    void Resolve();
    /// Samples per pixel of the frames drawn (0: straight into the back buffer).
    int Samples() const { return samples_; }

private:
    bool Make(int width, int height, std::string& why);
    void Free();

    int wanted_;
    int samples_ = 0;
    bool failed_ = false;
    int width_ = 0, height_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace Platform
