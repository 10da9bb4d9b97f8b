// The touch-tinted image: which touch it follows, when it is entered and clicked, and its tint.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWidget.h"
#include "ui/Button.h"

namespace rivora {
namespace {

constexpr float FRAME = 1.f / 60.f;
// With no UI root above, world units are screen pixels: the image covers x 150..250, y 150..250.
const rv::Vector2 ON{200.f, 200.f};
const rv::Vector2 ON_EDGE{249.f, 151.f};
const rv::Vector2 OFF{400.f, 200.f};
const rv::Color BASE{0.4f, 0.8f, 1.f, 0.9f};

using E = rv::InputEvent;

class ButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    engine.setInput(&input);
    object = &engine.createObject("btAddSpeed");
    object->transform().setPosition({200.f, 200.f, 0.f});
    image = object->addComponent<rv::UIWidget>();
    image->setSize(100.f, 100.f);
    image->color = BASE;
    button = object->addComponent<Button>();
  }
  void frame(std::initializer_list<E> events = {}) {
    input.update(FRAME, std::span<const E>(events.begin(), events.size()));
    engine.frame(FRAME);
  }
  bool active() const { return image->color == BASE * rv::Color(0.5f, 0.5f, 0.5f, 1.f); }
  bool normal() const { return image->color == BASE; }

  rv::Engine engine;
  rv::Input input;
  rv::GameObject* object = nullptr;
  rv::UIWidget* image = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, ATouchThatBeginsOnItEntersAndEndingOnItClicksForOneFrame) {
  frame({E::touchBegin(0, ON)});
  EXPECT_TRUE(button->isEnter);
  EXPECT_TRUE(active()) << "half as bright while entered";
  frame({E::touchMove(0, ON_EDGE)});
  EXPECT_TRUE(button->isEnter) << "still on it";
  frame({E::touchEnd(0, ON_EDGE)});
  EXPECT_TRUE(button->isClick);
  frame();
  EXPECT_FALSE(button->isClick) << "a click lasts its frame";
  EXPECT_FALSE(button->isEnter) << "no touch: left";
  EXPECT_TRUE(normal());
}

TEST_F(ButtonTest, MovingOffLeavesItAndAReleaseOffItIsNoClick) {
  frame({E::touchBegin(0, ON)});
  frame({E::touchMove(0, OFF)});
  EXPECT_FALSE(button->isEnter);
  EXPECT_TRUE(normal());
  frame({E::touchMove(0, ON)});
  EXPECT_FALSE(button->isEnter) << "coming back on does not enter again";
  frame({E::touchEnd(0, ON)});
  EXPECT_FALSE(button->isClick) << "it was not entered when the touch ended";

  frame({E::touchBegin(0, OFF)});
  frame({E::touchMove(0, ON)});
  EXPECT_FALSE(button->isEnter) << "a touch that began elsewhere does not enter by sliding on";
  frame({E::touchEnd(0, ON)});
  EXPECT_FALSE(button->isClick);
}

TEST_F(ButtonTest, WithTwoTouchesItFollowsTheOneOnIt) {
  struct Case {
    rv::Vector2 first, second;
    bool entered;
  };
  // Touch 0 is the first down; whichever of the two is on the image is followed, touch 0 first.
  for (const Case& c : {Case{OFF, ON, true}, Case{ON, OFF, true}, Case{ON, ON_EDGE, true}, Case{OFF, OFF, false}}) {
    SCOPED_TRACE(testing::Message() << c.first.x << " and " << c.second.x);
    frame({E::touchBegin(0, c.first), E::touchBegin(1, c.second)});
    EXPECT_EQ(button->isEnter, c.entered);
    EXPECT_EQ(active(), c.entered);
    frame({E::touchEnd(0, c.first), E::touchEnd(1, c.second)});
    frame();
    EXPECT_FALSE(button->isEnter);
  }
  // The throttle thumb stays down while the other thumb taps elsewhere and lifts.
  frame({E::touchBegin(0, ON)});
  frame({E::touchBegin(1, OFF)});
  frame({E::touchEnd(1, OFF)});
  frame();
  EXPECT_TRUE(button->isEnter) << "the other finger's touches do not leave it";
  frame({E::touchBegin(1, OFF)});
  frame({E::touchEnd(0, ON)});
  EXPECT_TRUE(button->isClick) << "its own finger lifting on it clicks with another finger down";
}

TEST_F(ButtonTest, TheTintChangesOncePerTransitionAndRestoresTheScale) {
  frame({E::touchBegin(0, ON)});
  image->color = rv::Color::red();  // something else recolours it while entered
  frame({E::touchMove(0, ON_EDGE)});
  EXPECT_EQ(image->color, rv::Color::red()) << "no rewrite without a change of state";
  object->transform().setLocalScale({1.2f, 1.2f, 1.f});  // a pulse left it larger
  frame({E::touchEnd(0, ON_EDGE)});
  frame();
  EXPECT_TRUE(normal());
  EXPECT_EQ(object->transform().localScale(), rv::Vector3(1.f, 1.f, 1.f));

  button->canChangeColor = false;
  frame({E::touchBegin(0, ON)});
  EXPECT_TRUE(button->isEnter);
  EXPECT_TRUE(normal()) << "entered but not tinted";
}

TEST_F(ButtonTest, TheMouseDrivesItWhenItIsNotATouch) {
  input.setMouseTouchEmulation(false);
  frame({E::mouseButtonDown(0, ON)});
  EXPECT_TRUE(button->isEnter);
  frame({E::mouseMove(ON_EDGE)});
  EXPECT_TRUE(button->isEnter);
  frame({E::mouseButtonUp(0, ON_EDGE)});
  EXPECT_TRUE(button->isClick);
  frame({E::mouseButtonDown(0, ON)});
  frame({E::mouseMove(OFF)});
  EXPECT_FALSE(button->isEnter);
  EXPECT_TRUE(normal());
}

TEST_F(ButtonTest, ItIgnoresTouchesWhileNotAcceptingInputAndLeavesADisabledLookAlone) {
  button->isAccepetInput = false;
  frame({E::touchBegin(0, ON)});
  EXPECT_FALSE(button->isEnter);
  EXPECT_TRUE(normal());
  frame({E::touchEnd(0, ON)});
  button->isAccepetInput = true;

  // On a HUD control: the toolkit button's disabled look wins over the tint.
  rv::GameObject& other = engine.createObject("btReduceSpeed");
  other.transform().setPosition({500.f, 200.f, 0.f});
  rv::UIWidget* otherImage = other.addComponent<rv::UIWidget>();
  otherImage->setSize(100.f, 100.f);
  rv::UIButton* control = other.addComponent<rv::UIButton>();
  Button* tint = other.addComponent<Button>();
  const rv::Vector2 onOther{500.f, 200.f};
  frame({E::touchBegin(0, onOther)});
  ASSERT_TRUE(tint->isEnter);
  control->setIsEnabled(false);
  const rv::Color disabled = otherImage->color;
  ASSERT_NE(disabled, rv::Color::white());
  frame({E::touchMove(0, {510.f, 200.f})});
  EXPECT_FALSE(tint->isEnter);
  EXPECT_EQ(otherImage->color, disabled);
  control->setIsEnabled(true);
  frame({E::touchEnd(0, {510.f, 200.f})});
  EXPECT_FALSE(tint->isClick) << "the press was dropped when the control went off";
}

}  // namespace
}  // namespace rivora
