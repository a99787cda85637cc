/*
 * Chains the separate resets of the framework's static state; SingletoneBase types register their
 * own, while the other stores are named here one by one.
 */
#include "framework/singletons/reset_for_tests.h"

#include "framework/messenger/messenger_internal.h"
#include "framework/singletons/main_manager.h"
#include "framework/singletons/single_go.h"
#include "framework/singletons/singletone_base.h"

namespace Vorn {

void ResetFrameworkForTests() {
    MessengerInternal::ResetForTests();
    Detail::ResetSingletonsForTests();
    SingleGO::ResetForTests();
    MainManager::instance.Reset();
}

}  // namespace Vorn
