/*
 * Keeps one list of owner and effect id pairs: starting a loop adds a pair, and stopping by id or
 * by owner silences the effect and then erases its pairs, so the count is the list's length.
 */
#include "game/toolkit/LoopingSounds.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioEngine.h"

using namespace eng;

namespace {

struct Loop {
    const Node* owner;  // compared only, never followed
    unsigned id;
};

// Main thread only, like every game handler.
std::vector<Loop>& loops() {
    static std::vector<Loop> list;
    return list;
}

}  // namespace

unsigned PlayLoop(Node* owner, const std::string& file) {
    unsigned id = Audio::get().playEffect(file, true, 1.0f, 0.0f, 1.0f);
    // A failed start leaves no pair, so it is not counted.
    if (id != 0) loops().push_back({owner, id});
    return id;
}

void StopLoop(unsigned& id) {
    if (id == 0) return;
    Audio::get().stopEffect(id);
    auto& list = loops();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Loop& l) { return l.id == id; }), list.end());
    // Cleared last, because the erase above compares against id through its reference.
    id = 0;
}

void StopLoopsOf(const Node* owner) {
    auto& list = loops();
    for (const Loop& l : list) {
        if (l.owner == owner) Audio::get().stopEffect(l.id);
    }
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Loop& l) { return l.owner == owner; }),
               list.end());
}

int PlayingLoopCount() { return static_cast<int>(loops().size()); }
