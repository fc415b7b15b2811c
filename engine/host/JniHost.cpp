/*
 * Turns a host call described by strings and variants into a JNI static call and its result back
 * into a HostValue. The path runs from callStatic, which gets an environment for the thread, opens
 * a local frame and looks up the class and method, to callFound, which parses the signature,
 * converts the arguments, invokes and checks for an exception. Helpers may return with a Java
 * exception still pending; callStatic and callFound clear it before the call ends. Threads share
 * only the VM pointer and the class cache, which has its own lock.
 */
#include "engine/host/JniHost.h"

#if PELORIN_HAVE_JNI || defined(__ANDROID__)

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/host/Utf16.h"

namespace eng {
namespace {

// A parsed JNI signature: one code per parameter and one for the result, where 'T' stands for
// java/lang/String and the rest are the JNI primitive codes.
struct Signature {
    // One code per parameter, in order, so its length is the number of arguments the call must
    // have: "(Ljava/lang/String;I)V" gives "TI" here and 'V' as the result.
    std::string params;
    char result = 'V';
};

// Reads one type at sig[i]; 0 for a type the bridge does not pass (arrays, other objects).
char readType(const std::string& sig, size_t& i) {
    // On success i is left just past the type, so the caller can read the next one from there; for
    // a String that is past the semicolon.
    if (i >= sig.size()) return 0;
    char c = sig[i++];
    if (std::string_view("ZBCSIJFDV").find(c) != std::string_view::npos) return c;
    constexpr std::string_view kString = "java/lang/String;";
    if (c == 'L' && sig.compare(i, kString.size(), kString) == 0) {
        i += kString.size();
        return 'T';
    }
    return 0;
}

// Accepts a signature only when all of it is understood, otherwise nullopt. "()V" gives no
// parameters and a void result.
std::optional<Signature> parseSignature(const std::string& sig) {
    if (sig.empty() || sig[0] != '(') return std::nullopt;
    Signature out;
    size_t i = 1;
    while (i < sig.size() && sig[i] != ')') {
        char c = readType(sig, i);
        // readType accepts 'V' because a result may be void, but a parameter may not.
        if (c == 0 || c == 'V') return std::nullopt;
        out.params += c;
    }
    if (i >= sig.size()) return std::nullopt;
    ++i;
    out.result = readType(sig, i);
    // Text left over after the result type makes the whole signature invalid.
    if (out.result == 0 || i != sig.size()) return std::nullopt;
    return out;
}

// Numbers of any kind, and bools as 1 or 0, pass through double, so the game may give an int where
// Java takes a float. Empty values and strings are not numbers.
std::optional<double> asNumber(const HostValue& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* n = std::get_if<int>(&v)) return *n;
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::nullopt;
}

// The signature's code, not the variant's own type, picks the jvalue member to fill, since JNI
// reads the member that the Java method declares. A nullopt means the value does not fit the code
// or the String could not be made; in the second case an exception may be pending.
std::optional<jvalue> toJava(JNIEnv* env, char code, const HostValue& arg) {
    jvalue out{};
    if (code == 'T') {
        if (std::holds_alternative<std::monostate>(arg)) return out;  // a null String
        auto* text = std::get_if<std::string>(&arg);
        if (!text) return std::nullopt;
        out.l = JniHost::newString(env, *text);
        return out.l ? std::optional(out) : std::nullopt;
    }
    std::optional<double> n = asNumber(arg);
    if (!n) return std::nullopt;
    switch (code) {
        case 'Z':
            out.z = *n != 0;
            break;
        case 'B':
            out.b = static_cast<jbyte>(*n);
            break;
        case 'C':
            out.c = static_cast<jchar>(*n);
            break;
        case 'S':
            out.s = static_cast<jshort>(*n);
            break;
        case 'I':
            out.i = static_cast<jint>(*n);
            break;
        case 'J':
            out.j = static_cast<jlong>(*n);
            break;
        case 'F':
            out.f = static_cast<jfloat>(*n);
            break;
        case 'D':
            out.d = *n;
            break;
    }
    return out;
}

// Narrow integers widen to int. A long comes back as double because HostValue has no 64-bit
// integer, so it is exact only up to 2^53 in size. The caller must check for an exception before
// using the result.
HostValue invoke(JNIEnv* env, jclass cls, jmethodID id, char result, const jvalue* args) {
    switch (result) {
        case 'V':
            env->CallStaticVoidMethodA(cls, id, args);
            return std::monostate{};
        case 'Z':
            return env->CallStaticBooleanMethodA(cls, id, args) != JNI_FALSE;
        case 'B':
            return static_cast<int>(env->CallStaticByteMethodA(cls, id, args));
        case 'C':
            return static_cast<int>(env->CallStaticCharMethodA(cls, id, args));
        case 'S':
            return static_cast<int>(env->CallStaticShortMethodA(cls, id, args));
        case 'I':
            return static_cast<int>(env->CallStaticIntMethodA(cls, id, args));
        case 'J':
            return static_cast<double>(env->CallStaticLongMethodA(cls, id, args));
        case 'F':
            return static_cast<float>(env->CallStaticFloatMethodA(cls, id, args));
        case 'D':
            return static_cast<double>(env->CallStaticDoubleMethodA(cls, id, args));
    }
    // Only 'T' gets here. The exception check comes before toUtf8, which makes JNI calls that are
    // not allowed while one is pending; it is left for callFound to clear.
    auto text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, args));
    if (env->ExceptionCheck() || !text) return std::monostate{};
    return JniHost::toUtf8(env, text);
}

