/*
 * Answers a web page's questions about the running game. The constructor registers the probe as
 * the current one and publishes a script object on the page. Each script call copies its text
 * argument into the module's memory and enters an exported C function, which asks the current
 * probe or a service. Structured answers travel back as JSON text in one shared string that the
 * script parses at once, while flags and counts return as plain integers. Positions start in UI
 * units and leave in the page's CSS pixels.
 */
#include "platform/web/page_probe.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "platform/desktop/input_script.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/screen.h"
#include "platform/services/analytics_client.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/rect_transform.h"

namespace Platform {
namespace {

using nlohmann::json;

// The page's questions reach the probe through these, on the page's one thread.
const PageProbe* current = nullptr;
std::string answer;  // the last answer, read by the page before its next question

// The pointer stays valid only until the next call, which overwrites the shared string.
const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace
}  // namespace Platform

extern "C" {

// C linkage gives a plain name, which the script calls with a leading underscore; the keep-alive
// mark stops the linker from dropping it.
EMSCRIPTEN_KEEPALIVE const char* tf_probe_point(const char* name) {
    using namespace Platform;
    return Answer(current ? current->PointOf(name) : R"({"why":"the game is not running"})");
}

EMSCRIPTEN_KEEPALIVE const char* tf_probe_rect(const char* name) {
    using namespace Platform;
    // This is JSON text, so the script's parse turns it into a real null.
    return Answer(current ? current->RectOf(name) : "null");
}

EMSCRIPTEN_KEEPALIVE int tf_probe_shown(const char* name) {
    return Platform::current && Platform::current->Shown(name) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tf_probe_setting(const char* key) {
    Platform::SettingsStore* store = Platform::SettingsStore::CurrentOrNull();
    return store ? store->GetInt(key) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tf_probe_upload() {
    using namespace Platform;
    AnalyticsClient* client = AnalyticsClient::DefaultInstanceOrNull();
    const AnalyticsUploadStatus s = client ? client->UploadStatus() : AnalyticsUploadStatus{};
    return Answer(json{{"sentUpTo", s.sentUpTo}, {"failedAttempts", s.failedAttempts}}.dump());
}

EMSCRIPTEN_KEEPALIVE int tf_probe_frames() {
    return Platform::current ? Platform::current->Frames() : 0;
}

}  // extern "C"

// clang-format off
EM_JS(void, tf_probe_publish, (int on), {
    if (!on) {
        delete globalThis.tfProbe;
        return;
    }
    var ask = function(f, text) {
        // The length counts UTF-8 bytes without the terminator, so "é" needs 2 + 1 = 3.
        var size = lengthBytesUTF8(text) + 1;
        var at = stackSave();
        var ptr = stackAlloc(size);
        stringToUTF8(text, ptr, size);
        var r = f(ptr);
        // Releasing the stack before the result is read is fine: a returned pointer leads to the
        // static answer, not to this copy.
        stackRestore(at);
        return r;
    };
    globalThis.tfProbe = {
        pointOf: function(name) { return JSON.parse(UTF8ToString(ask(_tf_probe_point, name))); },
        rectOf: function(name) { return JSON.parse(UTF8ToString(ask(_tf_probe_rect, name))); },
        shown: function(name) { return ask(_tf_probe_shown, name) !== 0; },
        setting: function(key) { return ask(_tf_probe_setting, key); },
        upload: function() { return JSON.parse(UTF8ToString(_tf_probe_upload())); },
        frames: function() { return _tf_probe_frames(); },
    };
});
// clang-format on

namespace Platform {

PageProbe::PageProbe(Engine& engine, std::function<ScreenMapping()> mapping, FrontCover cover)
    : engine_(engine), mapping_(std::move(mapping)), cover_(std::move(cover)) {
    current = this;
    tf_probe_publish(1);
}

PageProbe::~PageProbe() {
    // If a newer probe has taken over, destroying the older one must leave the newer one's
    // registration and page object alone.
    if (current == this) {
        current = nullptr;
        tf_probe_publish(0);
    }
}

Vec2 PageProbe::ToCss(Vec2 ui) const {
    const ScreenMapping map = mapping_();
    const Vec2 pixel = map.UiToPixel(ui);
    // Scales device pixels to window units: with 2000 pixels across a 1000-wide window, pixel x
    // 600 becomes 300.
    return {pixel.x * static_cast<float>(map.windowWidth) / static_cast<float>(map.pixelWidth),
            pixel.y * static_cast<float>(map.windowHeight) / static_cast<float>(map.pixelHeight)};
}

std::string PageProbe::PointOf(const std::string& name) const {
    // Building the text through json escapes quotes in an object's name.
    auto why = [](const std::string& text) { return json{{"why", text}}.dump(); };
    SceneObject* o = engine_.Find(name);
    const std::optional<Vec2> at = ScreenPointOf(engine_, name);
    if (!o || !at) return why("no object '" + name + "' on screen");
    // Only widgets get the bounds and overlap checks; other objects go straight to the front cover
    // test. Points exactly on the screen's edge count as inside.
    if (o->GetComponent<RectTransform>()) {
        const Vec2 size = engine_.System<Screen>().Size();
        if (at->x < 0 || at->y < 0 || at->x > size.x || at->y > size.y)
            return why("'" + name + "' is off the screen");
        if (std::string over = CoveringWidget(engine_, *o, *at); !over.empty())
            return why("'" + name + "' is covered by '" + over + "'");
    }
    // The cover is optional, and calling an empty std::function would throw.
    if (cover_)
        if (std::string over = cover_(*at); !over.empty())
            return why("'" + name + "' is under " + over);
    const Vec2 css = ToCss(*at);
    return json{{"x", css.x}, {"y", css.y}}.dump();
}

std::string PageProbe::RectOf(const std::string& name) const {
    SceneObject* o = engine_.Find(name);
    const RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rect || !o->ActiveInHierarchy()) return "null";
    // With x 10, y 20, width 100 and height 50, the UI corners converted are (10, 70) and (110,
    // 20).
    const Rect r = rect->WorldRect();
    // UI pixels grow upwards; the page's downwards.
    const Vec2 topLeft = ToCss({r.x, r.y + r.height}), bottomRight = ToCss({r.x + r.width, r.y});
    return json{{"left", topLeft.x},
                {"top", topLeft.y},
                {"right", bottomRight.x},
                {"bottom", bottomRight.y}}
        .dump();
}

// Tests activity through the hierarchy only, so a covered or off-screen object still counts as
// shown.
bool PageProbe::Shown(const std::string& name) const {
    SceneObject* o = engine_.Find(name);
    return o && o->ActiveInHierarchy();
}

}  // namespace Platform
