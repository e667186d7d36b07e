// The screen base as a player meets it: real touches through the renderer's
// callbacks and the dispatcher on a three-button screen, the presses, releases
// and clicks its frame hears, the click sound, and the commands that close a
// page, close with a broadcast or open the help dialog.
#include "Classes/ui/templates/CCUILayer.h"

#include <gtest/gtest.h>

#include <functional>

#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CCHelpTipsUILayer.h"
#include "Classes/ui/guide/CCmain_guideUILayer.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/audio_engine.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using engine_test::finger_cancel;
using engine_test::finger_down;
using engine_test::finger_move;
using engine_test::finger_up;
using engine_test::tap;
using ui_test::Heard;
using ui_test::RecordingScreen;
using ui_test::UiTest;

// Opens sample screens in a running scene, sends finger events at fixed window coordinates and
// compares what the screen recorded with exact message lists. A touch passes through the
// dispatcher to a button, and the button's messages reach the RecordingScreen; a Listener hears
// only broadcasts, and only after joining the broadcast set. The overlay and the audio engine are
// shared between tests, so their state is cleared where a check depends on it. Running one frame
// after a removal lets pending releases happen before the next screen opens.
constexpr unsigned kDown = CCUILayer::kMsgButtonDown, kUp = CCUILayer::kMsgButtonUp,
                   kClick = CCUILayer::kMsgButtonClick;

// Keeps the order of arrival and drops every other message, so a case can compare the whole press,
// release and click sequence without listing unrelated traffic.
std::vector<Heard> button_messages(const RecordingScreen* screen) {
  std::vector<Heard> out;
  for (const Heard& h : screen->heard) {
    if (h.message == kDown || h.message == kUp || h.message == kClick) out.push_back(h);
  }
  return out;
}

// The cast is unchecked and the callers use the result at once, so the tag must be that of a
// button on the screen.
CCButtonBase* button(CCUILayer* screen, int tag) { return static_cast<CCButtonBase*>(screen->getChildByTag(tag)); }

// The strip of the viewport: screen (9010) -> viewport (tag 4) -> strip (tag 1).
CCUILayer* strip(CCUILayer* screen) {
  // Moving this layer moves its buttons under the fixed viewport: at x = -200 the button at 700
  // shows at 500.
  return static_cast<CCUILayer*>(screen->getChildByTag(4)->getChildByTag(1));
}

// One step of a gesture made with finger 0, in window coordinates; a cancel carries a position
// too.
struct Gesture {
  enum Op { Down, Move, Up, Cancel } op;
  float x, y;
};

struct TouchCase {
  const char* name;
  // Extra click rules set on the screen; with 0 a release on any live button clicks, however far
  // the finger went.
  int flags;
  // Runs once the screen is open and its flags are set, before the first touch; null when the case
  // needs no change.
  std::function<void(RecordingScreen*)> prepare;
  std::vector<Gesture> gesture;
  // The complete expected sequence as message, command id, button tag; empty means that no button
  // may react.
  std::vector<Heard> heard;
};

