# The simulator's speed with the shared math (musl's) against glibc's, and the web build's
# (build/web/fight-sim.js under Node, when scripts/web.sh has built it) against the native one.
if(VORN_MATH_ARCHIVE)
    add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/glibc_math ${CMAKE_CURRENT_BINARY_DIR}/glibc_math)
    find_package(nlohmann_json REQUIRED)
    vorn_benchmark(same_math nlohmann_json::nlohmann_json)
    target_compile_definitions(bench_same_math PRIVATE
                               FIGHT_SIM_EXE="$<TARGET_FILE:fight-sim>"
                               FIGHT_SIM_GLIBC_EXE="$<TARGET_FILE:fight-sim-glibc-math>"
                               FIGHT_SIM_JS="${PROJECT_SOURCE_DIR}/build/web/fight-sim.js")
    add_dependencies(bench_same_math fight-sim fight-sim-glibc-math)
endif()
