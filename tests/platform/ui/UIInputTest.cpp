#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"

namespace rv {
namespace {

using uitest::UiFixture;

class UIInputTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UISprite& field = sprite("Name", {0.f, 0.f}, 300.f, 50.f);
    label = engine().createObject("Label", &field.transform()).addComponent<UILabel>();
    label->alignment = UILabel::Alignment::Left;
    label->overflow = UILabel::Overflow::ClampContent;
    label->setSize(280.f, 40.f);
    input = field.gameObject().addComponent<UIInput>();
    input->label = label;
    input->defaultText = "Your name";
    frame();
  }
  void type(std::string_view text) {
    send(InputEvent::textInput(text));
    frame();
  }
  void key(Key k, bool shift = false, bool ctrl = false) {
    send(InputEvent::textKey(k, shift, ctrl));
    frame();
  }

  UILabel* label = nullptr;
  UIInput* input = nullptr;
};

TEST_F(UIInputTest, TypingNeedsTheFieldSelectedByAPress) {
  type("ignored");
  EXPECT_EQ(input->value, "");
  EXPECT_EQ(label->text, "Your name");
  press(0, pixel({0.f, 0.f}));
  release(0, pixel({0.f, 0.f}));
  EXPECT_TRUE(input->isSelected());
  type("Budi");
  type(" Santoso");
  EXPECT_EQ(input->value, "Budi Santoso");
  EXPECT_EQ(label->text, "Budi Santoso");
  // A press elsewhere takes the focus away.
  press(0, pixel({0.f, 200.f}));
  release(0, pixel({0.f, 200.f}));
  EXPECT_FALSE(input->isSelected());
  type("x");
  EXPECT_EQ(input->value, "Budi Santoso");
}

TEST_F(UIInputTest, EditingKeysCursorAndSelection) {
  ui().select(&input->gameObject());
  type("Ayu Ré");  // a two-byte character at the end
  key(Key::Backspace);
  EXPECT_EQ(input->value, "Ayu R") << "Backspace removes a whole character";
  key(Key::Home);
  key(Key::Delete);
  EXPECT_EQ(input->value, "yu R");
  key(Key::RightArrow);
  key(Key::RightArrow, true);
  key(Key::RightArrow, true);
  EXPECT_EQ(input->selectedText(), "u ");
  type("-");  // replaces the selection
  EXPECT_EQ(input->value, "y-R");
  EXPECT_EQ(input->cursor(), 2u);
  key(Key::A, false, true);
  key(Key::X, false, true);
  EXPECT_EQ(input->value, "");
  EXPECT_EQ(ui().clipboard(), "y-R");
  key(Key::V, false, true);
  key(Key::V, false, true);
  EXPECT_EQ(input->value, "y-Ry-R");
  key(Key::LeftArrow);
  key(Key::LeftArrow, true);
  key(Key::C, false, true);
  EXPECT_EQ(ui().clipboard(), "-");
  EXPECT_EQ(input->value, "y-Ry-R");

  std::string submitted;
  input->onSubmit.push_back([&](std::string_view v) { submitted = v; });
  key(Key::Return);
  EXPECT_EQ(submitted, "y-Ry-R");
}

TEST_F(UIInputTest, CharacterLimitAndControlCharacters) {
  input->characterLimit = 5;
  ui().select(&input->gameObject());
  type("ab\tc\nd");
  EXPECT_EQ(input->value, "abcd");
  type("éèx");
  EXPECT_EQ(input->value, "abcdé") << "the limit counts characters, not bytes";
}

TEST_F(UIInputTest, APressPutsTheCursorUnderThePointer) {
  input->setValue("MMMMMMMM");
  frame();
  // The label's text starts at its left edge (x = −140 in the field); press a little right of the start.
  const Vector2 caret0 = label->caretPosition(0);
  const Vector2 caret4 = label->caretPosition(4);
  const Vector2 at = root_->designToScreen({caret4.x + 1.f, 0.f});
  EXPECT_LT(caret0.x, caret4.x);
  press(0, at);
  release(0, at);
  EXPECT_EQ(input->cursor(), 4u);
}

}  // namespace
}  // namespace rv
