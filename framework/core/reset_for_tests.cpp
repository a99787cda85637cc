/*
 * Passes the reset on to each owner of process-wide state, so that listeners, names and instances
 * from one test cannot affect the next.
 */
#include "framework/core/reset_for_tests.h"

#include "framework/core/main_manager.h"
#include "framework/core/messenger_internal.h"
#include "framework/core/single_go.h"
#include "framework/core/singletone_base.h"

namespace Vorn {

void ResetFrameworkForTests() {
    MessengerInternal::ResetForTests();
    Detail::ResetSingletonsForTests();
    SingleGO::ResetForTests();
    MainManager::instance.Reset();
}

}  // namespace Vorn
