/*
 * Rebuilds the rows under a container from a list: the old children are destroyed, then the
 * template is copied once per item and each copy is given its item and a click callback.
 */
#include "framework/ui/collection_displayer.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

void CollectionDisplayer::DisplayCollection(const std::vector<CollectionItem>& items,
                                            std::function<void(int)> choosedItemIndex) {
    Platform::SceneObject* container = viewport.Get();
    if (!container) {
        Platform::Log::Error("CollectionDisplayer has no viewport: " + Name());
        return;
    }
    Platform::Engine& engine = GetEngine();
    for (Platform::Transform* row : container->GetTransform().Children())
        engine.Destroy(row->GetObject());

    // Tested after the old rows are dealt with, so an empty list clears the display and needs no
    // template.
    if (items.empty()) return;
    CollectionItemUI* rowTemplate = itemTemplate.Get();
    if (!rowTemplate) {
        Platform::Log::Error("CollectionDisplayer has no item template: " + Name());
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        Platform::SceneObject& row = engine.Instantiate(rowTemplate->GetObject(), container);
        CollectionItemUI* rowUi = row.GetComponent<CollectionItemUI>();
        if (!rowUi) continue;
        int index = static_cast<int>(i);
        // Callback and index are captured by value, because a click comes after this call has
        // returned.
        rowUi->DisplayItem(items[i], [choosedItemIndex, index] {
            if (choosedItemIndex) choosedItemIndex(index);
        });
    }
}
