/*
 * Looks up a sprite's art by name, giving null for unknown names.
 */
#include "platform/ui/sprite_art.h"

namespace Platform {

const SpriteArt* SpriteSheet::Find(std::string_view sprite) const {
    auto it = art_.find(sprite);
    return it == art_.end() ? nullptr : &it->second;
}

}  // namespace Platform
