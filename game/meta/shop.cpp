/*
 * Switches between the menu, shop and detail panels by toggling scene objects; an empty handle is
 * skipped.
 */
#include "game/meta/shop.h"

#include "platform/scene/scene_object.h"

void Shop::ToMenu() {
    if (menuPanel) menuPanel->SetActive(true);
    if (shopPanel) shopPanel->SetActive(false);
}

void Shop::OpenProductCart(int) {
    if (productCart) productCart->SetActive(true);
}

void Shop::CloseProductCart() {
    if (productCart) productCart->SetActive(false);
}
