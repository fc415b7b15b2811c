// The natives the host's Java classes declare, exported under the JNI naming rule
// (Java_<class path with '/' as '_'>_<method>) for the classes set in the build.
#include "engine/host/HostClasses.h"

#if PELORIN_HAVE_JNI || defined(__ANDROID__)

#include <jni.h>

#include "engine/host/JniHost.h"
#include "game/shell/HostBridge.h"

// Two steps, so that the class macro is expanded before the pieces are pasted.
#define PELORIN_PASTE(a, b, c, d) a##b##c##d
#define PELORIN_NATIVE(cls, method) PELORIN_PASTE(Java_, cls, _, method)

// The second argument is the class for a static native and the object for an instance native.
extern "C" {

JNIEXPORT void JNICALL PELORIN_NATIVE(PELORIN_JNI_AD_ACTIVITY, Pause)(JNIEnv*, jobject) {
    HostBridge::Pause();
}

JNIEXPORT void JNICALL PELORIN_NATIVE(PELORIN_JNI_AD_ACTIVITY, Resume)(JNIEnv*, jobject) {
    HostBridge::Resume();
}

JNIEXPORT void JNICALL PELORIN_NATIVE(PELORIN_JNI_HOST_ACTIVITY, RewardPurchased)(JNIEnv* env, jobject,
                                                                                  jstring key) {
    if (!key) return;  // a host may send a null key: nothing to store
    HostBridge::RewardPurchased(eng::JniHost::toUtf8(env, key).c_str());
}

JNIEXPORT void JNICALL PELORIN_NATIVE(PELORIN_JNI_REWARD_VIDEO, ZorvaneOnRewardADLoaded)(JNIEnv*, jobject) {
    HostBridge::ZorvaneOnRewardADLoaded();
}

JNIEXPORT void JNICALL PELORIN_NATIVE(PELORIN_JNI_REWARD_VIDEO, ZorvaneOnRewardAdFailedToLoad)(JNIEnv*,
                                                                                               jobject) {
    HostBridge::ZorvaneOnRewardAdFailedToLoad();
}

JNIEXPORT void JNICALL PELORIN_NATIVE(PELORIN_JNI_REWARD_VIDEO, ZorvaneOnUserEarnedReward)(JNIEnv*, jobject) {
    HostBridge::ZorvaneOnUserEarnedReward();
}

}  // extern "C"

#endif
