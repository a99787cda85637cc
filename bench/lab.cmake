find_package(nlohmann_json REQUIRED)
vorn_benchmark(lab nlohmann_json::nlohmann_json fight_sim_core)
target_compile_definitions(bench_lab PRIVATE FIGHT_SIM_EXE="$<TARGET_FILE:fight-sim>")
add_dependencies(bench_lab fight-sim)
