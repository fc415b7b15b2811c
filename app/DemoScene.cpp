/*
 * Builds one layer of pictures, labels, a scrolling strip and a menu, and answers taps on it
 * through a single method. Strip buttons, menu items and bare taps end in celebrate(), which takes
 * a point in the layer's own coordinates and a short text. init() adds the children first and
 * hooks up the touch listener last. The status label has to exist before input arrives, because
 * celebrate() writes to it directly.
 */
#include "app/DemoScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Button.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace app {

namespace {

constexpr const char* kFont = "DejaVuSans-Bold.ttf";
constexpr eng::Color3B kInk{30, 50, 90};
constexpr float kStripHeight = 170;
constexpr float kStripY = 700;
constexpr float kStripStep = 150;
constexpr float kMenuY = 470;
constexpr float kMenuStep = 200;
constexpr int kBurstZ = 20;
constexpr float kPressedScale = 0.9f;
// Text stays this far in from the screen's sides (a narrow phone shows little more than 730 units).
constexpr float kTextMargin = 50;

eng::Label* addLabel(eng::Node* parent, const std::string& text, float size, eng::Vec2 at) {
    eng::Label* label = eng::Label::create(text, kFont, size);
    label->setTextColor(kInk);
    label->setPosition(at);
    // Depth 5 keeps the text over the strip (2) and the menu (3), while bursts at kBurstZ still
    // fly over it.
    parent->addChild(label, 5);
    return label;
}

}  // namespace

eng::Scene* DemoScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

DemoScene* DemoScene::create() {
    auto* demo = new DemoScene();
    demo->init();
    return demo;
}

bool DemoScene::init() {
    // When the base refuses, no children are made and status_, strip_ and menu_ stay null.
    if (!eng::Layer::init()) return false;
    addPictures();
    addLabels();
    addStrip();
    addMenu();
    listenForTaps();
    return true;
}

void DemoScene::addPictures() {
    float w = getContentSize().width, h = getContentSize().height;
    eng::Sprite* background = eng::Sprite::create("LS_BG.png");
    background->setPosition(w / 2, h / 2);
    // The negative depth keeps the picture behind the other children, whatever order they are
    // added in.
    addChild(background, -1);
    eng::Sprite* title = eng::Sprite::create("MainScreen_Title.png");
    title->setPosition(w / 2, h - 160);
    title->setScale(0.8f);
    addChild(title);
    eng::Sprite* mermaid = eng::Sprite::create("MS_Char1.png");
    mermaid->setScale(0.3f);
    mermaid->setPosition(w / 2, 190);
    addChild(mermaid);
}

void DemoScene::addLabels() {
    float w = getContentSize().width, h = getContentSize().height;
    addLabel(this, "Engine demo", 52, {w / 2, h - 330});
    status_ = addLabel(this, "Tap anywhere, drag the strip, press the menu", 24, {w / 2, h - 395});
    // A long line wraps instead of running into the edges.
    status_->setDimensions(w - 2 * kTextMargin, 0);
    status_->setAlignment(eng::TextHAlignment::Center, eng::TextVAlignment::Center);
}

