// The browser program: the same game as the desktop program, on the browser platform. The page
// (index.html) mounts the persistent data folder and reports the log; the page address can ask
// for a few of the desktop program's options: ?level=N (start in level N, 0 the level ring),
// ?seed=N (the shared random source) and ?ads=demo (placeholder adverts drawn).
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <charconv>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/DesktopView.h"
#include "engine/Engine.h"
#include "engine/audio/WebAudio.h"
#include "engine/host/DesktopHost.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/GlRenderer.h"
#include "game/frame/Routing.h"
#include "game/shell/AppShell.h"
#include "game/shell/Globals.h"
#include "game/shell/HostBridge.h"
#include "game/shell/ShareScreenshot.h"

namespace {

constexpr const char* kAssetDir = "/assets";  // packed beside the page (pelorin.data)
constexpr const char* kDataDir = "/data";     // the page keeps it in IndexedDB

// clang-format off
EM_JS(void, pelorin_page_log, (const char* line), {
    var text = UTF8ToString(line);
    if (Module["pelorinLog"])
        Module["pelorinLog"](text);
    else
        console.log(text);
});
// clang-format on

// One query parameter of the page address, "" when absent.
// clang-format off
EM_JS(char*, pelorin_query, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    var size = lengthBytesUTF8(value) + 1;
    var p = _malloc(size);
    stringToUTF8(value, p, size);
    return p;
});
// clang-format on

// Links that passed the parental gate: a web address opens in a new tab (http and https only),
// the share picture goes to the player as a download, rating and more apps open the addresses
// the page names (window.pelorinLinks), when it names them.
// clang-format off
EM_JS(void, pelorin_open_link, (int kind, const char* target), {
    var text = UTF8ToString(target);
    var log = Module["pelorinLog"] || console.log;
    if (kind === 0) {
        if (window.pelorinDownload) window.pelorinDownload(text, "Pelorin.png");
        log("page: the picture is saved as a download");
        return;
    }
    var links = window.pelorinLinks || {};
    var address = kind === 1 ? links.rate : kind === 2 ? links.moreApps : text;
    var url = null;
    try {
        url = new URL(address || "", location.href);
    } catch (e) {
    }
    if (!address || !url || (url.protocol !== "https:" && url.protocol !== "http:")) {
        log("page: no web address to open for this link");
        return;
    }
    window.open(url.href, "_blank", "noopener");
    log("page: opened " + url.href + " in a new tab");
});
// clang-format on

void openLink(const eng::HostLink& link) {
    int kind = link.kind == eng::HostLink::Kind::Share      ? 0
               : link.kind == eng::HostLink::Kind::Rate     ? 1
               : link.kind == eng::HostLink::Kind::MoreApps ? 2
                                                            : 3;
    pelorin_open_link(kind, link.target.c_str());
}

std::string query(const char* name) {
    char* raw = pelorin_query(name);
    std::string value(raw);
    free(raw);
    return value;
}

// A whole number from lo to hi, or nothing (a bad value is said in the log and left out).
std::optional<long long> numberParameter(const char* name, long long lo, long long hi) {
    std::string text = query(name);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) {
        eng::logf("page: ignoring %s='%.80s': expected a whole number from %lld to %lld", name, text.c_str(),
                  lo, hi);
        return std::nullopt;
    }
    return value;
}

// Log lines go to the page from the main thread, in order; other threads queue theirs there.
void toPage(const std::string& line) {
    if (emscripten_is_main_browser_thread()) {
        pelorin_page_log(line.c_str());
        return;
    }
    eng::Director::instance().runOnMainThread([line] { pelorin_page_log(line.c_str()); });
}

class WebApp : public eng::Application {
public:
    WebApp(app::DesktopView& view, std::optional<long long> level) : view_(view), level_(level) {}
    eng::ContextAttributes contextAttributes() const override { return shell_.contextAttributes(); }
    bool applicationDidFinishLaunching() override {
        view_.install();
        ShareScreenshot::setCapture(eng::GlRenderer::current() ? view_.shareCapture() : nullptr);
        if (!shell_.applicationDidFinishLaunching()) return false;
        if (level_) {
            if (*level_ > 0) WhichLevel = static_cast<int>(*level_);
            RedirectView(static_cast<int>(*level_));
        }
        return true;
    }
    void applicationDidEnterBackground() override { shell_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { shell_.applicationWillEnterForeground(); }

private:
    app::DesktopView& view_;
    std::optional<long long> level_;
    AppShell shell_;
};

}  // namespace

int main() {
    eng::setLogSink(toPage);
    eng::FileUtils::instance().setAssetDir(kAssetDir);
    eng::FileUtils::instance().setWritableDir(kDataDir);
    std::optional<long long> seed = numberParameter("seed", 0, 4294967295LL);
    std::optional<long long> level = numberParameter("level", 0, 12);
    std::string ads = query("ads");
    if (!ads.empty() && ads != "demo" && ads != "off")
        eng::logf("page: ignoring ads='%.80s': expected demo or off", ads.c_str());
    eng::seedRandom(seed ? static_cast<uint32_t>(*seed) : std::random_device{}());
    eng::installWebAudio();
    std::optional<uint32_t> gateSeed;
    if (seed) gateSeed = static_cast<uint32_t>(*seed);
    eng::DesktopHost& host = eng::DesktopHost::install(
        {.ads = ads == "demo" ? eng::AdMode::Demo : eng::AdMode::Off, .gateSeed = gateSeed});
    host.natives = [](const std::string& cls, const std::string& method,
                      const std::vector<eng::HostValue>& args) { HostBridge::callNative(cls, method, args); };
    host.onLinkPassed = openLink;
    // The page keeps these to its end: the browser runs the frames after main returns.
    static app::DesktopView view(host);
    static WebApp app(view, level);
    eng::WebOptions options;
    options.backKey = [] { return view.backKey(); };
    if (!eng::runInBrowser(app, options)) {
        pelorin_page_log("page: the game could not start");
        return 1;
    }
    return 0;
}
