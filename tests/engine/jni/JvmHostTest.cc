// The JNI backend and the exported natives against a real JVM. The Java stand-ins of the host
// classes (compiled by the build) record what they are asked; the natives are found by their JNI
// names in this program and called from Java threads.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <thread>

#include "engine/host/HostClasses.h"
#include "engine/host/JniHost.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/shell/HostBridge.h"

#if defined(__SANITIZE_THREAD__)
// The JVM's own code is not instrumented and orders its threads with atomics ThreadSanitizer
// cannot see, so an access the JVM makes through an intercepted call (malloc, memcmp,
// pthread_mutex_lock) can look unordered with another of the JVM's own. Reports with a libjvm.so
// frame are left out (a race of the natives with the JVM itself would be too); races among the
// engine's and the game's code that the natives run on the JVM's threads have none and count.
extern "C" const char* __tsan_default_suppressions() { return "race:libjvm.so\n"; }
#endif

namespace {

namespace fs = std::filesystem;
using eng::HostValue;

constexpr const char* kRecorder = "pelorintest/HostRecorder";

struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    std::string whyNot;  // set when no JVM could be started
};

std::string mangle(std::string path) {
    std::string out;
    for (char c : path) out += c == '_' ? std::string("_1") : c == '/' ? std::string("_") : std::string(1, c);
    return out;
}

// Registers the natives of a class from this program's exports, looked up by their JNI names as
// the JVM looks them up in an app's shared library.
std::string registerNatives(JNIEnv* env, const char* cls,
                            std::vector<std::pair<const char*, const char*>> natives) {
    jclass c = env->FindClass(cls);
    if (!c) return env->ExceptionClear(), std::string("no class ") + cls;
    for (auto [name, sig] : natives) {
        std::string symbol = "Java_" + mangle(cls) + "_" + name;
        void* fn = dlsym(RTLD_DEFAULT, symbol.c_str());
        if (!fn) return "no export " + symbol;
        JNINativeMethod method{const_cast<char*>(name), const_cast<char*>(sig), fn};
        if (env->RegisterNatives(c, &method, 1) != JNI_OK)
            return env->ExceptionClear(), "cannot register " + symbol;
    }
    env->DeleteLocalRef(c);
    return {};
}

Jvm startJvm() {
    Jvm jvm;
    void* lib = dlopen(PELORIN_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return jvm.whyNot = std::string("cannot load the JVM: ") + dlerror(), jvm;
    using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(lib, "JNI_CreateJavaVM"));
    if (!create) return jvm.whyNot = "the JVM library has no JNI_CreateJavaVM", jvm;
    std::string classPath = std::string("-Djava.class.path=") + PELORIN_HOST_TEST_JAR;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
    if (create(&jvm.vm, reinterpret_cast<void**>(&jvm.env), &args) != JNI_OK) {
        jvm.vm = nullptr;
        return jvm.whyNot = "JNI_CreateJavaVM failed", jvm;
    }
    std::string error =
        registerNatives(jvm.env, eng::kAdActivityClass, {{"Pause", "()V"}, {"Resume", "()V"}});
    if (error.empty())
        error =
            registerNatives(jvm.env, eng::kHostActivityClass, {{"RewardPurchased", "(Ljava/lang/String;)V"}});
    if (error.empty())
        error = registerNatives(jvm.env, eng::kRewardVideoClass,
                                {{"ZorvaneOnRewardADLoaded", "()V"},
                                 {"ZorvaneOnRewardAdFailedToLoad", "()V"},
                                 {"ZorvaneOnUserEarnedReward", "()V"}});
    if (!error.empty()) jvm.whyNot = "natives: " + error;
    return jvm;
}

// One JVM per process: it cannot be started again once destroyed.
Jvm& jvm() {
    static Jvm instance = startJvm();
    return instance;
}

struct CountingListener : ZorvaneRewardListener {
    int loaded = 0, failed = 0, earned = 0;
    bool allOnMainThread = true;
    std::thread::id mainThread = std::this_thread::get_id();
    void note(int& n) {
        ++n;
        allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
    }
    void OnRewardADLoaded() override { note(loaded); }
    void OnRewardAdFailedToLoad() override { note(failed); }
    void OnUserEarnedReward() override { note(earned); }
};

class JvmHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!jvm().whyNot.empty() && !jvm().vm) GTEST_SKIP() << "skipped: " << jvm().whyNot;
        ASSERT_EQ(jvm().whyNot, "");
        eng::Host::setBackend(std::make_unique<eng::JniHost>(jvm().vm));
        dir_ = fs::temp_directory_path() / ("pelorin-jvm-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        eng::FileUtils::instance().setWritableDir(dir_.string());
        eng::SettingsStore::instance().open((dir_ / "settings").string());
        eng::SettingsStore::instance().clear();
        eng::Director::instance().reset();
        recorded();
    }
    void TearDown() override {
        Zorvane::removeZorvaneRewardListener();
        eng::Host::setBackend(nullptr);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static std::optional<HostValue> call(const char* cls, const char* method, const char* sig,
                                         std::vector<HostValue> args = {}) {
        return eng::Host::get().callStatic(cls, method, sig, args);
    }
    // Every Java call recorded since the last look, one a line.
    static std::string recorded() {
        auto all = call(kRecorder, "take", "()Ljava/lang/String;");
        return all ? std::get<std::string>(*all) : "<take failed>";
    }
    static void answer(const char* method, HostValue value) {
        call(kRecorder, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", {std::string(method), value});
    }
    static bool exceptionPending() { return jvm().env->ExceptionCheck() == JNI_TRUE; }

    fs::path dir_;
};

TEST_F(JvmHostTest, EveryOutgoingCallReachesItsJavaMethod) {
    eng::Director::instance().setFrameSize(1536, 2600);  // two pixels a design unit
    eng::Director::instance().setDesignResolutionSize(768, 1300, eng::ResolutionPolicy::FixedHeight);
    answer("bannerHeight", std::string("  42px"));
    answer("isIconLoaded", std::string("YES"));
    answer("isAlertLoaded", std::string("YES "));

    demoClass::ShareScreen();
    demoClass::openRateGame();
    demoClass::openURL("https://example.org/shells");
    demoClass::keyBackPressed();
    demoClass::ShowRewardVideo("pearl");
    demoClass::ShowFullScreenAd();
    Zorvane::showBannerAdsTop();
    Zorvane::showBannerAdsBottom();
    Zorvane::hideBannerAds();
    Zorvane::showInterstitialAds();
    Zorvane::showRectangleBanner(1);
    Zorvane::hideRectangleBanner();
    Zorvane::showRewardAds();
    Zorvane::showMoreApps();
    EXPECT_EQ(Zorvane::getBannerHeight(), 42);
    EXPECT_TRUE(Zorvane::isIconADLoaded());
    EXPECT_FALSE(Zorvane::isOverlayADLoaded());
    Zorvane::ShowOverlayAD();
    Zorvane::showIconAd(10.75f, 20.3f, 100.6f, 50.9f);
    Zorvane::hideIconAd();

    EXPECT_EQ(
        recorded(),
        "ShareDialog Image_Save.png\nopenRateGame\nopenURL https://example.org/shells\nkeyBackPressed\n"
        "ShowRewardAd pearl\nShowFullScreenAd\nbannerAdTop\nbannerAdBottom\nhideBanner\ninterstitialAd\n"
        "showRectangleBanner 1\nrectangleBannerHide\nRewardVideoAD\nmoreApps\nbannerHeight\n"
        "isIconLoaded\nisAlertLoaded\nShowAlertAD\nshowIconAd 21 40 201 101\nshowIconAd 0 0 0 0");
    EXPECT_FALSE(exceptionPending());
}

TEST_F(JvmHostTest, NullStatusStringsReadAsNothing) {
    answer("bannerHeight", std::monostate{});
    answer("isIconLoaded", std::monostate{});
    answer("isAlertLoaded", std::monostate{});
    EXPECT_EQ(Zorvane::getBannerHeight(), 0);
    EXPECT_FALSE(Zorvane::isIconADLoaded());
    EXPECT_FALSE(Zorvane::isOverlayADLoaded());
}

TEST_F(JvmHostTest, AMissingOrFailingMethodDoesNothingAndLeavesNoException) {
    struct Case {
        const char* cls;
        const char* method;
        const char* sig;
        std::vector<HostValue> args;
    };
    const Case cases[] = {
        {"org/pelorin/nowhere/Missing", "bannerAdTop", "()V", {}},
        {eng::kAdBridgeClass, "noSuchAdvert", "()V", {}},
        {eng::kAdBridgeClass, "showRectangleBanner", "(Ljava/lang/String;)V", {std::string("1")}},
        {eng::kAdBridgeClass, "showIconAd", "(IIII)V", {1, 2}},                      // too few arguments
        {eng::kAdBridgeClass, "showRectangleBanner", "(I)V", {std::string("one")}},  // wrong type
        {eng::kAdBridgeClass, "broken", "()V", {}},                                  // throws
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.cls, c.method, c.sig, c.args), std::nullopt) << c.cls << "." << c.method << c.sig;
        EXPECT_FALSE(exceptionPending()) << c.method;
    }
    EXPECT_EQ(recorded(), "");
}

TEST_F(JvmHostTest, AThreadOfTheEngineIsAttachedForItsCall) {
    std::thread([] { Zorvane::showBannerAdsTop(); }).join();
    EXPECT_EQ(recorded(), "bannerAdTop");
}

