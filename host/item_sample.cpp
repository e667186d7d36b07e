#include "host/item_sample.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "host/sample_screen.h"
#include "message_queue/singleton.h"

namespace {
// The sample screen holding one item icon (tag 1) in the middle of the window.
constexpr int kItemScreen = 9200;
}  // namespace

bool open_item_sample(int item_id, FILE* out) {
  global_config_t* config = singleton_t<global_config_t>::instance();
  // Every table from the package's etc/, as the start-up scene loads them.
  config->init("etc/");
  config->load_xml_all();
  if (!config->get_item_base_item(unsigned(item_id))) return false;
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  for (const char* file : {"ui/ui_boxes.xml", "ui/ui_tips.xml"}) templates->addTemplate(file);
  CCSceneResoureSp* frames = singleton_t<CCSceneResoureSp>::instance();
  frames->add("ui/bag_icons.plist", "ui/tmpl_b.png");
  frames->add("ui/overlay.plist", "ui/overlay.png");
  // Tips close through the overlay's input limiter, as in the game.
  CCNotificationLayer::instance()->startup_sub_system();

  CCUILayer* screen = open_sample_screen(kItemScreen, out);
  auto* icon = screen ? dynamic_cast<CCMyitemSprite*>(screen->getChildByTag(1)) : nullptr;
  if (!icon) return false;
  icon->initWithItemDict(item_id, 1, 0, 0);
  std::fprintf(out, "host: item %d icon at (%g, %g)\n", item_id, icon->getPosition().x, icon->getPosition().y);
  return true;
}
