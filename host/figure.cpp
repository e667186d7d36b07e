/*
 * Puts one armature display, centred and playing, on the scene that is running, and tells the
 * given stream whether that worked.
 */
#include "host/figure.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"

namespace {
// Above the scene's own layers.
constexpr int kFigureZ = 1000;
}

bool show_figure(int id, std::FILE* out) {
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  global_config_t* config = singleton_t<global_config_t>::instance();
  // The table is read only when the id is missing from it; an id still missing afterwards ends at
  // the null test on the display below.
  if (!config->get_armature_item(id)) config->load_armature_table("armature_table.xml");
  // Without a scene no display is created, as nothing would be there to take it as a child.
  ArmatureDisplay* figure = scene ? singleton_t<armature_display_factory>::instance()->createArmature(id) : nullptr;
  if (!figure) {
    std::fprintf(out, "host: no figure of armature %d\n", id);
    return false;
  }
  const engine::Size size = engine::Director::instance()->getWinSize();
  figure->setPosition(size.width / 2, size.height / 2);
  scene->addChild(figure, kFigureZ);
  figure->play("idle");
  std::fprintf(out, "host: figure of armature %d shown\n", id);
  return true;
}
