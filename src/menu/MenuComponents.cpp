/*
 * Ties the menu's component classes to the names and fields that scene and panel data use. One
 * call gives the registry an entry for each type, and a type that takes data brings a small
 * function that moves named fields from a rv::FieldReader into one instance. References, plain
 * values, range-checked numbers and audio assets go through different reader calls. The functions
 * capture nothing, so they share no state and depend only on the instance and reader passed in.
 */
#include "menu/MenuComponents.h"

#include <algorithm>
#include <vector>

#include "menu/Garage.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MotoShowManager.h"
#include "menu/MotoShowPart.h"
#include "menu/MotoShowPlatform.h"
#include "menu/PanelHandle.h"
#include "menu/PlayAnimationWhenPause.h"
#include "menu/TurtorialManager.h"
#include "menu/UIAchievement.h"
#include "menu/UICareerMode.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UICreatePlayer.h"
#include "menu/UIDailyBonus.h"
#include "menu/UIGold.h"
#include "menu/UIHomePage.h"
#include "menu/UILevelItem.h"
#include "menu/UIMoney.h"
#include "menu/UIPopWindow.h"
#include "menu/UIPublic.h"
#include "menu/UIQuickStart.h"
#include "menu/UISale.h"
#include "menu/UISelectMoto.h"
#include "menu/UISetting.h"
#include "menu/UIVRHintWindow.h"
#include "menu/UIVRPopWindow.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"

