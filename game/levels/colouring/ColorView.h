// Level 12, the colouring page. A line drawing picked at random fills the screen; the child
// picks a thin or a thick brush and a colour, and paints by dragging. Painting reveals rather
// than draws: an offscreen canvas holds a snapshot of the white page and covers it, and each
// brush stamp punches a hole in it through which the silhouette, tinted in the chosen colour,
// shows. A colour change first flattens what is on screen back into the canvas, so earlier
// strokes keep their colour; the black outline lies above it all. The level is done once each
// of the four tools has been tapped.
//
// A family B scene whose input holds switch only its own touch listener, so the scroll lists
// and their buttons keep working meanwhile.
#pragma once

#include <array>
#include <vector>

#include "game/frame/LevelFrame.h"

namespace eng {
class Button;
class RenderTexture;
class ScrollView;
enum class TouchEventKind;
}  // namespace eng

class ColorView : public LevelFrame {
public:
    static constexpr int kToolCount = 4;
    static constexpr int kWhite = 10;           // the eraser's "colour"
    static constexpr int kPulseTag = 5556;      // the buttons' pulse
    static constexpr int kDoneTag = 2;          // on a tool item once tapped, on the layer once done
    static constexpr eng::Vec2 kParked{100000, 100000};

    static eng::Scene* createScene();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onBackKey() override;

    // Only this scene's touch listener is switched, never the whole dispatcher.
    void HoldTouchOFF(float t) override;
    void EnableTouch() override;
    void DisableTouch() override;

    void CreateAll();
    // The canvas shows the white page again.
    void reSetDraw();
    // Flattens what the child sees into the canvas and re-tints the fill layer.
    void GenerateTmpRand();
    // One stroke segment: a stamp per unit of distance from the touch's previous point.
    void drawTexture(eng::Touch* touch, eng::Vec2 offset);
    void TouchEvent_SubThumb(eng::Button* button, eng::TouchEventKind kind);
    void TouchEvent_SubThumb1(eng::Button* button, eng::TouchEventKind kind);

    // Read by tests.
    int getPictureNumber() const { return pictureNumber; }
    int getTool() const { return tool; }
    int getColourIndex() const { return colourIndex; }
    bool isDrawingOn() const { return drawingOn; }
    // Brush stamps put into the canvas so far.
    int getStampCount() const { return stampCount; }
    eng::RenderTexture* getCanvas() const { return canvas; }
    eng::Sprite* getFillLayer() const { return fillLayer; }
    eng::Sprite* getBrush() const { return brush; }
    eng::Sprite* getBrushMarker() const { return brushMarker; }
    eng::Sprite* getToolItem(int k) const { return toolItems[k - 1]; }
    eng::Sprite* getSubPanel() const { return subPanel; }
    eng::ScrollView* getThumbList(int d) const { return thumbLists[d]; }
    const std::vector<eng::Button*>& getColourButtons(int d) const { return colourButtons[d]; }
    const std::vector<eng::Button*>& getPictureButtons() const { return pictureButtons; }
    static eng::Color3B colourOf(int index);

private:
    void buildLists();
    void fillColourList(int d);
    void fillPictureList();
    void showList(int d, float previewSeconds, float holdSeconds);
    void tapTool(int k);
    void countTool(eng::Sprite* item);
    void pulse(eng::Node* button, float restScale);
    void touchBurst(eng::Vec2 p);
    void stamp(eng::Vec2 p);
    // A white-page snapshot that covers everything below it.
    void drawPage();

    eng::Sprite* background = nullptr;  // also the scene's timer node
    eng::Sprite* paper = nullptr;
    eng::Sprite* lineArt = nullptr;
    eng::Sprite* fillLayer = nullptr;
    eng::Sprite* outline = nullptr;
    eng::RenderTexture* canvas = nullptr;
    eng::Sprite* brush = nullptr;
    eng::Sprite* brushMarker = nullptr;
    eng::Sprite* mainPanel = nullptr;  // also the paint sound's timer
    std::array<eng::Sprite*, kToolCount> toolItems{};
    eng::Sprite* subPanel = nullptr;
    eng::Vec2 subPanelHome;
    std::array<eng::ScrollView*, 3> thumbLists{};
    std::array<std::vector<eng::Button*>, 2> colourButtons;
    std::vector<eng::Button*> pictureButtons;

    int pictureNumber = 1;
    int tool = 1;
    int colourIndex = 0;
    int lastColour = 0;
    bool drawingOn = true;
    int stampCount = 0;
};
