#include "engine/platform/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/storage/WebPersistentStorage.h"

namespace engine {

namespace {

WebPlatform* page = nullptr;

using P = PointerInput::Phase;

// clang-format off
EM_JS(double, web_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, web_window_width, (), { return window.innerWidth; });
EM_JS(int, web_window_height, (), { return window.innerHeight; });
// 1 when the tab opened, 0 when the browser blocked it (no gesture of the player's going on).
EM_JS(int, web_open_tab, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank");
    if (!w) return 0;
    w.opener = null;  // the sponsor's page gets no hold on the game's
    return 1;
});
// The answer comes to tallyhaven_clipboard_answer(request, ok, text) when the browser has one.
EM_JS(void, web_clipboard_write, (int request, const char* text), {
    const value = UTF8ToString(text);
    const answer = (ok) => Module._tallyhaven_clipboard_answer(request, ok ? 1 : 0, 0);
    const fallback = () => {
        // The older way, which works inside a tap without the asynchronous clipboard's permission.
        const area = document.createElement("textarea");
        area.value = value;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.opacity = "0";
        document.body.appendChild(area);
        area.select();
        let ok = false;
        try { ok = document.execCommand("copy"); } catch (e) {}
        area.remove();
        answer(ok);
    };
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(value).then(() => answer(true), fallback);
    else
        fallback();
});
EM_JS(void, web_clipboard_read, (int request), {
    const answer = (text) => {
        if (typeof text !== "string") return Module._tallyhaven_clipboard_answer(request, 0, 0);
        const n = lengthBytesUTF8(text) + 1;
        const p = _malloc(n);
        stringToUTF8(text, p, n);
        Module._tallyhaven_clipboard_answer(request, 1, p);
        _free(p);
    };
    if (navigator.clipboard && navigator.clipboard.readText)
        navigator.clipboard.readText().then(answer, () => answer(null));
    else
        answer(null);
});
// Whether the asynchronous clipboard may be read at all: only secure pages (HTTPS, localhost) have it.
EM_JS(int, web_clipboard_readable, (), {
    return window.isSecureContext && navigator.clipboard && typeof navigator.clipboard.readText === "function"
        ? 1 : 0;
});
// A field of the page's own over the game, so the phone's own paste (a long press) works in it.
// The answer comes to tallyhaven_clipboard_answer as a clipboard read's does.
EM_JS(void, web_ask_text, (int request, const char* promptText, const char* confirmText, const char* cancelText), {
    const old = document.getElementById("tallyhaven-paste");
    if (old) old.remove();
    const box = document.createElement("div");
    box.id = "tallyhaven-paste";
    box.setAttribute("role", "dialog");
    box.style.cssText = "position:fixed;inset:0;z-index:10;display:flex;align-items:center;justify-content:center;" +
        "background:rgba(0,0,0,0.55);font:16px/1.3 system-ui,sans-serif;touch-action:auto";
    const card = document.createElement("div");
    card.style.cssText = "background:#e2e2e2;color:#2b2b2b;border-radius:10px;padding:14px;width:min(92vw,440px);" +
        "box-sizing:border-box;display:flex;flex-direction:column;gap:10px;box-shadow:0 3px 10px rgba(0,0,0,0.5)";
    const label = document.createElement("label");
    label.htmlFor = "tallyhaven-paste-text";
    label.textContent = UTF8ToString(promptText);
    const field = document.createElement("textarea");
    field.id = "tallyhaven-paste-text";
    field.rows = 3;
    field.setAttribute("autocomplete", "off");
    field.setAttribute("autocapitalize", "off");
    field.setAttribute("spellcheck", "false");
    // 16 px keeps phones from zooming the page in when the field takes the focus.
    // The page takes no selections and no touch gestures for the game's sake; the field needs both.
    field.style.cssText = "font:16px monospace;width:100%;box-sizing:border-box;resize:none;" +
        "user-select:text;-webkit-user-select:text;touch-action:auto";
    const buttons = document.createElement("div");
    buttons.style.cssText = "display:flex;gap:10px;justify-content:flex-end";
    const button = (text, colour) => {
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = text;
        b.style.cssText = "min-height:44px;min-width:104px;padding:0 14px;font:16px system-ui,sans-serif;border:0;" +
            "border-radius:6px;color:#fff;background:" + colour;
        buttons.appendChild(b);
        return b;
    };
    const cancel = button(UTF8ToString(cancelText), "#7a7a7a");
    const confirm = button(UTF8ToString(confirmText), "#0570cf");
    let done = false;
    const finish = (text) => {
        if (done) return;
        done = true;
        box.remove();
        if (text === null) return Module._tallyhaven_clipboard_answer(request, 0, 0);
        const n = lengthBytesUTF8(text) + 1;
        const p = _malloc(n);
        stringToUTF8(text, p, n);
        Module._tallyhaven_clipboard_answer(request, 1, p);
        _free(p);
    };
    confirm.addEventListener("click", () => finish(field.value.trim()));
    cancel.addEventListener("click", () => finish(null));
    box.addEventListener("keydown", (e) => {
        if (e.key !== "Escape") return;
        // The field's own: the card under it stays open.
        e.stopPropagation();
        finish(null);
    });
    card.append(label, field, buttons);
    box.appendChild(card);
    document.body.appendChild(box);
    field.focus();
});
EM_JS(void, web_set_turn_hint, (const char* line), {
    const el = document.getElementById("upright-line");
    if (el) el.textContent = UTF8ToString(line);
});
// Not a store key: the store's backups are its name and "-"; this one outlives no store.
EM_JS(int, web_home_screen_advice_wanted, (), {
    const agent = navigator.userAgent || "";
    // Blink says AppleWebKit too, and says Chrome or Android beside it; every iPhone browser is
    // WebKit whatever its name.
    const webkit = agent.includes("AppleWebKit/") &&
                   !["Chrome/", "Chromium/", "Android"].some((name) => agent.includes(name));
    const fromHomeScreen = navigator.standalone === true ||
                           ["standalone", "fullscreen", "minimal-ui"].some(
                               (mode) => matchMedia("(display-mode: " + mode + ")").matches);
    let told = false;
    try {
        told = localStorage.getItem("tallyhaven-home-screen-advice") === "given";
    } catch (e) {
    }
    return webkit && !fromHomeScreen && !told ? 1 : 0;
});
EM_JS(void, web_home_screen_advice_given, (), {
    try {
        localStorage.setItem("tallyhaven-home-screen-advice", "given");
    } catch (e) {
    }
});
// Escape goes back as on the desktop, except where the player types (a field of the page keeps it).
EM_JS(void, web_watch_keys, (), {
    window.addEventListener("keydown", (e) => {
        if (e.key !== "Escape" || e.repeat || e.defaultPrevented) return;
        const t = e.target;
        if (t && (t.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(t.tagName))) return;
        e.preventDefault();
        Module._tallyhaven_back();
    });
});
EM_JS(void, web_watch_page, (), {
    document.addEventListener("visibilitychange", () => {
        Module._tallyhaven_page_visible(document.visibilityState === "visible" ? 1 : 0);
    });
    window.addEventListener("pagehide", () => Module._tallyhaven_page_visible(0));
    window.addEventListener("pageshow", () => {
        if (document.visibilityState === "visible") Module._tallyhaven_page_visible(1);
    });
});
// clang-format on

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!page) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0)
        page->pointer(P::Began, 0, e->targetX, e->targetY);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        page->pointer(P::Moved, 0, e->targetX, e->targetY);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0)
        page->pointer(P::Ended, 0, e->targetX, e->targetY);
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!page) return EM_FALSE;
    const P phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? P::Began
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? P::Moved
                                                         : P::Ended;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) page->touch(phase, t.identifier, t.targetX, t.targetY);
    }
    // Handled here: the browser makes no mouse events of its own from the touch, nor scrolls.
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    if (page) {
        page->fitCanvas();
        page->resized();
    }
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
    if (page) page->contextLost();
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    if (page) page->contextRestored();
    return EM_TRUE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tallyhaven_page_visible(int visible) {
    if (page) page->lifecycle(visible != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void tallyhaven_back() {
    if (page) page->backPressed();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tallyhaven_clipboard_answer(int request, int ok, const char* text) {
    if (page) page->clipboardAnswered(request, ok != 0, text);
}

bool WebPlatform::shouldAdviseHomeScreen() const {
    return web_home_screen_advice_wanted() != 0;
}

void WebPlatform::homeScreenAdviceGiven() {
    web_home_screen_advice_given();
}

void WebPlatform::writeClipboardText(const std::string& text, std::function<void(bool)> done) {
    const int request = nextAsk_++;
    clipboardAsks_[request].written = std::move(done);
    web_clipboard_write(request, text.c_str());
}

void WebPlatform::readClipboardText(std::function<void(std::optional<std::string>)> done) {
    const int request = nextAsk_++;
    clipboardAsks_[request].read = std::move(done);
    web_clipboard_read(request);
}

void WebPlatform::askForText(const TextEntry& entry, std::function<void(std::optional<std::string>)> done) {
    const int request = nextAsk_++;
    clipboardAsks_[request].read = std::move(done);
    clipboardAsks_[request].entry = true;
    web_ask_text(request, entry.prompt.c_str(), entry.confirm.c_str(), entry.cancel.c_str());
}

void WebPlatform::setTurnHint(const std::string& line) {
    web_set_turn_hint(line.c_str());
}

bool WebPlatform::canReadClipboard() const {
    return clipboardReadable_ && web_clipboard_readable();
}

void WebPlatform::clipboardAnswered(int request, bool ok, const char* text) {
    auto it = clipboardAsks_.find(request);
    if (it == clipboardAsks_.end()) return;
    // A read the browser refused (the player said no, or the page may not ask): from now on the
    // game asks the player to paste instead.
    if (it->second.read && !it->second.entry && !ok) clipboardReadable_ = false;
    it->second.answered = true;
    it->second.ok = ok;
    // An empty clipboard is no text, as on the desktop.
    if (ok && text && *text) it->second.text = std::string(text);
}

void WebPlatform::deliverClipboard() {
    for (auto it = clipboardAsks_.begin(); it != clipboardAsks_.end();) {
        if (!it->second.answered) {
            ++it;
            continue;
        }
        ClipboardAsk ask = std::move(it->second);
        it = clipboardAsks_.erase(it);
        if (ask.written) ask.written(ask.ok);
        if (ask.read) ask.read(std::move(ask.text));
    }
}

void WebPlatform::lifecycle(bool visible) {
    setActive(visible);
    if (afterLifecycle_) afterLifecycle_();
}

WebPlatform::WebPlatform(std::string canvas) : canvas_(std::move(canvas)) {
    const double ratio = web_pixel_ratio();
    const int w = int(std::lround(web_window_width() * ratio)),
              h = int(std::lround(web_window_height() * ratio));
    screen_ = {std::max({w, h, 1}), std::max(std::min(w, h), 1)};
    page = this;
    fitCanvas();
    const char* c = canvas_.c_str();
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, onMouse);
    // Moves and the release are followed on the whole window, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_webglcontextlost_callback(c, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(c, nullptr, EM_FALSE, onContextRestored);
    web_watch_page();
    web_watch_keys();
}

WebPlatform::~WebPlatform() {
    if (page == this) page = nullptr;
}

void WebPlatform::fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssW, &cssH);
    const double ratio = web_pixel_ratio();
    emscripten_set_canvas_element_size(canvas_.c_str(), std::max(1, int(std::lround(cssW * ratio))),
                                       std::max(1, int(std::lround(cssH * ratio))));
}

