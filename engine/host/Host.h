// The static host-call layer: call a static method of a named host class by name and signature.
// A method that cannot be found makes the call do nothing. String results come back as UTF-8.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// An argument or a result of a host call.
using HostValue = std::variant<std::monostate, bool, int, float, double, std::string>;

class HostBackend {
public:
    virtual ~HostBackend() = default;
    // Calls className.method with a JNI-style signature ("(Ljava/lang/String;)V"). Returns
    // nullopt when the class or method cannot be found; the call then has done nothing.
    virtual std::optional<HostValue> callStatic(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<HostValue>& args) = 0;
};

class Host {
public:
    // The installed backend (a backend that finds nothing until one is set).
    static HostBackend& get();
    static void setBackend(std::unique_ptr<HostBackend> backend);
};

}  // namespace eng
