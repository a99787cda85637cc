/*
 * Checks which data folder is chosen for a game under different values of XDG_DATA_HOME and HOME.
 * Each case sets or clears both variables through scoped overrides, then compares the default
 * folder and the resolved one with the expected path. The environment belongs to the whole
 * process, so these cases must not run beside other threads that use it.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one test and restores it afterwards.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied at once, since the setenv below may invalidate the pointer getenv returned. An
        // old_ without a value means the variable was unset, which differs from empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Not copied, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;  // "<pw>" stands for the password database's home folder
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderTest, FollowsTheXdgRules) {
    const FolderCase& c = GetParam();
    EnvOverride xdg("XDG_DATA_HOME", c.xdgDataHome);
    EnvOverride home("HOME", c.home);
    std::string expected = c.expected;
    // True only for a match at position 0, so the four characters replaced below are the marker
    // itself.
    if (expected.rfind("<pw>", 0) == 0) {
        const passwd* entry = getpwuid(getuid());
        ASSERT_NE(entry, nullptr);
        expected.replace(0, 4, entry->pw_dir);
    }
    EXPECT_EQ(DefaultDataFolder("some-game"), fs::path(expected));
    EXPECT_EQ(ResolveDataFolder({}, "some-game"), fs::path(expected));
    // An explicit folder is used as given, without the game's name appended.
    EXPECT_EQ(ResolveDataFolder("/opt/game-data", "some-game"), fs::path("/opt/game-data"));
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderTest,
    ::testing::Values(
        FolderCase{"XdgSet", "/x/data", "/home/u", "/x/data/some-game"},
        FolderCase{"XdgUnset", std::nullopt, "/home/u", "/home/u/.local/share/some-game"},
        FolderCase{"XdgEmpty", "", "/home/u", "/home/u/.local/share/some-game"},
        FolderCase{"XdgRelative", "data", "/home/u", "/home/u/.local/share/some-game"},
        FolderCase{"NoHome", std::nullopt, std::nullopt, "<pw>/.local/share/some-game"},
        FolderCase{"EmptyHome", std::nullopt, "", "<pw>/.local/share/some-game"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
