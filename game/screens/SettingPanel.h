// The in-level menu every level carries: a settings button in the top-left corner that drops down
// home, sound and more apps, and a next button in the top-right corner that shows only once the
// level is done. Home opens the quit confirmation; next leads through the loading screen to the
// following level.
//
// Every open, close and level-complete switches the items off for 1 s, so a double tap never
// starts two animations. The drop-down always opens from the settings button's own corner.
#pragma once

#include "engine/Engine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

class SettingPanel : public eng::Layer {
public:
    static constexpr int kSettingsTag = 1000;
    static constexpr int kHomeTag = 1001;
    static constexpr int kSoundTag = 1002;
    static constexpr int kMoreAppsTag = 1003;
    static constexpr int kNextTag = 1004;
    static constexpr int kExitPopupTag = 1000;
    static constexpr int kExitPopupZ = 100;
    // Levels add the panel at this z-order (a few large scenes use kHighZOrder).
    static constexpr int kZOrder = 1000;
    static constexpr int kHighZOrder = 100000;

    // The ordinary layer creation: the panel a level adds to itself at kZOrder.
    static SettingPanel* create();
    // A scene holding only the panel (no screen uses it).
    static eng::Scene* createScene();

    bool init() override;
    bool setSettingPanel();

    // The level is done: the next button appears and pulses; the drop-down stays as it was.
    void OpenSettingPanel();
    // The handler of all five items.
    void ActionOnSettingPanel(eng::MenuItem* item);
    // Switch the settings button, the drop-down items and the next button on / off as menu items.
    void EnabledPanel();
    void DisabledPanel();
    // Show / hide the whole menu.
    void ShowSettingPanel();
    void HideSettingPanel();

    bool getIsOpen() const { return isOpen; }
    eng::Menu* getMenu() const { return menu; }
    eng::MenuItemImage* getSettingsButton() const { return settingsButton; }
    eng::MenuItemImage* getHomeButton() const { return homeButton; }
    eng::MenuItemImage* getSoundButton() const { return soundButton; }
    eng::MenuItemImage* getMoreAppsButton() const { return moreAppsButton; }
    eng::MenuItemImage* getNextButton() const { return nextButton; }
    // Where the settings button rests (the drop-down opens from here), in the menu's space.
    eng::Vec2 getSettingsPosition() const { return settingsPosition; }

private:
    void toggleDropDown();
    void openDropDown();
    void closeDropDown();
    void onHome();
    void onSound();
    void onNext();
    // Items off now, back on after 1 s (a pending switch-on is cancelled first).
    void holdItemsOff();
    void setItemsEnabled(bool on);
    eng::MenuItemImage* dropDownItem(int i) const;

    eng::Menu* menu = nullptr;
    eng::MenuItemImage* settingsButton = nullptr;
    eng::MenuItemImage* homeButton = nullptr;
    eng::MenuItemImage* soundButton = nullptr;
    eng::MenuItemImage* moreAppsButton = nullptr;
    eng::MenuItemImage* nextButton = nullptr;
    eng::Vec2 settingsPosition;
    int dropDownCount = 3;
    bool isOpen = false;
};
