#pragma once

#include <string>

namespace Platform {

/// Compiles and links a vertex and a fragment shader of GLSL source into a program; 0 with the
/// compiler's or linker's words in `error`. The sources start after the version line: the
/// build's kShaderPrelude (gl_api.h) goes before each. Needs a current GL context.
unsigned LinkProgram(const char* vertex, const char* fragment, std::string& error);

}  // namespace Platform
