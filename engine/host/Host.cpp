#include "engine/host/Host.h"

namespace eng {
namespace {

// Stands in until a real host is installed: every method is missing, so every call does nothing.
class NoHost : public HostBackend {
public:
    std::optional<HostValue> callStatic(const std::string&, const std::string&, const std::string&,
                                        const std::vector<HostValue>&) override {
        return std::nullopt;
    }
};

std::unique_ptr<HostBackend>& installed() {
    static std::unique_ptr<HostBackend> backend = std::make_unique<NoHost>();
    return backend;
}

}  // namespace

HostBackend& Host::get() { return *installed(); }

void Host::setBackend(std::unique_ptr<HostBackend> backend) {
    installed() = backend ? std::move(backend) : std::make_unique<NoHost>();
}

}  // namespace eng
