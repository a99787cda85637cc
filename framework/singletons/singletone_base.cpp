/*
 * Keeps a list of reset functions, filled by SingletoneBase as it sets an instance and run in
 * order of registration.
 */
#include "framework/singletons/singletone_base.h"

#include <algorithm>
#include <vector>

namespace Vorn::Detail {
namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void RegisterSingletonReset(void (*reset)()) {
    auto& resets = Resets();
    // The list outlives a reset, so a type may register again in the next test.
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ResetSingletonsForTests() {
    for (void (*reset)() : Resets())
        reset();
}

}  // namespace Vorn::Detail
