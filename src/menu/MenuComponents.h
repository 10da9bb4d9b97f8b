#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the main menu's components with their scene and panel fields:
///   "MainMenuGameControl"  garage (node), thisRoot (UIRoot), cameraNormalPos, cameraRefitPos (m), motoToCenter,
///                          motoToLeft, cameraTransSpeed (1/s, above 0)
///   "UIControlInMainMenu"  (none)
///   "UIPublic"             btAchievement, btBack, btGold, btMoney (UIButton), moneyValue, goldValue (UILabel),
///                          uiStateIcon, careerIcon, quickGameIcon, selectMotoIcon, storeIcon, achievementIcon,
///                          achievementHint (nodes)
///   "UIHomePage"           btCareer, btQuickGame, btMoreGame, btSetting, btDailyBonus, btVRMode, btVR, btSale
///                          (UIButton), saleTimeLabel (UILabel), saleHour (h, above 0)
///   "UIVRHintWindow"       btOK, btCancle (UIButton)
///   "UIVRPopWindow"        btOK (UIButton)
///   "UICareerMode"         levelItemTemplate, scrollView (nodes), grid, scroll (transforms), uiGridCenter,
///                          thisWidget, thisScrollView (components)
///   "UILevelItem"          btTrack, trackBackground, raceIcon, raceLabel, rankObj, cup, rankNum, lockIcon,
///                          unlockUp, unlockDown, unlockGlare, levelID, cityName
///   "UIQuickStart"         scroll (transform), normalColor, selectedColor
void registerMenuComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
