#pragma once

#include <functional>
#include <vector>

#include "framework/ui/collection_item.h"
#include "framework/ui/collection_item_ui.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

/// Fills a scrolling area with one row per item of a list and reports the row the user picks,
/// by its index in the list.
class CollectionDisplayer : public Platform::Component {
public:
    /// The row template, copied once per item.
    Platform::Handle<CollectionItemUI> itemTemplate;
    /// The container whose children are the rows.
    Platform::Handle<Platform::SceneObject> viewport;

    /// Replaces the rows by one copy of the template per item, in list order, under viewport; a
    /// click on row i calls choosedItemIndex(i). The old rows are destroyed at the end of the
    /// frame, so until then they stay beside the new ones.
    void DisplayCollection(const std::vector<CollectionItem>& items,
                           std::function<void(int)> choosedItemIndex);
};
