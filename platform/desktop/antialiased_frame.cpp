/*
 * Keeps an offscreen framebuffer for the scene and copies it into the window's back buffer, by one
 * of three routes: a multisample blit, a blit followed by an edge filter, or a textured triangle
 * that enlarges a smaller frame. Begin comes first in each drawing: it builds or rebuilds the
 * buffers when the size changes, trying multisampling and then the filtered kind, and binds the
 * result. Resolve then follows the route that the built objects imply and leaves the back buffer
 * bound. The framebuffer name is the shared signal: zero means nothing is built, and the scene
 * goes straight to the back buffer.
 */
#include "platform/desktop/antialiased_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/desktop/gl_api.h"
#include "platform/desktop/gl_program.h"

namespace Platform {

namespace {

// Makes one triangle from the vertex number alone, with no vertex buffer. Vertices 0, 1 and 2 give
// p = (0,0), (2,0) and (0,2), so the corners lie at (-1,-1), (3,-1) and (-1,3). The triangle
// covers the whole viewport, and vUv runs from 0 to 1 across its visible part.
constexpr const char* kFilterVertex = R"(out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// FXAA in its small form: the luma of four diagonal neighbours gives the edge's direction;
// the pixel takes the blend of two or four taps along it, unless that leaves the local range.
constexpr const char* kFilterFragment = R"(in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uPixel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 at = clamp(ivec2(gl_FragCoord.xy), ivec2(1), textureSize(uFrame, 0) - 2);
    vec3 m = texelFetch(uFrame, at, 0).rgb;
    float lNW = Luma(texelFetch(uFrame, at + ivec2(-1, -1), 0).rgb);
    float lNE = Luma(texelFetch(uFrame, at + ivec2(1, -1), 0).rgb);
    float lSW = Luma(texelFetch(uFrame, at + ivec2(-1, 1), 0).rgb);
    float lSE = Luma(texelFetch(uFrame, at + ivec2(1, 1), 0).rgb);
    float lM = Luma(m);
    float lo = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float hi = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (hi - lo < max(0.04, hi * 0.12)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uPixel;
    vec3 a = 0.5 * (texture(uFrame, vUv - dir / 6.0).rgb + texture(uFrame, vUv + dir / 6.0).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb +
                               texture(uFrame, vUv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

// The smaller frame filtered up to the window: one bilinear tap a pixel, at the pixel centres a
// linear blit samples.
constexpr const char* kUpFragment = R"(in vec2 vUv;
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uFrame, vUv).rgb, 1.0);
}
)";

}  // namespace

// Only stores the wishes; no GL object is made until the first Begin.
AntialiasedFrame::AntialiasedFrame(int samples, bool software, float scale)
    : wanted_(samples), software_(software), softwareScale_(std::clamp(scale, 0.25f, 1.0f)) {
    if (!(scale >= 0.25f)) softwareScale_ = 1;  // NaN or too small: every pixel
}

// The programs and the vertex array outlive a resize, so they are deleted here and not in Free.
// The context they were made in must still be current.
AntialiasedFrame::~AntialiasedFrame() {
    Free();
    if (filter_) glDeleteProgram(filter_);
    if (up_) glDeleteProgram(up_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Drops what depends on the frame's size. Begin calls it before a rebuild, and the Make methods
// call it to undo a half-built frame.
void AntialiasedFrame::Free() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (texture_) glDeleteTextures(1, &texture_);
    // Zeroed names make a second call harmless and tell Begin and Resolve that there is no frame.
    fbo_ = color_ = depth_ = texture_ = 0;
    samples_ = 0;
    mode_ = Mode::None;
}

// On failure it puts the reason in `why` and leaves no buffers behind, so that Begin can go on to
// MakeFiltered.
bool AntialiasedFrame::MakeMultisample(int width, int height, std::string& why) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 4 where the context allows 8 gives 4; where it allows 2, it gives 2. Below 2
    // there is nothing to average, so the method gives up before it creates anything.
    const int samples = std::min(wanted_, static_cast<int>(most));
    if (samples < 2) {
        why = "the OpenGL context offers " + std::to_string(most) + " samples a pixel";
        return false;
    }
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // OpenGL ES refuses a multisample blit between different colour formats, so this format
    // matters to the blit in Resolve.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kBackBufferFormat, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        why = "a framebuffer of " + std::to_string(samples) + " samples a pixel is incomplete";
        Free();
        return false;
    }
    samples_ = samples;
    mode_ = Mode::Multisample;
    return true;
}

