/*
 * Sends advert requests to the host's bridge class as static calls, each named by method and JNI
 * signature, and reads the text it answers with. The plain requests drop the call's result, while
 * the queries go through callBridgeForString(), where a missing answer becomes an empty string and
 * so a height of 0 or "not loaded". The icon advert also needs a touch-swallowing node in the
 * running scene; it is found again by name, so no pointer to it is kept. The reward listener slot
 * is a bare global pointer set and cleared here.
 */
#include "game/shell/Zorvane.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/event/EventDispatcher.h"
#include "engine/host/Host.h"
#include "engine/host/HostClasses.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

ZorvaneRewardListener* zorvaneRewardListener = nullptr;

namespace {

constexpr const char* kIconPlaceholderName = "IconAdPlaceholder";
// Above every layer the game adds, so that the advert's area takes the touches.
constexpr int kIconPlaceholderZ = 100000;

std::optional<eng::HostValue> callBridge(const char* method, const char* signature,
                                         std::vector<eng::HostValue> args = {}) {
    return eng::Host::get().callStatic(eng::kAdBridgeClass, method, signature, args);
}

std::string callBridgeForString(const char* method) {
    std::optional<eng::HostValue> answer = callBridge(method, "()Ljava/lang/String;");
    // get_if gives null for an answer of another type instead of throwing, so that case ends as an
    // empty string too.
    auto* text = answer ? std::get_if<std::string>(&*answer) : nullptr;
    return text ? *text : std::string();
}

// An invisible node over the advert that claims and swallows every touch inside it.
eng::Node* makeIconPlaceholder(float x, float y, float width, float height) {
    eng::Node* node = eng::Node::create();
    node->setAnchorPoint({0, 0});
    node->setPosition(x, y);
    node->setContentSize({width, height});
    node->setName(kIconPlaceholderName);
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    // getBoundingBox() is in the parent's space, so the touch is converted there before the test.
    // Returning false leaves a touch outside the box to the other listeners.
    listener->onTouchBegan = [node](eng::Touch* touch) {
        eng::Node* parent = node->getParent();
        eng::Vec2 p = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        return node->getBoundingBox().containsPoint(p);
    };
    eng::EventDispatcher::instance().addListener(listener, node);
    return node;
}

void removeIconPlaceholder(eng::Scene* scene) {
    if (!scene) return;
    if (eng::Node* old = scene->getChildByName(kIconPlaceholderName)) old->removeFromParent();
}

// The node's box in whole screen pixels (truncated toward zero), origin bottom left.
std::vector<eng::HostValue> pixelRect(eng::Rect designBox) {
    // Each value is cut on its own: at scale 1.5, x 33 and width 101 become 49 and 151 (from 49.5
    // and 151.5), so the right edge lands on 200 rather than 201.
    float scale = eng::Director::instance().getContentScale();
    return {static_cast<int>(designBox.origin.x * scale), static_cast<int>(designBox.origin.y * scale),
            static_cast<int>(designBox.size.width * scale), static_cast<int>(designBox.size.height * scale)};
}

}  // namespace

void Zorvane::showBannerAdsTop() { callBridge("bannerAdTop", "()V"); }
void Zorvane::showBannerAdsBottom() { callBridge("bannerAdBottom", "()V"); }
void Zorvane::hideBannerAds() { callBridge("hideBanner", "()V"); }
void Zorvane::showInterstitialAds() { callBridge("interstitialAd", "()V"); }
void Zorvane::showRectangleBanner(rectangleBannerPostion pos) {
    callBridge("showRectangleBanner", "(I)V", {pos});
}
void Zorvane::hideRectangleBanner() { callBridge("rectangleBannerHide", "()V"); }
void Zorvane::showRewardAds() { callBridge("RewardVideoAD", "()V"); }
void Zorvane::showMoreApps() { callBridge("moreApps", "()V"); }
int Zorvane::getBannerHeight() { return parseBannerHeight(callBridgeForString("bannerHeight")); }
bool Zorvane::isIconADLoaded() { return isYes(callBridgeForString("isIconLoaded")); }
bool Zorvane::isOverlayADLoaded() { return isYes(callBridgeForString("isAlertLoaded")); }
void Zorvane::ShowOverlayAD() { callBridge("ShowAlertAD", "()V"); }

void Zorvane::showIconAd(float x, float y, float width, float height) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    eng::Rect box(x, y, width, height);
    // Removing the old placeholder first keeps repeated calls from stacking several in the same
    // scene. Without a running scene the advert is still requested, from the plain rectangle and
    // with no placeholder.
    removeIconPlaceholder(scene);
    if (scene) {
        eng::Node* placeholder = makeIconPlaceholder(x, y, width, height);
        scene->addChild(placeholder, kIconPlaceholderZ);
        box = placeholder->getBoundingBox();
    }
    callBridge("showIconAd", "(IIII)V", pixelRect(box));
}

void Zorvane::hideIconAd() {
    removeIconPlaceholder(eng::Director::instance().getRunningScene());
    // Hiding uses the same host method as showing, with an all-zero rectangle.
    callBridge("showIconAd", "(IIII)V", {0, 0, 0, 0});
}

void Zorvane::setZorvaneRewardListener(ZorvaneRewardListener* listener) { zorvaneRewardListener = listener; }
void Zorvane::removeZorvaneRewardListener() { zorvaneRewardListener = nullptr; }

// Reads an optional sign and then digits, stopping at the first other character: " 90px" gives 90,
// "-12" gives -12 and "px" gives 0. Values beyond the range of int are clamped to its ends.
int Zorvane::parseBannerHeight(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Capping at INT_MAX + 1 on each digit keeps the product far from overflowing long long,
        // however long the text. The extra 1 lets -2147483648 come out exact; a positive value is
        // cut to 2147483647 below.
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) return static_cast<int>(std::max<long long>(-value, INT_MIN));
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

// The match is exact and case-sensitive: "yes" or an empty answer counts as no.
bool Zorvane::isYes(const std::string& status) { return status == "YES"; }
