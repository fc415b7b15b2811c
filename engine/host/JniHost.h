// The host-call backend for a real JVM: static methods found with FindClass and GetStaticMethodID
// and called with CallStatic...MethodA. Built when the JDK's jni.h is available (Android always).
//
// Arguments follow the signature: Z, B, C, S, I, J, F, D and java/lang/String are supported, and
// the result may be void, one of those, or a String (returned as UTF-8; a null String as empty
// HostValue). A class or method that cannot be found, or a Java exception, leaves no exception
// pending and makes the call return nullopt.
#pragma once

#if PELORIN_HAVE_JNI || defined(__ANDROID__)

#include <jni.h>

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/host/Host.h"

namespace eng {

class JniHost : public HostBackend {
public:
    // The VM outlives this backend. Threads that are not attached yet are attached on their first
    // call and detached when they end.
    explicit JniHost(JavaVM* vm) : vm_(vm) {}
    // Drops the classes it keeps.
    ~JniHost() override;

    std::optional<HostValue> callStatic(const std::string& className, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<HostValue>& args) override;

    // A Java string from UTF-8 text (a local reference; null when out of memory).
    static jstring newString(JNIEnv* env, std::string_view utf8);
    // A Java string as UTF-8; a null string gives "".
    static std::string toUtf8(JNIEnv* env, jstring text);

private:
    JNIEnv* envForThisThread();
    // The class by JNI path, kept once found: a thread attached from native code may not see the
    // app's classes with FindClass (on Android it gets the system class loader).
    jclass findClass(JNIEnv* env, const std::string& path);
    std::optional<HostValue> callFound(JNIEnv* env, jclass cls, jmethodID id, const std::string& where,
                                       const std::string& signature, const std::vector<HostValue>& args);

    JavaVM* vm_;
    std::mutex classesMutex_;
    std::unordered_map<std::string, jclass> classes_;  // global references
};

}  // namespace eng

#endif
