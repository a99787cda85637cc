#pragma once

#include "platform/core/object.h"
#include "platform/scene/component.h"

/// The shop panel's navigation.
class Shop : public Platform::Component {
public:
    Platform::Handle<Platform::SceneObject> menuPanel;
    Platform::Handle<Platform::SceneObject> shopPanel;
    /// A detail panel of the shop.
    Platform::Handle<Platform::SceneObject> productCart;

    void ToMenu();
    /// Shows the detail panel; the index is not used.
    void OpenProductCart(int productIndex);
    void CloseProductCart();
};
