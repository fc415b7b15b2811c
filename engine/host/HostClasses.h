// The Java classes of the host, as JNI class paths. They are build settings (engine/host/Host.cmake);
// the defaults below only serve a build that does not pass them.
#pragma once

#ifndef PELORIN_HOST_ACTIVITY_CLASS
#define PELORIN_HOST_ACTIVITY_CLASS "org/pelorin/app/PelorinActivity"
#define PELORIN_JNI_HOST_ACTIVITY org_pelorin_app_PelorinActivity
#endif
#ifndef PELORIN_AD_ACTIVITY_CLASS
#define PELORIN_AD_ACTIVITY_CLASS "org/pelorin/app/AdActivity"
#define PELORIN_JNI_AD_ACTIVITY org_pelorin_app_AdActivity
#endif
#ifndef PELORIN_AD_BRIDGE_CLASS
#define PELORIN_AD_BRIDGE_CLASS "org/pelorin/ads/ZorvaneBridge"
#define PELORIN_JNI_AD_BRIDGE org_pelorin_ads_ZorvaneBridge
#endif
#ifndef PELORIN_REWARD_VIDEO_CLASS
#define PELORIN_REWARD_VIDEO_CLASS "org/pelorin/ads/ZorvaneRewardVideo"
#define PELORIN_JNI_REWARD_VIDEO org_pelorin_ads_ZorvaneRewardVideo
#endif

namespace eng {

// Share, rate, links out and the back key.
inline constexpr const char* kHostActivityClass = PELORIN_HOST_ACTIVITY_CLASS;
// Rewarded video and the full-screen advert; it calls Pause and Resume.
inline constexpr const char* kAdActivityClass = PELORIN_AD_ACTIVITY_CLASS;
// The ad SDK's bridge: banners, interstitials, rectangle, icon and overlay adverts, more apps.
inline constexpr const char* kAdBridgeClass = PELORIN_AD_BRIDGE_CLASS;
// The ad SDK's rewarded video; it calls the three reward natives.
inline constexpr const char* kRewardVideoClass = PELORIN_REWARD_VIDEO_CLASS;

}  // namespace eng