TEST_F(JvmHostTest, TextCrossesAsUtf8BothWays) {
    demoClass::openURL("https://example.org/\xF0\x9F\x90\x9A-\xC3\xB1");  // a shell emoji and an n-tilde
    demoClass::openURL("bad\xFF");
    EXPECT_EQ(recorded(), "openURL https://example.org/\xF0\x9F\x90\x9A-\xC3\xB1\nopenURL bad\xEF\xBF\xBD");
}

TEST_F(JvmHostTest, NativesCalledFromJavaThreadsStoreAtOnceAndHandTheRestToTheMainThread) {
    CountingListener listener;
    Zorvane::setZorvaneRewardListener(&listener);
    eng::SettingsStore& store = eng::SettingsStore::instance();

    call(eng::kRewardVideoClass, "loaded", "()V");
    call(eng::kRewardVideoClass, "failed", "()V");
    call(eng::kRewardVideoClass, "earned", "()V");
    call(eng::kAdActivityClass, "pauseFromJava", "()V");
    call(eng::kHostActivityClass, "purchase", "(Ljava/lang/String;)V", {std::string("gem_pack")});
    EXPECT_TRUE(store.getBool(kWatchAdShowSuccessFully));
    EXPECT_TRUE(demoClass::checkReward("gem_pack"));
    EXPECT_EQ(listener.earned, 0);
    EXPECT_FALSE(eng::Director::instance().isPaused());

    eng::Director::instance().runMainThreadTasks();
    EXPECT_EQ(listener.loaded, 1);
    EXPECT_EQ(listener.failed, 1);
    EXPECT_EQ(listener.earned, 1);
    EXPECT_TRUE(listener.allOnMainThread);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    call(eng::kAdActivityClass, "resumeFromJava", "()V");
    eng::Director::instance().runMainThreadTasks();
    EXPECT_FALSE(eng::Director::instance().isPaused());

    // Both keys were flushed: a fresh load of the file has them.
    std::string path = store.path();
    store.open(path);
    EXPECT_TRUE(store.getBool("gem_pack"));
    EXPECT_TRUE(store.getBool(kWatchAdShowSuccessFully));
    EXPECT_FALSE(exceptionPending());
}

// Java threads call the natives while the main thread runs its tasks (the ThreadSanitizer build
// runs this too): the settings work lands at once, the rest on the main thread, nothing is lost.
TEST_F(JvmHostTest, NativesFromManyJavaThreadsWhileTheMainThreadRuns) {
    CountingListener listener;
    Zorvane::setZorvaneRewardListener(&listener);
    constexpr int kThreads = 2, kRounds = 30;
    for (int t = 0; t < kThreads; ++t) {
        call(eng::kRewardVideoClass, "eventsInBackground", "(I)V", {kRounds});
        call(eng::kAdActivityClass, "pauseResumeInBackground", "(I)V", {kRounds});
        call(eng::kHostActivityClass, "purchasesInBackground", "(Ljava/lang/String;I)V",
             {"reward_" + std::to_string(t) + "_", kRounds});
    }
    auto running = [] {
        auto n = call(kRecorder, "running", "()I");
        return n ? std::get<int>(*n) : -1;
    };
    eng::Director& director = eng::Director::instance();
    while (running() > 0) director.runMainThreadTasks();
    call(kRecorder, "joinBackground", "()V");
    director.runMainThreadTasks();
    EXPECT_EQ(running(), 0);
    EXPECT_EQ(listener.loaded, kThreads * kRounds);
    EXPECT_EQ(listener.failed, kThreads * kRounds);
    EXPECT_EQ(listener.earned, kThreads * kRounds);
    EXPECT_TRUE(listener.allOnMainThread);
    EXPECT_FALSE(director.isPaused());  // every thread's last word was a resume

    eng::SettingsStore& store = eng::SettingsStore::instance();
    std::string path = store.path();
    store.open(path);
    EXPECT_TRUE(store.getBool(kWatchAdShowSuccessFully));
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(store.getBool("reward_" + std::to_string(t) + "_" + std::to_string(k)))
                << t << " " << k;
    EXPECT_FALSE(exceptionPending());
}

TEST_F(JvmHostTest, ANullOrEmptyRewardKeyFromJavaIsIgnored) {
    call(eng::kHostActivityClass, "purchase", "(Ljava/lang/String;)V", {std::monostate{}});
    call(eng::kHostActivityClass, "purchase", "(Ljava/lang/String;)V", {std::string()});
    EXPECT_FALSE(eng::SettingsStore::instance().has(""));
    EXPECT_FALSE(exceptionPending());
}

}  // namespace
