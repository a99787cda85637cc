/*
 * Loads the cash total at start, then applies each change to the total, the labels and the store,
 * in that order.
 */
#include "game/meta/score.h"

#include <charconv>
#include <string>

#include "game/meta/settings_keys.h"
#include "game/meta/stored_ints.h"
#include "platform/storage/settings_store.h"

using Platform::SettingsStore;

void Score::Start() {
    cash = SettingsStore::Current().GetInt(SettingsKeys::kCash);
    if (cashText) cashText->text = std::to_string(cash);
}

void Score::CheckCash(int score) {
    cash = SaturatingAdd(cash, score);
    // A purchase for 300 arrives as -300 and shows "+-300".
    if (pluscoin) pluscoin->text = "+" + std::to_string(score);
    const std::string shown = std::to_string(cash);
    if (cashText) cashText->text = shown;
    // The stored value is the one the label shows.
    int stored = cash;
    const std::string& label = cashText ? cashText->text : shown;
    // If the text does not parse, from_chars leaves stored untouched and cash itself is written.
    std::from_chars(label.data(), label.data() + label.size(), stored);
    SettingsStore::Current().SetInt(SettingsKeys::kCash, stored);
}
