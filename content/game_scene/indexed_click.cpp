/*
 * A click runs the stored operation on the target, and does nothing if either is missing.
 */
#include "content/game_scene/indexed_click.h"

void IndexedClick::Click() {
    if (Platform::Object* t = target.Get(); t && operation) operation(*t, index);
}
