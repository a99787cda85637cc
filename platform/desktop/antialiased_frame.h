#pragma once

#include <string>

namespace Platform {

/// Pixels from (x0, y0) up to but not including (x1, y1), GL's way up (row 0 at the bottom).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// The frame the scene is drawn into, with smooth edges, then resolved into the window's back
/// buffer (from which screenshots are read); the UI is drawn after, on the back buffer, and
/// smooths its own edges.
/// - Multisampled (4x, or what the context offers) where the GL draws on a GPU.
/// - On a software rasteriser (Mesa's llvmpipe) samples multiply the cost of every pixel (a
///   fight frame at 540 x 960 on two cores takes three times as long), so there the frame is
///   drawn once a pixel and smoothed by an edge filter (FXAA): a pixel on a contrasting edge
///   takes the blend of its neighbours along the edge. Over the whole frame the filter costs
///   as much as the drawing, so it runs where the eye is, over a given rectangle (the
///   characters).
///   There the frame may instead be drawn at a share of the window's pixels (`scale`) and
///   filtered up to the window as it is resolved (drawn as a textured triangle), which blends
///   its edges: fewer pixels to draw, and no filter pass.
/// - Where neither can be made, the frame is drawn straight into the back buffer.
/// Each choice but the first is said once in the log. Needs a current GL context for its life.
class AntialiasedFrame {
public:
    enum class Mode { None, Multisample, EdgeFilter };

    /// `samples` asked for multisampling (below 2: none); `software`: the context is a software
    /// rasteriser, on which the frame is drawn at `scale` of the window's width and height
    /// (0.25 to 1).
    AntialiasedFrame(int samples, bool software, float scale = 1);
    ~AntialiasedFrame();
    AntialiasedFrame(const AntialiasedFrame&) = delete;
    AntialiasedFrame& operator=(const AntialiasedFrame&) = delete;

    /// Makes the frame for a window of `width` x `height` pixels the target of what is drawn
    /// next; it is Width() x Height() pixels.
    void Begin(int width, int height);
    /// Resolves the frame into the back buffer, which is the target from then on; the edge
    /// filter (of a frame drawn at the window's size) smooths `smooth` only.
    void Resolve(const PixelRect& smooth);

    /// The pixels of the frame being drawn, and their share of the window's.
    int Width() const { return frameWidth_; }
    int Height() const { return frameHeight_; }
    float Scale() const {
        return height_ > 0 ? static_cast<float>(frameHeight_) / static_cast<float>(height_) : 1;
    }

    Mode GetMode() const { return mode_; }
    /// Samples a pixel of a multisampled frame (0 otherwise).
    int Samples() const { return samples_; }
    /// Whether it was made for a software rasteriser.
    bool Software() const { return software_; }

private:
    bool MakeMultisample(int width, int height, std::string& why);
    bool MakeFiltered(int width, int height, std::string& why);
    void Free();

    int wanted_;
    bool software_;
    float softwareScale_;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool failed_ = false;
    Mode mode_ = Mode::None;
    int samples_ = 0;
    int width_ = 0, height_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0, texture_ = 0;
    unsigned filter_ = 0, up_ = 0, vao_ = 0;
};

}  // namespace Platform
