/*
 * Makes sure that a graphic's object has a RectTransform.
 */
#include "platform/ui/graphic.h"

namespace Platform {

void Graphic::Awake() {
    RequireRectTransform(GetObject());
}

}  // namespace Platform
