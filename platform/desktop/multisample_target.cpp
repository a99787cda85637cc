/*
 * Gives each frame a multisampled target: Begin binds it, the caller draws, Resolve copies the
 * result to the window. The GL objects are made on the first Begin and again when the size
 * changes. A zero fbo_ carries the fallback, since framebuffer 0 is the window's own: Begin then
 * binds that and Resolve has nothing to copy.
 */
#include "platform/desktop/multisample_target.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "platform/core/log.h"

namespace Platform {

MultisampleTarget::~MultisampleTarget() {
    Free();
}

// Zeroing the names lets this run twice without harm and makes Begin and Resolve see that there is
// no target.
void MultisampleTarget::Free() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    samples_ = 0;
}

bool MultisampleTarget::Make(int width, int height, std::string& why) {
    Free();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 where the limit is 4 gives 4; below 2 there is nothing to resolve.
    const int samples = std::min(wanted_, static_cast<int>(most));
    if (samples < 2) {
        why = "the OpenGL context offers " + std::to_string(most) + " samples a pixel";
        return false;
    }
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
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
    width_ = width;
    height_ = height;
    if (samples_ < wanted_)
        Log::Info("desktop: " + std::to_string(samples_) + "x multisampling (" +
                  std::to_string(wanted_) + "x is not offered)");
    return true;
}

void MultisampleTarget::Begin(int width, int height) {
    // failed_ stays set, so a failure is neither retried nor logged on later frames.
    if (wanted_ >= 2 && !failed_ && (!fbo_ || width != width_ || height != height_)) {
        std::string why;
        if (!Make(std::max(1, width), std::max(1, height), why)) {
            failed_ = true;
            Log::Warning("desktop: no multisampling, edges are drawn without anti-aliasing: " +
                         why);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void MultisampleTarget::Resolve() {
    if (!fbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and target rectangles are equal because a multisample resolve cannot scale. Depth
    // stays behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Platform
