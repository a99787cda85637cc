/*
 * Writes damage 7 as "-7", replays the pop-up and can hide itself afterwards.
 */
#include "game/fight/shottext.h"

#include <string>

#include "platform/scene/scene_object.h"

void Shottext::textChange(int damage) {
    if (text) text->text = "-" + std::to_string(damage);
    if (anim) anim->Play();
}

void Shottext::destroy() {
    GetObject().SetActive(false);
}
