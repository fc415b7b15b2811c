#include "game/shell/demoClass.h"

#include "engine/host/Host.h"
#include "engine/host/HostClasses.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/shell/ShareScreenshot.h"

namespace {

void callHostActivity(const char* method, const char* signature, std::vector<eng::HostValue> args = {}) {
    eng::Host::get().callStatic(eng::kHostActivityClass, method, signature, args);
}

void callAdActivity(const char* method, const char* signature, std::vector<eng::HostValue> args = {}) {
    eng::Host::get().callStatic(eng::kAdActivityClass, method, signature, args);
}

// A null text from a caller goes to Java as an empty string rather than crashing the call.
std::string text(const char* s) { return s ? s : ""; }

}  // namespace

void demoClass::ShareScreen() {
    // A picture that could not be saved is logged; the host is asked to share all the same.
    ShareScreenshot::save(eng::FileUtils::instance().writableDir() + "/" + ShareScreenshot::kFileName);
    callHostActivity("ShareDialog", "(Ljava/lang/String;)V", {std::string(ShareScreenshot::kFileName)});
}

void demoClass::openRateGame() { callHostActivity("openRateGame", "()V"); }
void demoClass::openURL(const char* url) {
    callHostActivity("openURL", "(Ljava/lang/String;)V", {text(url)});
}
void demoClass::keyBackPressed() { callHostActivity("keyBackPressed", "()V"); }

void demoClass::ShowRewardVideo(const char* rewardText) {
    callAdActivity("ShowRewardAd", "(Ljava/lang/String;)V", {text(rewardText)});
}

void demoClass::ShowFullScreenAd() { callAdActivity("ShowFullScreenAd", "()V"); }

bool demoClass::checkReward(const char* key) {
    return key && eng::SettingsStore::instance().getBool(key, false);
}
