#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIPanel.h"

namespace rv {
namespace {

using uitest::UiFixture;

const char* CLIPS = R"([
  {"name": "Show", "wrapMode": "Once", "tracks": [
    {"path": "", "property": "alpha", "from": 0, "to": 1, "duration": 0.5},
    {"path": "Card", "property": "position", "from": [0, -100], "to": [0, 0], "duration": 0.5, "delay": 0.5},
    {"path": "Card", "property": "scale", "from": [0.5], "to": [1], "duration": 1}
  ]},
  {"name": "Glow", "wrapMode": "PingPong", "tracks": [
    {"path": "Card", "property": "fill", "from": 0, "to": 1, "duration": 1, "ease": "Linear"}
  ]},
  {"name": "Spin", "wrapMode": "Loop", "tracks": [
    {"path": "Card", "property": "rotation", "from": 0, "to": -360, "duration": 2}
  ]}
])";

class UIAnimationTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject& p = engine().createObject("Dialog", &rootTransform());
    panel = p.addComponent<UIPanel>();
    card = &sprite("Card", {}, 100.f, 100.f, &p.transform());
    card->type = UISprite::Type::Filled;
    anim = p.addComponent<UIAnimation>();
    std::string error;
    ASSERT_TRUE(UIAnimation::parseClips(nlohmann::json::parse(CLIPS), anim->clips, error)) << error;
  }
  UIPanel* panel = nullptr;
  UISprite* card = nullptr;
  UIAnimation* anim = nullptr;
};

TEST_F(UIAnimationTest, ClipsPlayByNameAndTheirTracksFollowTheirTimes) {
  EXPECT_FALSE(anim->play("Missing"));
  std::vector<std::string> finished;
  anim->onFinished.push_back([&](std::string_view n) { finished.emplace_back(n); });
  ASSERT_TRUE(anim->play("Show"));
  EXPECT_FLOAT_EQ(panel->alpha, 0.f);
  anim->advance(0.25f);
  EXPECT_NEAR(panel->alpha, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(card->transform().localPosition().y, 0.f) << "a delayed track leaves its property alone";
  EXPECT_NEAR(card->transform().localScale().x, 0.625f, 1e-5f);
  anim->advance(0.5f);
  EXPECT_FLOAT_EQ(panel->alpha, 1.f);
  EXPECT_NEAR(card->transform().localPosition().y, -50.f, 1e-3f);
  EXPECT_TRUE(anim->isPlaying("Show"));
  anim->advance(0.5f);
  EXPECT_FALSE(anim->isPlaying("Show"));
  EXPECT_NEAR(card->transform().localPosition().y, 0.f, 1e-4f);
  EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.f);
  EXPECT_EQ(finished, std::vector<std::string>{"Show"});
}

TEST_F(UIAnimationTest, WrapModesStateAndWeight) {
  anim->play("Glow");
  anim->advance(1.25f);  // ping-pong: on the way back
  EXPECT_NEAR(card->fillAmount, 0.75f, 1e-4f);
  anim->play("Spin");
  anim->advance(2.5f);  // loop: a quarter of the way round again
  EXPECT_NEAR(std::fmod(card->transform().localEulerAngles().z, 360.f), 270.f, 0.05f);
  UIAnimation::State* s = anim->state("Glow");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->enabled);
  EXPECT_FLOAT_EQ(s->length, 1.f);
  s->weight = 0.f;  // held without showing
  const float fill = card->fillAmount;
  anim->advance(0.1f);
  EXPECT_FLOAT_EQ(card->fillAmount, fill);
  anim->stop();
  EXPECT_FALSE(anim->isPlaying());
  anim->sample("Glow", 0.4f);
  EXPECT_NEAR(card->fillAmount, 0.4f, 1e-5f);
}

TEST_F(UIAnimationTest, RunsOnUnscaledTimeWhilePaused) {
  engine().time().timeScale = 0.f;
  anim->play("Show");
  for (int i = 0; i < 15; ++i) frame(1.f / 60.f);
  EXPECT_NEAR(panel->alpha, 0.5f, 0.02f);
  anim->ignoreTimeScale = false;
  frame(1.f / 60.f);
  EXPECT_NEAR(panel->alpha, 0.5f, 0.02f);
}

struct BadClip {
  const char* json;
  const char* where;
};
class UIAnimationParseTest : public ::testing::TestWithParam<BadClip> {};
TEST_P(UIAnimationParseTest, BadClipsNameThePlace) {
  std::vector<UIAnimation::Clip> clips;
  std::string error;
  EXPECT_FALSE(UIAnimation::parseClips(nlohmann::json::parse(GetParam().json), clips, error));
  EXPECT_NE(error.find(GetParam().where), std::string::npos) << error;
}
INSTANTIATE_TEST_SUITE_P(
    Bad, UIAnimationParseTest,
    ::testing::Values(BadClip{R"({"name": "x"})", "array"},
                      BadClip{R"([{"name": "a", "wrapMode": "Bounce"}])", "/0/wrapMode"},
                      BadClip{R"([{"name": "a", "tracks": [{"property": "size", "from": 0, "to": 1}]}])",
                              "/0/tracks/0/property"},
                      BadClip{R"([{"name": "a", "tracks": [{"property": "alpha", "from": 0}]}])", "/0/tracks/0"},
                      BadClip{R"([{"name": "a", "tracks": [{"property": 1, "from": 0, "to": 1}]}])",
                              "/0/tracks/0/property"},
                      BadClip{R"([{"name": "a"}, {"name": "b", "tracks": [{"property": "alpha", "from": 0, "to": 1,
                              "duration": -1}]}])", "/1/tracks/0"}));

}  // namespace
}  // namespace rv
