/*
 * Runs a table of names through both forms of QueueKey, the one that returns the key and the one
 * that fills a caller's buffer, and expects the same key from both. The cases show that letter
 * case counts and that a space before the mark stays.
 */
#include "framework/pool/queue_key.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* name;
    const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

class QueueKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QueueKeyTest, RemovesEveryCloneMark) {
    EXPECT_EQ(Vorn::QueueKey(GetParam().name), GetParam().key);
    // Starts non-empty, so a key appended to the old text would fail.
    std::string buffer = "left over";
    Vorn::QueueKey(GetParam().name, buffer);
    EXPECT_EQ(buffer, GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Names, QueueKeyTest,
    ::testing::Values(KeyCase{"Crate", "Crate"}, KeyCase{"Crate(Clone)", "Crate"},
                      KeyCase{"Crate(Clone)(Clone)", "Crate"}, KeyCase{"Cr(Clone)ate", "Crate"},
                      KeyCase{"Crate(clone)", "Crate(clone)"}, KeyCase{"Crate (Clone)", "Crate "},
                      // One pass: what a removal brings together stays.
                      KeyCase{"((Clone)Clone)", "(Clone)"}, KeyCase{"(Clone)", ""},
                      KeyCase{"", ""}));

}  // namespace