// Runs each gesture on its own screen. Down and up name the button first pressed, while a click
// names the one under the finger at release: sliding from A to B gives down 301, up 301, click
// 302. With kSameButton that click is dropped. With kClickSlop a shift of 10 still clicks but 11
// does not, on either axis (300 - 289 = 11). A press that ends off every button, outside the layer
// or in a cancel still gets its up message, so no press is left open.
TEST_F(UiTest, TouchesOnAThreeButtonScreen) {
  // A: 160..240 x 280..320 (command 301, tag 1); B: 250..330 (302, 2); C: 560..640 (303, 3).
  // The viewport shows 450..550 x 50..150 of a strip whose buttons sit at 500 (311) and 700 (312).
  const TouchCase cases[] = {
      {"tap", 0, nullptr, {{Gesture::Down, 200, 300}, {Gesture::Up, 200, 300}},
       {{kDown, 301, 1}, {kUp, 301, 1}, {kClick, 301, 1}}},
      {"slop 10 clicks", CCUILayer::kClickSlop, nullptr, {{Gesture::Down, 200, 300}, {Gesture::Up, 210, 300}},
       {{kDown, 301, 1}, {kUp, 301, 1}, {kClick, 301, 1}}},
      {"slop 11 does not", CCUILayer::kClickSlop, nullptr, {{Gesture::Down, 200, 300}, {Gesture::Up, 211, 300}},
       {{kDown, 301, 1}, {kUp, 301, 1}}},
      {"slop in y", CCUILayer::kClickSlop, nullptr, {{Gesture::Down, 200, 300}, {Gesture::Up, 200, 289}},
       {{kDown, 301, 1}, {kUp, 301, 1}}},
      {"slide A to B clicks B", 0, nullptr,
       {{Gesture::Down, 200, 300}, {Gesture::Move, 290, 300}, {Gesture::Up, 290, 300}},
       {{kDown, 301, 1}, {kUp, 301, 1}, {kClick, 302, 2}}},
      {"slide A to B with same-button", CCUILayer::kSameButton, nullptr,
       {{Gesture::Down, 200, 300}, {Gesture::Move, 290, 300}, {Gesture::Up, 290, 300}},
       {{kDown, 301, 1}, {kUp, 301, 1}}},
      {"slide off and back", 0, nullptr,
       {{Gesture::Down, 200, 300}, {Gesture::Move, 400, 500}, {Gesture::Move, 205, 300}, {Gesture::Up, 205, 300}},
       {{kDown, 301, 1}, {kUp, 301, 1}, {kClick, 301, 1}}},
      {"release on no button", 0, nullptr, {{Gesture::Down, 200, 300}, {Gesture::Up, 100, 100}},
       {{kDown, 301, 1}, {kUp, 301, 1}}},
      {"release outside the layer", 0, [](RecordingScreen* s) { s->setContentSize(engine::Size(400, 640)); },
       {{Gesture::Down, 200, 300}, {Gesture::Move, 700, 300}, {Gesture::Up, 700, 300}},
       {{kDown, 301, 1}, {kUp, 301, 1}}},
      {"cancelled", 0, nullptr, {{Gesture::Down, 200, 300}, {Gesture::Cancel, 200, 300}},
       {{kDown, 301, 1}, {kUp, 301, 1}}},
      {"invisible button", 0, [](RecordingScreen* s) { button(s, 1)->setVisible(false); },
       {{Gesture::Down, 200, 300}, {Gesture::Up, 200, 300}}, {}},
      {"disabled button", 0, [](RecordingScreen* s) { button(s, 2)->setEnabled(false); },
       {{Gesture::Down, 290, 300}, {Gesture::Up, 290, 300}}, {}},
      {"input-disabled button", 0, [](RecordingScreen* s) { button(s, 3)->ModifyStyle(0, WS_INPUT_DISABLED); },
       {{Gesture::Down, 600, 300}, {Gesture::Up, 600, 300}}, {}},
      {"strip button in view", 0, nullptr, {{Gesture::Down, 500, 100}, {Gesture::Up, 500, 100}},
       {{kDown, 311, 1}, {kUp, 311, 1}, {kClick, 311, 1}}},
      {"strip button clipped by the viewport", 0, nullptr, {{Gesture::Down, 700, 100}, {Gesture::Up, 700, 100}}, {}},
      {"strip scrolled brings it in", 0, [](RecordingScreen* s) { strip(s)->setPosition(-200, 0); },
       {{Gesture::Down, 500, 100}, {Gesture::Up, 500, 100}}, {{kDown, 312, 2}, {kUp, 312, 2}, {kClick, 312, 2}}},
      {"overlap: first tracked wins", 0, [](RecordingScreen* s) { button(s, 2)->setPosition(220, 300); },
       {{Gesture::Down, 210, 300}, {Gesture::Up, 210, 300}}, {{kDown, 301, 1}, {kUp, 301, 1}, {kClick, 301, 1}}},
      {"overlap: moved to the top",
       0,
       [](RecordingScreen* s) {
         // B is 80 wide, so centred at 220 it covers 180..260 and shares x = 210 with A, which
         // covers 160..240.
         button(s, 2)->setPosition(220, 300);
         // Position alone leaves A the winner, as the case before shows; the order of the track
         // list decides who gets the touch.
         s->moveTrackTagTop(button(s, 2));
       },
       {{Gesture::Down, 210, 300}, {Gesture::Up, 210, 300}},
       {{kDown, 302, 2}, {kUp, 302, 2}, {kClick, 302, 2}}},
      {"behind a modal dialog",
       0,
       [](RecordingScreen* s) { CCUILayer::create()->doModal(s, false, 10); },
       {{Gesture::Down, 200, 300}, {Gesture::Up, 200, 300}, {Gesture::Down, 500, 100}, {Gesture::Up, 500, 100}},
       {}},
  };
  // A new screen for each case keeps flags, moved buttons and recorded messages from reaching the
  // next one.
  for (const TouchCase& c : cases) {
    RecordingScreen* screen = open_screen(9010);
    screen->set_flag_bits(c.flags);
    if (c.prepare) c.prepare(screen);
    for (const Gesture& g : c.gesture) {
      switch (g.op) {
        case Gesture::Down: finger_down(0, g.x, g.y); break;
        case Gesture::Move: finger_move(0, g.x, g.y); break;
        case Gesture::Up: finger_up(0, g.x, g.y); break;
        case Gesture::Cancel: finger_cancel(0, g.x, g.y); break;
      }
    }
    // Delivered at once, in the frame of the touch.
    EXPECT_EQ(button_messages(screen), c.heard) << c.name;
    // However the gesture ended, cancel included, no button may keep its pressed look.
    for (CCButtonBase* b : screen->track_list()) EXPECT_FALSE(b->isSelected()) << c.name;
    screen->removeFromParentAndCleanup(true);
    frames(1);
  }
}

