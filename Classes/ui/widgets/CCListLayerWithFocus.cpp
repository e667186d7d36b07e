/*
 * Keeps a focus marker and a press marker over the items of a scrolling list. Each override lets
 * the base class update first, then calls mark, which makes the sprite on first need and later
 * moves, resizes, shows or hides it. The markers sit in the container beside the items, so they
 * scroll with them.
 */
#include "Classes/ui/widgets/CCListLayerWithFocus.h"

#include "Classes/ui/widgets/widget_messages.h"
#include "Classes/ui/widgets/widget_sprites.h"

using engine::Node;
using engine::Point;
using engine::Size;

namespace {
constexpr int kFocusZ = 100;
constexpr int kTrackZ = 10;
constexpr std::size_t kNameCapacity = 127;  // the names are kept in 128 bytes
}  // namespace

CCListLayerWithFocus* CCListLayerWithFocus::create(const Size& viewSize, const Point& spacing, const Point& margin) {
  return engine::create_node<CCListLayerWithFocus>(viewSize, spacing, margin);
}

CCListLayerWithFocus::CCListLayerWithFocus() {
  listPriority_ = kFocusPriority;
  swallows_ = false;
}

void CCListLayerWithFocus::set_focus_sprite_name(const char* name, bool nine_slice) {
  focus_ = {std::string(name ? name : "").substr(0, kNameCapacity), nine_slice};
}

void CCListLayerWithFocus::set_track_sprite_name(const char* name, bool nine_slice) {
  track_ = {std::string(name ? name : "").substr(0, kNameCapacity), nine_slice};
}

void CCListLayerWithFocus::mark(Node*& sprite, const Marker& marker, int z, Node* item) {
  if (!item) {
    if (sprite) sprite->setVisible(false);
    return;
  }
  // The name is read only while there is no sprite, so set it before the first mark; an empty name
  // means no marker.
  if (!sprite && !marker.name.empty()) {
    sprite = make_frame_sprite(marker.name, marker.nine_slice);
    if (sprite) getContainer()->addChild(sprite, z, -1);
  }
  if (!sprite) return;
  const Size& s = item->getContentSize();
  sprite->setContentSize(Size(s.width + focusOffset_.width, s.height + focusOffset_.height));
  // An item box at (20, 40) sized 200 x 80 puts the marker's centre at (120, 80).
  const engine::Rect box = item->boundingBox();
  sprite->setPosition(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
  sprite->setVisible(true);
}

void CCListLayerWithFocus::focus_main(Node* item) {
  CCListLayer::focus_main(item);
  mark(focusSprite_, focus_, kFocusZ, item);
  SendParentFrameMessage(WM_LIST_FOCUS, long(item), 0);
}

void CCListLayerWithFocus::track_main(Node* item) {
  CCListLayer::track_main(item);
  mark(trackSprite_, track_, kTrackZ, item);
}

void CCListLayerWithFocus::set_focus(int tag) {
  Node* item = getContainer()->getChildByTag(tag);
  // The markers share the container under tag -1, so a search for -1 can find one; the pointer
  // checks keep it from being focused.
  if (item && item != focusSprite_ && item != trackSprite_ && item->isVisible() &&
      !(item->GetStyle() & WS_INPUT_DISABLED)) {
    focus_main(item);
  }
}

void CCListLayerWithFocus::removeAllChildrenWithCleanup(bool cleanup) {
  // These pointers hold no reference, so they are cleared before the container is emptied.
  focusSprite_ = nullptr;
  trackSprite_ = nullptr;
  CCListLayer::removeAllChildrenWithCleanup(cleanup);
}
