// Modal dialogs over a screen in the running scene.
#include <gtest/gtest.h>

#include "platform/engine/keypad.h"
#include "tests/engine_ext/dialog_fixture.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::Heard;
using dialog_test::RecordingLayer;
using engine::Layer;

// Follows the walk that opening a dialog makes through the parent's child layers. It disables each
// layer and goes on to the layers below it, but turns back at a layer that answers 896 with 1 and
// at a node that is no layer.
TEST_F(DialogTest, OpeningMarksTheParentTheDialogAndTheSiblingLayers) {
  auto* sibling = new RecordingLayer();
  auto* inner = new RecordingLayer();  // a layer below a sibling layer
  sibling->addChild(inner);
  auto* exempt = new RecordingLayer();
  exempt->answer_896 = 1;
  auto* exemptChild = new RecordingLayer();
  exempt->addChild(exemptChild);
  engine::Node* plain = engine::Node::create();
  auto* underPlain = new RecordingLayer();
  plain->addChild(underPlain);
  // The casts give the braced list a single element type, which its deduction needs.
  for (engine::Node* n : {static_cast<engine::Node*>(sibling), static_cast<engine::Node*>(exempt), plain}) {
    screen->addChild(n);
  }

  auto* dialog = new RecordingLayer();
  // The call does not wait for the dialog to close. It returns the result as it stands, which is
  // -1 while the dialog is open.
  EXPECT_EQ(-1, dialog->doModal(screen, 5));

  EXPECT_TRUE(screen->inputDisabled());
  EXPECT_TRUE(dialog->GetStyle() & WS_MODAL);
  EXPECT_FALSE(dialog->inputDisabled());
  EXPECT_EQ(dialog, screen->getChildByTag(Layer::kDialogTag));
  EXPECT_EQ(5, dialog->getZOrder());
  EXPECT_EQ(Layer::kModalOpen, dialog->getModalState());
  EXPECT_EQ((std::vector<Heard>{{WM_MODAL_OPENED, dialog->GetHandle(), 0}}), screen->heard_of(WM_MODAL_OPENED));
  EXPECT_TRUE(dialog->heard_of(WM_MODAL_ENABLE).empty()) << "the dialog is added after the walk";

  EXPECT_TRUE(sibling->inputDisabled());
  EXPECT_TRUE(inner->inputDisabled()) << "layers below a disabled layer go with it";
  // The first value after the message is 0 when a layer is disabled and 1 when it is enabled
  // again.
  EXPECT_EQ((std::vector<Heard>{{WM_MODAL_ENABLE, 0, 0}}), inner->heard_of(WM_MODAL_ENABLE));
  EXPECT_FALSE(exempt->inputDisabled()) << "answered 896 with 1";
  EXPECT_FALSE(exemptChild->inputDisabled());
  EXPECT_TRUE(exemptChild->heard.empty()) << "an exempt layer's subtree is left alone";
  EXPECT_FALSE(underPlain->inputDisabled()) << "a plain node's layers are not reached";
  EXPECT_TRUE(underPlain->heard.empty());
}

TEST_F(DialogTest, EndDialogClosesOnceWithItsResult) {
  auto* sibling = new RecordingLayer();
  screen->addChild(sibling);
  bool destroyed = false;
  auto* dialog = new RecordingLayer(&destroyed);
  // With this extra reference the result and state can still be read after the parent lets go.
  // Once it is released below, the next frame destroys the dialog.
  dialog->retain();  // to read it after it left
  dialog->doModal(screen, 0);

  dialog->EndDialog(5);
  EXPECT_EQ(5, dialog->getModalResult());
  EXPECT_EQ(0u, dialog->getModalState());
  EXPECT_EQ(nullptr, dialog->getParent());
  EXPECT_EQ(nullptr, screen->getChildByTag(Layer::kDialogTag));
  EXPECT_FALSE(screen->inputDisabled());
  EXPECT_FALSE(dialog->GetStyle() & WS_MODAL);
  EXPECT_FALSE(sibling->inputDisabled());
  // The dialog hears the enabling but never heard a disabling, because it joins the parent after
  // the opening walk and leaves it after the closing one.
  EXPECT_EQ((std::vector<Heard>{{WM_MODAL_ENABLE, 1, 0}}), dialog->heard_of(WM_MODAL_ENABLE))
      << "still a child when its siblings are enabled";
  EXPECT_EQ((std::vector<Heard>{{WM_MODAL_CLOSED, dialog->GetHandle(), 0}}), screen->heard_of(WM_MODAL_CLOSED));

  // The second call must change neither the stored result nor the parent's message count.
  dialog->EndDialog(6);
  EXPECT_EQ(5, dialog->getModalResult()) << "a closed dialog ignores EndDialog";
  EXPECT_EQ(1u, screen->heard_of(WM_MODAL_CLOSED).size());
  dialog->release();
  frames(1);
  EXPECT_TRUE(destroyed);
}