// Follows the pressed look through one slide: x = 200 lies in A, 290 in B only, and (100, 100) in
// neither. The look moves to the button under the finger and its frame changes with it, although
// the press began on A.
TEST_F(UiTest, SelectionFollowsTheFinger) {
  RecordingScreen* screen = open_screen(9010);
  finger_down(0, 200, 300);
  EXPECT_TRUE(button(screen, 1)->isSelected());
  EXPECT_EQ(button(screen, 1)->getFrameName(), "btn_ok_p.png");
  finger_move(0, 290, 300);
  EXPECT_FALSE(button(screen, 1)->isSelected());
  EXPECT_EQ(button(screen, 1)->getFrameName(), "btn_ok.png");
  EXPECT_TRUE(button(screen, 2)->isSelected());
  finger_move(0, 100, 100);
  EXPECT_FALSE(button(screen, 2)->isSelected());
  finger_up(0, 100, 100);
}

TEST_F(UiTest, ClickSoundOnlyForIdsFrom1To99999) {
  engine::AudioEngine* audio = engine::AudioEngine::instance();
  // The rows sit on both sides of each limit: 0 and 1, 99999 and 100000.
  const struct {
    int sound;
    const char* file;  // "" when nothing plays
  } rows[] = {{506, "sounds/506.wav"}, {0, ""}, {1, "sounds/1.wav"}, {99999, "sounds/99999.wav"}, {100000, ""}, {-1, ""}};
  for (const auto& row : rows) {
    RecordingScreen* screen = open_screen(9010);
    button(screen, 1)->setButtonSound(row.sound);
    // Cleared after the screen is open, so that only calls made by the tap are counted.
    audio->clearCalls();
    tap(200, 300);
    std::vector<std::string> played;
    for (const engine::AudioCall& call : audio->calls()) {
      if (call.what == "playEffect") played.push_back(call.file);
    }
    // Comparing whole lists also proves that the sound plays exactly once.
    EXPECT_EQ(played, *row.file ? std::vector<std::string>{row.file} : std::vector<std::string>{}) << row.sound;
    // The click arrives even when the sound id is out of range and nothing plays.
    EXPECT_EQ(screen->heard_of(kClick).size(), 1u);
    screen->removeFromParentAndCleanup(true);
    frames(1);
  }
}

