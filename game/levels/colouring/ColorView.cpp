/*
 * Runs a colouring page in which dragging erases an opaque canvas to uncover a tinted sprite
 * beneath it. Setup builds the layers, panels and lists first, because the canvas is filled by
 * drawing those sprites into it. After that, tool taps set the brush size and colour taps set the
 * tint, while finger moves turn into stamps on the canvas. A change of tint has to pass through
 * GenerateTmpRand, which bakes the old colour into the canvas before the fill sprite is
 * recoloured. Running actions on the background and main panel serve as timers, so an unrelated
 * action on either node would also block what waits for them.
 */
#include "game/levels/colouring/ColorView.h"

#include <cmath>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Button.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/ScrollView.h"
#include "engine/storage/FileUtils.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {

constexpr int kPictures = 8;
constexpr int kCanvasWidth = 768;
constexpr int kCanvasHeight = 1300;
// Half the canvas size in each direction, so the canvas's lower left corner falls on the layer's
// origin. That is why stamp can use layer coordinates as canvas coordinates; moving the page would
// need a conversion there.
constexpr Vec2 kPageCentre{384, 650};
constexpr float kToolItemX[ColorView::kToolCount] = {165, 305, 453, 603};
// Brush scale by tool: thin, thick, eraser (reset leaves it as it was).
constexpr float kBrushScale[ColorView::kToolCount] = {0.3f, 1.0f, 0.5f, 0.5f};
constexpr float kPictureButtonScale = 0.27f;
constexpr float kListStartX = 89;
constexpr float kListHeight = 100;
constexpr float kPictureListHeight = 140;
constexpr float kListRaise = 72;  // a colour list sits this far above the sub panel's middle
constexpr float kPaintSoundGap = 0.73f;
constexpr float kListGap = 40;
// Centre to centre, whereas kListGap is added to a button's width.
constexpr float kPictureStep = 160;
// Stamps clear the canvas where the brush picture is white: (zero, one minus source colour).
constexpr BlendFunc kEraseBlend{0, 0x0301};

// The index is also the button's tag and the number in its thumb file, so reordering this table
// means renumbering the pictures.
constexpr Color3B kColours[] = {{242, 54, 255}, {160, 0, 255}, {45, 255, 83},  {255, 205, 77},
                                {255, 112, 88}, {255, 84, 107}, {255, 69, 200}, {188, 69, 255},
                                {90, 165, 255}};

