#include "platform/ui/UIComponents.h"

#include <nlohmann/json.hpp>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISpriteAnimation.h"
#include "platform/ui/UITexture.h"

namespace rv {
namespace {

void readWidget(UIWidget& w, FieldReader& r) {
  r.read("width", w.width);
  r.read("height", w.height);
  Vector2 size{w.width, w.height};
  if (r.read("size", size)) w.setSize(size.x, size.y);
  r.read("pivot", w.pivot);
  r.read("color", w.color);
  r.read("depth", w.depth);
  r.read("raycastTarget", w.raycastTarget);
  if (w.width < 0.f || w.height < 0.f) {
    r.fail("size", "width and height are design units, 0 or more");
    w.setSize(std::max(w.width, 0.f), std::max(w.height, 0.f));
  }
}

void readBar(UIProgressBar& b, FieldReader& r) {
  r.read("value", b.value);
  r.readRef("foreground", b.foreground);
  r.readRef("thumb", b.thumb);
  r.read("vertical", b.vertical);
  r.read("numberOfSteps", b.numberOfSteps);
}

}  // namespace

void registerUIComponents(ComponentRegistry& registry) {
  registry.registerType<UIRoot>("UIRoot", -100, [](UIRoot& c, FieldReader& r) {
    r.read("designWidth", c.designWidth);
    r.read("designHeight", c.designHeight);
    r.readEnum("scaling", c.scaling, {{"FitHeight", UIRoot::Scaling::FitHeight}, {"Fit", UIRoot::Scaling::Fit}});
    if (c.designWidth <= 0.f || c.designHeight <= 0.f) r.fail("designWidth", "the design size must be positive");
  });
  registry.registerType<UIPanel>("UIPanel", 0, [](UIPanel& c, FieldReader& r) {
    r.read("depth", c.depth);
    r.read("alpha", c.alpha);
    r.read("clipping", c.clipping);
    r.read("clipCenter", c.clipCenter);
    r.read("clipSize", c.clipSize);
  });
  registry.registerType<UIWidget>("UIWidget", 0, [](UIWidget& c, FieldReader& r) { readWidget(c, r); });
  registry.registerType<UILabel>("UILabel", 0, [](UILabel& c, FieldReader& r) {
    readWidget(c, r);
    r.readAsset("font", c.font);
    r.read("text", c.text);
    r.read("fontSize", c.fontSize);
    r.readEnum("alignment", c.alignment,
               {{"Left", UILabel::Alignment::Left}, {"Center", UILabel::Alignment::Center}, {"Right", UILabel::Alignment::Right}});
    r.readEnum("overflow", c.overflow,
               {{"ResizeFreely", UILabel::Overflow::ResizeFreely}, {"ResizeHeight", UILabel::Overflow::ResizeHeight},
                {"ClampContent", UILabel::Overflow::ClampContent}, {"ShrinkContent", UILabel::Overflow::ShrinkContent}});
    r.read("spacingX", c.spacingX);
    r.read("spacingY", c.spacingY);
    r.read("maxLineCount", c.maxLineCount);
    r.readEnum("effect", c.effect,
               {{"None", UILabel::Effect::None}, {"Shadow", UILabel::Effect::Shadow}, {"Outline", UILabel::Effect::Outline}});
    r.read("effectColor", c.effectColor);
    r.read("effectDistance", c.effectDistance);
    if (c.fontSize <= 0.f) r.fail("fontSize", "design units, above 0");
  });
  registry.registerType<UISprite>("UISprite", 0, [](UISprite& c, FieldReader& r) {
    readWidget(c, r);
    r.readAsset("atlas", c.atlas);
    r.read("spriteName", c.spriteName);
    r.readEnum("spriteType", c.type,
               {{"Simple", UISprite::Type::Simple}, {"Sliced", UISprite::Type::Sliced}, {"Filled", UISprite::Type::Filled}});
    r.readEnum("fillDirection", c.fillDirection,
               {{"Horizontal", UISprite::FillDirection::Horizontal}, {"Vertical", UISprite::FillDirection::Vertical},
                {"Radial90", UISprite::FillDirection::Radial90}, {"Radial180", UISprite::FillDirection::Radial180},
                {"Radial360", UISprite::FillDirection::Radial360}});
    r.read("fillAmount", c.fillAmount);
    r.read("invert", c.invert);
  });
  registry.registerType<UITexture>("UITexture", 0, [](UITexture& c, FieldReader& r) {
    readWidget(c, r);
    r.readAsset("texture", c.mainTexture);
    r.read("uvOffset", c.uvOffset);
    r.read("uvScale", c.uvScale);
  });
  // Anchors run in the layout pass, not per update; the priority only orders their awake.
  registry.registerType<UIAnchor>("UIAnchor", 0, [](UIAnchor& c, FieldReader& r) {
    r.readEnum("side", c.side,
               {{"BottomLeft", UIAnchor::Side::BottomLeft}, {"Left", UIAnchor::Side::Left}, {"TopLeft", UIAnchor::Side::TopLeft},
                {"Top", UIAnchor::Side::Top}, {"TopRight", UIAnchor::Side::TopRight}, {"Right", UIAnchor::Side::Right},
                {"BottomRight", UIAnchor::Side::BottomRight}, {"Bottom", UIAnchor::Side::Bottom},
                {"Center", UIAnchor::Side::Center}});
    r.read("relativeOffset", c.relativeOffset);
    r.read("offset", c.offset);
    r.readRef("container", c.container);
    r.readEnum("stretch", c.stretch,
               {{"None", UIAnchor::Stretch::None}, {"Horizontal", UIAnchor::Stretch::Horizontal},
                {"Vertical", UIAnchor::Stretch::Vertical}, {"Both", UIAnchor::Stretch::Both}});
    r.read("padding", c.padding);
  });
  registry.registerType<UIButton>("UIButton", 0, [](UIButton& c, FieldReader& r) {
    r.readRef("tweenTarget", c.tweenTarget);
    r.read("normalColor", c.normalColor);
    r.read("pressedColor", c.pressedColor);
    r.read("disabledColor", c.disabledColor);
    r.read("pressedSprite", c.pressedSprite);
    r.read("disabledSprite", c.disabledSprite);
    bool enabled = true;
    if (r.read("isEnabled", enabled)) c.setIsEnabled(enabled);
  });
  registry.registerType<UIEventListener>("UIEventListener");
  registry.registerType<UIProgressBar>("UIProgressBar", 0, [](UIProgressBar& c, FieldReader& r) { readBar(c, r); });
  registry.registerType<UISlider>("UISlider", 0, [](UISlider& c, FieldReader& r) { readBar(c, r); });
  registry.registerType<UIScrollView>("UIScrollView", 0, [](UIScrollView& c, FieldReader& r) {
    r.readEnum("movement", c.movement,
               {{"Horizontal", UIScrollView::Movement::Horizontal}, {"Vertical", UIScrollView::Movement::Vertical},
                {"Unrestricted", UIScrollView::Movement::Unrestricted}});
    r.readRef("content", c.content);
    r.read("momentumAmount", c.momentumAmount);
    r.read("restrictWithinPanel", c.restrictWithinPanel);
    r.read("springStrength", c.springStrength);
  });
  registry.registerType<UIGrid>("UIGrid", 0, [](UIGrid& c, FieldReader& r) {
    r.readEnum("arrangement", c.arrangement,
               {{"Horizontal", UIGrid::Arrangement::Horizontal}, {"Vertical", UIGrid::Arrangement::Vertical}});
    r.read("cellWidth", c.cellWidth);
    r.read("cellHeight", c.cellHeight);
    r.read("maxPerLine", c.maxPerLine);
    r.read("hideInactive", c.hideInactive);
  });
  registry.registerType<UICenterOnChild>("UICenterOnChild", 0,
                                         [](UICenterOnChild& c, FieldReader& r) { r.read("springStrength", c.springStrength); });
  registry.registerType<UIInput>("UIInput", 0, [](UIInput& c, FieldReader& r) {
    r.readRef("label", c.label);
    r.read("value", c.value);
    r.read("defaultText", c.defaultText);
    r.read("characterLimit", c.characterLimit);
    r.read("caretColor", c.caretColor);
    r.read("selectionColor", c.selectionColor);
  });
  registry.registerType<UISpriteAnimation>("UISpriteAnimation", 0, [](UISpriteAnimation& c, FieldReader& r) {
    r.read("namePrefix", c.namePrefix);
    r.read("framesPerSecond", c.framesPerSecond);
    r.read("loop", c.loop);
  });
  registry.registerType<UIAnimation>("UIAnimation", 0, [](UIAnimation& c, FieldReader& r) {
    r.read("playAutomatically", c.playAutomatically);
    r.read("ignoreTimeScale", c.ignoreTimeScale);
    if (const nlohmann::json* clips = r.raw("clips")) {
      std::string error;
      if (!UIAnimation::parseClips(*clips, c.clips, error)) r.fail("clips", error);
    }
  });
}

void registerUILoaders(Resources& store) {
  namespace fs = std::filesystem;
  store.registerLoader<UIFont>(".ttf", [](const std::string& bytes, const fs::path& file, Resources&) {
    return UIFont::load(bytes, file);
  });
  store.registerLoader<UIAtlas>(".atlas.json", [](const std::string& bytes, const fs::path& file, Resources& s) {
    return UIAtlas::parse(bytes, file, s);
  });
  store.registerLoader<Prefab>(".panel.json", [](const std::string& bytes, const fs::path& file, Resources& s) {
    return Prefab::parse(bytes, file, s);
  });
}

}  // namespace rv
