# The messenger against the floor (a loop over std::function) and two signal libraries.
pkg_check_modules(SIGCPP3 REQUIRED IMPORTED_TARGET sigc++-3.0)
find_package(Boost 1.74 REQUIRED CONFIG COMPONENTS headers)
vorn_benchmark(messenger framework_messenger bench_allocation_counter PkgConfig::SIGCPP3 Boost::headers Threads::Threads)
