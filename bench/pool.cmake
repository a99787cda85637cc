vorn_benchmark(pool framework_pool)
