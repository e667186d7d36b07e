// Menu items with commands, tapped by the player in a running scene.
#include <gtest/gtest.h>

#include "engine_ext/client_settings.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"
#include "tests/engine_ext/dialog_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using dialog_test::Heard;
using dialog_test::RecordingLayer;
using engine::Menu;
using engine::MenuItem;
using engine_test::tap;

constexpr int kClose = 100000;

// Puts a menu on the recording screen, so that a command sent by an item ends up in the screen's
// list of heard messages, while plain callbacks are counted here. A test can thus tell which of
// the two ways an activation took.
class MenuCommandTest : public dialog_test::DialogTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the menu is added to the screen straight
    // afterwards.
    DialogTest::SetUp();
    menu = Menu::create();
    screen->addChild(menu);
  }
  // A 40x40 item centred on (x, y).
  MenuItem* item(float x, float y, int command = MenuItem::kNoCommand, Menu* in = nullptr) {
    // The callback is set even for items with a command, so a callback that runs by mistake shows
    // up in the count.
    MenuItem* i = MenuItem::create([this](MenuItem*) { ++callbacks; });
    i->setContentSize(engine::Size(40, 40));
    i->setPosition(x, y);
    i->setCommand(command);
    (in ? in : menu)->addChild(i);
    return i;
  }
  Menu* menu = nullptr;
  int callbacks = 0;
};

TEST_F(MenuCommandTest, AnItemWithACommandSendsItToTheScreenInsteadOfItsCallback) {
  MenuItem* close = item(100, 100, kClose);
  tap(100, 100);
  // The message carries the command and the handle of the item that sent it.
  EXPECT_EQ((std::vector<Heard>{{WM_COMMAND_MSG, kClose, close->GetHandle()}}), screen->heard_of(WM_COMMAND_MSG));
  EXPECT_EQ(0, callbacks);

  // Without a command the same item falls back to its callback. The message count stays at the one
  // from the first tap.
  close->setCommand(MenuItem::kNoCommand);
  tap(100, 100);
  EXPECT_EQ(1, callbacks);
  EXPECT_EQ(1u, screen->heard_of(WM_COMMAND_MSG).size());
}

TEST_F(MenuCommandTest, WhatIsNotActivated) {
  MenuItem* disabled = item(100, 100, kClose);
  disabled->setEnabled(false);
  MenuItem* hidden = item(300, 100, kClose);
  hidden->setVisible(false);
  item(500, 100, kClose);
  tap(100, 100);
  tap(300, 100);
  // The item reaches from x 480 to 520, so 560 misses it by 40.
  tap(560, 100);  // beside the item
  EXPECT_TRUE(screen->heard_of(WM_COMMAND_MSG).empty());
  // Calling activate directly skips the touch handling, so the item has to check its enabled state
  // here as well.
  disabled->activate();
  EXPECT_TRUE(screen->heard_of(WM_COMMAND_MSG).empty()) << "a disabled item does nothing";

  Menu* loose = Menu::create();  // no frame above it
  MenuItem* orphan = item(0, 0, kClose, loose);
  // With no parent above the menu there is nobody to receive the command, and the call must simply
  // do nothing.
  orphan->activate();
  EXPECT_TRUE(screen->heard_of(WM_COMMAND_MSG).empty());
}

TEST_F(MenuCommandTest, TheFingerSelectsTheItemUnderItAndActivatesTheOneWhereItLifts) {
  MenuItem* a = item(100, 100, 1);
  MenuItem* b = item(200, 100, 2);
  engine_test::finger_down(1, 100, 100);
  EXPECT_TRUE(a->isSelected());
  // Selection follows the finger during one gesture: moving onto b deselects a, and only b sends
  // its command when the finger lifts.
  engine_test::finger_move(1, 200, 100);
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(b->isSelected());
  engine_test::finger_up(1, 200, 100);
  EXPECT_FALSE(b->isSelected());
  EXPECT_EQ((std::vector<Heard>{{WM_COMMAND_MSG, 2, b->GetHandle()}}), screen->heard_of(WM_COMMAND_MSG));

  engine_test::finger_down(1, 100, 100);
  engine_test::finger_move(1, 400, 400);  // off every item
  engine_test::finger_up(1, 400, 400);
  engine_test::finger_down(1, 100, 100);
  // A cancelled touch clears the selection as lifting does, but activates nothing. The count below
  // is therefore still the one message from the first gesture.
  engine_test::finger_cancel(1, 100, 100);
  EXPECT_FALSE(a->isSelected());
  EXPECT_EQ(1u, screen->heard_of(WM_COMMAND_MSG).size());
}

