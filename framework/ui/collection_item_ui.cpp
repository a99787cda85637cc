/*
 * Copies an item's name and icon into the row's widgets and hooks the callback to its button.
 */
#include "framework/ui/collection_item_ui.h"

#include <utility>

void CollectionItemUI::DisplayItem(const CollectionItem& item,
                                   std::function<void()> chooseCallback) {
    if (nameText) nameText->text = item.name;
    if (icon) icon->sprite = item.icon;
    if (chooseButton) chooseButton->AddListener(std::move(chooseCallback));
}
