#include "game/screens/SettingPanel.h"

#include "engine/audio/AudioEngine.h"
#include "game/frame/SceneFrame.h"
#include "game/screens/ExitPopup.h"
#include "game/screens/Loading_Screen.h"
#include "game/shell/Globals.h"
#include "game/shell/HostBridge.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {
constexpr float kCornerInset = 70;
constexpr float kTopInset = 120;
constexpr float kPanelDrop = 35;
// Opening, closing and level-complete animations all take this long; the items are off meanwhile.
constexpr float kSwitchOff = 1.0f;
// After home the panel ignores its items while the quit confirmation comes up.
constexpr float kHomeHold = 0.51f;
constexpr float kNextDelay = 1.0f;
// Level complete lays the hidden drop-down out with this much room between the items.
constexpr float kCompleteGap = 10;
// The panel's "off" volume: silent, yet not the main screen's hard zero.
constexpr float kSilentVolume = 0.0000001f;
constexpr const char* kEnablePanelKey = "EnabledPanel";
constexpr const char* kSoundOn = "Setting_SoundOn.png";
constexpr const char* kSoundOff = "Setting_SoundOff.png";
}  // namespace

SettingPanel* SettingPanel::create() { return SceneFrame::makeLayer<SettingPanel>(); }

Scene* SettingPanel::createScene() { return SceneFrame::makeScene<SettingPanel>(); }

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    return setSettingPanel();
}

bool SettingPanel::setSettingPanel() {
    Size win = Director::instance().getVisibleSize();
    auto handler = [this](MenuItem* item) { ActionOnSettingPanel(item); };
    auto item = [&](const char* picture, int tag) {
        MenuItemImage* it = MenuItemImage::create(picture, picture, handler);
        it->setTag(tag);
        return it;
    };
    settingsButton = item("Setting_Setting.png", kSettingsTag);
    homeButton = item("Setting_Menu.png", kHomeTag);
    soundButton = item(kSoundOn, kSoundTag);
    moreAppsButton = item("Setting_MoreApp.png", kMoreAppsTag);
    nextButton = item("Setting_Next.png", kNextTag);
    nextButton->setPosition(win.width - kCornerInset, win.height - kTopInset);
    nextButton->setVisible(false);

    menu = Menu::create({settingsButton, homeButton, soundButton, moreAppsButton, nextButton});
    menu->setPosition(0, 0);
    addChild(menu);

    if (!music) {
        soundButton->setPicture(kSoundOff);
        Audio::get().setBackgroundMusicVolume(0);
    }

    settingsPosition = {kCornerInset, win.height - kTopInset};
    settingsButton->setPosition(settingsPosition);
    settingsButton->setEnabled(true);
    for (int i = 1; i <= dropDownCount; ++i) {
        MenuItemImage* drop = dropDownItem(i);
        drop->setPosition(settingsPosition);
        drop->setEnabled(true);
        drop->setVisible(false);
    }
    isOpen = false;
    setPositionY(-kPanelDrop - 2 * HeightAdjust);
    return true;
}

MenuItemImage* SettingPanel::dropDownItem(int i) const {
    switch (i) {
        case 1:
            return homeButton;
        case 2:
            return soundButton;
        default:
            return moreAppsButton;
    }
}

void SettingPanel::ActionOnSettingPanel(MenuItem* item) {
    // The panel's own action is the hold after home and the wait before the loading screen.
    if (getNumberOfRunningActions() > 0 || !item) return;
    switch (item->getTag()) {
        case kSettingsTag:
            toggleDropDown();
            break;
        case kHomeTag:
            onHome();
            break;
        case kSoundTag:
            onSound();
            break;
        case kMoreAppsTag:
            Zorvane::showMoreApps();
            break;
        case kNextTag:
            onNext();
            break;
        default:
            break;
    }
}

void SettingPanel::toggleDropDown() {
    ScaleInOutEffectOnce(settingsButton);
    TapSound();
    if (isOpen) {
        closeDropDown();
    } else {
        openDropDown();
    }
    holdItemsOff();
}