// The colour goes into a texture, not a renderbuffer, because the shaders in Resolve sample it.
bool AntialiasedFrame::MakeFiltered(int width, int height, std::string& why) {
    std::string compiler;
    if (!filter_) filter_ = LinkProgram(kFilterVertex, kFilterFragment, compiler);
    if (!filter_) {
        why = "the edge filter did not compile";
        return false;
    }
    // A core profile draws nothing without a bound vertex array, even when the shader reads no
    // attributes, so an empty one is kept.
    if (!vao_) glGenVertexArrays(1, &vao_);
    // The scale counts only on a software rasteriser. A 540 x 960 window at 0.5 gets a 270 x 480
    // frame; the lower bound of 1 keeps a tiny window from giving an empty texture.
    if (software_ && softwareScale_ < 1) {
        if (!up_) up_ = LinkProgram(kFilterVertex, kUpFragment, compiler);
        if (!up_) {
            why = "the frame's filter up did not compile";
            return false;
        }
        width =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * softwareScale_)));
        height =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * softwareScale_)));
    }
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &texture_);
    glGenRenderbuffers(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Both shaders sample between pixel centres, which needs linear filtering. The default
    // minifying filter also expects mipmaps, and this texture has none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Taps past the border repeat the edge pixel; with wrapping they would bring in colour from
    // the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        why = "the filtered frame's framebuffer is incomplete";
        Free();
        return false;
    }
    // Begin preset these to the window's size; the reduced size replaces it only once the
    // framebuffer is complete.
    frameWidth_ = width;
    frameHeight_ = height;
    mode_ = Mode::EdgeFilter;
    return true;
}

void AntialiasedFrame::Begin(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // After a failure nothing is tried again, so the warning below is logged once and not at every
    // frame.
    if (!failed_ && (!fbo_ || width != width_ || height != height_)) {
        // Must be read before Free and the new size overwrite both values. Sizes are at least 1
        // here, so a zero width_ means that no frame was ever asked for, and a resize does not
        // repeat the log lines.
        const bool first = !fbo_ && width_ == 0;
        Free();
        width_ = width;
        height_ = height;
        frameWidth_ = width;
        frameHeight_ = height;
        // Left empty on a software rasteriser, which is how the log message below tells that case
        // from multisampling being off or refused.
        std::string why = software_ || wanted_ >= 2 ? "" : "multisampling is off";
        if (wanted_ >= 2 && !software_ && MakeMultisample(width, height, why)) {
            if (first && samples_ < wanted_)
                Log::Info("desktop: " + std::to_string(samples_) + "x multisampling (" +
                          std::to_string(wanted_) + "x is not offered)");
        } else if (MakeFiltered(width, height, why)) {
            if (first && (frameWidth_ != width_ || frameHeight_ != height_))
                Log::Info("desktop: a software rasteriser: the scene is drawn at " +
                          std::to_string(frameWidth_) + " x " + std::to_string(frameHeight_) +
                          " and filtered up to " + std::to_string(width_) + " x " +
                          std::to_string(height_) + " instead of multisampling");
            else if (first)
                Log::Info(why.empty() ? "desktop: a software rasteriser: edges smoothed by an "
                                        "edge filter instead of multisampling"
                                      : "desktop: edges smoothed by an edge filter: " + why);
        } else {
            failed_ = true;
            Log::Warning("desktop: edges are drawn without anti-aliasing: " + why);
        }
    }
    if (failed_) {
        frameWidth_ = width;
        frameHeight_ = height;
    }
    // With no frame built this binds 0, the window's own back buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// Without a frame the scene is already in the back buffer, so there is nothing to copy.
void AntialiasedFrame::Resolve(const PixelRect& smooth) {
    if (!fbo_) return;
    const bool scaled = frameWidth_ != width_ || frameHeight_ != height_;
    if (scaled && up_) {
        // Drawn, not blitted: a software rasteriser spreads a draw over its threads, where a
        // scaled blit may run on one (SwiftShader's: a fifth to a third of a fight frame).
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The viewport must span the window, not the smaller frame, and the tests switched off
        // below could otherwise discard or mix pixels of the triangle.
        glViewport(0, 0, width_, height_);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(up_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glUniform1i(glGetUniformLocation(up_, "uFrame"), 0);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only: the back buffer gets no depth from the scene. From a multisampled frame this
    // blit also averages the samples, which requires equal source and target sizes.
    glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A frame filtered up has its edges blended by the filtering itself: on a software
    // rasteriser the edge filter's taps would cost more than the pixels the smaller frame saved.
    if (mode_ != Mode::EdgeFilter || scaled) return;
    // Over the rectangle asked for only: one pass over the whole frame would cost a software
    // rasteriser more than drawing it.
    const int x0 = std::clamp(smooth.x0, 0, width_), x1 = std::clamp(smooth.x1, 0, width_);
    // A rectangle from -20 to 600 across a 540 pixel window becomes 0 to 540. One that is empty or
    // wholly outside ends with no width or height, and the plain blit stands.
    const int y0 = std::clamp(smooth.y0, 0, height_), y1 = std::clamp(smooth.y1, 0, height_);
    if (x1 <= x0 || y1 <= y0) return;
    // The triangle covers the window, but the scissor limits shading to the rectangle; the pixels
    // outside it keep what the blit put there.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(filter_);
    glActiveTexture(GL_TEXTURE0);
    // Reads the untouched frame rather than the back buffer being written, so no filtered pixel
    // feeds into its neighbour.
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(glGetUniformLocation(filter_, "uFrame"), 0);
    // One pixel's step in texture coordinates. The window's size serves because scaled frames have
    // already returned.
    glUniform2f(glGetUniformLocation(filter_, "uPixel"), 1.0f / static_cast<float>(width_),
                1.0f / static_cast<float>(height_));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Left on, the scissor would cut later drawing to this rectangle.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Platform
