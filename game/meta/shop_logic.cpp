/*
 * Sells six poses for cash. Ownership is kept in the settings store, and checkBuyes redraws the
 * labels, sprites and buttons from it. The label text is also an input: buy and Price parse the
 * price out of it, so changing its wording or format changes what can be bought.
 */
#include "game/meta/shop_logic.h"

#include <array>
#include <charconv>
#include <string_view>

#include "game/meta/score.h"
#include "game/meta/settings_keys.h"
#include "game/meta/stored_ints.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"

using namespace Platform;

namespace {

// Indexed by pose; the loops below run to 6, so the size must change together with them.
constexpr std::array<std::string_view, 6> kPriceLabels{"100$", "200$", "300$",
                                                       "500$", "700$", "1000$"};

template <class T>
T* At(const std::vector<Handle<T>>& list, size_t i) {
    // A negative index turns into a huge size_t and so gives null, like one past the end.
    return i < list.size() ? list[i].Get() : nullptr;
}

std::string Key(int pose) {
    return SettingsKeys::Pose(pose);
}

// "300$" is 300; false for anything else.
bool ParsePrice(std::string digits, int& price) {
    std::erase(digits, '$');
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), price);
    // The end check refuses trailing text: "30x" would otherwise pass as 30.
    return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

void ShopLogic::checkBuyes() {
    for (int i = 0; i < 6; ++i) {
        const bool owned = Owns(i);
        if (Text* label = At(buyTexts, i))
            label->text = owned ? "Purchase" : std::string(kPriceLabels[i]);
        const size_t look = owned ? 1 : 0;
        if (Image* image = At(buyImage, i); image && look < butSprites.size())
            image->sprite = butSprites[look];
        if (SceneObject* button = At(posButtons, i)) button->SetActive(owned);
        if (Image* icon = At(posIcons, i)) icon->color = owned ? Color::White() : Color::Black();
        if ((i == 1 && owned) || ((i == 2 || i == 3) && !owned)) Log::Info("Buy");
        if (i == 2 && owned) Log::Info("Bought");
    }
}

void ShopLogic::buy(int id) {
    Text* label = At(buyTexts, id);
    // An owned pose's label reads "Purchase", which stops a second sale.
    if (!label || label->text.find("Purchase") != std::string::npos) return;
    const int cash = SettingsStore::Current().GetInt(SettingsKeys::kCash);
    int price = 0;
    if (!ParsePrice(label->text, price)) {
        Log::Error("The price label of pose " + std::to_string(id) +
                   " is not a number: " + label->text);
        return;
    }
    // Exact cash is enough: 300 buys a "300$" pose and leaves 0.
    if (cash < price) return;
    // Must come before checkBuyes, which reads ownership back from the store and replaces the
    // price label; the price has been parsed by then.
    SettingsStore::Current().SetInt(Key(id), 2);
    checkBuyes();
    if (sc) sc->CheckCash(-price);
    // The pose and the debit survive an app that is killed, not quit.
    FlushStore();
}

bool ShopLogic::Owns(int pose) {
    // A missing key reads 0, so a pose counts as unowned until buy stores 2.
    return SettingsStore::Current().GetInt(Key(pose)) == 2;
}

int ShopLogic::OwnedPoses() {
    int owned = 0;
    for (int i = 0; i < 6; ++i)
        owned += Owns(i);
    return owned;
}

// Gives -1 when there is no price to read: an index outside the list, an unset label, an owned
// pose or text that does not parse.
int ShopLogic::Price(int pose) const {
    const Text* label = At(buyTexts, static_cast<size_t>(pose));
    int price = 0;
    if (!label || label->text.find("Purchase") != std::string::npos ||
        !ParsePrice(label->text, price))
        return -1;
    return price;
}
