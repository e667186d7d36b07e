/*
 * Runs the life of a template-built screen: building, message routing, activation on enter,
 * parking on exit, and upkeep of the button list that touch handling searches. Commands and
 * notifications the base does not handle go on to the parent frame. m_flags links the phases: a
 * cacheable screen is parked on exit, and reInit registers its window again before it is reused.
 * The button list holds plain pointers without retaining them, so a button must leave the list
 * when it leaves the screen.
 */
#include "Classes/ui/templates/CCUILayer.h"

#include <algorithm>

#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CCHelpTipsUILayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/templates/CCWaitCursorLayer.h"
#include "Classes/ui/templates/release_delegates.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"

CCUILayer* CCUILayer::create() { return engine::create_node<CCUILayer>(); }

CCUILayer::CCUILayer(int template_id) : m_template_id(template_id) {}

CCUILayer::~CCUILayer() {
  const std::vector<ext_resource_config>& resources = CCUITemplate::shareTemplate()->ext_resource;
  for (int index : m_ext_res) {
    // Index 0 means no resource. An entry with an empty plist was loaded as a bare image, so it is
    // handed over with a null plist.
    if (index <= 0 || index >= int(resources.size())) continue;
    const ext_resource_config& r = resources[std::size_t(index)];
    CCResoureDelegate::create(r.plist[0] ? r.plist : nullptr, r.png);
  }
}

bool CCUILayer::init() {
  if (!engine::Layer::init()) return false;
  // Template id 0 leaves the layer empty. A template that is not found still counts as success
  // here, so a subclass must check the children it relies on.
  if (m_template_id > 0) create_from_template();
  return true;
}

void CCUILayer::create_from_template() {
  // Touch checks climb the ancestors and stop at the first node with WS_TOP, so this bit makes the
  // screen the limit of those checks.
  ModifyStyle(0, WS_TOP);
  CCUITemplate::shareTemplate()->create(m_template_id, this);
}

long CCUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  switch (message) {
    case WM_COMMAND_MSG:
      onCommand(wparam, lparam);
      break;
    case WM_NOTIFY_MSG:
      onNotify(wparam, lparam);
      break;
    case kMsgMessageBox:
      onMessageBoxCmd(wparam, lparam);
      break;
    case kMsgButtonClick:
      onButtonClicked(wparam, lparam);
      break;
    default:
      break;
  }
  // The engine layer gets each message too, after the handler, and its result is the one returned;
  // the handler's own result is dropped.
  return engine::Layer::OnWndMsg(message, wparam, lparam);
}

long CCUILayer::onCommand(long command, long sender) {
  if (command == kCmdCloseNotify) {
    singleton_t<sound_manager_t>::instance()->play_effect(505, false);
    EndDialog(0);
    CCNotifyAllMessageWnd(kMsgClosedNotify, 0, 0);
  } else if (command == kCmdHelp) {
    if (CCHelpTipsUILayer* help = CCHelpTipsUILayer::create()) {
      help->doModal(this, false, 10);
      help->set_help_id(m_template_id);
    }
  } else {
    SendParentFrameMessage(WM_COMMAND_MSG, command, sender);
  }
  return 0;
}

long CCUILayer::onMessageBoxCmd(long, long) { return 0; }

long CCUILayer::onNotify(long code, long data) {
  SendParentFrameMessage(WM_NOTIFY_MSG, code, data);
  return 0;
}

long CCUILayer::onButtonClicked(long command, long tag) {
  // Unlike kCmdCloseNotify, this closes without the sound and without the kMsgClosedNotify
  // broadcast.
  if (command == kCmdClose) {
    EndDialog(0);
  } else {
    SendParentFrameMessage(kMsgButtonClick, command, tag);
  }
  return 0;
}

engine::Node* CCUILayer::create_sub_layer(int template_id, int) {
  return CCUITemplate::shareTemplate()->create_from_cache(template_id);
}

// ---- activation, exit and the layer cache -------------------------------

void CCUILayer::onEnter() {
  engine::Layer::onEnter();
  // A page flagged inactive enters without delay_init or touch set-up; both wait until active is
  // called directly.
  if (!(m_flags & kInactivePage)) active();
}

