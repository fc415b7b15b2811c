// A host that keeps the name of every method called and answers none of them, for tests that
// check which host calls a screen makes without the desktop host's own answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/host/Host.h"

class HostCallRecorder : public eng::HostBackend {
public:
    explicit HostCallRecorder(std::vector<std::string>* calls) : calls_(calls) {}
    std::optional<eng::HostValue> callStatic(const std::string&, const std::string& method,
                                             const std::string&,
                                             const std::vector<eng::HostValue>&) override {
        calls_->push_back(method);
        return std::nullopt;
    }

private:
    std::vector<std::string>* calls_;  // the test's list; outlives the recorder
};
