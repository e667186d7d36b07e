/*
 * Shows a covering layer until its second update and then opens the real dialog over the same
 * parent. create() takes a reference on both nodes, onEnter() builds the picture and starts the
 * per-frame update, and update() makes the hand-over. The references go back through drop_held(),
 * after the hand-over or in the destructor, whichever comes first.
 */
#include "Classes/ui/templates/CCWaitCursorLayer.h"

#include <cstdio>

#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"

CCWaitCursorLayer* CCWaitCursorLayer::create(engine::Node* parent, engine::Layer* dialog, int z) {
  auto* layer = new CCWaitCursorLayer();
  layer->init();
  parent->retain();
  dialog->retain();
  layer->parent_ = parent;
  layer->dialog_ = dialog;
  layer->z_ = z;
  layer->autorelease();
  return layer;
}

CCWaitCursorLayer::~CCWaitCursorLayer() { drop_held(); }

// Nulls both pointers, so the destructor can run it again after update() without a second release.
void CCWaitCursorLayer::drop_held() {
  if (parent_) parent_->release();
  if (dialog_) dialog_->release();
  parent_ = nullptr;
  dialog_ = nullptr;
}

void CCWaitCursorLayer::setBgFileName(const char* name) { std::snprintf(bg_file_, sizeof bg_file_, "%s", name ? name : ""); }

void CCWaitCursorLayer::setBg(const char* frame_name) {
  std::snprintf(bg_frame_, sizeof bg_frame_, "%s", frame_name ? frame_name : "");
}

void CCWaitCursorLayer::onEnter() {
  setTouchPriority(kTouchPriority);
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
  engine::Layer::onEnter();
  engine::Sprite* bg = nullptr;
  // A file name wins over a frame name: when the file does not load, the frame is not tried and
  // the cover has no picture.
  if (bg_file_[0]) {
    if (engine::Texture2D* texture = engine::TextureCache::instance()->addImage(bg_file_)) {
      bg = engine::Sprite::createWithTexture(texture);
    }
  } else if (bg_frame_[0]) {
    if (engine::SpriteFrame* frame = singleton_t<CCSceneResoureSp>::instance()->spriteFrameByName(bg_frame_)) {
      bg = engine::Sprite::createWithSpriteFrame(frame);
    }
  }
  // Tag 0 marks the picture, so entering again does not add a second one.
  if (bg && !getChildByTag(0)) {
    const engine::Size win = engine::Director::instance()->getWinSize();
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg, 0, 0);
  }
  scheduleUpdate();
}

void CCWaitCursorLayer::update(float) {
  if (++frames_ < 2 || !dialog_) return;
  // Closing takes the parent's reference; the frame's pool keeps this layer alive until it drains.
  retain();
  autorelease();
  unscheduleUpdate();
  engine::Node* parent = parent_;
  engine::Layer* dialog = dialog_;
  EndDialog(0);
  dialog->doModal(parent, z_);
  // Comes last because the two references must keep parent and dialog alive through doModal().
  drop_held();
}
