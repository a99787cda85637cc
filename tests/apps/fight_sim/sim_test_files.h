#pragma once
// What the fight simulator's process tests share: a folder of each test's own and a file read
// whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace SimTestFiles {

/// A folder of the running test's own under `root` (one root a test program), emptied the first
/// time it is asked for: ctest runs the tests side by side.
inline std::filesystem::path TestDir(const std::filesystem::path& root) {
    static const std::filesystem::path dir = [&] {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::path d = root / test->name();
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

/// The whole file, or "" when it cannot be read.
inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace SimTestFiles
