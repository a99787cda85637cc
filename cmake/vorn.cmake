include(GNUInstallDirs)

# vorn_library(<name> [EXPORT <name>] DEPS <targets...> [INTERNAL <headers...>]
#              [NATIVE_ONLY <sources...>]): one library from every source in the current folder
# (a folder of headers alone makes an interface library; sources named *_web.cpp are the web
# build's alone, those listed as NATIVE_ONLY are left out of it), installed and exported as
# Vorn::<export name> (the name without "framework_", so Vorn::core, Vorn::messenger, ...;
# platform libraries keep theirs: Vorn::platform_scene) when it lies under platform/ or
# framework/. Its headers, apart from the INTERNAL ones (those that include Bullet, or are
# shared only by the library's own sources), are installed under include/vorn/<name>/, that
# library's own include root.
function(vorn_library name)
    cmake_parse_arguments(ARG "" "EXPORT" "DEPS;INTERNAL;NATIVE_ONLY" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    vorn_build_sources(sources NATIVE_ONLY ${ARG_NATIVE_ONLY})
    file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(internal ${ARG_INTERNAL})
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${internal})
            message(FATAL_ERROR "${name}: no internal header ${internal}")
        endif()
    endforeach()
    if(ARG_INTERNAL)
        list(REMOVE_ITEM headers ${ARG_INTERNAL})
    endif()
    set(root ${CMAKE_INSTALL_INCLUDEDIR}/vorn/${name})
    if(sources)
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                               $<INSTALL_INTERFACE:${root}>)
    target_link_libraries(${name} ${scope} ${ARG_DEPS})
    # Only the platform and the framework make the package; a library of the game's own
    # programs (apps/) is built the same way but stays in the tree.
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT rel MATCHES "^(platform|framework)/")
        return()
    endif()
    if(NOT ARG_EXPORT)
        string(REGEX REPLACE "^framework_" "" ARG_EXPORT ${name})
    endif()
    set_target_properties(${name} PROPERTIES EXPORT_NAME ${ARG_EXPORT})
    add_library(Vorn::${ARG_EXPORT} ALIAS ${name})
    # The package is the native build's; the web build makes the page and the simulator only.
    if(VORN_WEB)
        return()
    endif()
    install(FILES ${headers} DESTINATION ${root}/${rel} COMPONENT Vorn)
    install(TARGETS ${name} EXPORT VornTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            COMPONENT Vorn)
    set_property(GLOBAL APPEND PROPERTY VORN_LIBRARIES ${name})
endfunction()

# vorn_package(): Vorn::Vorn (every library above) and the package config, once all libraries
# are made: another project writes find_package(Vorn CONFIG REQUIRED).
function(vorn_package)
    if(VORN_WEB)
        return()  # the browser's build installs no package (its libraries are wasm)
    endif()
    include(CMakePackageConfigHelpers)
    get_property(libraries GLOBAL PROPERTY VORN_LIBRARIES)
    add_library(vorn_all INTERFACE)
    target_link_libraries(vorn_all INTERFACE ${libraries})
    set_target_properties(vorn_all PROPERTIES EXPORT_NAME Vorn)
    add_library(Vorn::Vorn ALIAS vorn_all)
    install(TARGETS vorn_all EXPORT VornTargets COMPONENT Vorn)
    set(dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vorn)
    install(EXPORT VornTargets NAMESPACE Vorn:: DESTINATION ${dir} FILE VornTargets.cmake
            COMPONENT Vorn)
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VornConfig.cmake.in
                                  ${PROJECT_BINARY_DIR}/VornConfig.cmake INSTALL_DESTINATION ${dir})
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/VornConfigVersion.cmake
                                     VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/VornConfig.cmake ${PROJECT_BINARY_DIR}/VornConfigVersion.cmake
            DESTINATION ${dir} COMPONENT Vorn)
endfunction()

# vorn_build_sources(<list variable> [NATIVE_ONLY <names...>]): keeps the sources of this build.
function(vorn_build_sources var)
    cmake_parse_arguments(ARG "" "" "NATIVE_ONLY" ${ARGN})
    set(kept)
    foreach(source ${${var}})
        get_filename_component(file ${source} NAME)
        if(VORN_WEB)
            if(file IN_LIST ARG_NATIVE_ONLY)
                continue()
            endif()
        elseif(file MATCHES "_web\\.cpp$")
            continue()
        endif()
        list(APPEND kept ${source})
    endforeach()
    set(${var} ${kept} PARENT_SCOPE)
endfunction()

# vorn_tests(<library>): one test program from the mirrored folder under tests/, every case its
# own CTest test.
function(vorn_tests library)
    if(NOT VORN_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${rel}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(exe test_${library})
    add_executable(${exe} ${sources})
    target_link_libraries(${exe} PRIVATE ${library} ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