double WebPlatform::cssPixelRatio() const {
    return web_pixel_ratio();
}

void WebPlatform::pointer(PointerInput::Phase phase, int id, double cssX, double cssY) {
    if (phase == P::Began)
        mouseDown_ = true;
    else if (!mouseDown_)
        return;
    if (phase == P::Ended) mouseDown_ = false;
    const double ratio = web_pixel_ratio();
    pointers_.push_back({id, phase, cssX * ratio, cssY * ratio});
    if (phase == P::Ended) playerTouched();
}

void WebPlatform::touch(PointerInput::Phase phase, long identifier, double cssX, double cssY) {
    if (phase == P::Began) {
        if (fingerDown_) return;
        fingerDown_ = true;
        finger_ = identifier;
    } else if (!fingerDown_ || identifier != finger_) {
        return;
    }
    if (phase == P::Ended) fingerDown_ = false;
    const double ratio = web_pixel_ratio();
    pointers_.push_back({1, phase, cssX * ratio, cssY * ratio});
    if (phase == P::Ended) playerTouched();
}

WebPlatform::PageNews WebPlatform::takeNews(std::vector<PointerInput>& pointers) {
    pointers.insert(pointers.end(), pointers_.begin(), pointers_.end());
    pointers_.clear();
    PageNews news = news_;
    news_ = {};
    return news;
}

bool WebPlatform::openURL(const std::string& url) {
    // The tap that asked for it was handled between frames, outside the browser's gesture; most
    // browsers still count it as one, the strict ones get it at the end of the next touch.
    if (web_open_tab(url.c_str())) {
        pendingUrl_.clear();
        return true;
    }
    pendingUrl_ = url;
    return true;
}

void WebPlatform::playerTouched() {
    // Inside the player's gesture, where a browser that asks (Firefox) may show its question; the
    // others decide alone. Asked once a page.
    askPersistentStorage();
    openPendingURL();
}

void WebPlatform::openPendingURL() {
    if (pendingUrl_.empty()) return;
    web_open_tab(pendingUrl_.c_str());
    pendingUrl_.clear();
}

}  // namespace engine
