#pragma once

// OpenGL as each build has it: 3.3 core on the desktop, OpenGL ES 3.0 (WebGL 2) in the
// browser. The front end uses only what both have, but for what it asks GlFeatures.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace Platform {

/// The first lines of every shader: the language's version, and on OpenGL ES the precisions
/// the desktop's GLSL 3.30 takes for granted. The shaders themselves are written once, in the
/// common part of GLSL 3.30 core and GLSL ES 3.00.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
inline constexpr const char* kImGuiShaderVersion = "#version 300 es";
inline constexpr const char* kGlContextName = "WebGL 2";
/// The back buffer's colour format, which a multisampled frame resolved into it must match: an
/// opaque canvas has no alpha.
inline constexpr unsigned kBackBufferFormat = GL_RGB8;
#else
inline constexpr const char* kShaderPrelude = "#version 330 core\n";
inline constexpr const char* kImGuiShaderVersion = "#version 330";
inline constexpr const char* kGlContextName = "OpenGL 3.3 core";
inline constexpr unsigned kBackBufferFormat = GL_RGBA8;
#endif

}  // namespace Platform