// A window that records broadcasts.
class Listener : public engine::Node {
 public:
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    heard.push_back({message, wparam, lparam});
    return 0;
  }
  std::vector<Heard> heard;
};

TEST_F(UiTest, CloseCommandsAndTheHelpDialog) {
  RecordingScreen* host = open_screen(0);
  // Opens the template as a modal child of host and runs a frame before the test touches it.
  const auto open_page = [&](int template_id) {
    auto* page = create_ui_screen<RecordingScreen>(template_id, template_id);
    page->doModal(host, false, 5);
    frames(1);
    return page;
  };
  // 100000 on a page that is a frame closes the page only.
  RecordingScreen* page = open_page(9004);
  // The tap closes the page, and its parent and handle are read afterwards; this reference keeps
  // it alive until then.
  page->retain();
  tap(50, 50);
  EXPECT_EQ(page->getParent(), nullptr);
  EXPECT_EQ(host->getParent(), scene);
  // The host is told which page closed by its handle.
  EXPECT_EQ(host->heard_of(WM_MODAL_CLOSED), (std::vector<Heard>{{WM_MODAL_CLOSED, page->GetHandle(), 0}}));
  page->release();
  frames(1);

  // On a plain sub-layer the click reaches the screen around it, which closes.
  RecordingScreen* outer = open_page(9005);
  tap(50, 50);
  // Unlike the first page, outer is not retained, so its record is read before the next frame
  // runs.
  EXPECT_EQ(outer->heard_of(kClick), (std::vector<Heard>{{kClick, 100000, 1}}));
  EXPECT_EQ(host->getChildByTag(engine::Layer::kDialogTag), nullptr);
  frames(1);

  // 100001 plays 505, closes and broadcasts 1344.
  auto* listener = new Listener();
  // Joining has to come before the tap, or the broadcast would pass unheard.
  listener->AddToMessageWnd();
  page = open_page(9004);
  engine::AudioEngine::instance()->clearCalls();
  tap(150, 50);
  EXPECT_EQ(host->getChildByTag(engine::Layer::kDialogTag), nullptr);
  EXPECT_EQ(listener->heard, (std::vector<Heard>{{CCUILayer::kMsgClosedNotify, 0, 0}}));
  ASSERT_FALSE(engine::AudioEngine::instance()->calls().empty());
  // Only the last call is compared, so other sounds may come before 505.
  EXPECT_EQ(engine::AudioEngine::instance()->calls().back().file, "sounds/505.wav");
  listener->release();
  frames(1);

  // 100016 opens the help dialog over the page with the page's template id.
  page = open_page(9004);
  tap(250, 50);
  auto* help = dynamic_cast<CCHelpTipsUILayer*>(page->getChildByTag(engine::Layer::kDialogTag));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->help_id(), 9004);
  EXPECT_EQ(help->getZOrder(), 10);
  // The page under the help dialog takes no input while the dialog is open.
  EXPECT_TRUE(page->GetStyle() & WS_INPUT_DISABLED);
}