// The pattern must take exactly one int. Results beyond 63 characters are cut off.
std::string numbered(const char* pattern, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

std::string numbered(const char* pattern, int a, int b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// A plain delay on a node, as a timer the scene's handlers look at.
void hold(Node* node, float seconds) { node->runAction(DelayTime::create(seconds)); }

}  // namespace

// White is tested first because its index, 10, lies outside the table of nine and would otherwise
// fall back to the first colour, as 9 or -1 does.
Color3B ColorView::colourOf(int index) {
    if (index == kWhite) return {255, 255, 255};
    if (index < 0 || index >= static_cast<int>(std::size(kColours))) return kColours[0];
    return kColours[index];
}

Scene* ColorView::createScene() { return makeScene<ColorView>(); }

bool ColorView::init() {
    if (!LevelFrame::init()) return false;
    pictureNumber = randomInt(1, kPictures);
    background = setUpLevel(
        {.family = InputFamily::B, .background = "Color_BG.png", .bubbles = false, .swallowTouches = false});
    paper = createSprite(this, "Color_Paper.png", kPageCentre);
    CreateAll();

    // Depth 3 puts the canvas over the line art and fill at depth 1 and under the outline at 10,
    // so stamps uncover the fill without touching the outline.
    canvas = RenderTexture::create(kCanvasWidth, kCanvasHeight);
    canvas->setPosition(kPageCentre);
    addChild(canvas, 3);
    // Never drawn into the canvas itself: stamp copies its texture, blend and scale to a fresh
    // sprite, so its zero opacity does not weaken the paint.
    brush = createSprite(this, "Color_brush.png", kParked, -100);
    brush->setBlendFunc(kEraseBlend);
    brush->setScale(kBrushScale[0]);
    brush->setOpacity(0);
    brushMarker = createSprite(this, "Color_brush.png", {630, 950}, 15);
    brushMarker->setOpacity(0);

    drawingOn = true;
    tool = 1;
    colourIndex = 0;
    // The page goes into the canvas before GenerateTmpRand makes the fill opaque, so the tint
    // starts out covered.
    reSetDraw();
    GenerateTmpRand();
    shiftUp();
    return true;
}

void ColorView::CreateAll() {
    // With a HeightAdjust of 130 the drop is 100, which puts the main panel at y 82 and the sub
    // panel's home at y -113.
    const float panelDrop = static_cast<float>(static_cast<double>(HeightAdjust) / 1.3);
    lineArt = createSprite(this, numbered("Color_Item_White%d.png", pictureNumber), kPageCentre, 1);
    outline = createSprite(this, numbered("Color_Item_%d.png", pictureNumber), kPageCentre, 10);
    fillLayer = createSprite(this, numbered("Color_Item_White%d.png", pictureNumber), kPageCentre, 1);
    fillLayer->setOpacity(0);

    mainPanel = createSprite(this, "Color_MainPanel.png", {392, 182 - panelDrop}, 14);
    // Kept because the eraser and reset park the sub panel far away, and the brushes need the way
    // back.
    subPanelHome = {385, -13 - panelDrop};
    subPanel = createSprite(this, "Color_SubPanel.png", subPanelHome, 15);
    buildLists();
    showList(0, 0.2f, 0.5f);

    for (int k = 0; k < kToolCount; ++k) {
        toolItems[k] = createSprite(this, numbered("V1_PanelItem%d.png", k + 1), {kToolItemX[k], 179 - panelDrop}, 14);
        Size s = toolItems[k]->getContentSize();
        createSprite(toolItems[k], "Color_MainThumbBackIcon.png", {s.width / 2, s.height / 2}, -1);
    }
}

void ColorView::buildLists() {
    Size panel = subPanel->getContentSize();
    for (int d = 0; d < 3; ++d) {
        float height = d == 2 ? kPictureListHeight : kListHeight;
        ScrollView* list = ScrollView::create({panel.width, height}, ScrollDirection::Horizontal);
        list->setAnchorPoint({0.5f, 0.5f});
        list->setBounceEnabled(true);
        list->setScrollBarEnabled(false);
        // The picture list stays at this spot and only moves along with the sub panel; the two
        // colour lists wait off screen until showList places one.
        list->setPosition(d == 2 ? Vec2{panel.width * 0.5f, panel.height + 200} : kParked);
        subPanel->addChild(list);
        thumbLists[d] = list;
    }
    fillColourList(0);
    fillColourList(1);
    fillPictureList();
}

void ColorView::fillColourList(int d) {
    ScrollView* list = thumbLists[d];
    float x = kListStartX;
    for (int i = 0; i <= 8; ++i) {
        std::string file = numbered("V1_Panel%d_Thumb%d.png", d + 1, i);
        // A missing picture leaves no gap in the row, and the tag still holds the file number, so
        // colours stay matched to their thumbs.
        if (!FileUtils::instance().assetExists(file)) continue;
        Button* button = Button::create(file, file, file);
        button->setPosition(x, kListHeight * 0.5f);
        button->setTag(i);
        button->setTouchHandler([this](Button* b, TouchEventKind k) { TouchEvent_SubThumb(b, k); });
        list->addChild(button);
        colourButtons[d].push_back(button);
        // A button 100 wide at x 89 puts the next one at 89 + 100 + 40 = 229. If it was the last,
        // the container becomes 229 - 59 = 170 wide.
        x = std::floor(x + button->getContentSize().width + kListGap);
    }
    list->setInnerContainerSize({x - 59, kListHeight});
}

void ColorView::fillPictureList() {
    ScrollView* list = thumbLists[2];
    float x = kListStartX;
    for (int i = 0; i <= 8; ++i) {
        std::string file = numbered("Color_Item_White%d.png", i);
        if (!FileUtils::instance().assetExists(file)) continue;
        Button* button = Button::create(file, file, file);
        button->setPosition(x, kPictureListHeight * 0.5f);
        button->setTag(i);
        button->setTouchHandler([this](Button* b, TouchEventKind k) { TouchEvent_SubThumb1(b, k); });
        button->setScale(kPictureButtonScale);
        Size s = button->getContentSize();
        // As a child of the button, the outline shrinks and pulses with it, so it is placed by the
        // unscaled size.
        createSprite(button, numbered("Color_Item_%d.png", i), {s.width / 2, s.height / 2});
        list->addChild(button);
        pictureButtons.push_back(button);
        x += kPictureStep;
    }
    list->setInnerContainerSize({x - 59, kPictureListHeight});
}

void ColorView::showList(int d, float previewSeconds, float holdSeconds) {
    ScrollView* list = thumbLists[d];
    Size panel = subPanel->getContentSize();
    list->setPosition(panel.width * 0.5f, panel.height * 0.5f + kListRaise);
    // The name marks a list whose preview has already run; later showings just place it.
    if (list->getName() == "isFirst") return;
    // The first showing of a list runs it to its far end and back, so the child sees it scrolls.
    list->setName("isFirst");
    list->scrollToRight(previewSeconds, true);
    // The delay runs on the background, so until the list turns back a lifted finger gives no
    // burst and the back key starts no hold.
    background->runAction(Sequence::create(
        {DelayTime::create(holdSeconds), CallFunc::create([list] { list->scrollToLeft(1.0f, true); })}));
}

// --- the canvas

void ColorView::drawPage() {
    // Later draws cover earlier ones, so the order is background, paper, line art. The fill layer
    // is left out, as it must show only through holes.
    canvas->begin();
    canvas->draw(background);
    canvas->draw(paper);
    canvas->draw(lineArt);
    canvas->end();
}

void ColorView::reSetDraw() {
    canvas->clear({0, 0, 0, 0});
    drawPage();
}

// Example: after a stroke in colour 0, colour 2 is chosen. The snapshot takes the fill in colour 0
// with the holed canvas on top, so the stroke becomes solid picture. Only then is the fill tinted
// with colour 2, and the snapshot replaces the canvas, now without holes. Tinting before the
// snapshot would recolour the old stroke.
void ColorView::GenerateTmpRand() {
    RenderTexture* snapshot = RenderTexture::create(kCanvasWidth, kCanvasHeight);
    snapshot->setPosition(kPageCentre);
    snapshot->begin();
    snapshot->draw(fillLayer);
    snapshot->draw(canvas);
    snapshot->end();
    fillLayer->setColor(tool == 3 ? colourOf(kWhite) : colourOf(colourIndex));
    fillLayer->setOpacity(255);
    canvas->clear({0, 0, 0, 0});
    canvas->begin();
    canvas->draw(snapshot);
    canvas->end();
}

// Must be called between the canvas's begin and end.
void ColorView::stamp(Vec2 p) {
    brush->setPosition(p);
    Sprite* dab = Sprite::createWithTexture(brush->getTexture());
    dab->setBlendFunc(brush->getBlendFunc());
    dab->setPosition(p);
    dab->setScale(brush->getScaleX(), brush->getScaleY());
    canvas->draw(dab);
    ++stampCount;
}

void ColorView::drawTexture(Touch* touch, Vec2 offset) {
    // The hold on the main panel keeps the sound from restarting on every move. It comes before
    // the distance check, so even a tiny move can sound.
    if (mainPanel->getNumberOfRunningActions() == 0) {
        PlaySound("color paint.mp3");
        hold(mainPanel, kPaintSoundGap);
    }
    Vec2 current = convertToNodeSpace(touch->getLocation());
    Vec2 previous = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 delta = previous - current;
    float d = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    if (d <= 1) return;
    canvas->begin();
    // Steps from the current point back towards the previous one, which is itself left out. A
    // delta of (3, 4) has length 5 and gives five stamps, at fractions 0, 0.2, 0.4, 0.6 and 0.8.
    for (int i = 0; static_cast<float>(i) < d; ++i) {
        float f = static_cast<float>(i) / d;
        stamp(offset + current + Vec2{delta.x * f, delta.y * f});
    }
    canvas->end();
}

// --- touches

bool ColorView::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    // The marker reacts only once a first drag has made it opaque; before that its area is inert.
    if (brushMarker->getBoundingBox().containsPoint(touchPoint) && brushMarker->getOpacity() == 255) {
        TapSound();
        HoldTouchOFF(1.0f);
        hold(background, 0.5f);
    }
    // Only the first tool item under the finger acts, even where two overlap.
    for (int k = 1; k <= kToolCount; ++k) {
        Sprite* item = toolItems[k - 1];
        // An item still in its 0.2 second bounce is passed over, which ignores double taps.
        if (!item->getBoundingBox().containsPoint(touchPoint) || item->getNumberOfRunningActions() > 0) continue;
        TapSound();
        item->runAction(Sequence::create({ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f)}));
        countTool(item);
        tapTool(k);
        break;
    }
    return true;
}

