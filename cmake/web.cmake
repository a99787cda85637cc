# The web build (configured with emcmake): the libraries' targets under the names the native
# build finds them by, from the wasm builds scripts/web.sh made (VORN_WEB_DEPS) and Debian's
# header-only packages.
set(VORN_WEB_DEPS "" CACHE PATH "Bullet, SDL2 and Dear ImGui built for wasm (scripts/web.sh)")
set(VORN_WEB_OUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the web build's files go")
if(NOT EXISTS "${VORN_WEB_DEPS}/lib/libBulletDynamics.a" OR NOT EXISTS "${VORN_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "VORN_WEB_DEPS='${VORN_WEB_DEPS}' holds no wasm Bullet and SDL2: build with scripts/web.sh")
endif()

# Exceptions (the messenger's) need the tool chain's catching; coroutines come from
# <experimental/coroutine> here (platform/core/coroutine.h), which clang marks as deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${VORN_WEB_DEPS}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${VORN_WEB_DEPS}/lib/libBulletDynamics.a
                      ${VORN_WEB_DEPS}/lib/libBulletCollision.a ${VORN_WEB_DEPS}/lib/libLinearMath.a)

add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${VORN_WEB_DEPS}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${VORN_WEB_DEPS}/lib/libSDL2.a)
# What SDL's browser code expects of a newer tool chain (platform/web/sdl2_helpers.js).
target_link_options(SDL2::SDL2 INTERFACE
                    "--js-library=${PROJECT_SOURCE_DIR}/platform/web/sdl2_helpers.js"
                    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=vorn_sdl2_helpers)

# WebGL 2 is OpenGL ES 3.0.
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
target_link_options(OpenGL::GL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Header-only packages: copies of their folders, so that the host's /usr/include stays out.
foreach(package nlohmann)
    if(NOT EXISTS /usr/include/${package})
        message(FATAL_ERROR "/usr/include/${package} is missing (install nlohmann-json3-dev)")
    endif()
    file(COPY /usr/include/${package} DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host-headers)

if(NOT EXISTS /usr/include/stb/stb_image_write.h)
    message(FATAL_ERROR "/usr/include/stb is missing (install libstb-dev)")
endif()
add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE /usr/include/stb)

# Dear ImGui from its sources, its OpenGL 3 back end in its OpenGL ES 3 form.
set(imgui ${VORN_WEB_DEPS}/include/imgui)
add_library(vorn_web_imgui STATIC ${imgui}/imgui.cpp ${imgui}/imgui_draw.cpp
            ${imgui}/imgui_tables.cpp ${imgui}/imgui_widgets.cpp
            ${imgui}/backends/imgui_impl_opengl3.cpp)
target_include_directories(vorn_web_imgui SYSTEM PUBLIC ${VORN_WEB_DEPS}/include ${imgui})
target_compile_definitions(vorn_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_compile_options(vorn_web_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS vorn_web_imgui)