namespace rivora {

// The quoted names are the contract with the data and are separate from the C++ names: a member
// can be renamed freely, but a changed quoted name no longer matches existing data. Spellings such
// as TurtorialManager, btnSpesial and btCancle therefore have to stay.
void registerMenuComponents(rv::ComponentRegistry& registry) {
  // timeFactor and mainCamera are left out because they are running state: the first starts at its
  // default, and MainMenuGameControl::start looks up the camera.
  registry.registerType<MainMenuGameControl>("MainMenuGameControl", 0, [](MainMenuGameControl& m, rv::FieldReader& r) {
    r.readRef("garage", m.garage);
    r.readRef("thisRoot", m.thisRoot);
    r.read("cameraNormalPos", m.cameraNormalPos);
    r.read("cameraRefitPos", m.cameraRefitPos);
    r.read("motoToCenter", m.motoToCenter);
    r.read("motoToLeft", m.motoToLeft);
    // glideCamera multiplies its step by this speed. At 0 a camera away from its target would
    // never move and its glide flag would never clear; below 0 it would not approach.
    r.readChecked("cameraTransSpeed", m.cameraTransSpeed, [](float v) { return v > 0.f; },
                  "1/s, above 0 (how fast the camera glides)");
  });
  // A type registered without a reading function takes no fields from the data through this entry.
  registry.registerType<UIControlInMainMenu>("UIControlInMainMenu");
  registry.registerType<PanelHandle>("PanelHandle");
  registry.registerType<UIPublic>("UIPublic", 0, [](UIPublic& u, rv::FieldReader& r) {
    r.readRef("btAchievement", u.btAchievement);
    r.readRef("btBack", u.btBack);
    r.readRef("btGold", u.btGold);
    r.readRef("btMoney", u.btMoney);
    r.readRef("moneyValue", u.moneyValue);
    r.readRef("goldValue", u.goldValue);
    r.readRef("uiStateIcon", u.uiStateIcon);
    r.readRef("careerIcon", u.careerIcon);
    r.readRef("quickGameIcon", u.quickGameIcon);
    r.readRef("selectMotoIcon", u.selectMotoIcon);
    r.readRef("storeIcon", u.storeIcon);
    r.readRef("achievementIcon", u.achievementIcon);
    r.readRef("achievementHint", u.achievementHint);
  });
  registry.registerType<UIHomePage>("UIHomePage", 0, [](UIHomePage& h, rv::FieldReader& r) {
    r.readRef("btCareer", h.btCareer);
    r.readRef("btQuickGame", h.btQuickGame);
    r.readRef("btMoreGame", h.btMoreGame);
    r.readRef("btSetting", h.btSetting);
    r.readRef("btDailyBonus", h.btDailyBonus);
    r.readRef("btVRMode", h.btVRMode);
    r.readRef("btVR", h.btVR);
    r.readRef("btSale", h.btSale);
    r.readRef("saleTimeLabel", h.saleTimeLabel);
    // The value is a whole number, so the shortest sale accepted is 1 hour; 0 and negative numbers
    // fail the check.
    r.readChecked("saleHour", h.saleHour, [](int v) { return v > 0; }, "hours, above 0 (the length of a sale)");
  });
  registry.registerType<UICareerMode>("UICareerMode", 0, [](UICareerMode& c, rv::FieldReader& r) {
    r.readRef("levelItemTemplate", c.levelItemTemplate);
    r.readRef("grid", c.grid);
    r.readRef("uiGridCenter", c.uiGridCenter);
    r.readRef("thisWidget", c.thisWidget);
    // The same call serves nodes, transforms and components, and the type of the member passed in
    // decides which is wanted. Here thisScrollView takes a component and scrollView a node, so the
    // two names cannot be exchanged.
    r.readRef("thisScrollView", c.thisScrollView);
    r.readRef("scrollView", c.scrollView);
    r.readRef("scroll", c.scroll);
  });
  registry.registerType<UILevelItem>("UILevelItem", 0, [](UILevelItem& l, rv::FieldReader& r) {
    r.readRef("btTrack", l.btTrack);
    r.readRef("trackBackground", l.trackBackground);
    r.readRef("raceIcon", l.raceIcon);
    r.readRef("raceLabel", l.raceLabel);
    r.readRef("rankObj", l.rankObj);
    r.readRef("cup", l.cup);
    r.readRef("rankNum", l.rankNum);
    r.readRef("lockIcon", l.lockIcon);
    r.readRef("unlockUp", l.unlockUp);
    r.readRef("unlockDown", l.unlockDown);
    r.readRef("unlockGlare", l.unlockGlare);
    // Despite its name this is read as a reference, like the rest of this entry; the level's
    // number itself is not set here.
    r.readRef("levelID", l.levelID);
    r.readRef("cityName", l.cityName);
  });
  registry.registerType<TurtorialManager>("TurtorialManager", 0, [](TurtorialManager& t, rv::FieldReader& r) {
    r.readRef("ojHighLight", t.ojHighLight);
    r.readRef("background", t.background);
    r.readRef("txtTouchToContinue", t.txtTouchToContinue);
    // One entry per flag; a shorter list leaves the remaining steps at their defaults (no offset, no size).
    std::vector<rv::Vector3> offsets;
    // The index is tested against both sizes, so a long list cannot write past the member. Two
    // offsets fill entries 0 and 1; surplus ones are dropped without an error, unlike highLightPos
    // in UISetting, where a wrong length fails.
    if (r.read("highLightPosOffsetToBt", offsets))
      for (std::size_t i = 0; i < offsets.size() && i < t.highLightPosOffsetToBt.size(); ++i)
        t.highLightPosOffsetToBt[i] = offsets[i];
    std::vector<rv::Vector2> sizes;
    // Read apart from the offsets, so the lists may differ in length: with three offsets and two
    // sizes, entry 2 gets an offset but keeps its default size.
    if (r.read("highLightSize", sizes))
      for (std::size_t i = 0; i < sizes.size() && i < t.highLightSize.size(); ++i) t.highLightSize[i] = sizes[i];
    r.read("descriptionUpPos", t.descriptionUpPos);
    r.read("descriptionMiddlePos", t.descriptionMiddlePos);
    r.read("descriptionDownPos", t.descriptionDownPos);
    r.read("descriptionRightPos", t.descriptionRightPos);
    r.read("descriptionLeftPos", t.descriptionLeftPos);
  });
  registry.registerType<Garage>("Garage", 0, [](Garage& g, rv::FieldReader& r) {
    // Optional: Garage::awake searches by name only while this pointer is null, so a reference
    // read here before waking takes precedence.
    r.readRef("motoShowPlatform", g.motoShowPlatform);
  });
  registry.registerType<MotoShowManager>("MotoShowManager");
  registry.registerType<MotoShowPart>("MotoShowPart");
  registry.registerType<MotoShowPlatform>("MotoShowPlatform", 0, [](MotoShowPlatform& p, rv::FieldReader& r) {
    // Zero is allowed here but not for the next field: a factor of 0 only stops a finger from
    // adding spin, while an easing rate of 0 would never bring the spin to rest.
    r.readChecked("speedKWithTouch", p.speedKWithTouch, [](float v) { return v >= 0.f; },
                  "degrees/s per px, 0 or more (spin from a finger's movement)");
    r.readChecked("speedReduceSpeed", p.speedReduceSpeed, [](float v) { return v > 0.f; },
                  "1/s, above 0 (how fast the spin eases to rest)");
  });
  registry.registerType<UISelectMoto>("UISelectMoto", 0, [](UISelectMoto& u, rv::FieldReader& r) {
    r.readRef("btStart", u.btStart);
    r.readRef("btUpgrade", u.btUpgrade);
    r.readRef("btNext", u.btNext);
    r.readRef("btPrevious", u.btPrevious);
    r.readRef("btBuy", u.btBuy);
    r.readRef("btFinish", u.btFinish);
    r.readRef("btRewardVideo", u.btRewardVideo);
    r.readRef("btBuyColorVideo", u.btBuyColorVideo);
    r.readRef("btnSpesial", u.btnSpesial);
    r.readRef("btnNormal", u.btnNormal);
    r.readRef("btnCustomBanner", u.btnCustomBanner);
    r.readRef("motoName", u.motoName);
    r.readRef("motoBuyValue", u.motoBuyValue);
    r.readRef("motoUpgradeCostTXT", u.motoUpgradeCostTXT);
    r.readRef("finishCostTXT", u.finishCostTXT);
    r.readRef("upgradeTime", u.upgradeTime);
    r.readRef("speedValue", u.speedValue);
    r.readRef("speedTimeValue", u.speedTimeValue);
    r.readRef("brakeDisValue", u.brakeDisValue);
    r.readRef("progressBarSpeed", u.progressBarSpeed);
    r.readRef("progressBarSpeedTime", u.progressBarSpeedTime);
    r.readRef("progressBarBrakeDis", u.progressBarBrakeDis);
    r.readRef("progressBarSpeedLevelUp", u.progressBarSpeedLevelUp);
    r.readRef("progressBarSpeedTimeLevelUp", u.progressBarSpeedTimeLevelUp);
    r.readRef("progressBarBrakeDisLevelUp", u.progressBarBrakeDisLevelUp);
    r.readRef("showLevels", u.showLevels);
    r.readRef("motoBack", u.motoBack);
    r.readRef("unlockGlare", u.unlockGlare);
    r.readRef("upgradeGlare", u.upgradeGlare);
    r.readRef("hintUpgradePrevious", u.hintUpgradePrevious);
    r.readRef("highLight", u.highLight);
    r.readRef("colorHighLight", u.colorHighLight);
    // A position read by value, whereas btBuy is a reference to the button. Moving the button in
    // the scene does not change this field.
    r.read("btBuyPos", u.btBuyPos);
    r.readChecked("highLightMoveSpeed", u.highLightMoveSpeed, [](float v) { return v > 0.f; },
                  "1/s, above 0 (the group marker's glide)");
  });
  registry.registerType<UIQuickStart>("UIQuickStart", 0, [](UIQuickStart& q, rv::FieldReader& r) {
    r.readRef("scroll", q.scroll);
    r.read("normalColor", q.normalColor);
    r.read("selectedColor", q.selectedColor);
  });
  registry.registerType<UISetting>("UISetting", 0, [](UISetting& u, rv::FieldReader& r) {
    r.readRef("btClose", u.btClose);
    r.readRef("btSoundSwitch", u.btSoundSwitch);
    r.readRef("btMusicSwitch", u.btMusicSwitch);
    r.readRef("btGravityNormal", u.btGravityNormal);
    r.readRef("btJoyStickNormal", u.btJoyStickNormal);
    r.readRef("highLight", u.highLight);
    std::vector<rv::Vector3> at;
    // Order counts as well as length: tilt is entry 0, buttons entry 1. A length other than the
    // member's is reported through fail and nothing is copied, so the pair is never half filled.
    // When read returns false, this block leaves the member alone.
    if (r.read("highLightPos", at)) {
      if (at.size() == u.highLightPos.size())
        std::copy(at.begin(), at.end(), u.highLightPos.begin());
      else
        r.fail("highLightPos", "needs two positions: tilt, then buttons");
    }
    r.readRef("noSoundIcon", u.noSoundIcon);
    r.readRef("noMusicIcon", u.noMusicIcon);
    r.readRef("soundSwitchBack", u.soundSwitchBack);
    r.readRef("musicSwitchBack", u.musicSwitchBack);
    r.readRef("soundSwitchLabel", u.soundSwitchLabel);
    r.readRef("musicSwitchLabel", u.musicSwitchLabel);
    r.read("onLocalPos", u.onLocalPos);
    r.read("offLocalPos", u.offLocalPos);
    r.readChecked("switchMoveSpeed", u.switchMoveSpeed, [](float v) { return v > 0.f; },
                  "units per second, above 0 (how fast a switch's knob slides)");
  });
  registry.registerType<UIPopWindow>("UIPopWindow", 0, [](UIPopWindow& u, rv::FieldReader& r) {
    r.readRef("btYes", u.btYes);
    r.readRef("btNo", u.btNo);
    r.readRef("btOK", u.btOK);
    r.readRef("description", u.description);
    r.readRef("title", u.title);
    r.readRef("iconCoin", u.iconCoin);
    r.readRef("iconMoney", u.iconMoney);
  });
  // hasShownTiltNotice is not read here: it belongs to the class rather than to one window, and
  // MainMenuGameControl::reset clears it.
  registry.registerType<UIVRHintWindow>("UIVRHintWindow", 0, [](UIVRHintWindow& u, rv::FieldReader& r) {
    r.readRef("btOK", u.btOK);
    r.readRef("btCancle", u.btCancle);
  });
  registry.registerType<UIVRPopWindow>("UIVRPopWindow", 0,
                                       [](UIVRPopWindow& u, rv::FieldReader& r) { r.readRef("btOK", u.btOK); });
  registry.registerType<UICreatePlayer>("UICreatePlayer", 0, [](UICreatePlayer& u, rv::FieldReader& r) {
    r.readRef("btCreate", u.btCreate);
    r.readRef("inputField", u.inputField);
  });
  registry.registerType<PlayAnimationWhenPause>("PlayAnimationWhenPause");
  registry.registerType<UIMoney>("UIMoney", 0, [](UIMoney& m, rv::FieldReader& r) {
    r.readRef("btRewardVideoMoney", m.btRewardVideoMoney);
    r.readRef("btRewardVideoCoin", m.btRewardVideoCoin);
    // The clips are assets rather than objects in the scene, so they take a different call from
    // the two buttons above.
    r.readAsset("clipMoney", m.clipMoney);
    r.readAsset("clipCoin", m.clipCoin);
  });
  registry.registerType<UIGold>("UIGold", 0, [](UIGold& g, rv::FieldReader& r) {
    // Read as a plain value, although UIPublic has a field of the same name that refers to a
    // label. Each entry reads into its own component, so the two stay separate.
    r.read("goldValue", g.goldValue);
    r.readRef("btRewardVideo", g.btRewardVideo);
  });
  registry.registerType<UISale>("UISale", 0, [](UISale& s, rv::FieldReader& r) {
    r.readRef("btGet", s.btGet);
    r.readRef("btClose", s.btClose);
  });
  registry.registerType<UIDailyBonus>("UIDailyBonus");
  registry.registerType<UIAchievement>("UIAchievement", 0, [](UIAchievement& a, rv::FieldReader& r) {
    r.readRef("scroll", a.scroll);
    // Separate from the thisRoot of MainMenuGameControl: each component holds its own reference,
    // and setting one does not set the other.
    r.readRef("thisRoot", a.thisRoot);
    r.read("completeStr", a.completeStr);
  });
}

}  // namespace rivora