TEST_F(DialogTest, EndDialogOnALayerThatNeverOpenedDoesNothing) {
  auto* layer = new RecordingLayer();
  screen->addChild(layer);
  layer->EndDialog(3);
  // The result is -1 from the start, and the 3 is not stored because the layer was never open.
  EXPECT_EQ(-1, layer->getModalResult());
  EXPECT_EQ(screen, layer->getParent());
  EXPECT_TRUE(screen->heard.empty());
  EXPECT_EQ(0, layer->RunModalLoop(0));
}

TEST_F(DialogTest, DoModalReturnsTheResultWhenTheParentEndsTheDialogAtOnce) {
  auto* dialog = new RecordingLayer();
  screen->on_message = [dialog](unsigned message, long) {
    // The parent is told while doModal is still running, so the dialog is already closed with 7
    // when doModal reads the result to return.
    if (message == WM_MODAL_OPENED) dialog->EndDialog(7);
  };
  EXPECT_EQ(7, dialog->doModal(screen, 0));
  EXPECT_FALSE(screen->inputDisabled());
}

TEST_F(DialogTest, ALayerThatHasAParentIsNotOpened) {
  auto* layer = new RecordingLayer();
  screen->addChild(layer);
  // The other layer is a usable parent in the scene, so the refusal can only come from the layer
  // already having one. A refused opening must not disable the parent it was given.
  auto* other = new RecordingLayer();
  scene->addChild(other);
  EXPECT_EQ(-1, layer->doModal(other, 0));
  EXPECT_EQ(screen, layer->getParent());
  EXPECT_FALSE(other->inputDisabled());
  EXPECT_EQ(-1, (new RecordingLayer())->doModal(nullptr, 0));
}

// A dialog that closes itself on the back key unless a dialog covers it.
class BackDialog : public RecordingLayer {
 public:
  BackDialog() { setKeypadEnabled(true); }
  // Both nested dialogs listen for the key. The one underneath has its input disabled by the one
  // above, and this check keeps it open.
  void keyBackClicked() override {
    if (!inputDisabled()) EndDialog(0);
  }
};

TEST_F(DialogTest, NestedDialogsCloseFromTheTopWithTheBackKey) {
  auto* first = new BackDialog();
  auto* firstChild = new RecordingLayer();
  first->addChild(firstChild);
  first->doModal(screen, 0);
  auto* second = new BackDialog();
  // The second dialog's parent is the first dialog and not the screen, so closing it re-enables
  // the first one and its child while the screen stays disabled.
  second->doModal(first, 0);

  EXPECT_TRUE(screen->inputDisabled());
  EXPECT_TRUE(first->inputDisabled()) << "the first dialog is the second one's parent";
  EXPECT_TRUE(firstChild->inputDisabled());

  engine::KeypadDispatcher* keys = engine::Director::instance()->getKeypadDispatcher();
  keys->dispatchKeypad(engine::KeypadKey::Back);
  frames(1);  // the closed dialog goes with the frame's pool
  EXPECT_EQ(nullptr, first->getChildByTag(Layer::kDialogTag));
  EXPECT_EQ(first, screen->getChildByTag(Layer::kDialogTag)) << "one back closes one dialog";
  EXPECT_FALSE(first->inputDisabled());
  EXPECT_FALSE(firstChild->inputDisabled());
  EXPECT_TRUE(screen->inputDisabled()) << "the first dialog is still open";

  keys->dispatchKeypad(engine::KeypadKey::Back);
  frames(1);
  EXPECT_EQ(nullptr, screen->getChildByTag(Layer::kDialogTag));
  EXPECT_FALSE(screen->inputDisabled());
  // With no listener left in the scene, the dispatcher reports the key as not handled.
  EXPECT_FALSE(keys->dispatchKeypad(engine::KeypadKey::Back)) << "both left the scene";
}

}  // namespace
