# A loopback analytics collector that runs one command against it and counts what arrived: for
# long simulator runs with the upload on (not a benchmark; built with them).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_executable(analytics-collector ${CMAKE_CURRENT_SOURCE_DIR}/analytics_collector.cpp)
target_link_libraries(analytics-collector PRIVATE content platform_services PkgConfig::HTTPLIB
                      Threads::Threads)
