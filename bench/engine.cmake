vorn_benchmark(engine platform_scene)