TEST_F(MenuCommandTest, AMenuWithTheInputDisabledBitRefusesEveryTouch) {
  item(100, 100, kClose);
  // The first argument holds the bits to clear and the second the bits to set, so this sets the
  // disabled bit and the later call with swapped arguments clears it.
  menu->ModifyStyle(0, WS_INPUT_DISABLED);
  tap(100, 100);
  EXPECT_TRUE(screen->heard_of(WM_COMMAND_MSG).empty());
  menu->ModifyStyle(WS_INPUT_DISABLED, 0);
  tap(100, 100);
  EXPECT_EQ(1u, screen->heard_of(WM_COMMAND_MSG).size());
}

TEST_F(MenuCommandTest, AScreenMenuUnderADialogRefusesTouchesAndTheDialogsMenuTakesThem) {
  item(100, 100, 1);
  auto* dialog = new RecordingLayer();
  // Opening the dialog walks the screen's child layers and sets their disabled bit, which stops
  // the screen's menu. The dialog's own menu is added below it and stays usable.
  dialog->doModal(screen, 10);
  Menu* dialogMenu = Menu::create();
  dialog->addChild(dialogMenu);
  MenuItem* ok = item(300, 100, 2, dialogMenu);
  EXPECT_TRUE(menu->GetStyle() & WS_INPUT_DISABLED) << "a menu is a layer of the screen";
  tap(100, 100);
  tap(300, 100);
  // The first tap is refused, and the second one's command goes to the dialog that holds the menu,
  // not on to the screen behind it.
  EXPECT_TRUE(screen->heard_of(WM_COMMAND_MSG).empty());
  EXPECT_EQ((std::vector<Heard>{{WM_COMMAND_MSG, 2, ok->GetHandle()}}), dialog->heard_of(WM_COMMAND_MSG));
  // Closing clears the bit on the screen's menu again, so the same tap that was refused before now
  // gets through.
  dialog->EndDialog(0);
  tap(100, 100);
  EXPECT_EQ(1u, screen->heard_of(WM_COMMAND_MSG).size());
}

TEST_F(MenuCommandTest, ADialogEndingItselfFromItsOwnCommandHandlerLivesUntilTheFrameEnds) {
  bool destroyed = false;
  auto* dialog = new RecordingLayer(&destroyed);
  // The handler runs inside the dialog's own message handling, so EndDialog takes the dialog off
  // its parent while its methods are still running.
  dialog->on_message = [dialog](unsigned message, long command) {
    if (message == WM_COMMAND_MSG && command == kClose) dialog->EndDialog(0);
  };
  dialog->doModal(screen, 10);
  Menu* dialogMenu = Menu::create();
  dialog->addChild(dialogMenu);
  item(300, 100, kClose, dialogMenu);
  // Without this frame a reference still waiting in the pool could keep the dialog alive, and the
  // check after the tap would prove nothing about EndDialog itself.
  frames(1);  // the parent holds the dialog's only reference now

  tap(300, 100);
  EXPECT_FALSE(destroyed) << "still on the stack of its own handler";
  // The dialog has already left the screen and the parent has been told. Only the destruction
  // waits for the end of the frame.
  EXPECT_EQ(nullptr, screen->getChildByTag(engine::Layer::kDialogTag));
  EXPECT_EQ(1u, screen->heard_of(WM_MODAL_CLOSED).size());
  frames(1);
  EXPECT_TRUE(destroyed);
}

TEST_F(MenuCommandTest, GetChildByCmdGivesTheFirstItemInChildOrder) {
  // A plain node comes first in the child list, so the search has to pass over children that are
  // not menu items.
  menu->addChild(engine::Node::create());
  MenuItem* first = item(0, 0, 7);
  item(50, 0, 7);
  item(100, 0, 8);
  EXPECT_EQ(first, menu->getChildByCmd(7));
  EXPECT_EQ(nullptr, menu->getChildByCmd(9));
  EXPECT_EQ(nullptr, menu->getChildByCmd(MenuItem::kNoCommand));
}