TEST_F(UiTest, UnhandledCommandsAndNoticesGoUpToTheFrame) {
  RecordingScreen* outer = open_screen(9005);
  auto* page = static_cast<CCUILayer*>(outer->getChildByTag(1));
  // The second argument adds style bits, as in the input-disabled case above. The inner page is
  // therefore a frame itself, yet it still passes on what it does not handle.
  page->ModifyStyle(0, WS_FRAME);
  page->SendMessage(WM_COMMAND_MSG, 77, 5);
  page->SendMessage(WM_NOTIFY_MSG, 2, 9);
  page->SendMessage(kClick, 78, 3);
  // The whole record is compared: each message arrives once, in order, with its parameters
  // unchanged.
  EXPECT_EQ(outer->heard, (std::vector<Heard>{{WM_COMMAND_MSG, 77, 5}, {WM_NOTIFY_MSG, 2, 9}, {kClick, 78, 3}}));
}

TEST_F(UiTest, GuideOperationsOnTheOverlay) {
  RecordingScreen* screen = open_screen(9010);
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  // Button A: 80 x 40 centred at (200, 300).
  screen->indicate_item(301, 7, 0.5f);
  EXPECT_TRUE(overlay->is_indicate_shown());
  // The pointer is at A's left edge, 200 - 80 / 2 = 160; the next call points at B's centre, 290.
  EXPECT_EQ(overlay->indicate_point(), engine::Point(160, 300));
  EXPECT_EQ(overlay->indicate_owner(), 7);
  screen->indicate_limit_item(302, true, 0, false);
  EXPECT_EQ(overlay->indicate_point(), engine::Point(290, 300));
  // The owner changes from 7 to the screen's own handle, which is what lets the screen clear it on
  // leaving.
  EXPECT_EQ(overlay->indicate_owner(), screen->GetHandle());
  EXPECT_TRUE(overlay->is_input_limited());
  // B covers 250..330 x 280..320, so this point passes; A's centre lies outside it and is blocked.
  EXPECT_TRUE(overlay->lets_touch_through(engine::Point(260, 290)));
  EXPECT_FALSE(overlay->lets_touch_through(engine::Point(200, 300)));
  // Leaving the scene gives back what the screen owns.
  screen->removeFromParentAndCleanup(true);
  EXPECT_FALSE(overlay->is_indicate_shown());
  EXPECT_FALSE(overlay->is_input_limited());
  screen = open_screen(9010);
  screen->input_limit_item(303, 0);
  screen->indicate_item(999, 1, 0);  // no such item: nothing
  EXPECT_FALSE(overlay->is_indicate_shown());
  screen->cancel_indicate_limit();
  EXPECT_FALSE(overlay->is_input_limited());
  screen->indicate_show_main_guide(true);
  EXPECT_TRUE(CCmain_guideUILayer::is_shown());
  // The keep-once flag leaves the limit in place on one exit.
  screen->input_limit_item(303, screen->GetHandle());
  screen->set_flag_bits(CCUILayer::kKeepInputLimitOnce);
  screen->removeFromParentAndCleanup(true);
  EXPECT_TRUE(overlay->is_input_limited());
  // The overlay is shared and this limit has outlived its screen, so it is cancelled here rather
  // than left to block touches in later tests.
  overlay->cancel_wait_input(-1);
}

TEST_F(UiTest, CentreWindowInParentOrWindow) {
  auto* layer = new CCUILayer();
  layer->init();
  layer->setContentSize(engine::Size(100, 40));
  layer->center_window();
  // Without a parent the 960 x 640 window counts: (960 - 100) / 2 = 430 and (640 - 40) / 2 = 300.
  EXPECT_EQ(layer->getPosition(), engine::Point(430, 300));
  RecordingScreen* screen = open_screen(9003);
  screen->addChild(layer);
  layer->center_window();
  // The parent is 80 x 60, narrower than the layer, so x turns negative: (80 - 100) / 2 = -10, and
  // y is (60 - 40) / 2 = 10.
  EXPECT_EQ(layer->getPosition(), engine::Point(-10, 10));
  // Drops the reference from new; the screen holds its own since addChild.
  layer->release();
}

}  // namespace