void CCUILayer::active() {
  if (!(m_flags & kDelayInitDone)) {
    // Set before the call, so a delay_init that leads back into active does not run a second time.
    m_flags |= kDelayInitDone;
    delay_init();
  }
  if (m_touch) {
    setTouchPriority(m_priority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
  }
  setVisible(true);
}

void CCUILayer::deactive() {
  if (m_touch) setTouchEnabled(false);
  setVisible(false);
}

void CCUILayer::onExit() {
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  overlay->release_indicate_capture(GetHandle());
  // The flag spares the input limit for one exit only. It is used up here, so the next exit
  // cancels the limit as usual.
  if (m_flags & kKeepInputLimitOnce) {
    m_flags &= ~kKeepInputLimitOnce;
  } else {
    overlay->cancel_wait_input(GetHandle());
  }
  if (m_flags & kCacheable) onCached();
  engine::Layer::onExit();
}

void CCUILayer::onCached() {
  // A layer that is not registered has nothing to remove; kParked then stays clear and reInit does
  // nothing for it.
  if (!IsMessageWnd()) return;
  m_flags |= kParked;
  CCRemoveMessageWndDelegate::create(GetHandle());
}

void CCUILayer::reInit() {
  if (!(m_flags & kParked)) return;
  // A removal still pending from this frame's exit must not undo this registration.
  CCRemoveMessageWndDelegate::cancel(GetHandle());
  AddToMessageWnd();
  m_flags &= ~kParked;
}

engine::Node* ui_cached_screen(int template_id, std::type_index cls) {
  return CCUITemplate::shareTemplate()->create_from_cache(template_id, cls);
}

void ui_discard_screen(CCUILayer* screen) {
  // The cache must never hold a half-built layer.
  CCUITemplate::shareTemplate()->layer_cache().forget(screen);
  // Drops the reference that new gave the screen, since autorelease is reached only after init
  // succeeds.
  screen->release();
}

// ---- children and buttons ------------------------------------------------

void CCUILayer::track_child(engine::Node* child) {
  if (auto* button = dynamic_cast<CCButtonBase*>(child)) addTrackTag(button);
}

void CCUILayer::addChild(engine::Node* child) {
  engine::Layer::addChild(child);
  track_child(child);
}

void CCUILayer::addChild(engine::Node* child, int zOrder) {
  engine::Layer::addChild(child, zOrder);
  track_child(child);
}

void CCUILayer::addChild(engine::Node* child, int zOrder, int tag) {
  engine::Layer::addChild(child, zOrder, tag);
  track_child(child);
}

void CCUILayer::removeChild(engine::Node* child, bool cleanup) {
  // Untracking comes first, while the button is certain to be alive; the engine's removal may
  // release its last reference.
  if (auto* button = dynamic_cast<CCButtonBase*>(child)) removeTrackTag(button);
  engine::Layer::removeChild(child, cleanup);
}

// Buttons join at the back, so where two overlap the one added first wins the hit test, until
// moveTrackTagTop puts another in front.
void CCUILayer::addTrackTag(CCButtonBase* button) { m_track_list.push_back(button); }

void CCUILayer::removeTrackTag(CCButtonBase* button) {
  m_track_list.remove(button);
  // A button that leaves is never selected or released through a stale pointer.
  if (m_tracked == button) m_tracked = nullptr;
  if (m_pressed == button) m_pressed = nullptr;
}

void CCUILayer::moveTrackTagTop(CCButtonBase* button) {
  auto it = std::find(m_track_list.begin(), m_track_list.end(), button);
  if (it == m_track_list.end()) return;
  m_track_list.erase(it);
  m_track_list.push_front(button);
}

CCButtonBase* CCUILayer::getButtonByCmd(int command) const {
  for (CCButtonBase* b : m_track_list) {
    // When buttons share a command, the one nearest the front of the hit-test order is returned.
    if (b && b->getCommand() == command) return b;
  }
  return nullptr;
}

// ---- modal, layout and lookups -------------------------------------------

int CCUILayer::doModal(engine::Node* parent, bool with_wait_layer, int z) {
  if (with_wait_layer) {
    CCWaitCursorLayer::create(parent, this, z)->doModal(parent, z);
  } else {
    engine::Layer::doModal(parent, z);
  }
  return 0;
}

void CCUILayer::center_window() {
  const engine::Size p = getParent() ? getParent()->getContentSize() : engine::Director::instance()->getWinSize();
  // A parent 960 wide and a screen 600 wide give x = 180; a screen wider than its parent gets a
  // negative x.
  setPosition((p.width - getContentSize().width) / 2, (p.height - getContentSize().height) / 2);
}

namespace {

engine::Node* find_in(const engine::Node* node, int id) {
  for (engine::Node* child : node->getChildren()) {
    // A child is tested before its own subtree, and that subtree before the next sibling, which
    // decides between duplicate ids. The starting node itself is not tested.
    if (child->GetWndID() == id) return child;
    if (engine::Node* found = find_in(child, id)) return found;
  }
  return nullptr;
}

}  // namespace

engine::Node* CCUILayer::find_item(int id) const { return id > 0 ? find_in(this, id) : nullptr; }

void CCUILayer::set_ext_resource(int first, int second) {
  // The indexes are only remembered for the destructor; the template has loaded the resources by
  // the time it calls this.
  m_ext_res[0] = first;
  m_ext_res[1] = second;
}