void DemoScene::addStrip() {
    float w = getContentSize().width;
    // The backing sticks out 10 units beyond the strip on each side: it covers y 690 to 880, the
    // strip y 700 to 870.
    eng::LayerColor* back = eng::LayerColor::create({255, 255, 255, 120}, w - 60, kStripHeight + 20);
    back->setPosition(30, kStripY - 10);
    addChild(back);
    strip_ = eng::ScrollView::create({w - 80, kStripHeight}, eng::ScrollDirection::Horizontal);
    strip_->setPosition(40, kStripY);
    strip_->setBounceEnabled(true);
    // 12 buttons at 150 units make the content 1800 wide; the view shows w - 80 of it at a time.
    strip_->setInnerContainerSize({kStripButtons * kStripStep, kStripHeight});
    for (int i = 1; i <= kStripButtons; ++i) {
        eng::Button* button = eng::Button::create("LS_Level" + std::to_string(i) + ".png");
        // Each button is centred in its own step: number 1 at x = 75, number 12 at x = 1725.
        button->setPosition(kStripStep * (i - 0.5f), kStripHeight / 2);
        button->setName("strip " + std::to_string(i));
        // Any kind but Began restores the full size, so a press that ends in some other way than a
        // tap does not leave the button shrunken. The button's centre goes through world space
        // into the layer's, because its own position counts from the scrolled container and would
        // put the burst in the wrong place.
        button->setTouchHandler([this, i](eng::Button* b, eng::TouchEventKind kind) {
            b->setScale(kind == eng::TouchEventKind::Began ? kPressedScale : 1.0f);
            if (kind == eng::TouchEventKind::Ended)
                celebrate(convertToNodeSpace(b->convertToWorldSpace(
                              {b->getContentSize().width / 2, b->getContentSize().height / 2})),
                          "strip button " + std::to_string(i));
        });
        strip_->addChild(button);
    }
    addChild(strip_, 2);
}

void DemoScene::addMenu() {
    float centre = getContentSize().width / 2;
    // The first picture has to agree with the initial value of soundOn_, since the callback flips
    // the flag before it picks a picture.
    eng::MenuItemImage* sound = eng::MenuItemImage::create("MS_SoundOn.png");
    sound->setCallback([this, sound](eng::MenuItem*) {
        soundOn_ = !soundOn_;
        sound->setPicture(soundOn_ ? "MS_SoundOn.png" : "MS_SoundOff.png");
        // The volume is set before celebrate() plays its effect, so switching on is heard at once
        // and switching off is already silent.
        eng::Audio::get().setEffectsVolume(soundOn_ ? 1.0f : 0.0f);
        celebrate(sound->getPosition(), soundOn_ ? "menu: sound on" : "menu: sound off");
    });
    eng::MenuItemImage* star = eng::MenuItemImage::create("MS_Rateus.png");
    star->setCallback([this, star](eng::MenuItem*) { celebrate(star->getPosition(), "menu: star"); });
    eng::MenuItemImage* play = eng::MenuItemImage::create("MainScreen_Play.png");
    play->setCallback([this, play](eng::MenuItem*) { celebrate(play->getPosition(), "menu: play"); });
    // On a layer 768 wide the items stand at x = 184, 384 and 584. Their callbacks pass these
    // positions on unconverted, so the bursts fit only while the menu's origin lies on the
    // layer's.
    sound->setPosition(centre - kMenuStep, kMenuY);
    star->setPosition(centre, kMenuY);
    play->setPosition(centre + kMenuStep, kMenuY);
    sound->setName("menu sound");
    star->setName("menu star");
    play->setName("menu play");
    menu_ = eng::Menu::create({sound, star, play});
    addChild(menu_, 3);
}

void DemoScene::listenForTaps() {
    // Below the strip and the menu in drawing order: they swallow their own touches first.
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->onTouchBegan = [this](eng::Touch* touch) {
        celebrate(convertToNodeSpace(touch->getLocation()), "a tap");
        return true;
    };
    eng::EventDispatcher::instance().addListener(listener, this);
}

void DemoScene::celebrate(eng::Vec2 at, const std::string& what) {
    eng::Audio::get().playEffect(kTapSound);
    eng::ParticleSystem* burst = eng::ParticleSystem::create(kBurst);
    burst->setPosition(at);
    // Each call adds a new node, so a finished burst has to remove itself or they would pile up
    // under the layer.
    burst->setAutoRemoveOnFinish(true);
    burst->setName(kBurstName);
    addChild(burst, kBurstZ);
    // The casts cut toward zero: a tap at (412.7, 95.2) reads "(412, 95)".
    status_->setString(what + " at (" + std::to_string(static_cast<int>(at.x)) + ", " +
                       std::to_string(static_cast<int>(at.y)) + ")");
}

}  // namespace app