void SettingPanel::openDropDown() {
    isOpen = true;
    for (int i = 1; i <= dropDownCount; ++i) {
        MenuItemImage* drop = dropDownItem(i);
        float h = drop->getContentSize().height;
        drop->stopAllActions();
        drop->setScale(1);
        Vec2 target{settingsPosition.x, settingsPosition.y - h * i};
        drop->runAction(Spawn::create({Show::create(), EaseBackOut(MoveTo::create(kSwitchOff, target))}));
    }
}

void SettingPanel::closeDropDown() {
    isOpen = false;
    for (int i = 1; i <= dropDownCount; ++i) {
        MenuItemImage* drop = dropDownItem(i);
        drop->stopAllActions();
        drop->setScale(1);
        drop->runAction(Sequence::create({MoveTo::create(kSwitchOff, settingsPosition), Hide::create()}));
    }
}

void SettingPanel::onHome() {
    // While the confirmation answers it lets touches through; home must not stack a second one.
    if (getChildByTag(kExitPopupTag)) return;
    // A shower loop or a praise must not go on under the quit confirmation.
    Audio::get().stopAllEffects();
    ScaleInOutEffectOnce(homeButton);
    TapSound();
    if (ExitPopup* popup = SceneFrame::makeLayer<ExitPopup>()) {
        addChild(popup, kExitPopupZ, kExitPopupTag);
        popup->setPositionY(HeightAdjust);
    }
    runAction(DelayTime::create(kHomeHold));
}

void SettingPanel::onSound() {
    ScaleInOutEffectOnce(soundButton);
    TapSound();
    music = !music;
    Audio::get().setBackgroundMusicVolume(music ? BgVolume : kSilentVolume);
    soundButton->setPicture(music ? kSoundOn : kSoundOff);
}

void SettingPanel::onNext() {
    DisabledPanel();
    // A pending switch-on must not make the items tappable again during the wait.
    unschedule(kEnablePanelKey);
    TapSound();
    runAction(Sequence::create({DelayTime::create(kNextDelay), CallFunc::create([] {
                                    Director::instance().replaceScene(Loading_Screen::createScene());
                                })}));
}

void SettingPanel::OpenSettingPanel() {
    holdItemsOff();
    // The hidden items spread out below the settings button; the next opening still starts from
    // the settings button itself, never from where level complete left them.
    for (int i = 1; i <= dropDownCount; ++i) {
        MenuItemImage* drop = dropDownItem(i);
        float h = drop->getContentSize().height;
        drop->stopAllActions();
        // Stopping the actions may cut a closing slide before it hides the item, or a pulse
        // halfway: a closed drop-down stays hidden, an open one shows, and nothing stays enlarged.
        drop->setScale(1);
        drop->setVisible(isOpen);
        Vec2 target{settingsPosition.x, settingsPosition.y - (h + kCompleteGap) * i};
        drop->runAction(EaseBackOut(MoveTo::create(kSwitchOff, target)));
    }
    // Called twice, the pulse restarts instead of stacking.
    nextButton->stopAllActions();
    nextButton->setScale(1);
    nextButton->setVisible(true);
    ScaleInOutEffect(nextButton);
}

void SettingPanel::holdItemsOff() {
    DisabledPanel();
    scheduleOnce([this](float) { EnabledPanel(); }, kSwitchOff, kEnablePanelKey);
}

void SettingPanel::EnabledPanel() { setItemsEnabled(true); }

void SettingPanel::DisabledPanel() { setItemsEnabled(false); }

void SettingPanel::setItemsEnabled(bool on) {
    settingsButton->setEnabled(on);
    for (int i = 1; i <= dropDownCount; ++i) dropDownItem(i)->setEnabled(on);
    nextButton->setEnabled(on);
}

void SettingPanel::ShowSettingPanel() { menu->setVisible(true); }

void SettingPanel::HideSettingPanel() { menu->setVisible(false); }