// Repeats count once: taps on 1, 1, 3, 2 leave the level open, and 4 then completes it. The
// layer's own tag keeps the panel from being opened here a second time.
void ColorView::countTool(Sprite* item) {
    if (item->getTag() == kDoneTag || getTag() == kDoneTag) return;
    item->setTag(kDoneTag);
    for (Sprite* other : toolItems) {
        if (other->getTag() != kDoneTag) return;
    }
    setTag(kDoneTag);
    if (settingPanel) settingPanel->OpenSettingPanel();
}

void ColorView::tapTool(int k) {
    tool = k;
    switch (k) {
        case 1:
        case 2:
            if (subPanel->getPosition() != subPanelHome) subPanel->setPosition(subPanelHome);
            brush->setBlendFunc(kEraseBlend);
            brush->setScale(kBrushScale[k - 1]);
            // Both colour lists are parked first, so switching between thin and thick never leaves
            // two on top of each other.
            thumbLists[0]->setPosition(kParked);
            thumbLists[1]->setPosition(kParked);
            showList(k - 1, 0.1f, 0.1f);
            break;
        case 3:
            subPanel->setPosition(kParked);
            brush->setScale(kBrushScale[2]);
            // While white is already the last colour, another tap on the eraser skips the costly
            // flattening.
            if (lastColour != kWhite) {
                lastColour = kWhite;
                GenerateTmpRand();
            }
            break;
        default:
            // Reset: all paint is gone, and nothing paints until a colour is chosen.
            subPanel->setPosition(kParked);
            drawingOn = false;
            // GenerateTmpRand sets the fill back to full opacity below, by which time the fresh
            // page covers it.
            fillLayer->setOpacity(0);
            canvas->clear({0, 0, 0, 0});
            reSetDraw();
            GenerateTmpRand();
            break;
    }
}

