#include "Classes/ui/boxes/CCHelpTipsUILayer.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "engine_ext/CCHtmlTTF.h"
#include "message_queue/singleton.h"

CCHelpTipsUILayer* CCHelpTipsUILayer::create() { return create_ui_screen<CCHelpTipsUILayer>(kTemplateId); }

bool CCHelpTipsUILayer::init() {
  if (!CCUILayer::init()) return false;
  m_title = getChildByTag(1);
  m_list = dynamic_cast<CCListLayer*>(getChildByTag(2));
  return true;
}

void CCHelpTipsUILayer::set_help_id(int template_id) {
  if (!m_list) return;
  m_list->removeAllChildrenWithCleanup(true);
  const global_config_t* config = singleton_t<global_config_t>::instance();
  const auto entry = config->help_tips.find(unsigned(template_id));
  if (entry != config->help_tips.end()) {
    const int texts[] = {entry->second.c0, entry->second.c1, entry->second.c2, entry->second.c3};
    const float width = m_list->getContentSize().width;
    for (int k = 0; k < 4; ++k) {
      if (texts[k] <= 0) continue;
      CCHtmlTTF* label =
          CCHtmlTTF::create(config->get_string(unsigned(texts[k])), engine::Size(width - kPageMargin, kPageHeight));
      engine::Layer* page = engine::Layer::create();
      page->setContentSize(label->getViewSize());
      label->setPosition(width / 2 + 6, page->getContentSize().height - label->getContentSize().height / 2);
      page->addChild(label);
      m_list->addChild(page, 0, k);
    }
  }
  m_list->move_to_top();
}

void CCHelpTipsUILayer::onEnter() {
  CCUILayer::onEnter();
  center_window();
}

long CCHelpTipsUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  CCUILayer::OnWndMsg(message, wparam, lparam);
  return 0;
}
