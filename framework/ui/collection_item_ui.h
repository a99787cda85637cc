#pragma once

#include <functional>

#include "framework/ui/collection_item.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

/// One row of a collection list: a label, a picture and a button to choose the row.
class CollectionItemUI : public Platform::Component {
public:
    /// Shows the item's name.
    Platform::Handle<Platform::Text> nameText;
    /// Chooses the row.
    Platform::Handle<Platform::Button> chooseButton;
    /// Shows the item's picture.
    Platform::Handle<Platform::Image> icon;

    /// Shows `item` and adds `chooseCallback` to the button's click callbacks; earlier ones
    /// stay. Widgets left unset are skipped.
    void DisplayItem(const CollectionItem& item, std::function<void()> chooseCallback);
};
