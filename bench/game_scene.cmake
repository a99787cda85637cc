# The stretches of a run's Bullet worlds, stepped again in bare Bullet (the fair floor).
add_library(bench_bare_world STATIC ${CMAKE_CURRENT_SOURCE_DIR}/bare_world.cpp)
target_include_directories(bench_bare_world PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_bare_world PUBLIC platform_physics)

vorn_benchmark(game_scene fight_sim_core bench_allocation_counter bench_bare_world)
