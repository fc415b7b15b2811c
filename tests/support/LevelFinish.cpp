/*
 * Finds the next touch that brings the running level nearer its end and plays such touches in a
 * loop until the setting panel's next button shows. Each round reads the level's state afresh, so
 * no plan is kept between moves: blocking states are handled first, then the level's own class
 * selects the query. The loop gives up when a level has no answer, when one step repeats without
 * effect, or when the move or time budget runs out.
 */
#include "support/LevelFinish.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Button.h"
#include "engine/scene/ScrollView.h"
#include "game/frame/LevelFrame.h"
#include "game/frame/Routing.h"
#include "game/levels/colouring/ColorView.h"
#include "game/levels/dressup/Dressup.h"
#include "game/levels/makeup/Makeup.h"
#include "game/levels/roomdeco/UnderWaterRoomDeco.h"
#include "game/screens/ExitPopup.h"
#include "game/screens/SettingPanel.h"
#include "game/toolkit/ThumbDecorator.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

std::string str(Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

// The radius and moves fields keep their zero defaults, so a Rub built through here needs both set
// afterwards.
FinishMove moveOf(FinishMove::Kind kind, std::string step, std::vector<Vec2> points = {}, double seconds = 0) {
    FinishMove m;
    m.kind = kind;
    m.step = std::move(step);
    m.points = std::move(points);
    m.seconds = seconds;
    return m;
}

FinishMove tapAt(Vec2 p, std::string step) { return moveOf(FinishMove::Kind::Tap, std::move(step), {p}); }

FinishMove waitFor(double seconds, std::string step) {
    return moveOf(FinishMove::Kind::Wait, std::move(step), {}, seconds);
}

FinishMove unknown(std::string step) { return moveOf(FinishMove::Kind::Unknown, std::move(step)); }

// The visible rectangle of a scroll view, in world space.
Rect viewRect(const ScrollView* strip) {
    // Two opposite corners are converted and then sorted, so the result has a positive size even
    // if a parent node flips or scales the strip.
    Size s = strip->getContentSize();
    Vec2 a = strip->convertToWorldSpace({0, 0});
    Vec2 b = strip->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool onScreen(Vec2 p) {
    Size v = Director::instance().getVisibleSize();
    // The right and top edges are outside: on a 768 wide view, x = 767 counts and x = 768 does
    // not.
    return p.x >= 0 && p.y >= 0 && p.x < v.width && p.y < v.height;
}

// A tap on a button of a strip, or a slow drag of the strip that brings it into view.
FinishMove tapInStrip(const ScrollView* strip, Node* thumb, const std::string& step) {
    Vec2 p = GameHarness::centreOf(thumb);
    Rect r = viewRect(strip);
    Vec2 mid{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    if (!onScreen(mid)) return unknown(step + ": its strip is off the screen at " + str(mid));
    // A margin keeps the tap off the strip's clipped edge.
    Rect inner{r.origin.x + 20, r.origin.y + 20, r.size.width - 40, r.size.height - 40};
    if (inner.containsPoint(p)) return tapAt(p, step);
    // Drag the content towards the middle: at most two thirds of the view at a time, slowly, so
    // the strip does not fling past it.
    bool vertical = strip->getDirection() == ScrollDirection::Vertical;
    // Example for a vertical strip 600 high: the span is 396. A thumb 500 below the middle wants a
    // shift of 500, which is cut to 396, so the finger goes from 198 below the middle to 198 above
    // it. What is still missing is covered by the next call, which measures again.
    float span = (vertical ? r.size.height : r.size.width) * 0.66f;
    float shift = std::clamp(vertical ? mid.y - p.y : mid.x - p.x, -span, span);
    Vec2 from = mid - (vertical ? Vec2{0, shift / 2} : Vec2{shift / 2, 0});
    Vec2 to = mid + (vertical ? Vec2{0, shift / 2} : Vec2{shift / 2, 0});
    // The suffix makes this step differ from the tap that follows, so a scroll and its tap do not
    // count as a repeat in finishByTouch.
    return moveOf(FinishMove::Kind::Drag, step + " (scrolling its strip)", {from, to}, 1.0);
}

// Every screen built on the thumbnail decorator: each category opened, then one more item.
FinishMove decoratorMove(const ThumbDecorator& d) {
    const int n = d.categoryCount();
    for (int c = 0; c < n; ++c) {
        // Categories are taken in order and the first unopened one decides the move. Only when all
        // are open does the code below choose an item.
        if (d.isOpened(c)) continue;
        std::string step = "open category " + std::to_string(c + 1) + " of " + std::to_string(n);
        if (!d.mainStrip() || c >= static_cast<int>(d.mainThumbs().size()))
            return unknown(step + ": it has no thumbnail");
        return tapInStrip(d.mainStrip(), d.mainThumbs()[c].get(), step);
    }
    const int c = d.currentCategory();
    std::string step = "choose an item of category " + std::to_string(c + 1);
    const auto& thumbs = d.subThumbs(c);
    const ScrollView* strip = d.subStrip(c);
    if (thumbs.empty() || !strip) return unknown(step + ": the category has no items");
    // The item nearest the middle of the strip's view.
    Rect r = viewRect(strip);
    Vec2 mid{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    // Starting from the first thumb means there is an answer even with a single item; on equal
    // distances the earlier one stays.
    Node* best = thumbs.front().get();
    for (const auto& t : thumbs)
        if ((GameHarness::centreOf(t.get()) - mid).length() < (GameHarness::centreOf(best) - mid).length()) best = t.get();
    return tapInStrip(strip, best, step);
}

FinishMove colouringMove(const ColorView& v) {
    for (int k = 1; k <= ColorView::kToolCount; ++k) {
        Sprite* item = v.getToolItem(k);
        // A tool carrying this tag is used up, so the next one in order is tapped. Tool numbers
        // start at 1.
        if (item->getTag() == ColorView::kDoneTag) continue;
        return tapAt(GameHarness::centreOf(item), "tap tool " + std::to_string(k) + " of " +
                                                      std::to_string(ColorView::kToolCount));
    }
    return waitFor(0.5, "every tool tapped; waiting for the next button");
}

// What the running level itself needs next (its state, not the menus around it).
FinishMove levelMove(const GameHarness& game, LevelFrame* level) {
    if (auto* v = dynamic_cast<Dressup*>(level)) return decoratorMove(*v->getDecorator());
    if (auto* v = dynamic_cast<UnderWaterRoomDeco*>(level)) return decoratorMove(*v->getDecorator());
    if (auto* v = dynamic_cast<Makeup*>(level)) return decoratorMove(*v->getDecorator());
    if (auto* v = dynamic_cast<ColorView*>(level)) return colouringMove(*v);
    // The opening words "no finish query" are matched by finishByTouch to set known to false, so
    // both places must change together.
    return unknown(std::string("no finish query for ") + levelSceneName(levelOfScene(game.scene())));
}

}  // namespace

FinishMove nextFinishMove(const GameHarness& game) {
    auto* level = game.find<LevelFrame>();
    if (!level) return unknown("no level runs");
    SettingPanel* panel = level->getSettingPanel();
    // The quit question stops every touch, the next button's too: answer it first.
    if (auto* popup = game.find<ExitPopup>()) return tapAt(GameHarness::centreOf(popup->getNoButton()), "answer the quit question no");
    // Tested before the input holds below, so a finished level is reported as finished even while
    // touches are off.
    if (panel && panel->getNextButton()->isVisible()) return moveOf(FinishMove::Kind::Finished, "done");
    // From here on, a tap sent now could be swallowed and would look like a stuck step, so each
    // hold gives a short wait and the state is read again.
    if (!EventDispatcher::instance().isEnabled()) return waitFor(0.5, "input is off");
    if (level->getTouchListener() && !level->getTouchListener()->isEnabled()) return waitFor(0.5, "the level's touches are off");
    if (level->guardRunning()) return waitFor(0.5, "the tap guard runs");
    return levelMove(game, level);
}

namespace {

// Tap, Drag and Rub read their points without a check, so those moves must carry at least one.
std::string describe(const FinishMove& m) {
    switch (m.kind) {
        case FinishMove::Kind::Tap:
            return "tap " + str(m.points[0]);
        case FinishMove::Kind::Drag:
            return "drag " + str(m.points.front()) + " to " + str(m.points.back());
        case FinishMove::Kind::Rub:
            return "rub at " + str(m.points[0]);
        case FinishMove::Kind::Wait:
            return "wait";
        default:
            return "none";
    }
}

// Without a level only the dispatcher part is written. A full line reads "input: dispatcher on,
// level listener off, tap guard idle".
std::string inputState(const GameHarness& game) {
    auto* level = game.find<LevelFrame>();
    std::string s = std::string("input: dispatcher ") + (EventDispatcher::instance().isEnabled() ? "on" : "off");
    if (level) {
        if (level->getTouchListener())
            s += std::string(", level listener ") + (level->getTouchListener()->isEnabled() ? "on" : "off");
        s += std::string(", tap guard ") + (level->guardRunning() ? "running" : "idle");
    }
    return s;
}

}  // namespace

FinishResult finishByTouch(GameHarness& game, int maxMoves, double maxSeconds) {
    FinishResult out;
    const double start = game.time();
    std::string lastStep;
    int repeats = 0;
    FinishMove move;
    // The time budget is checked only between moves, so the last move and its settling time may
    // run past it.
    for (; out.moves < maxMoves && game.time() - start < maxSeconds; ++out.moves) {
        move = nextFinishMove(game);
        if (move.kind == FinishMove::Kind::Finished) {
            out.finished = true;
            return out;
        }
        if (move.kind == FinishMove::Kind::Unknown) {
            // Only a level without a query clears known; other dead ends, such as a strip off the
            // screen, leave it true and count as a real failure.
            out.known = move.step.rfind("no finish query", 0) != 0;
            out.why = move.step;
            return out;
        }
        // The same step over and over, input on and nothing changes: the level is stuck there.
        repeats = move.step == lastStep && move.kind != FinishMove::Kind::Wait ? repeats + 1 : 0;
        lastStep = move.step;
        // The first sight of a step counts 0, so the same step is played eight times and the ninth
        // request ends the loop. A wait in between resets the count.
        if (repeats >= 8) break;
        switch (move.kind) {
            case FinishMove::Kind::Tap:
                game.tap(move.points[0]);
                game.advance(1.3);  // button pulses and strip previews settle
                break;
            case FinishMove::Kind::Drag:
                game.dragPath(move.points, move.seconds);
                game.advance(1.5);
                break;
            case FinishMove::Kind::Rub:
                game.rub(move.points[0], move.radius, move.moves);
                game.advance(0.5);
                break;
            default:
                game.advance(move.seconds);
                --out.moves;  // waiting is not a move
                break;
        }
    }
    // The last allowed move may have been the one that finished the level, so the state is asked
    // once more before reporting it stuck.
    if (nextFinishMove(game).kind == FinishMove::Kind::Finished) {
        out.finished = true;
        return out;
    }
    out.why = "stuck on '" + move.step + "' after " + std::to_string(out.moves) + " moves and " +
              std::to_string(static_cast<int>(game.time() - start)) + " s (last: " + describe(move) + "); " +
              inputState(game);
    return out;
}
