#include "framework/messenger/listener.h"

#include "platform/scene/component.h"

namespace Vorn::Detail {

std::string DescribeComponent(const Platform::Component& component) {
    return component.Name() + " (" + TypeName(typeid(component)) + ")";
}

std::string NoOwner(const void*) {
    return "(no owner)";
}

}  // namespace Vorn::Detail
