// The edit box's state on its background.
#include "platform/engine/edit_box.h"

#include <gtest/gtest.h>

#include "platform/engine/scene_dump.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

using engine::EditBox;

class EditBoxTest : public engine_test::EngineTest {};

TEST_F(EditBoxTest, KeepsWhatItIsGivenOnABackgroundOfItsSize) {
  // A box cannot exist without a background, so creation gives null.
  EXPECT_EQ(nullptr, EditBox::create(engine::Size(100, 30), nullptr));
  EditBox* box = EditBox::create(engine::Size(100, 30), engine::Node::create());
  ASSERT_NE(nullptr, box);
  box->setText("name");
  box->setFontColor(engine::Color3B(1, 2, 3));
  box->setReturnType(EditBox::ReturnType::Done);
  box->setInputFlag(EditBox::InputFlag::Password);
  box->setInputMode(EditBox::InputMode::Numeric);
  EXPECT_STREQ("name", box->getText());
  EXPECT_EQ(engine::Color3B(1, 2, 3), box->getFontColor());
  EXPECT_EQ(EditBox::ReturnType::Done, box->getReturnType());
  EXPECT_EQ(EditBox::InputFlag::Password, box->getInputFlag());
  EXPECT_EQ(EditBox::InputMode::Numeric, box->getInputMode());
  // The background was created without a size and has taken the one given to the box.
  EXPECT_EQ(engine::Size(100, 30), box->getBackground()->getContentSize());
  // Null counts as empty text, so getText() still returns a string that can be read.
  box->setText(nullptr);
  EXPECT_STREQ("", box->getText());
  box->setText("x");
  // The background is a child of the box and so appears one level below it, at the same size. The
  // box's own line ends with its text in quotes.
  EXPECT_EQ("EditBox tag=-1 z=0 pos=(0,0) size=(100,30) \"x\"\n  Node tag=-1 z=0 pos=(0,0) size=(100,30)\n",
            engine::dump_tree(box));
}

}  // namespace
