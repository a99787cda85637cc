/*
 * Forwards the request to the application manager, and does nothing when no manager exists.
 */
#include "framework/app/close_application.h"

#include "framework/app/application_manager.h"

namespace Vorn {

void CloseApplication::CloseApplicationAM() {
    if (ApplicationManager* manager = ApplicationManager::Instance().Get())
        manager->CloseApllication();
}

}  // namespace Vorn
