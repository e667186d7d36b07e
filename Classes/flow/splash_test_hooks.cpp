// The start-up scene's developer hooks: the test layer over the start-up
// picture, and every armature of the armature table shown at once.
#include "Classes/data/global_config.h"
#include "Classes/flow/CCmtestUILayer.h"
#include "Classes/flow/developer_lock.h"
#include "Classes/flow/splashlayer.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

namespace {

constexpr const char* kTestTemplates = "ui/test.xml";
// The sheets the test templates draw from.
const char* const kTestSheets[][2] = {
    {"ui/ui_common0.plist", "ui/ui_common0.png"},
    {"ui/ui_common1.plist", "ui/ui_common1.png"},
    {"ui/ui_common2.plist", "ui/ui_common2.png"},
};
constexpr int kTestLayerTag = 1;
constexpr float kTestLayerX = 300, kTestLayerY = 100;
constexpr float kArmatureX = 100, kArmatureY = 100;
constexpr int kArmatureZ = 10;

}  // namespace

void SplashLayer::addtestlayer() {
  if (!developer_lock_open() || !content_) return;
  // No version check after the channel login: the test layer stays.
  developer_test_ = true;
  if (!CCUITemplate::shareTemplate()->addTemplate(kTestTemplates)) LOG_ERROR("%s not loaded", kTestTemplates);
  preload_plan plan;
  plan_preload(plan);
  add_templates(plan);
  // The preload does not start behind the test layer.
  reload_tables();
  for (const auto& sheet : kTestSheets) {
    if (!add_sheet(sheet[0], sheet[1])) LOG_ERROR("test sheet %s not loaded", sheet[1]);
  }
  if (CCmtestUILayer* layer = CCmtestUILayer::create()) {
    layer->setPosition(kTestLayerX, kTestLayerY);
    content_->addChild(layer, 0, kTestLayerTag);
  }
}

void SplashLayer::check_all_ani() {
  if (!developer_lock_open() || all_ani_checked_) return;
  all_ani_checked_ = true;
  armature_display_factory* factory = singleton_t<armature_display_factory>::instance();
  for (const auto& [sheet, entry] : singleton_t<global_config_t>::instance()->get_plist_file_items()) {
    for (unsigned id : entry.armatures) {
      ArmatureDisplay* display = factory->createArmature(int(id));
      if (!display) {
        LOG_ERROR("armature %u of sheet %u not built", id, sheet);
        continue;
      }
      display->setPosition(kArmatureX, kArmatureY);
      addChild(display, kArmatureZ);
      display->playByIndex(0);
    }
  }
}