void ColorView::onTouchMoved(Touch* touch) {
    SceneFrame::onTouchMoved(touch);
    if (!drawingOn) return;
    drawTexture(touch, {0, 0});
    if (brushMarker->getOpacity() == 0) brushMarker->setOpacity(255);
}

void ColorView::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    if (background->getNumberOfRunningActions() > 0) return;
    if (!fillLayer->getBoundingBox().containsPoint(touchPoint)) return;
    // Also spaces the bursts, since a finger lifted within the next 0.2 seconds returns early
    // above.
    hold(background, 0.2f);
    touchBurst(touchPoint);
}

void ColorView::touchBurst(Vec2 p) {
    // Each burst removes itself when its last particle is gone.
    ParticleSystem* burst = nullptr;
    if (systemRand() % 2 == 1) {
        burst = ParticleSystem::create("ToolFinish_phase1.plist");
        burst->setScale(0.2f);
    } else {
        burst = ParticleSystem::create("ToolCompletion.plist");
        burst->setScale(0.5f);
        const Color4F white{1, 1, 1, 1};
        burst->setStartColor(white);
        burst->setStartColorVar(white);
        burst->setEndColor(white);
        burst->setEndColorVar(white);
    }
    burst->setPosition(p);
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, 20);
}

void ColorView::onBackKey() {
    if (background->getNumberOfRunningActions() == 0) hold(background, 2.0f);
}

void ColorView::HoldTouchOFF(float t) {
    DisableTouch();
    // Drops the pending timer so the newest hold decides: one second asked for at 0 and again at
    // 0.6 ends at 1.6, not at 1.0.
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, t, kEnableTouchKey);
}

void ColorView::EnableTouch() {
    if (touchListener) touchListener->setEnabled(true);
}

void ColorView::DisableTouch() {
    if (touchListener) touchListener->setEnabled(false);
}

// --- the lists' buttons

void ColorView::pulse(Node* button, float restScale) {
    // A quick second tap restarts the pulse from the button's own size, so it never grows.
    button->stopActionByTag(kPulseTag);
    // A pulse stopped midway leaves an in-between scale, hence the reset. A picture button goes
    // from 0.27 to 0.297 and back.
    button->setScale(restScale);
    Action* beat = Sequence::create({ScaleTo::create(0.2f, restScale * 1.1f), ScaleTo::create(0.2f, restScale)});
    beat->setTag(kPulseTag);
    button->runAction(beat);
}

void ColorView::TouchEvent_SubThumb(Button* button, TouchEventKind kind) {
    if (kind != TouchEventKind::Ended) return;
    TapSound();
    pulse(button, 1.0f);
    // The one place that allows painting again after a reset.
    drawingOn = true;
    colourIndex = button->getTag();
    // Tapping the current colour again needs no flattening, as new strokes would match the old
    // ones.
    if (colourIndex != lastColour) {
        lastColour = colourIndex;
        GenerateTmpRand();
    }
}

void ColorView::TouchEvent_SubThumb1(Button* button, TouchEventKind kind) {
    if (kind != TouchEventKind::Ended) return;
    pulse(button, kPictureButtonScale);
    TapSound();
    int t = button->getTag();
    // The textures change before reSetDraw, because the page it draws into the canvas includes the
    // line art.
    lineArt->setTexture(numbered("Color_Item_White%d.png", t));
    fillLayer->setTexture(numbered("Color_Item_White%d.png", t));
    outline->setTexture(numbered("Color_Item_%d.png", t));
    // A new page starts clean, with the same tool and colour, ready to paint.
    reSetDraw();
    GenerateTmpRand();
}
