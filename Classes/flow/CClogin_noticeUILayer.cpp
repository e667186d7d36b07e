/*
 * Builds one page for a notice text inside the list child that init finds by tag. The window is
 * centred on entry; fill takes the width from the list, sizes the page to the text and scrolls up
 * once the pages are in. Without the list child, fill does nothing.
 */
#include "Classes/flow/CClogin_noticeUILayer.h"

#include "Classes/ui/widgets/CCListLayer.h"
#include "engine_ext/CCHtmlTTF.h"
#include "platform/engine/layer.h"

CClogin_noticeUILayer* CClogin_noticeUILayer::create() { return create_ui_screen<CClogin_noticeUILayer>(kTemplateId); }

bool CClogin_noticeUILayer::init() {
  if (!CCUILayer::init()) return false;
  list_ = dynamic_cast<CCListLayer*>(getChildByTag(kTagList));
  return true;
}

void CClogin_noticeUILayer::onEnter() {
  CCUILayer::onEnter();
  center_window();
}

void CClogin_noticeUILayer::fill(const std::vector<std::string>& notices) {
  if (!list_) return;
  const float width = list_->getContentSize().width;
  for (std::size_t i = 0; i < notices.size(); ++i) {
    engine::Layer* page = engine::Layer::create();
    CCHtmlTTF* label = CCHtmlTTF::create(notices[i].c_str(), engine::Size(width - 10, kLabelHeight));
    // A notice whose label cannot be made leaves tag i unused, so later pages keep their own index
    // as tag.
    if (!label) continue;
    const engine::Size view = label->getViewSize();
    page->setContentSize(view);
    // y is measured down from the page's top by half the label's box: a view 300 high and a box of
    // 1024 give 300 - 512 = -212.
    label->setPosition(width / 2 + 3, view.height - label->getContentSize().height / 2);
    page->addChild(label);
    list_->addChild(page, 0, int(i));
  }
  list_->move_to_top();
}