// Detaches a thread this backend attached, when the thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
// Its vm stays null on threads that were already attached, so those are not detached here.
thread_local AttachedThread attachedThread;

}  // namespace

// Goes through UTF-16 because JNI's own UTF functions use a modified UTF-8 that encodes characters
// beyond U+FFFF differently.
jstring JniHost::newString(JNIEnv* env, std::string_view utf8) {
    std::u16string wide = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

std::string JniHost::toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), length));
    env->ReleaseStringChars(text, chars);
    return out;
}

JniHost::~JniHost() {
    // With no class kept there is nothing to release, so the thread is not attached just for that.
    JNIEnv* env = classes_.empty() ? nullptr : envForThisThread();
    if (!env) return;
    for (auto& [path, cls] : classes_) env->DeleteGlobalRef(cls);
}

jclass JniHost::findClass(JNIEnv* env, const std::string& path) {
    std::lock_guard<std::mutex> lock(classesMutex_);
    if (auto it = classes_.find(path); it != classes_.end()) return it->second;
    jclass local = env->FindClass(path.c_str());
    if (!local) return nullptr;
    // The local reference dies with the caller's frame and is valid on one thread only; the global
    // one can be kept and used from any thread.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global) classes_[path] = global;
    return global;
}

JNIEnv* JniHost::envForThisThread() {
    void* env = nullptr;
    jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            logf("host: cannot attach this thread to the Java VM");
            return nullptr;
        }
        attachedThread.vm = vm_;
        return static_cast<JNIEnv*>(env);
    }
    return status == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

std::optional<HostValue> JniHost::callStatic(const std::string& className, const std::string& method,
                                             const std::string& signature,
                                             const std::vector<HostValue>& args) {
    JNIEnv* env = envForThisThread();
    if (!env) return std::nullopt;
    std::string path = className;
    // FindClass wants slashes; converting first also gives both spellings of a name the same cache
    // key.
    std::replace(path.begin(), path.end(), '.', '/');
    // Every local reference of the call (strings, result) goes with this frame.
    if (env->PushLocalFrame(static_cast<jint>(8 + args.size())) != JNI_OK) {
        env->ExceptionClear();
        return std::nullopt;
    }
    std::optional<HostValue> result;
    jclass cls = findClass(env, path);
    // Skipped without a class, as the failed lookup has left an exception pending.
    jmethodID id = cls ? env->GetStaticMethodID(cls, method.c_str(), signature.c_str()) : nullptr;
    if (id) {
        result = callFound(env, cls, id, path + "." + method, signature, args);
    } else {
        env->ExceptionClear();  // NoClassDefFoundError or NoSuchMethodError: the call does nothing
    }
    // The result already holds plain C++ values, and cls is a global reference, so neither depends
    // on the frame.
    env->PopLocalFrame(nullptr);
    return result;
}

std::optional<HostValue> JniHost::callFound(JNIEnv* env, jclass cls, jmethodID id, const std::string& where,
                                            const std::string& signature,
                                            const std::vector<HostValue>& args) {
    std::optional<Signature> sig = parseSignature(signature);
    // The A-form calls take no argument count, so a mismatch must be stopped here, before Java
    // reads past the array.
    if (!sig || sig->params.size() != args.size()) {
        logf("host: cannot call %s%s with %zu argument(s)", where.c_str(), signature.c_str(), args.size());
        return std::nullopt;
    }
    std::vector<jvalue> values;
    for (size_t i = 0; i < args.size(); ++i) {
        std::optional<jvalue> v = toJava(env, sig->params[i], args[i]);
        if (!v) {
            env->ExceptionClear();
            logf("host: cannot call %s%s: argument %zu has the wrong type", where.c_str(), signature.c_str(),
                 i + 1);
            return std::nullopt;
        }
        values.push_back(*v);
    }
    HostValue result = invoke(env, cls, id, sig->result, values.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        logf("host: %s threw a Java exception (cleared)", where.c_str());
        return std::nullopt;
    }
    return result;
}

}  // namespace eng

#endif
