// A level's busiest moment, timed frame by frame: bench_levels opens the level in the release
// build at 1080 x 1920, lets the moment's set-up put it in the state to time (through the same
// routing and the same design-unit input as the tests), then times each frame:
//   update_us   the input of the frame and the frame's update (actions, timers, scene change),
//   submit_us   walking the scene into draw calls, with a renderer that draws nothing (CPU only),
//   gl_us       the frame drawn on this machine's GL into a 1080 x 1920 target, GL finished,
//   frame_us    update + gl: the whole frame; frame_% is its share of a 60 Hz frame.
//
// A level adds its moment as one small file bench/levels/<level>.cpp (picked up by the build):
//
//   #include "LevelBench.h"
//   PELORIN_LEVEL_MOMENT(soap_half_way, {
//       .name = "level1/soap_half_way",
//       .level = 1,
//       .setUp = [](LevelBench& b) { b.advance(2.5); b.press(b.inLayer({384, 700})); },
//       .eachFrame = [](LevelBench& b, int i) { b.rubStep(b.inLayer({384, 700}), 40, i + 1); },
//   });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

// What a moment's set-up and per-frame input work with: time and input in design units.
class LevelBench {
public:
    // --- time (1/60 s frames, not timed)
    void frames(int n = 1);
    void advance(double seconds);
    // Steps frames until done() holds or maxSeconds pass; whether it held.
    bool until(const std::function<bool()>& done, double maxSeconds);

    // --- input in design units (y up)
    void press(eng::Vec2 p);
    void move(eng::Vec2 p);
    void release(eng::Vec2 p);
    void tap(eng::Vec2 p);
    // Down at the first point, a move a frame along the points for the seconds, up at the last.
    void dragPath(const std::vector<eng::Vec2>& points, double seconds);
    // Down at the centre, `moves` moves back and forth within the radius (one a frame), up.
    void rub(eng::Vec2 centre, float radius, int moves);
    // One move of a rub that stays down (no frame stepped): the n-th move's place, n from 1.
    void rubStep(eng::Vec2 centre, float radius, int n);

    // --- points
    // A point of the running scene's first layer in design units.
    eng::Vec2 inLayer(eng::Vec2 local) const;
    // A panel point lowered by HeightAdjust / k inside a layer moved up by HeightAdjust.
    static eng::Vec2 inPanel(eng::Vec2 p, float k);

    eng::Scene* scene() const;
    eng::Layer* layer() const;
};

// One moment to time.
struct LevelMoment {
    std::string name;                        // "level1/soap_half_way"
    int level = 1;                           // opened through RedirectView
    std::function<void(LevelBench&)> setUp;  // puts the level in the state (not timed)
    std::function<void(LevelBench&, int)>
        eachFrame;     // input before timed frame i (0, 1, ...), timed with the update
    int frames = 120;  // = 120 timed frames a run
};

// Adds a moment to bench_levels; returns true (for the static registration below).
bool registerLevelMoment(LevelMoment moment);

#define PELORIN_LEVEL_MOMENT(id, ...) \
    [[maybe_unused]] static const bool pelorinLevelMoment_##id = registerLevelMoment(LevelMoment __VA_ARGS__)