TEST_F(MenuCommandTest, AToggleMovesToItsNextItemBeforeSendingItsCommand) {
  MenuItem* off = MenuItem::create();
  MenuItem* on = MenuItem::create();
  // The toggle starts on the first sub-item, off, and has no callback.
  auto* toggle = engine::MenuItemToggle::create(nullptr, {off, on});
  toggle->setContentSize(engine::Size(40, 40));
  toggle->setCommand(5);
  toggle->setPosition(100, 100);
  menu->addChild(toggle);
  std::vector<MenuItem*> shownAtCommand;
  // Notes the selected sub-item at the moment the command arrives. If the toggle moved after
  // sending, the two taps would give off, on instead of on, off.
  screen->on_message = [&](unsigned message, long) {
    if (message == WM_COMMAND_MSG) shownAtCommand.push_back(toggle->getSelectedItem());
  };
  tap(100, 100);
  tap(100, 100);
  // The second tap wraps round from the last sub-item to the first.
  EXPECT_EQ((std::vector<MenuItem*>{on, off}), shownAtCommand);
  EXPECT_EQ(off, toggle->getChildren().front()) << "the shown sub-item is the toggle's child";
}

// Sprite items on the sample interface sheet.
class SpriteItemTest : public MenuCommandTest {
 protected:
  void SetUp() override {
    MenuCommandTest::SetUp();
    client_settings::instance().load(testing_support::source_dir() + "/data/sample/settings.ini");
    // The root has to be set before the sheet is added, because the sheet's names are relative to
    // it.
    engine::FileUtils::instance()->setAssetsRoot(testing_support::source_dir() + "/data/sample/ui");
    engine::SpriteFrameCache::instance()->addSpriteFramesWithFile("common.plist", "common.png");
  }
  // The caches, file settings and client settings are shared by the whole process, so they are
  // emptied here. The base fixture is torn down before the frames and textures its scene may use.
  void TearDown() override {
    MenuCommandTest::TearDown();
    engine::SpriteFrameCache::purge();
    engine::TextureCache::instance()->removeAllTextures();
    engine::FileUtils::instance()->reset();
    client_settings::instance().clear();
  }
  static engine::Sprite* sprite(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }
};

TEST_F(SpriteItemTest, TheImagesFollowTheItemsStateAndChangeByFrameName) {
  auto* close = engine::MenuItemSprite::create(sprite("btn_close.png"), sprite("btn_close_press.png"),
                                               sprite("btn_close_disable.png"));
  ASSERT_NE(nullptr, close);
  close->setPosition(100, 100);
  menu->addChild(close);
  EXPECT_EQ(engine::Size(40, 40), close->getContentSize());
  // Gives the frame name of the first visible image, looking at normal, selected and disabled in
  // that order.
  auto shown = [close] {
    for (engine::Node* image : {close->getNormalImage(), close->getSelectedImage(), close->getDisabledImage()}) {
      if (image->isVisible()) return static_cast<engine::Sprite*>(image)->getFrameName();
    }
    return std::string("none");
  };
  EXPECT_EQ("btn_close.png", shown());
  engine_test::finger_down(1, 100, 100);
  EXPECT_EQ("btn_close_press.png", shown());
  engine_test::finger_up(1, 100, 100);
  EXPECT_EQ("btn_close.png", shown());
  close->setEnabled(false);
  EXPECT_EQ("btn_close_disable.png", shown());
  close->setEnabled(true);

  // Moves the old image's anchor to the middle, so the check after the change proves that the item
  // sets the new image's anchor to its corner.
  close->getNormalImage()->setAnchorPoint(engine::Point(0.5f, 0.5f));
  close->changeNormalSpriteByName("btn_long.png");
  EXPECT_EQ("btn_long.png", shown());
  EXPECT_EQ(engine::Point(0, 0), close->getNormalImage()->getAnchorPoint());
  close->changeSelectSpriteByName("btn_long_press.png");
  close->changeDisabledSpriteByName("panel_bg.png");
  // These two images are hidden at this point, so they are read through their getters and not
  // through the lambda. The cast is needed because the getters return plain nodes.
  EXPECT_EQ("btn_long_press.png", static_cast<engine::Sprite*>(close->getSelectedImage())->getFrameName());
  EXPECT_EQ("panel_bg.png", static_cast<engine::Sprite*>(close->getDisabledImage())->getFrameName());

  auto* plain = engine::MenuItemSprite::create(engine::Node::create(), nullptr);
  plain->changeNormalSpriteByName("btn_long.png");  // not a sprite: nothing happens
  EXPECT_EQ(nullptr, plain->getSelectedImage());
  EXPECT_EQ(nullptr, engine::MenuItemSprite::create(nullptr, nullptr)) << "the normal image is needed";
}

}  // namespace
